// The host's service table as this module received it: each module (the plug-in, a test
// program) that links the host library keeps its own.
#pragma once
#include "services.h"

namespace host {

// Stores the table handed to the module (Load does this); null forgets it.
void SetModuleServices(const ServiceTable* services) noexcept;
// The stored table, or null before one was stored.
const ServiceTable* ModuleServices() noexcept;

}  // namespace host
