#include "module_services.h"

namespace host {
namespace {
const ServiceTable* g_pModuleServices = nullptr;
}

void SetModuleServices(const ServiceTable* services) noexcept { g_pModuleServices = services; }
const ServiceTable* ModuleServices() noexcept { return g_pModuleServices; }

}  // namespace host
