// Loads a plug-in DLL the way the host does: GetPluginInfo with the host version, Load with
// the service table, "System/ModulesLoaded", and Unload before the library is released.
#pragma once
#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "plugin_abi.h"

namespace calibhost {

// The plug-in could not be loaded or refused to load.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An exception left the plug-in's code (a callback, GetPluginInfo, Load, its event handler):
// exit status 4 with its message. Exceptions of the host's own code stay what they are.
class PluginFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PluginHost {
public:
    // Loads the file the name means (ResolveFileName). Throws InputError for a name refused,
    // no such file, a directory or a stream, LoadError when the DLL does not load, an export is
    // missing or no descriptor comes back.
    PluginHost(const std::wstring& name, std::uint32_t hostVersion);
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    const host::PluginDescriptor& Descriptor() const { return *m_pDescriptor; }
    // The registered method; throws LoadError if the plug-in registered none. Its callbacks
    // are called through the members below.
    const host::CalibMethodDescriptor& Method() const;
    // The method's callbacks; an exception that leaves one becomes a PluginFault.
    std::int32_t GetName(wchar_t* buffer, std::int32_t size) const;
    std::int32_t Calibrate(host::CalibTable* table, std::int32_t channelId) const;
    std::int32_t Quantify(host::AssayResult* assay, host::CalibTable* table, std::uint32_t channelIndex) const;
    std::int32_t Edit(host::CalibTable* table, std::int32_t channelId, HWND parent) const;
    int Registrations() const;
    // The file the DLL was loaded from.
    std::wstring Path() const;

private:
    HMODULE m_hModule = nullptr;
    const host::PluginDescriptor* m_pDescriptor = nullptr;
    host::UnloadFn m_pUnload = nullptr;
};

// Parses "0x04170C00" or "4.23.12.0"; throws std::invalid_argument.
std::uint32_t ParseHostVersion(const std::wstring& text);
std::string FormatHostVersion(std::uint32_t version);

}  // namespace calibhost
