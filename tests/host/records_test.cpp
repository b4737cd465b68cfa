// Host records: container rules, the wide string's in-place/heap boundary, the lookups.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "allocation_count.h"
#include "records.h"

using namespace host;
using testsupport::LiveBlocks;

namespace {

class RussianCtype : public ::testing::Test {
protected:
    void SetUp() override { setlocale(LC_CTYPE, "rus"); }
    void TearDown() override { setlocale(LC_CTYPE, "C"); }
};

CalibComponent Component(const wchar_t* name, int levelCount) {
    CalibComponent c;
    c.name = name;
    for (int i = 0; i < levelCount; ++i) {
        CalibLevel level;
        level.runId = i;
        level.assayPath.Format(L"C:\\runs\\run-%02d-with-a-long-name.chr", i);
        c.levels.push_back(level);
    }
    c.hostText = L"host text that must travel with its component";
    c.hostItems.push_back(HostItem16{});
    return c;
}

}  // namespace

TEST(HostVector, EmptyVectorIsThreeNullPointersAndWalksDoNothing) {
    CalibTable table;
    const auto* raw = reinterpret_cast<const void* const*>(&table.channels);
    EXPECT_EQ(raw[0], nullptr);
    EXPECT_EQ(raw[1], nullptr);
    EXPECT_EQ(raw[2], nullptr);
    EXPECT_TRUE(table.channels.empty());
    EXPECT_EQ(FindChannel(table, 0), nullptr);
    CalibChannel channel;
    EXPECT_EQ(FindComponent(channel, L"Этан"), nullptr);
}

TEST(HostVector, InsertAndEraseMoveWholeElementsWithTheirHostBytes) {
    CalibChannel channel;
    for (int i = 0; i < 5; ++i) {
        CalibComponent c = Component(i % 2 ? L"Этан" : L"Пропан-длинное-имя", 3);
        c.hostInt = 100 + i;
        c.hostDouble = i * 0.5;
        channel.components.push_back(std::move(c));
    }
    channel.components.insert(channel.components.begin() + 1, Component(L"Вставка", 2));
    ASSERT_EQ(channel.components.size(), 6u);
    EXPECT_STREQ(channel.components[1].name, L"Вставка");
    EXPECT_EQ(channel.components[2].hostInt, 101);

    channel.components.erase(channel.components.begin());
    ASSERT_EQ(channel.components.size(), 5u);
    EXPECT_STREQ(channel.components[0].name, L"Вставка");
    for (std::size_t i = 1; i < 5; ++i) {
        const CalibComponent& c = channel.components[i];
        EXPECT_EQ(c.hostInt, static_cast<int>(100 + i));
        EXPECT_EQ(c.hostDouble, static_cast<double>(i) * 0.5);
        EXPECT_STREQ(c.hostText, L"host text that must travel with its component");
        ASSERT_EQ(c.levels.size(), 3u);
        EXPECT_STREQ(c.levels[2].assayPath, L"C:\\runs\\run-02-with-a-long-name.chr");
    }
    channel.components.erase(channel.components.end() - 1);
    EXPECT_EQ(channel.components.size(), 4u);
}

// Blocks of the host allocator: a peak's long name is one, a component's level and host-item
// vectors are one each (its CStrings live in the framework's DLL and are not counted).
TEST(HostVector, ErasingReleasesTheErasedElementWithAllItsMembers) {
    HostVector<AssayPeak> peaks;
    peaks.reserve(3);
    for (const wchar_t* name : {L"первый длинный пик", L"второй длинный пик", L"третий длинный пик"}) {
        AssayPeak peak;
        peak.name = HostWString(name);
        peaks.push_back(std::move(peak));
    }
    LiveBlocks live;
    peaks.erase(peaks.end() - 1);
    EXPECT_EQ(live.Change(), -1) << "the last peak's name";
    peaks.erase(peaks.begin());
    EXPECT_EQ(live.Change(), -2) << "the first name, overwritten by the second one moving down";
    ASSERT_EQ(peaks.size(), 1u);
    EXPECT_STREQ(peaks[0].name.c_str(), L"второй длинный пик");

    CalibChannel channel;
    channel.components.reserve(2);
    channel.components.push_back(Component(L"Этан", 3));
    channel.components.push_back(Component(L"Метан", 2));
    LiveBlocks components;
    channel.components.erase(channel.components.end() - 1);
    EXPECT_EQ(components.Change(), -2) << "the last component's levels and host items";
}

TEST(HostVector, EveryBlockIsReleasedAfterInsertsErasesAndGrowth) {
    LiveBlocks live;
    {
        CalibChannel channel;
        for (int i = 0; i < 6; ++i) channel.components.push_back(Component(L"Пропан", i));
        channel.components.insert(channel.components.begin() + 2, Component(L"Вставка", 4));
        channel.components.erase(channel.components.begin());
        channel.components.erase(channel.components.end() - 1);
        HostVector<AssayPeak> peaks;
        for (int i = 0; i < 10; ++i) {
            AssayPeak peak;
            peak.name = HostWString(i % 2 ? L"CO2" : L"изобутан и выше");
            peaks.insert(peaks.begin(), std::move(peak));
        }
        peaks.erase(peaks.begin() + 4);
        HostVector<AssayPeak> copy = peaks;
        copy = std::move(peaks);
        EXPECT_GT(live.Change(), 0);
    }
    EXPECT_EQ(live.Change(), 0) << "no block leaked and none released twice";
}

