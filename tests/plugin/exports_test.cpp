// The DLL's export table: exactly the three undecorated entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "loaded_plugin.h"

namespace {

std::vector<std::string> ExportNames(HMODULE module) {
    const auto* base = reinterpret_cast<const BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
    EXPECT_EQ(nt->FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    const auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    std::vector<std::string> result;
    for (DWORD i = 0; i < exports->NumberOfNames; ++i) result.push_back(reinterpret_cast<const char*>(base + names[i]));
    std::sort(result.begin(), result.end());
    return result;
}

}  // namespace

TEST(Exports, ExactlyTheThreeUndecoratedEntryPoints) {
    HMODULE module = ::LoadLibraryW(plugintest::PluginPath().c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(ExportNames(module), (std::vector<std::string>{"GetPluginInfo", "Load", "Unload"}));
    ::FreeLibrary(module);
}
