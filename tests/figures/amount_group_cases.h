// Lists of level amounts and the groups of one amount they make, shared by the tests of the
// library, of the dialog's statistics text and of the report's JSON, so that all three are
// held to the same table. Areas differ from group to group, so a level in the wrong group
// changes a mean and an rsd.
#pragma once
#include <cfloat>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "records_fixture.h"

namespace amountcases {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct LevelSpec {
    double amount;
    double area;
    bool used = true;
};

struct GroupSpec {
    double amount;               // the group's key: the amount of its first level
    int n;
    double meanArea;
    const wchar_t* amountText;   // the key in three fixed decimals
    const wchar_t* rsdText;      // the rsd in three fixed decimals; null for one level
    std::vector<std::size_t> levels;  // the indexes of its levels among the component's
};

struct AmountCase {
    const char* what;
    std::vector<LevelSpec> levels;
    std::vector<GroupSpec> groups;  // ascending, the group of NaN last
};

// rsd of two areas a, b: |a - b| / 2 / mean * 100 (100, 110: 4.762; 200, 240: 9.091;
// 400, 500: 11.111; 10, 30: 50.000; 1000, 1010: 0.498; 120, 180: 20.000); of 300, 330, 360:
// sqrt(1800 / 6) / 330 * 100 = 5.249.
inline const std::vector<AmountCase>& Cases() {
    static const std::vector<AmountCase> cases = {
        {"NaN on the first level",
         {{kNaN, 100}, {10, 200}, {kNaN, 110}, {10, 240}, {20, 999}},
         {{10, 2, 220, L"10.000", L"9.091", {1, 3}}, {20, 1, 999, L"20.000", nullptr, {4}},
          {kNaN, 2, 105, L"nan", L"4.762", {0, 2}}}},
        {"NaN on the last level",
         {{10, 100}, {20, 300}, {10, 110}, {20, 330}, {20, 360}, {kNaN, 500}},
         {{10, 2, 105, L"10.000", L"4.762", {0, 2}}, {20, 3, 330, L"20.000", L"5.249", {1, 3, 4}},
          {kNaN, 1, 500, L"nan", nullptr, {5}}}},
        {"NaN alone", {{kNaN, 400}, {kNaN, 500}}, {{kNaN, 2, 450, L"nan", L"11.111", {0, 1}}}},
        {"NaN among +inf and -inf",
         {{kInf, 10}, {kNaN, 1000}, {-kInf, 120}, {5, 7}, {kInf, 30}, {-kInf, 180}, {kNaN, 1010}},
         {{-kInf, 2, 150, L"-inf", L"20.000", {2, 5}},
          {5, 1, 7, L"5.000", nullptr, {3}},
          {kInf, 2, 20, L"inf", L"50.000", {0, 4}},
          {kNaN, 2, 1005, L"nan", L"0.498", {1, 6}}}},
        {"0.0 then -0.0", {{0.0, 100}, {1, 7}, {-0.0, 110}},
         {{0.0, 2, 105, L"0.000", L"4.762", {0, 2}}, {1, 1, 7, L"1.000", nullptr, {1}}}},
        {"-0.0 then 0.0", {{-0.0, 200}, {0.0, 240}}, {{-0.0, 2, 220, L"-0.000", L"9.091", {0, 1}}}},
        {"less than DBL_EPSILON apart, and exactly DBL_EPSILON apart",
         {{0.1 + 0.2, 100}, {1.0, 400}, {0.3, 110}, {1.0 + DBL_EPSILON, 500}},
         {{0.1 + 0.2, 2, 105, L"0.300", L"4.762", {0, 2}},
          {1.0, 1, 400, L"1.000", nullptr, {1}},
          {1.0 + DBL_EPSILON, 1, 500, L"1.000", nullptr, {3}}}},
        {"a level not in use is left out, NaN or not",
         {{kNaN, 100, false}, {10, 200}, {30, 5, false}, {10, 240}},
         {{10, 2, 220, L"10.000", L"9.091", {1, 3}}}},
        {"no levels", {}, {}},
    };
    return cases;
}

// Test names show the case.
inline void PrintTo(const AmountCase& c, std::ostream* os) { *os << c.what; }

inline host::CalibComponent Component(const AmountCase& c) {
    host::CalibComponent component = fixture::Component(L"Этан", 0, {});
    for (const LevelSpec& level : c.levels) component.levels.push_back(fixture::Level(level.area, level.amount, 0, level.used));
    return component;
}

// The statistics text the case gives in three fixed decimals.
inline std::wstring StatisticsText(const AmountCase& c) {
    std::wstring text = L"ОСКО по площади\r\n";
    for (const GroupSpec& group : c.groups)
        if (group.rsdText) text += std::wstring(L"[") + group.amountText + L"] \x2014 " + group.rsdText + L"\r\n";
    return text;
}

}  // namespace amountcases
