// The plug-in's exports and the callbacks of its calibration method.
#pragma once
#include <cstdint>

#include "plugin_abi.h"

extern "C" {
__declspec(dllexport) const host::PluginDescriptor* __cdecl GetPluginInfo(std::uint32_t hostVersion);
__declspec(dllexport) std::int32_t __cdecl Load(const host::ServiceTable* services);
__declspec(dllexport) std::int32_t __cdecl Unload();
}

std::int32_t __cdecl OnModulesLoaded(std::intptr_t arg1, std::intptr_t arg2);
std::int32_t __cdecl GetMethodName(wchar_t* buffer, std::int32_t size);
std::int32_t __cdecl EditCalibration(host::CalibTable* table, std::int32_t channelId, HWND parent);

// The host's service table that Load received; null before Load.
const host::ServiceTable* HostServices();
