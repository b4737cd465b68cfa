#include "host_services.h"

#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "text.h"

namespace calibhost {

std::map<std::string, std::int32_t> DefaultSettings() {
    return {{"NumberFormat", 0},
            {"DecimalPlacesC", 3},
            {"DecimalPlacesH", 3},
            {"DecimalPlacesS", 3},
            {"DecimalPlacesT", 3}};
}

HostServices& HostServices::Instance() {
    static HostServices services;
    return services;
}

HostServices::HostServices() : m_settings(DefaultSettings()) {
    m_table.reserved00 = &Reserved;
    m_table.reserved04 = &Reserved;
    m_table.reserved08 = &Reserved;
    m_table.subscribe = &Subscribe;
    m_table.unsubscribe = &Unsubscribe;
    m_table.reserved14 = &Reserved;
    m_table.reserved18 = &Reserved;
    m_table.callService = &CallService;
    m_table.hasService = &HasService;
}

void HostServices::Fire(const char* eventName) {
    const std::vector<Subscription> handlers = m_subscriptions;  // a handler may unsubscribe
    for (const Subscription& s : handlers)
        if (s.eventName == eventName) s.handler(0, 0);
}

void* __cdecl HostServices::Subscribe(const char* eventName, host::EventHandler handler) {
    HostServices& self = Instance();
    const std::uintptr_t handle = self.m_nextHandle++;
    self.m_subscriptions.push_back({handle, eventName ? eventName : "", handler});
    return reinterpret_cast<void*>(handle);
}

void __cdecl HostServices::Unsubscribe(void* handle) {
    auto& subscriptions = Instance().m_subscriptions;
    for (auto it = subscriptions.begin(); it != subscriptions.end(); ++it) {
        if (it->handle == reinterpret_cast<std::uintptr_t>(handle)) {
            subscriptions.erase(it);
            return;
        }
    }
}

std::int32_t __cdecl HostServices::CallService(const char* serviceName, std::intptr_t arg1, std::intptr_t arg2) {
    HostServices& self = Instance();
    if (!serviceName) return -1;
    if (std::strcmp(serviceName, host::kServiceRegistration) == 0) {
        self.m_pMethod = reinterpret_cast<const host::CalibMethodDescriptor*>(arg2);
        ++self.m_nRegistrations;
        return 0;
    }
    if (std::strcmp(serviceName, host::kServiceGetInteger) == 0) {
        const auto* key = reinterpret_cast<const wchar_t*>(arg1);
        auto it = self.m_settings.find(WideToUtf8(key));
        return it == self.m_settings.end() ? 0 : it->second;
    }
    if (std::strcmp(serviceName, host::kServiceOpenAssayFile) == 0) {
        const auto* path = reinterpret_cast<const wchar_t*>(arg2);
        nlohmann::ordered_json line;
        line["openAssayFile"] = WideToUtf8(path);
        // An exception must not cross the plug-in: a failed write is kept and reported when
        // the command ends (StandardOutputFault), and the plug-in learns the open failed.
        try {
            WriteOut(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
        } catch (const OutputError&) {
            return -1;
        }
        return 0;
    }
    return -1;
}

std::int32_t __cdecl HostServices::HasService(const char* serviceName) {
    if (!serviceName) return 0;
    for (const char* name : {host::kServiceRegistration, host::kServiceGetInteger, host::kServiceOpenAssayFile})
        if (std::strcmp(serviceName, name) == 0) return 1;
    return 0;
}

// The slots the plug-in has no business calling.
void __cdecl HostServices::Reserved() {
    WriteErr("calibhost: the plug-in called a reserved slot of the service table\n");
    std::abort();
}

}  // namespace calibhost
