// The plug-in DLL loaded as the host loads it, with a recording service table.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "plugin_abi.h"

namespace plugintest {

// Path of the plug-in DLL next to the test program.
inline std::wstring PluginPath() {
    wchar_t path[MAX_PATH] = L"";
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    folder.erase(folder.find_last_of(L"\\/") + 1);
    return folder + L"abscalib.dll";
}

// What the plug-in did with the service table.
struct ServiceLog {
    std::vector<std::string> subscribedEvents;
    std::vector<host::EventHandler> handlers;
    std::vector<void*> unsubscribed;
    std::vector<const host::CalibMethodDescriptor*> registrations;
    std::vector<host::CalibMethodDescriptor> registeredCopies;
    int reservedCalls = 0;
};

inline ServiceLog g_log;

inline void* __cdecl Subscribe(const char* name, host::EventHandler handler) {
    g_log.subscribedEvents.push_back(name);
    g_log.handlers.push_back(handler);
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(0x5000 + g_log.handlers.size()));
}
inline void __cdecl Unsubscribe(void* handle) { g_log.unsubscribed.push_back(handle); }
inline std::int32_t __cdecl CallService(const char* name, std::intptr_t, std::intptr_t arg2) {
    if (std::string(name) == host::kServiceRegistration) {
        auto* d = reinterpret_cast<const host::CalibMethodDescriptor*>(arg2);
        g_log.registrations.push_back(d);
        g_log.registeredCopies.push_back(*d);
    }
    return 0;
}
inline std::int32_t __cdecl HasService(const char*) { return 1; }
inline void __cdecl Reserved() { ++g_log.reservedCalls; }

inline const host::ServiceTable kTable = {&Reserved, &Reserved, &Reserved, &Subscribe, &Unsubscribe,
                                          &Reserved, &Reserved, &CallService, &HasService};

}  // namespace plugintest
