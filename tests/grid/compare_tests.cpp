// How two cell texts compare under each sort type, without windows.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "GridNotify.h"
#include "GridSort.h"

namespace {

int SignOf(int n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

struct Case {
    const wchar_t* first;
    const wchar_t* second;
    int sortType;
    int expected;  // -1, 0, +1
};

TEST(CompareCellTexts, OrdersByTheSortType) {
    const Case cases[] = {
        // numbers: _wtof, a text that is no number counts as 0
        {L"9", L"10", GRID_SORT_NUMBER, -1},
        {L"abc", L"9", GRID_SORT_NUMBER, -1},
        {L"abc", L"0", GRID_SORT_NUMBER, 0},
        {L"  2.5e1", L"25", GRID_SORT_NUMBER, 0},
        {L"-1", L"abc", GRID_SORT_NUMBER, -1},
        {L"12.5kg", L"12.4", GRID_SORT_NUMBER, 1},
        // text: case-insensitive
        {L"b", L"B", GRID_SORT_TEXT, 0},
        {L"a", L"B", GRID_SORT_TEXT, -1},
        {L"B", L"a", GRID_SORT_TEXT, 1},
        {L"10", L"9", GRID_SORT_TEXT, -1},
        // any other answer than 2 and 3 sorts as text
        {L"a", L"B", 7, -1},
        {L"a", L"B", -1, -1},
        // dates: a text that is no date equals every other text
        {L"2024-01-05", L"2023-12-31", GRID_SORT_DATE, 1},
        {L"2024-01-05", L"no date", GRID_SORT_DATE, 0},
        {L"no date", L"2023-12-31", GRID_SORT_DATE, 0},
        {L"2024-01-05 10:00", L"2024-01-05 09:00", GRID_SORT_DATE, 1},
        // before 30 Dec 1899 the time of day still counts forwards
        {L"1899-12-29 06:00", L"1899-12-29 18:00", GRID_SORT_DATE, -1},
        {L"1899-12-29 18:00", L"1899-12-30 00:00", GRID_SORT_DATE, -1},
        {L"1899-12-28 23:00", L"1899-12-29 01:00", GRID_SORT_DATE, -1},
    };
    setlocale(LC_CTYPE, "rus");
    for (const Case& c : cases) {
        EXPECT_EQ(SignOf(grid::CompareCellTexts(c.first, c.second, c.sortType)), c.expected)
            << "\"" << testing::PrintToString(std::wstring(c.first)) << "\" vs " << testing::PrintToString(std::wstring(c.second))
            << " type " << c.sortType;
    }
    setlocale(LC_CTYPE, "C");
}

TEST(CompareCellTexts, CyrillicTextIgnoresCaseUnderTheRussianLocale) {
    setlocale(LC_CTYPE, "rus");
    EXPECT_EQ(grid::CompareCellTexts(L"метан", L"МЕТАН", GRID_SORT_TEXT), 0);
    EXPECT_LT(grid::CompareCellTexts(L"азот", L"МЕТАН", GRID_SORT_TEXT), 0);
    setlocale(LC_CTYPE, "C");
}

TEST(ContinuousDate, MapsNegativeDaysSoThatTimeRunsForwards) {
    const struct {
        double in, out;
    } cases[] = {
        {0.0, 0.0},
        {0.25, 0.25},
        {-1.0 / 172800.0 / 2, -1.0 / 172800.0 / 2},  // closer to 0 than half a second: unchanged
        {-1.0 / 172800.0, 1.0 / 172800.0},           // ceil is 0: mirrored
        {-1.25, -0.75},                               // 29 Dec 1899 06:00
        {-1.75, -0.25},                               // 29 Dec 1899 18:00
        {-2.0, -2.0},                                 // midnights stay
        {-2.5, -1.5},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(grid::ContinuousDate(c.in), c.out) << c.in;
}

}  // namespace
