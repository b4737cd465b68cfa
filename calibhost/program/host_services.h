// The stand-in host's service table: event subscriptions, method registration, integer
// settings and the opening of chromatogram files.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "plugin_abi.h"

namespace calibhost {

class HostServices {
public:
    // The one instance the table's plain functions answer for.
    static HostServices& Instance();

    const host::ServiceTable* Table() const { return &m_table; }

    void SetSettings(std::map<std::string, std::int32_t> settings) { m_settings = std::move(settings); }
    // Calls every handler subscribed to the event, in subscription order.
    void Fire(const char* eventName);

    // The descriptor of the last registration, or null; and how often the method registered.
    const host::CalibMethodDescriptor* Method() const { return m_pMethod; }
    int Registrations() const { return m_nRegistrations; }
    std::size_t Subscriptions() const { return m_subscriptions.size(); }

private:
    HostServices();

    static void* __cdecl Subscribe(const char* eventName, host::EventHandler handler);
    static void __cdecl Unsubscribe(void* handle);
    static std::int32_t __cdecl CallService(const char* serviceName, std::intptr_t arg1, std::intptr_t arg2);
    static std::int32_t __cdecl HasService(const char* serviceName);
    static void __cdecl Reserved();

    struct Subscription {
        std::uintptr_t handle;
        std::string eventName;
        host::EventHandler handler;
    };

    host::ServiceTable m_table;
    std::vector<Subscription> m_subscriptions;
    std::uintptr_t m_nextHandle = 1;
    std::map<std::string, std::int32_t> m_settings;
    const host::CalibMethodDescriptor* m_pMethod = nullptr;
    int m_nRegistrations = 0;
};

// The settings a host answers when no configuration file says otherwise.
std::map<std::string, std::int32_t> DefaultSettings();

}  // namespace calibhost
