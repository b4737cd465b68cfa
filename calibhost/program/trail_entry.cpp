#include "trail_entry.h"

#include <windows.h>

#include <cwchar>
#include <vector>

#include "text.h"

namespace calibhost {

std::wstring TrailTime() {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    SYSTEMTIME t{};
    ::FileTimeToSystemTime(&now, &t);
    wchar_t text[32];
    std::swprintf(text, 32, L"%04u-%02u-%02uT%02u:%02u:%02u.%03uZ", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                  t.wSecond, t.wMilliseconds);
    return text;
}

std::wstring UserName() {
    wchar_t name[257];  // the longest account name and its NUL
    DWORD size = 257;
    if (::GetUserNameW(name, &size)) return name;
    std::vector<wchar_t> longer(size ? size : 1024);
    size = static_cast<DWORD>(longer.size());
    return ::GetUserNameW(longer.data(), &size) ? std::wstring(longer.data()) : std::wstring();
}

void RecordChanges(AuditTrail& trail, const PluginHost& plugin, const CommandLine& line, std::int32_t result,
                   const std::string& before, const std::string& after, std::vector<TrailChange> changes) {
    TrailEntry entry;
    entry.time = TrailTime();
    entry.user = UserName();
    const std::wstring path = plugin.Path();
    entry.program.plugin = path.substr(path.find_last_of(L"\\/") + 1);
    entry.program.pluginVersion = Utf8ToWide(FormatHostVersion(plugin.Descriptor().version));
    entry.program.hostVersion = Utf8ToWide(FormatHostVersion(line.hostVersion));
    entry.command = line.command;
    entry.channel = static_cast<std::int32_t>(*line.channel);
    entry.result = result;
    entry.reason = line.reason;
    entry.before = Utf8ToWide(before);
    entry.after = Utf8ToWide(after);
    entry.changes = std::move(changes);
    AppendToTrail(trail, std::move(entry));
}

}  // namespace calibhost
