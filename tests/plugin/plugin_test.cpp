// The plug-in as the host sees it: version check, descriptor, registration on the event,
// the name callback and the edit callback's channel look-up.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <stdexcept>

#include "afx.h"
#include "loaded_plugin.h"
#include "modal_answer.h"

using namespace plugintest;

namespace {

class Plugin : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = ServiceLog();
        m_module = ::LoadLibraryW(PluginPath().c_str());
        ASSERT_NE(m_module, nullptr);
        m_getPluginInfo = reinterpret_cast<host::GetPluginInfoFn>(
            reinterpret_cast<void*>(::GetProcAddress(m_module, "GetPluginInfo")));
        m_load = reinterpret_cast<host::LoadFn>(reinterpret_cast<void*>(::GetProcAddress(m_module, "Load")));
        m_unload = reinterpret_cast<host::UnloadFn>(reinterpret_cast<void*>(::GetProcAddress(m_module, "Unload")));
        ASSERT_TRUE(m_getPluginInfo && m_load && m_unload);
    }
    void TearDown() override {
        if (m_module) ::FreeLibrary(m_module);
        setlocale(LC_ALL, "C");
    }

    // Loads with the recording table and fires the event `deliveries` times.
    const host::CalibMethodDescriptor& LoadAndRegister(int deliveries = 1) {
        EXPECT_NE(m_getPluginInfo(host::kMinimumHostVersion), nullptr);
        EXPECT_EQ(m_load(&kTable), 0);
        for (int i = 0; i < deliveries; ++i)
            for (host::EventHandler handler : g_log.handlers) EXPECT_EQ(handler(0x1234, 0x5678), 0);
        EXPECT_FALSE(g_log.registrations.empty());
        return *g_log.registrations.back();
    }

    HMODULE m_module = nullptr;
    host::GetPluginInfoFn m_getPluginInfo = nullptr;
    host::LoadFn m_load = nullptr;
    host::UnloadFn m_unload = nullptr;
};

}  // namespace

TEST_F(Plugin, HostVersionBoundary) {
    struct Case {
        std::uint32_t version;
        bool accepted;
    } cases[] = {{0x04170C00, true}, {0x04170BFF, false}, {0xFFFFFFFF, true}, {0, false}, {0x04180000, true}};
    for (const Case& c : cases) {
        testsupport::ModalAnswerer answerer(IDOK, L"Plugin");
        const host::PluginDescriptor* d = m_getPluginInfo(c.version);
        EXPECT_EQ(d != nullptr, c.accepted) << std::hex << c.version;
        if (c.accepted) {
            EXPECT_TRUE(answerer.Answered().empty()) << std::hex << c.version;
        } else {
            ASSERT_EQ(answerer.Answered().size(), 1u) << "one warning per refused call";
            EXPECT_EQ(answerer.Answered()[0].title, L"Plugin");
            EXPECT_EQ(answerer.Answered()[0].text, L"The plugin cannot be loaded. It requires Tessara 4.23.12 or later.");
        }
    }
}

TEST_F(Plugin, DescriptorBytes) {
    const host::PluginDescriptor* d = m_getPluginInfo(host::kMinimumHostVersion);
    ASSERT_NE(d, nullptr);
    const auto* bytes = reinterpret_cast<const unsigned char*>(d);
    std::uint32_t size, version;
    std::memcpy(&size, bytes, 4);
    std::memcpy(&version, bytes + 8, 4);
    EXPECT_EQ(size, 48u);
    EXPECT_EQ(version, 0x01000102u);
    const unsigned char guid[16] = {0x67, 0xCB, 0xD0, 0xEA, 0xFD, 0xB6, 0xD6, 0x44,
                                    0x83, 0x6C, 0x85, 0x8E, 0xD3, 0x8E, 0x0E, 0x4B};
    EXPECT_EQ(std::memcmp(bytes + 32, guid, 16), 0);
    EXPECT_STREQ(d->name, L"Tessara: Градуировка по СТО 03-7.76-2016");
    EXPECT_STREQ(d->description, L"Метод градуировки в соответствии с СТО 03-7.76-2016");
    for (const wchar_t* text : {d->vendor, d->email, d->copyright, d->url}) {
        ASSERT_NE(text, nullptr);
        EXPECT_GT(wcslen(text), 0u);
    }
    EXPECT_EQ(m_getPluginInfo(0xFFFFFFFF), d) << "one static descriptor";
}

