// The per-call name index must find exactly the component the linear _wcsicmp walk finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <random>
#include <string>
#include <vector>

#include "name_index.h"
#include "records_fixture.h"

namespace {

host::CalibChannel ChannelOf(const std::vector<std::wstring>& names) {
    host::CalibChannel channel;
    for (const std::wstring& name : names) channel.components.push_back(fixture::Component(name.c_str(), 0));
    return channel;
}

::testing::AssertionResult AgreesWithTheWalk(host::CalibChannel& channel, const std::vector<std::wstring>& queries) {
    const ComponentNameIndex index(channel);
    for (const std::wstring& query : queries) {
        const host::CalibComponent* walked = host::FindComponent(channel, query.c_str());
        const host::CalibComponent* indexed = index.Find(query.c_str());
        if (walked != indexed) {
            auto position = [&](const host::CalibComponent* c) { return c ? c - channel.components.begin() : -1; };
            return ::testing::AssertionFailure() << "query of " << query.size() << " characters: walk finds "
                                                 << position(walked) << ", index " << position(indexed);
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(ComponentNameIndex, AgreesWithTheWalkOnCaseVariantsDuplicatesAndLookAlikes) {
    const std::vector<std::wstring> names = {
        L"Этан", L"ЭТАН", L"этан", L"CO2", L"co2", L"СО2" /* Cyrillic С and О */, L"Метан", L"Метан ", L"",
        L"Ёлка", L"Елка", L"ёЛКА", L"Iso-бутан", L"ISO-БУТАН", L"Іso-бутан" /* Ukrainian І */, L"Straße",
        L"STRASSE", L"ΣΟΦΙΑ", L"σοφια", L"Пропан-длинное-имя-компонента", L"ПРОПАН-ДЛИННОЕ-ИМЯ-КОМПОНЕНТА"};
    host::CalibChannel channel = ChannelOf(names);
    std::vector<std::wstring> queries = names;
    for (std::wstring q : names) {
        std::transform(q.begin(), q.end(), q.begin(), [](wchar_t c) { return static_cast<wchar_t>(towupper(c)); });
        queries.push_back(q);
        std::transform(q.begin(), q.end(), q.begin(), [](wchar_t c) { return static_cast<wchar_t>(towlower(c)); });
        queries.push_back(q);
    }
    for (const wchar_t* other : {L"Бутан", L"Этан2", L"Эта", L"sofia", L"Ё"}) queries.push_back(other);
    EXPECT_TRUE(AgreesWithTheWalk(channel, queries));
    host::CalibChannel empty;
    EXPECT_TRUE(AgreesWithTheWalk(empty, {L"Этан", L""}));
}

TEST(ComponentNameIndex, AgreesWithTheWalkOnRandomNamesFromLookAlikeLetters) {
    // Latin and Cyrillic capitals and small letters that look alike, so that names collide
    // often in case and rarely in code.
    const std::wstring letters = L"AaАаEeЕеЁёOoОоCcСсIiІіKkКк";
    std::mt19937 random(20261224);
    auto randomName = [&] {
        std::wstring name(1 + random() % 3, L' ');
        for (wchar_t& c : name) c = letters[random() % letters.size()];
        return name;
    };
    for (int round = 0; round < 20; ++round) {
        std::vector<std::wstring> names(1 + random() % 60);
        for (std::wstring& name : names) name = randomName();
        host::CalibChannel channel = ChannelOf(names);
        std::vector<std::wstring> queries(100);
        for (std::wstring& query : queries) query = randomName();
        ASSERT_TRUE(AgreesWithTheWalk(channel, queries)) << "round " << round;
    }
}

TEST(ComponentNameIndex, FoldingOfEveryCharacterIsTheFoldingOfWcsicmp) {
    // Sorting all single characters with _wcsicmp puts the ones it takes as equal next to
    // each other; equal neighbours must hash alike, or the index would miss a match. No
    // character may fold to NUL, which would end the comparison early.
    std::vector<std::wstring> all;
    for (unsigned c = 1; c <= 0xFFFF; ++c) all.emplace_back(1, static_cast<wchar_t>(c));
    std::stable_sort(all.begin(), all.end(),
                     [](const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) < 0; });
    int mismatches = 0, foldsToNul = 0;
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        const bool equal = _wcsicmp(all[i].c_str(), all[i + 1].c_str()) == 0;
        const bool sameHash = ComponentNameIndex::FoldedHash(all[i].c_str()) == ComponentNameIndex::FoldedHash(all[i + 1].c_str());
        if (equal && !sameHash) ++mismatches;
        if (towlower(all[i][0]) == 0 || _wcsicmp(all[i].c_str(), L"") == 0) ++foldsToNul;
    }
    EXPECT_EQ(foldsToNul, 0);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(_wcsicmp(L"МЕТАН", L"метан"), 0) << "the Russian character-type locale is set";
}
