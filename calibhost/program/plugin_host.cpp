#include "plugin_host.h"

#include <cwchar>
#include <optional>
#include <string_view>

#include "file_name.h"
#include "host_services.h"
#include "plain_number.h"
#include "message_box_watch.h"
#include "records_json.h"
#include "text.h"

namespace calibhost {
namespace {

template <class Fn>
Fn Export(HMODULE hModule, const char* name) {
    FARPROC proc = ::GetProcAddress(hModule, name);
    if (!proc) throw LoadError(std::string("the plug-in has no export ") + name);
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
}

// Runs the plug-in's code: what leaves it is the plug-in's fault, whatever it is (memory the
// plug-in could not get among it); the message is copied while the plug-in is still loaded.
template <class Call>
auto InPlugin(Call&& call) -> decltype(call()) {
    try {
        return call();
    } catch (const std::exception& e) {
        throw PluginFault(std::string("exception from the plug-in: ") + e.what());
    } catch (...) {
        throw PluginFault("an unknown exception left the plug-in");
    }
}

void ReportMessageBoxes(const MessageBoxWatch& watch) {
    for (const ShownMessageBox& box : watch.Shown())
        WriteErr("calibhost: the plug-in showed a message box, answered with OK: caption \"" +
                 WideToUtf8(box.caption) + "\", text \"" + WideToUtf8(box.text) + "\"" +
                 (box.topmost ? ", topmost" : "") + "\n");
}

}  // namespace

PluginHost::PluginHost(const std::wstring& name, std::uint32_t hostVersion) {
    const ResolvedName resolved = ResolveFileName(name, FileUse::kRead);
    if (resolved.stream != StandardStream::kNone)
        throw InputError(WideToUtf8(name) + ": cannot open the plug-in (a stream, not a file)");
    const std::wstring& path = resolved.path;
    // A file that is not there is a fault of the command line, not of a plug-in.
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        throw InputError(WideToUtf8(name) + ": cannot open the plug-in (" + SystemErrorText(::GetLastError()) + ")");
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        throw InputError(WideToUtf8(name) + ": cannot open the plug-in (it is a directory)");
    m_hModule = ::LoadLibraryW(path.c_str());
    if (!m_hModule)
        throw LoadError("cannot load the plug-in " + WideToUtf8(name) + " (" + SystemErrorText(::GetLastError()) + ")");
    try {
        auto getPluginInfo = Export<host::GetPluginInfoFn>(m_hModule, "GetPluginInfo");
        auto load = Export<host::LoadFn>(m_hModule, "Load");
        m_pUnload = Export<host::UnloadFn>(m_hModule, "Unload");
        {
            MessageBoxWatch watch;
            m_pDescriptor = InPlugin([&] { return getPluginInfo(hostVersion); });
            ReportMessageBoxes(watch);
        }
        if (!m_pDescriptor)
            throw LoadError("the plug-in refused to load: no descriptor for host version " +
                            FormatHostVersion(hostVersion));
        HostServices& services = HostServices::Instance();
        InPlugin([&] { return load(services.Table()); });
        InPlugin([&] { services.Fire(host::kEventModulesLoaded); });
    } catch (...) {
        m_pUnload = nullptr;
        ::FreeLibrary(m_hModule);
        throw;
    }
}

PluginHost::~PluginHost() {
    if (m_pUnload) m_pUnload();
    ::FreeLibrary(m_hModule);
}

const host::CalibMethodDescriptor& PluginHost::Method() const {
    const host::CalibMethodDescriptor* method = HostServices::Instance().Method();
    if (!method) throw LoadError("the plug-in registered no calibration method");
    return *method;
}

std::int32_t PluginHost::GetName(wchar_t* buffer, std::int32_t size) const {
    const host::CalibMethodDescriptor& method = Method();
    return InPlugin([&] { return method.getName(buffer, size); });
}

std::int32_t PluginHost::Calibrate(host::CalibTable* table, std::int32_t channelId) const {
    const host::CalibMethodDescriptor& method = Method();
    return InPlugin([&] { return method.calibrate(table, channelId); });
}

std::int32_t PluginHost::Quantify(host::AssayResult* assay, host::CalibTable* table, std::uint32_t channelIndex) const {
    const host::CalibMethodDescriptor& method = Method();
    return InPlugin([&] { return method.quantify(assay, table, channelIndex); });
}

std::int32_t PluginHost::Edit(host::CalibTable* table, std::int32_t channelId, HWND parent) const {
    const host::CalibMethodDescriptor& method = Method();
    return InPlugin([&] { return method.edit(table, channelId, parent); });
}

int PluginHost::Registrations() const { return HostServices::Instance().Registrations(); }

std::uint32_t ParseHostVersion(const std::wstring& text) {
    const auto bad = [&] { return std::invalid_argument("bad host version \"" + WideToUtf8(text) + "\""); };
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        if (text.size() > 10) throw bad();
        std::uint32_t value = 0;
        for (std::size_t i = 2; i < text.size(); ++i) {
            const wchar_t ch = text[i];
            const int digit = ch >= L'0' && ch <= L'9'   ? ch - L'0'
                              : ch >= L'a' && ch <= L'f' ? ch - L'a' + 10
                              : ch >= L'A' && ch <= L'F' ? ch - L'A' + 10
                                                         : -1;
            if (digit < 0) throw bad();
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        return value;
    }
    // Dotted: one to four parts, each a whole number from 0 to 255 in decimal digits.
    std::uint32_t value = 0;
    int parts = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find(L'.', start);
        const std::wstring_view part =
            std::wstring_view(text).substr(start, dot == std::wstring::npos ? std::wstring::npos : dot - start);
        const std::optional<std::int64_t> number = desktop::ReadWholeNumber(part, 0, 255);
        if (!number || ++parts > 4) throw bad();
        value = value << 8 | static_cast<std::uint32_t>(*number);
        if (dot == std::wstring::npos) break;
        start = dot + 1;
    }
    return value << (8 * (4 - parts));
}

std::wstring PluginHost::Path() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(m_hModule, &path[0], static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string FormatHostVersion(std::uint32_t version) {
    return std::to_string(version >> 24) + "." + std::to_string((version >> 16) & 0xFF) + "." +
           std::to_string((version >> 8) & 0xFF) + "." + std::to_string(version & 0xFF);
}

}  // namespace calibhost