TEST_F(Plugin, LoadSubscribesAndEachDeliveryRegistersAgain) {
    EXPECT_NE(m_getPluginInfo(host::kMinimumHostVersion), nullptr);
    ASSERT_EQ(m_load(&kTable), 0);
    ASSERT_EQ(g_log.subscribedEvents, std::vector<std::string>{"System/ModulesLoaded"});
    EXPECT_TRUE(g_log.registrations.empty()) << "nothing is registered before the event";

    g_log.handlers[0](0, 0);
    g_log.handlers[0](7, 8);
    ASSERT_EQ(g_log.registrations.size(), 2u);
    EXPECT_EQ(g_log.registrations[0], g_log.registrations[1]) << "the same descriptor both times";
    for (const host::CalibMethodDescriptor& d : g_log.registeredCopies) {
        EXPECT_EQ(d.size, 24u);
        EXPECT_STREQ(d.id, L"DA6F2924-48AE-49FF-844D-4671A79DC162");
        EXPECT_TRUE(d.getName && d.edit && d.quantify && d.calibrate);
    }

    EXPECT_EQ(m_unload(), 0);
    ASSERT_EQ(g_log.unsubscribed.size(), 1u);
    EXPECT_EQ(g_log.unsubscribed[0], reinterpret_cast<void*>(0x5001)) << "the handle subscribe returned";
    EXPECT_EQ(g_log.reservedCalls, 0);
}

TEST_F(Plugin, MethodNameNeedsRoomForTheTerminator) {
    const host::CalibMethodDescriptor& method = LoadAndRegister();
    const wchar_t* name = L"Абсолютная градуировка (СТО 03-7.76-2016)";
    ASSERT_EQ(wcslen(name), 41u);
    struct Case {
        int size;
        int result;
    } cases[] = {{42, 1}, {256, 1}, {41, 0}, {1, 0}, {0, 0}, {-5, 0}};
    for (const Case& c : cases) {
        wchar_t buffer[300];
        wmemset(buffer, L'#', 300);
        EXPECT_EQ(method.getName(buffer, c.size), c.result) << c.size;
        if (c.result) {
            EXPECT_STREQ(buffer, name);
        } else if (c.size > 0) {
            EXPECT_EQ(buffer[0], L'\0') << "no usable name is left in the buffer";
            EXPECT_EQ(buffer[c.size], L'#') << "nothing written past the buffer";
        }
    }
    EXPECT_EQ(method.getName(nullptr, 42), 0);
}

TEST_F(Plugin, StartUpSetsRussianCharacterTypesAndTheDecimalPoint) {
    setlocale(LC_ALL, "C");
    ::FreeLibrary(m_module);  // load again: start-up runs on process attach
    m_module = ::LoadLibraryW(PluginPath().c_str());
    ASSERT_NE(m_module, nullptr);
    EXPECT_EQ(_wcsicmp(L"МЕТАН", L"метан"), 0);
    EXPECT_STREQ(localeconv()->decimal_point, ".");
}

TEST_F(Plugin, EditRefusesAnUnknownChannelByExceptionAndSkipsAnEmptyOne) {
    const host::CalibMethodDescriptor& method = LoadAndRegister();
    host::CalibTable table;
    host::CalibChannel channel;
    channel.id = 3;
    table.channels.push_back(channel);

    AFX_MODULE_STATE* before = AfxGetModuleState();
    try {
        method.edit(&table, 4, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid channel id");
    }
    EXPECT_EQ(AfxGetModuleState(), before) << "the module state is restored on the way out";

    testsupport::ModalAnswerer answerer(IDOK, L"Plugin");
    EXPECT_EQ(method.edit(&table, 3, nullptr), 0);
    EXPECT_TRUE(answerer.Answered().empty());
    EXPECT_EQ(::GetActiveWindow(), nullptr) << "no window was shown";
    EXPECT_EQ(AfxGetModuleState(), before);
}
