// The entry that a command which changed the records adds to the method's audit trail.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "audit_trail.h"
#include "command_line.h"
#include "plugin_host.h"

namespace calibhost {

// Appends the entry of this run: now in UTC from the system clock (never from a setting), the
// account it runs under, the plug-in and host, the command, its channel, result and reason,
// the hashes of the records before and after, and the changes.
void RecordChanges(AuditTrail& trail, const PluginHost& plugin, const CommandLine& line, std::int32_t result,
                   const std::string& before, const std::string& after, std::vector<TrailChange> changes);

// The system clock's time in UTC to the millisecond, "2026-12-25T09:15:02.123Z".
std::wstring TrailTime();
// The name of the account the program runs under, as the system gives it.
std::wstring UserName();

}  // namespace calibhost
