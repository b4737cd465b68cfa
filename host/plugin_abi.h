// What a plug-in hands the host: its exports, its descriptor and the calibration method
// descriptor with the four callbacks.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "records.h"
#include "services.h"

namespace host {

// Static description of a plug-in; every text is a static NUL-terminated UTF-16 string.
struct PluginDescriptor {
    std::uint32_t size;
    const wchar_t* name;
    std::uint32_t version;
    const wchar_t* description;
    const wchar_t* vendor;
    const wchar_t* email;
    const wchar_t* copyright;
    const wchar_t* url;
    GUID id;
};
static_assert(sizeof(PluginDescriptor) == 48);
static_assert(offsetof(PluginDescriptor, version) == 8);
static_assert(offsetof(PluginDescriptor, url) == 28);
static_assert(offsetof(PluginDescriptor, id) == 32);

typedef std::int32_t(__cdecl* GetMethodNameFn)(wchar_t* buffer, std::int32_t size);
typedef std::int32_t(__cdecl* EditCalibrationFn)(CalibTable* table, std::int32_t channelId, HWND parent);
typedef std::int32_t(__cdecl* QuantifyFn)(AssayResult* result, CalibTable* table, std::uint32_t channelIndex);
typedef std::int32_t(__cdecl* CalibrateFn)(CalibTable* table, std::int32_t channelId);

// A calibration method, handed to the host by "Calibration/Registration".
struct CalibMethodDescriptor {
    std::uint32_t size;
    const wchar_t* id;
    GetMethodNameFn getName;
    EditCalibrationFn edit;
    QuantifyFn quantify;
    CalibrateFn calibrate;
};
static_assert(sizeof(CalibMethodDescriptor) == 24);
static_assert(offsetof(CalibMethodDescriptor, getName) == 8);
static_assert(offsetof(CalibMethodDescriptor, edit) == 12);
static_assert(offsetof(CalibMethodDescriptor, quantify) == 16);
static_assert(offsetof(CalibMethodDescriptor, calibrate) == 20);

// The plug-in's exports.
typedef const PluginDescriptor*(__cdecl* GetPluginInfoFn)(std::uint32_t hostVersion);
typedef std::int32_t(__cdecl* LoadFn)(const ServiceTable* services);
typedef std::int32_t(__cdecl* UnloadFn)();

// The lowest host version the plug-in accepts: 4.23.12.0, one byte per part.
inline constexpr std::uint32_t kMinimumHostVersion = 0x04170C00;

}  // namespace host
