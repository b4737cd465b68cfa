// The host's service table: cdecl functions owned by the host. The plug-in calls only the
// four operations named below; the other slots belong to the host.
#pragma once
#include <cstddef>
#include <cstdint>

namespace host {

// An event handler; it may be passed any arguments and reads none that it does not need.
typedef std::int32_t(__cdecl* EventHandler)(std::intptr_t arg1, std::intptr_t arg2);
typedef void*(__cdecl* SubscribeFn)(const char* eventName, EventHandler handler);
typedef void(__cdecl* UnsubscribeFn)(void* handle);
typedef std::int32_t(__cdecl* CallServiceFn)(const char* serviceName, std::intptr_t arg1, std::intptr_t arg2);
typedef std::int32_t(__cdecl* HasServiceFn)(const char* serviceName);
typedef void(__cdecl* ReservedFn)();

struct ServiceTable {
    ReservedFn reserved00;
    ReservedFn reserved04;
    ReservedFn reserved08;
    SubscribeFn subscribe;
    UnsubscribeFn unsubscribe;
    ReservedFn reserved14;
    ReservedFn reserved18;
    CallServiceFn callService;
    HasServiceFn hasService;
};
static_assert(offsetof(ServiceTable, subscribe) == 0x0C);
static_assert(offsetof(ServiceTable, unsubscribe) == 0x10);
static_assert(offsetof(ServiceTable, callService) == 0x1C);
static_assert(offsetof(ServiceTable, hasService) == 0x20);

// Event and service names.
inline constexpr const char* kEventModulesLoaded = "System/ModulesLoaded";
inline constexpr const char* kServiceRegistration = "Calibration/Registration";
inline constexpr const char* kServiceGetInteger = "Cfg/GetInteger";
inline constexpr const char* kServiceOpenAssayFile = "Main/OpenAssayFile";

}  // namespace host
