// A component's chart set-up: frame, titles and the looks of its four series; the points it
// takes of the levels and the highlighted level; data lent to the series; and the predicted
// amount and deviation of a level.
#include <gtest/gtest.h>

#include <string>

#include "ComponentChart.h"
#include "LevelDeviation.h"
#include "records_fixture.h"

namespace {

TEST(ComponentChart, FrameTitlesAndTheLooksOfItsSeries) {
    CAutoPanel panel;
    panel.m_Series.emplace_back();  // one there was: replaced
    SetUpComponentChart(panel, L"Отклонение, %");
    EXPECT_EQ(panel.m_nAxisStyle, AXIS_BOX);
    EXPECT_EQ(std::wstring(panel.m_szTitleX), L"Отклик детектора");
    EXPECT_EQ(std::wstring(panel.m_szTitleY), L"Отклонение, %");
    EXPECT_EQ(panel.m_crTitle, RGB(0, 0, 255));
    struct Look {
        COLORREF crLine;
        int nLine, nMarker, nMarkerSize;
    } const looks[SERIES_COUNT] = {{RGB(255, 0, 0), LINE_POLYLINE, MARKER_NONE, 4},
                                   {RGB(0, 0, 255), LINE_NONE, MARKER_CROSS, 4},
                                   {RGB(127, 127, 127), LINE_NONE, MARKER_SQUARE, 4},
                                   {RGB(50, 127, 50), LINE_NONE, MARKER_ARROW, 3}};
    ASSERT_EQ(panel.m_Series.size(), static_cast<std::size_t>(SERIES_COUNT));
    for (int i = 0; i < SERIES_COUNT; ++i) {
        const CAutoSeries& s = panel.m_Series[i];
        EXPECT_EQ(s.m_crLine, looks[i].crLine) << "series " << i;
        EXPECT_EQ(s.m_nLine, looks[i].nLine) << "series " << i;
        EXPECT_EQ(s.m_nMarker, looks[i].nMarker) << "series " << i;
        EXPECT_EQ(s.m_nMarkerSize, looks[i].nMarkerSize) << "series " << i;
        EXPECT_EQ(s.m_nCount, 0) << "series " << i;
        EXPECT_EQ(s.m_pX, nullptr) << "series " << i;
    }
    CAutoPanel amounts;
    SetUpComponentChart(amounts);
    EXPECT_EQ(std::wstring(amounts.m_szTitleY), L"Количество");
}

TEST(ComponentChart, PointsAreTheUsedLevelsAndTheCirclesPairWithThem) {
    CAutoPanel panel;
    SetUpComponentChart(panel);
    const std::vector<float> x = {50.0f, 200.0f}, y = {1.0f, 4.0f};
    SetChartPoints(panel, x, y);
    for (int i : {SERIES_POINTS, SERIES_CIRCLES}) {
        EXPECT_EQ(panel.m_Series[i].m_nCount, 2) << i;
        EXPECT_EQ(panel.m_Series[i].m_pX, x.data()) << i;
        EXPECT_EQ(panel.m_Series[i].m_pY, y.data()) << i;
        EXPECT_EQ(panel.m_Series[i].GetY(1), 4.0) << i;
    }
    EXPECT_EQ(panel.m_Series[SERIES_CIRCLES].m_pPair, &panel.m_Series[SERIES_POINTS]);
    SetChartPoints(panel, {}, {});
    EXPECT_EQ(panel.m_Series[SERIES_POINTS].m_nCount, 0);
    EXPECT_EQ(panel.m_Series[SERIES_POINTS].m_pX, nullptr);
    EXPECT_EQ(panel.m_Series[SERIES_CIRCLES].m_pY, nullptr);
}

TEST(ComponentChart, TheSelectedLevelIsShownOnlyWhenItIsInUse) {
    const host::CalibComponent component =
        fixture::Component(L"Этан", 0, {fixture::Level(50, 1), fixture::Level(70, 2, 0, false), fixture::Level(200, 4)});
    struct Case {
        int nSelected;
        bool bFound;
        float fX, fY;
    } const cases[] = {{-1, false, -7, -7}, {0, true, 50, 1}, {1, false, -7, -7}, {2, true, 200, 4}, {3, false, -7, -7}};
    for (const Case& c : cases) {
        std::vector<float> x = {9.0f}, y = {9.0f, 9.0f};  // emptied first
        float fSelX = -7.0f, fSelY = -7.0f;
        EXPECT_EQ(ChartPoints(component, c.nSelected, x, y, fSelX, fSelY), c.bFound) << c.nSelected;
        EXPECT_EQ(x, (std::vector<float>{50.0f, 200.0f})) << c.nSelected;
        EXPECT_EQ(y, (std::vector<float>{1.0f, 4.0f})) << c.nSelected;
        EXPECT_EQ(fSelX, c.fX) << c.nSelected;
        EXPECT_EQ(fSelY, c.fY) << c.nSelected;
    }
}

TEST(ComponentChart, SeriesDataOfNoPointsHasNoPointers) {
    CAutoSeries series;
    const float one[1] = {3.0f}, two[1] = {5.0f};
    SetSeriesData(series, one, two, 1);
    EXPECT_EQ(series.m_pX, one);
    EXPECT_EQ(series.GetY(0), 5.0);
    SetSeriesData(series, one, two, 0);
    EXPECT_EQ(series.m_nCount, 0);
    EXPECT_EQ(series.m_pX, nullptr);
    EXPECT_EQ(series.m_pY, nullptr);
}

TEST(LevelDeviation, PredictedAmountAndDeviationInPercent) {
    host::CalibComponent component = fixture::Component(L"Этан", 1, {});
    component.k1 = 0.02;
    component.k0 = 0.5;
    struct Case {
        host::CalibLevel level;
        double dPredicted;
        bool bDeviation;
        double dDeviation;
    } const cases[] = {
        {fixture::Level(200, 5), 4.5, true, 10.0},            // (5 - 4.5) / 5
        {fixture::Level(300, 5), 6.5, true, -30.0},           // above the amount: negative
        {fixture::Level(200, 5, 0, false), 4.5, false, 0.0},  // not in use
        {fixture::Level(200, 0), 4.5, false, 0.0},            // amount 0
        {fixture::Level(0, 2), 0.5, true, 75.0},              // area 0: k0 alone
    };
    for (const Case& c : cases) {
        const double dPredicted = PredictedAmount(component, c.level);
        EXPECT_DOUBLE_EQ(dPredicted, c.dPredicted) << c.level.area;
        const std::optional<double> deviation = LevelDeviation(c.level, dPredicted);
        ASSERT_EQ(deviation.has_value(), c.bDeviation) << c.level.area << " " << c.level.amount;
        if (c.bDeviation) {
            EXPECT_NEAR(*deviation, c.dDeviation, 1e-12) << c.level.area;
        }
    }
}

}  // namespace
