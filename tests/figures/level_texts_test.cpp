// The dialog's texts of the records without windows: table cells, the statistics text,
// the model curve and the clipboard text.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "LevelTexts.h"
#include "ModelCurve.h"
#include "records_fixture.h"

namespace {

CNumberFormat Fixed3() {
    CNumberFormat format;
    format.m_nNumberFormat = NUMFMT_FIXED;
    format.m_nDecimalPlacesC = 3;
    format.m_nDecimalPlacesH = 3;
    format.m_nDecimalPlacesS = 3;
    format.m_nDecimalPlacesT = 3;
    return format;
}

const UseTexts kUse{L"Да", L"Нет"};

std::wstring Text(const CString& text) { return text.GetString(); }

host::CalibLevel FullLevel(bool used, double time, double height, double area, double amount) {
    host::CalibLevel level = fixture::Level(area, amount, 0, used);
    level.time = time;
    level.height = height;
    return level;
}

struct CellCase {
    const char* what;
    host::CalibLevel level;
    int nColumn;
    const wchar_t* pszExpected;
};

class LevelCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(LevelCell, ShowsTheField) {
    const CellCase& c = GetParam();
    EXPECT_EQ(Text(LevelCellText(c.level, 4, c.nColumn, Fixed3(), kUse)), c.pszExpected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Columns, LevelCell,
    ::testing::Values(
        CellCase{"row number from 1", FullLevel(true, 1.23, 5, 100, 10), LEVEL_COL_INDEX, L"5"},
        CellCase{"used", FullLevel(true, 1.23, 5, 100, 10), LEVEL_COL_USED, L"Да"},
        CellCase{"not used", FullLevel(false, 1.23, 5, 100, 10), LEVEL_COL_USED, L"Нет"},
        CellCase{"time in %.3g", FullLevel(true, 1.23456, 5, 100, 10), LEVEL_COL_TIME, L"1.23"},
        CellCase{"large time in %.3g", FullLevel(true, 1234.5, 5, 100, 10), LEVEL_COL_TIME, L"1.23e+03"},
        CellCase{"height in class H", FullLevel(true, 1, 5, 100, 10), LEVEL_COL_HEIGHT, L"5.000"},
        CellCase{"area in class S", FullLevel(true, 1, 5, 100, 10), LEVEL_COL_AREA, L"100.000"},
        CellCase{"factor after a tab", FullLevel(true, 1, 5, 100, 10), LEVEL_COL_FACTOR, L"\t0.1"},
        CellCase{"factor of an unused level", FullLevel(false, 1, 5, 100, 10), LEVEL_COL_FACTOR, L"\t0"},
        CellCase{"factor with area 0", FullLevel(true, 1, 5, 0, 10), LEVEL_COL_FACTOR, L"\t0"},
        CellCase{"factor in %.6g", FullLevel(true, 1, 5, 3, 1), LEVEL_COL_FACTOR, L"\t0.333333"},
        CellCase{"amount in class C", FullLevel(true, 1, 5, 100, 10), LEVEL_COL_AMOUNT, L"10.000"},
        CellCase{"no such column", FullLevel(true, 1, 5, 100, 10), LEVEL_COLUMN_COUNT, L""}));

TEST(LevelCell, FollowsTheClassDecimals) {
    CNumberFormat format = Fixed3();
    format.m_nDecimalPlacesH = 1;
    format.m_nDecimalPlacesS = 0;
    format.m_nDecimalPlacesC = 2;
    const host::CalibLevel level = FullLevel(true, 1, 2.25, 1523.4, 2.5);
    EXPECT_EQ(Text(LevelCellText(level, 0, LEVEL_COL_HEIGHT, format, kUse)), L"2.2");
    EXPECT_EQ(Text(LevelCellText(level, 0, LEVEL_COL_AREA, format, kUse)), L"1523");
    EXPECT_EQ(Text(LevelCellText(level, 0, LEVEL_COL_AMOUNT, format, kUse)), L"2.50");
    EXPECT_EQ(Text(EditedCellText(LEVEL_COL_AMOUNT, 0.10000000149011612, format)), L"0.10");
    EXPECT_EQ(Text(EditedCellText(LEVEL_COL_TIME, 1000.0, format)), L"1e+03");
    EXPECT_EQ(Text(EditedCellText(LEVEL_COL_FACTOR, 1.0, format)), L"");
}

// --- statistics ---

host::CalibComponent WithLevels(std::initializer_list<host::CalibLevel> levels) {
    return fixture::Component(L"Этан", 0, levels);
}

TEST(Statistics, OneLinePerGroupOfTwoOrMore) {
    const host::CalibComponent component =
        WithLevels({fixture::Level(100, 10), fixture::Level(300, 20), fixture::Level(110, 10)});
    CNumberFormat format = Fixed3();
    format.m_nDecimalPlacesC = 4;
    // s = sqrt((25 + 25) / (2 * 1)) = 5, rsd = 5 * 100 / 105.
    EXPECT_EQ(Text(StatisticsText(component, format)), L"ОСКО по площади\r\n[10.0000] \x2014 4.7619\r\n");
}

TEST(Statistics, GroupsInAscendingOrderOfAmount) {
    const host::CalibComponent component = WithLevels({fixture::Level(200, 20), fixture::Level(100, 10),
                                                       fixture::Level(220, 20), fixture::Level(100, 10)});
    // Amount 10: equal areas, rsd 0; amount 20: mean 210, s = 10, rsd = 1000 / 210.
    EXPECT_EQ(Text(StatisticsText(component, Fixed3())),
              L"ОСКО по площади\r\n[10.000] \x2014 0.000\r\n[20.000] \x2014 4.762\r\n");
}

TEST(Statistics, LeavesOutUnusedLevelsAndKeepsZeroes) {
    const host::CalibComponent unused =
        WithLevels({fixture::Level(100, 10), fixture::Level(110, 10, 0, false)});
    EXPECT_EQ(Text(StatisticsText(unused, Fixed3())), L"ОСКО по площади\r\n");
    // A level with area 0 counts: areas 0, 150 and 150 have the mean 100.
    const host::CalibComponent zeroArea =
        WithLevels({fixture::Level(0, 5), fixture::Level(150, 5), fixture::Level(150, 5)});
    // s = sqrt((10000 + 2500 + 2500) / (3 * 2)) = 50, rsd 50.
    EXPECT_EQ(Text(StatisticsText(zeroArea, Fixed3())), L"ОСКО по площади\r\n[5.000] \x2014 50.000\r\n");
}

TEST(Statistics, AmountsWithinEpsilonShareAGroup) {
    const host::CalibComponent component = WithLevels({fixture::Level(100, 0.1 + 0.2), fixture::Level(110, 0.3)});
    const std::wstring text = Text(StatisticsText(component, Fixed3()));
    EXPECT_EQ(text, L"ОСКО по площади\r\n[0.300] \x2014 4.762\r\n");
}

TEST(Statistics, AZeroMeanAreaShowsWhatFormattingMakesOfIt) {
    const host::CalibComponent component = WithLevels({fixture::Level(0, 1), fixture::Level(0, 1)});
    const std::wstring text = Text(StatisticsText(component, Fixed3()));
    EXPECT_EQ(text.rfind(L"ОСКО по площади\r\n[1.000] \x2014 ", 0), 0u) << std::string(text.begin(), text.end());
    EXPECT_NE(text.find(L"nan"), std::wstring::npos);
}

// --- model curve ---

TEST(ModelCurveTest, RunsFromThreeTenthsOfTheSmallestToJustShortOfElevenTenthsOfTheLargest) {
    host::CalibComponent component = WithLevels(
        {fixture::Level(50, 1), fixture::Level(200, 2), fixture::Level(1000, 0), fixture::Level(5, 3, 0, false)});
    component.k1 = 0.5;
    component.k0 = 2.0;
    float x[kCurvePoints], y[kCurvePoints];
    ModelCurve(component, x, y);
    const double dStep = (220.0 - 15.0) / 150.0;
    EXPECT_EQ(x[0], 15.0f);
    EXPECT_EQ(x[149], static_cast<float>(15.0 + 149 * dStep));
    EXPECT_LT(x[149], 220.0f);
    for (int i : {0, 75, 149}) EXPECT_EQ(y[i], static_cast<float>(0.5 * static_cast<double>(x[i]) + 2.0));
}

TEST(ModelCurveTest, WithoutUsablePointsSpansZeroToElevenTenths) {
    host::CalibComponent component = WithLevels({fixture::Level(0, 1), fixture::Level(10, 0)});
    component.k1 = 2.0;
    component.k0 = 0.0;
    float x[kCurvePoints], y[kCurvePoints];
    ModelCurve(component, x, y);
    EXPECT_EQ(x[0], 0.0f);
    EXPECT_EQ(x[149], static_cast<float>(149 * (1.1 / 150)));
    EXPECT_EQ(y[149], static_cast<float>(2.0 * static_cast<double>(x[149])));
}

// For logarithmic axes: the same span, 15 to 220, both ends included, evenly in the logarithm
// (each point the same ratio, (220 / 15)^(1/149), above the one before); without a span above
// zero (no usable level), the evenly spaced points.
TEST(ModelCurveTest, LogarithmicRunsEvenlyInTheLogarithmOverTheSameSpan) {
    host::CalibComponent component = WithLevels(
        {fixture::Level(50, 1), fixture::Level(200, 2), fixture::Level(1000, 0), fixture::Level(5, 3, 0, false)});
    component.k1 = 0.5;
    component.k0 = 2.0;
    float x[kCurvePoints], y[kCurvePoints];
    ModelCurveLogarithmic(component, x, y);
    EXPECT_FLOAT_EQ(x[0], 15.0f);
    EXPECT_FLOAT_EQ(x[149], 220.0f);
    const double ratio = std::pow(220.0 / 15.0, 1.0 / 149.0);
    for (int i : {1, 75, 148}) EXPECT_NEAR(x[i] / x[i - 1], ratio, 1e-6) << i;
    EXPECT_NEAR(x[75], 15.0 * std::pow(ratio, 75), 1e-3);
    for (int i : {0, 75, 149}) EXPECT_EQ(y[i], static_cast<float>(0.5 * static_cast<double>(x[i]) + 2.0));

    host::CalibComponent none = WithLevels({fixture::Level(0, 1), fixture::Level(10, 0)});
    float linearX[kCurvePoints], linearY[kCurvePoints];
    ModelCurve(none, linearX, linearY);
    ModelCurveLogarithmic(none, x, y);
    for (int i = 0; i < kCurvePoints; ++i) ASSERT_EQ(x[i], linearX[i]) << i;
}

// --- clipboard ---

TEST(Clipboard, RowsThenCoefficientsWithCommas) {
    const host::CalibLevel level = FullLevel(true, 1.23, 5, 100, 10);
    std::vector<CString> cells;
    for (int c = 0; c < LEVEL_COLUMN_COUNT; ++c) cells.push_back(LevelCellText(level, 0, c, Fixed3(), kUse));
    EXPECT_EQ(Text(ClipboardText({cells}, 0.1, 0.0)),
              L"1\tДа\t1,23\t5,000\t100,000\t\t0,1\t10,000\t\r\n"
              L"\r\nk3\tk2\tk1\tk0\r\n"
              L"0,00000000e+00\t0,00000000e+00\t1,00000000e-01\t0,00000000e+00\r\n");
}

TEST(Clipboard, EmptyTableAndNegativeCoefficient) {
    EXPECT_EQ(Text(ClipboardText({}, -0.5, 1e-12)),
              L"\r\nk3\tk2\tk1\tk0\r\n0,00000000e+00\t0,00000000e+00\t-5,00000000e-01\t1,00000000e-12\r\n");
    // A row without a header has no cells, only its line break; periods in text change too.
    EXPECT_EQ(Text(ClipboardText({{}, {CString(L"a.b")}}, 0, 0)).substr(0, 9), L"\r\na,b\t\r\n\r");
}

TEST(Clipboard, NumbersUseThePeriodWhateverTheNumericLocale) {
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "rus"), nullptr);
    const std::wstring text = Text(ClipboardText({}, 0.25, 0));
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_NE(text.find(L"2,50000000e-01"), std::wstring::npos);
}

}  // namespace
