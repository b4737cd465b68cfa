#include "plugin.h"

#include <cwchar>
#include <stdexcept>

#include "afx.h"
#include "CalibDlg.h"
#include "engine.h"
#include "module_services.h"

namespace {

const host::PluginDescriptor kPluginDescriptor = {
    sizeof(host::PluginDescriptor),
    L"Tessara: Градуировка по СТО 03-7.76-2016",
    0x01000102,
    L"Метод градуировки в соответствии с СТО 03-7.76-2016",
    L"AbsCalib Project",
    L"abscalib@example.org",
    L"Copyright (c) 2026 AbsCalib Project",
    L"https://example.org/abscalib",
    {0xEAD0CB67, 0xB6FD, 0x44D6, {0x83, 0x6C, 0x85, 0x8E, 0xD3, 0x8E, 0x0E, 0x4B}},
};

const wchar_t kMethodId[] = L"DA6F2924-48AE-49FF-844D-4671A79DC162";
const wchar_t kMethodName[] = L"Абсолютная градуировка (СТО 03-7.76-2016)";

void* g_hSubscription = nullptr;
host::CalibMethodDescriptor g_methodDescriptor;

}  // namespace

const host::ServiceTable* HostServices() { return host::ModuleServices(); }

const host::PluginDescriptor* __cdecl GetPluginInfo(std::uint32_t hostVersion) {
    if (hostVersion >= host::kMinimumHostVersion) return &kPluginDescriptor;
    ::MessageBoxW(nullptr, L"The plugin cannot be loaded. It requires Tessara 4.23.12 or later.", L"Plugin",
                  MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST);
    return nullptr;
}

std::int32_t __cdecl Load(const host::ServiceTable* services) {
    host::SetModuleServices(services);
    g_hSubscription = services->subscribe(host::kEventModulesLoaded, &OnModulesLoaded);
    return 0;
}

std::int32_t __cdecl Unload() {
    if (HostServices()) HostServices()->unsubscribe(g_hSubscription);
    return 0;
}

// Registers the method again on every delivery of the event.
std::int32_t __cdecl OnModulesLoaded(std::intptr_t, std::intptr_t) {
    g_methodDescriptor.size = sizeof(host::CalibMethodDescriptor);
    g_methodDescriptor.id = kMethodId;
    g_methodDescriptor.getName = &GetMethodName;
    g_methodDescriptor.edit = &EditCalibration;
    g_methodDescriptor.quantify = &Quantify;
    g_methodDescriptor.calibrate = &Calibrate;
    HostServices()->callService(host::kServiceRegistration, 0, reinterpret_cast<std::intptr_t>(&g_methodDescriptor));
    return 0;
}

// A buffer that is too small is answered with 0 and an empty text before the bounded copy
// is tried, so that the C runtime's invalid-parameter handler (which may end the process)
// is never reached.
std::int32_t __cdecl GetMethodName(wchar_t* buffer, std::int32_t size) {
    constexpr std::int32_t kNeeded = static_cast<std::int32_t>(sizeof kMethodName / sizeof kMethodName[0]);
    if (!buffer || size <= 0) return 0;
    if (size < kNeeded) {
        buffer[0] = L'\0';
        return 0;
    }
    return wcscpy_s(buffer, static_cast<size_t>(size), kMethodName) == 0 ? 1 : 0;
}

std::int32_t __cdecl EditCalibration(host::CalibTable* table, std::int32_t channelId, HWND parent) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CWnd* pParent = CWnd::FromHandle(parent);
    host::CalibChannel* channel = host::FindChannel(*table, channelId);
    if (!channel) throw std::invalid_argument("Invalid channel id");
    if (channel->components.empty()) return 0;
    CalibDlg dlg(table, channelId, pParent);
    return static_cast<std::int32_t>(dlg.DoModal());
}
