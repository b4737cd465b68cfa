// Host records: container rules, the wide string's in-place/heap boundary, the lookups.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "records.h"

using namespace host;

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

TEST_F(RussianCtype, MethaneMatchesInAnyLetterCase) {
    for (const wchar_t* name : {L"Метан", L"МЕТАН", L"метан", L"мЕтАн"}) EXPECT_TRUE(IsMethane(name)) << "case";
    for (const wchar_t* name : {L"Метан ", L"Этан", L"", L"Methane"}) EXPECT_FALSE(IsMethane(name));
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