TEST(HostVector, OpaqueChannelBytesTravelOnInsert) {
    CalibTable table;
    for (int i = 0; i < 20; ++i) {
        CalibChannel channel;
        channel.id = i;
        std::memset(channel.hostBytes1, i, sizeof channel.hostBytes1);
        std::memset(channel.hostBytes2, 255 - i, sizeof channel.hostBytes2);
        table.channels.push_back(std::move(channel));
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(table.channels[i].hostBytes1[143], i);
        EXPECT_EQ(table.channels[i].hostBytes2[0], 255 - i);
    }
}

TEST(HostWString, InPlaceUpToCapacitySevenThenOnTheHeap) {
    struct Case {
        const wchar_t* text;
        bool onHeap;
    } cases[] = {{L"", false}, {L"Метан", false}, {L"1234567", false}, {L"12345678", true},
                 {L"Пропан и бутан", true}};
    for (const Case& c : cases) {
        HostWString s(c.text);
        EXPECT_STREQ(s.c_str(), c.text);
        EXPECT_EQ(s.size(), wcslen(c.text));
        EXPECT_EQ(s.IsOnHeap(), c.onHeap) << static_cast<const void*>(c.text);
        const auto* raw = reinterpret_cast<const unsigned char*>(&s);
        std::uint32_t length, capacity;
        std::memcpy(&length, raw + 16, 4);
        std::memcpy(&capacity, raw + 20, 4);
        EXPECT_EQ(length, wcslen(c.text));
        if (c.onHeap) {
            EXPECT_GT(capacity, 7u);
            const wchar_t* heap;
            std::memcpy(&heap, raw, sizeof heap);
            EXPECT_STREQ(heap, c.text);
        } else {
            EXPECT_EQ(capacity, 7u);
            EXPECT_STREQ(reinterpret_cast<const wchar_t*>(raw), c.text);
        }
    }
}

TEST(HostWString, CopyAndMoveAcrossTheBoundary) {
    HostWString longText(L"длинное имя пика");
    HostWString shortText(L"CO2");
    HostWString copy = longText;
    EXPECT_STREQ(copy.c_str(), L"длинное имя пика");
    copy = shortText;  // a heap string keeps its storage when the new text fits
    EXPECT_STREQ(copy.c_str(), L"CO2");
    HostWString moved = std::move(longText);
    EXPECT_STREQ(moved.c_str(), L"длинное имя пика");
    EXPECT_STREQ(longText.c_str(), L"");
    EXPECT_FALSE(longText.IsOnHeap());
}

TEST(HostWString, MoveAssignmentOntoAHeapStringReleasesItsBlock) {
    HostWString target(L"a heap text, longer than seven");
    HostWString source(L"another heap text");
    HostWString shortSource(L"CO2");
    LiveBlocks live;
    target = std::move(source);
    EXPECT_EQ(live.Change(), -1);
    EXPECT_STREQ(target.c_str(), L"another heap text");
    target = std::move(shortSource);
    EXPECT_EQ(live.Change(), -2) << "moving an in-place text onto it releases the heap block too";
    EXPECT_STREQ(target.c_str(), L"CO2");
    EXPECT_FALSE(target.IsOnHeap());
}

TEST_F(RussianCtype, MethaneMatchesInAnyLetterCase) {
    for (const wchar_t* name : {L"Метан", L"МЕТАН", L"метан", L"мЕтАн"}) EXPECT_TRUE(IsMethane(name)) << "case";
    for (const wchar_t* name : {L"Метан ", L"Этан", L"", L"Methane"}) EXPECT_FALSE(IsMethane(name));
}

// The test with the cheap first look at the stored length agrees with the full comparison of
// the text, which ends at its first NUL as the plug-in reads it.
TEST_F(RussianCtype, MethaneOfAStoredTextAgreesWithTheFullComparison) {
    const CString names[] = {CString(L"Метан"), CString(L"МЕТАН"), CString(L"метан "), CString(L"Мета"),
                             CString(L""), CString(L"Метанол"), CString(L"Метан\0x", 7), CString(L"Мет\0ан", 6),
                             CString(L"Этан"), CString(L"METAH")};
    for (const CString& name : names) {
        const bool full = IsMethane(name.GetString());
        EXPECT_EQ(IsMethane(name), full) << name.GetLength() << " stored characters";
        EXPECT_EQ(IsMethane(HostWString(name, static_cast<std::size_t>(name.GetLength()))), full);
    }
}

TEST_F(RussianCtype, FindComponentIgnoresCaseAndTakesTheFirstMatch) {
    CalibChannel channel;
    channel.components.push_back(Component(L"Этан", 0));
    channel.components.push_back(Component(L"ПРОПАН", 0));
    channel.components.push_back(Component(L"пропан", 0));
    CalibComponent* found = FindComponent(channel, L"Пропан");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, &channel.components[1]);
    EXPECT_EQ(FindComponent(channel, L"Бутан"), nullptr);
}

TEST(Lookups, DuplicateChannelIdsFindTheFirstRecord) {
    CalibTable table;
    for (int id : {3, 0, 3, 1}) {
        CalibChannel channel;
        channel.id = id;
        table.channels.push_back(std::move(channel));
    }
    EXPECT_EQ(FindChannel(table, 3), &table.channels[0]);
    EXPECT_EQ(FindChannel(table, 1), &table.channels[3]);
    EXPECT_EQ(FindChannel(table, 2), nullptr);
}
