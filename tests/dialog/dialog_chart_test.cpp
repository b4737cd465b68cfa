// The statistics text and the chart: its settings and series, the model curve, the point
// that follows the selected row (seen in the chart's pixels), and the zoom-out on a
// double-click after a zoom with the right mouse button.
#include <cmath>
#include <limits>

#include "amount_group_cases.h"
#include "dialog_fixture.h"
#include "real_input.h"

using namespace dialogtest;
using fixture::Level;

namespace {

using Steps = DialogTest::Steps;

class ChartTest : public DialogTest {};

// Pixels of a colour in the chart as it is on the screen.
int ChartPixels(HWND hDlg, COLORREF color) {
    return desktop::CaptureFromScreen(::GetDlgItem(hDlg, IDC_CHART)).Count(color);
}

TEST_F(ChartTest, StatisticsTextOfGroupsOfEqualAmount) {
    m_host.settings[L"NumberFormat"] = 1;
    m_table = fixture::Table({fixture::Channel(
        0, {fixture::Component(L"Этан", 0, {Level(100, 10), Level(300, 20), Level(110, 10), Level(500, 10, 0, false)})})});
    RunDialog(0, {{"text", [](CalibDlg&, HWND hDlg) {
        const std::wstring text = ItemText(hDlg, IDC_STATS);
        return Expect(text == L"ОСКО по площади\r\n[10.000] \x2014 4.762\r\n", "statistics text");
    }}});
}

// Each list of the shared table of amounts, one component each, picked in the list in turn:
// the statistics text groups them as the figures library does (NaN last, +inf and -inf in
// their order, -0.0 with 0.0).
TEST_F(ChartTest, StatisticsTextOfEachListOfAmounts) {
    m_host.settings[L"NumberFormat"] = 1;
    const std::vector<amountcases::AmountCase>& cases = amountcases::Cases();
    host::CalibChannel channel = fixture::Channel(0);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        host::CalibComponent component = amountcases::Component(cases[i]);
        component.name = (L"Компонент " + std::to_wstring(i)).c_str();
        channel.components.push_back(component);
    }
    m_table = fixture::Table({channel});
    Steps steps;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (i > 0)
            steps.push_back({"pick " + std::to_string(i), [i](CalibDlg&, HWND hDlg) {
                                 return PickEntry(hDlg, IDC_COMPONENT, static_cast<int>(i));
                             }});
        steps.push_back({cases[i].what, [&cases, i](CalibDlg&, HWND hDlg) {
                             const std::wstring text = ItemText(hDlg, IDC_STATS);
                             return Expect(ComboSelection(hDlg, IDC_COMPONENT) == static_cast<int>(i) &&
                                               text == amountcases::StatisticsText(cases[i]),
                                           std::string(cases[i].what) + ": " + std::string(text.begin(), text.end()));
                         }});
    }
    RunDialog(0, steps);
}

TEST_F(ChartTest, SettingsAndSeriesOfTheChart) {
    m_table = fixture::Table({fixture::Channel(0, {fixture::Component(L"Этан", 0, {Level(50, 1), Level(200, 4)})})});
    RunDialog(0, {{"chart", [](CalibDlg& dlg, HWND hDlg) {
        const CAutoCtrl& chart = dlg.m_Chart;
        std::string wrong;
        wrong += Expect(chart.m_hWnd == ::GetDlgItem(hDlg, IDC_CHART) && ::IsWindowVisible(chart.m_hWnd), "chart window");
        wrong += Expect(chart.m_nAxisStyle == AXIS_BOX, "axis style");
        wrong += Expect(std::wstring(chart.m_szTitleX) == L"Отклик детектора" && std::wstring(chart.m_szTitleY) == L"Количество",
                        "titles");
        wrong += Expect(chart.m_crTitle == 0xFF0000 && chart.m_bZoomEnabled && chart.m_nZoomButton == 1, "title colour, zoom");
        wrong += Expect(chart.m_Series.size() == 4, "four series");
        if (chart.m_Series.size() != 4) return wrong;
        const CAutoSeries* s = chart.m_Series.data();
        wrong += Expect(s[0].m_crLine == 0x0000FF && s[0].m_nLine == LINE_POLYLINE && s[0].m_nCount == kCurvePoints &&
                            s[0].m_pX == dlg.m_fCurveX && s[0].m_pY == dlg.m_fCurveY,
                        "curve series");
        wrong += Expect(s[1].m_crLine == 0xFF0000 && s[1].m_nLine == LINE_NONE && s[1].m_nMarker == MARKER_CROSS &&
                            s[1].m_nCount == 2 && s[1].m_pX == dlg.m_PointsX.data() && s[1].m_pX[1] == 200.0f &&
                            s[1].m_pY[1] == 4.0f,
                        "points series");
        wrong += Expect(s[2].m_crLine == 0x7F7F7F && s[2].m_nMarker == MARKER_SQUARE && s[2].m_nCount == 0, "highlight series");
        wrong += Expect(s[3].m_crLine == 0x327F32 && s[3].m_nMarker == MARKER_ARROW && s[3].m_nMarkerSize == 3 &&
                            s[3].m_pPair == &s[1] && s[3].m_nCount == 2 && s[3].m_pX == s[1].m_pX,
                        "circle series");
        // The curve: 0.3 * 50 to one step short of 1.1 * 200, y = k1 * x with k1 = 0.02.
        const double dStep = (220.0 - 15.0) / 150.0;
        wrong += Expect(dlg.m_fCurveX[0] == 15.0f && dlg.m_fCurveX[149] == static_cast<float>(15.0 + 149 * dStep), "curve X");
        wrong += Expect(dlg.m_fCurveY[149] == static_cast<float>(0.02 * static_cast<double>(dlg.m_fCurveX[149])), "curve Y");
        // What the paint used: the range holds the curve and the points, with tick labels.
        const AUTOPAINTSTATE paint = ChartPaint(hDlg);
        wrong += Expect(paint.nPaints > 0 && paint.dXMin <= 15.0 && paint.dXMax >= 218.0 && paint.nTicksX > 2 && paint.nTicksY > 2,
                        "painted range");
        // The points (blue crosses, green circles) and the red line are on the screen.
        wrong += Expect(ChartPixels(hDlg, RGB(0, 0, 255)) > 5, "no blue crosses");
        wrong += Expect(ChartPixels(hDlg, RGB(50, 127, 50)) > 5, "no green circles");
        wrong += Expect(ChartPixels(hDlg, RGB(255, 0, 0)) > 100, "no red line");
        return wrong;
    }}});
}

// The grey square sits on the level of the selected row while that level is in use; the
// selection changes nothing else (the coefficient boxes keep what they show).
TEST_F(ChartTest, HighlightedPointFollowsTheSelectedRow) {
    m_table = fixture::Table({fixture::Channel(0, {fixture::Component(L"Этан", 0, {Level(50, 1), Level(200, 4), Level(120, 3, 0, false)})})});
    const COLORREF grey = RGB(127, 127, 127);
    RunDialog(0, {{"nothing selected", [grey](CalibDlg& dlg, HWND hDlg) {
                      ::SetDlgItemTextW(hDlg, IDC_K1, L"kept");
                      const std::string wrong =
                          Expect(dlg.m_Chart.m_Series[2].m_nCount == 0 && ChartPixels(hDlg, grey) == 0, "a highlight");
                      return wrong + ClickCell(hDlg, 1, 0);
                  }},
                  {"row 1", [grey](CalibDlg& dlg, HWND hDlg) {
                      const CAutoSeries& s = dlg.m_Chart.m_Series[2];
                      // Checks first: taking the picture lets the window handle its messages.
                      const std::string wrong =
                          Expect(s.m_nCount == 1 && s.m_pX == &dlg.m_fSelX && dlg.m_fSelX == 200.0f && dlg.m_fSelY == 4.0f,
                                 "highlight of row 1") +
                          Expect(ChartPixels(hDlg, grey) > 4, "no grey square") +
                          Expect(ItemText(hDlg, IDC_K1) == L"kept", "the boxes were exchanged");
                      return wrong + ClickCell(hDlg, 2, 0);
                  }},
                  {"unused row", [grey](CalibDlg& dlg, HWND hDlg) {
                      return Expect(SelectedRow(hDlg) == 2, "row 2 not selected") +
                             Expect(dlg.m_Chart.m_Series[2].m_nCount == 0 && ChartPixels(hDlg, grey) == 0,
                                    "a highlight for a level not in use");
                  }}});
}

// Levels not in use have rows but no points: the highlight of a row below one of them is
// still that row's level.
TEST_F(ChartTest, HighlightBelowALevelNotInUseMarksTheSelectedLevel) {
    m_table = fixture::Table({fixture::Channel(
        0, {fixture::Component(L"Этан", 0, {Level(50, 1), Level(120, 3, 0, false), Level(200, 4), Level(300, 7)})})});
    RunDialog(0, {{"select row 2", [](CalibDlg&, HWND hDlg) { return ClickCell(hDlg, 2, 0); }},
                  {"row 2", [](CalibDlg& dlg, HWND hDlg) {
                      const CAutoSeries& s = dlg.m_Chart.m_Series[2];
                      return Expect(s.m_nCount == 1 && dlg.m_fSelX == 200.0f && dlg.m_fSelY == 4.0f,
                                    "highlight at (" + std::to_string(dlg.m_fSelX) + ", " + std::to_string(dlg.m_fSelY) +
                                        ")") +
                             Expect(ChartPixels(hDlg, RGB(127, 127, 127)) > 4, "no grey square");
                  }}});
}

// Infinite areas and amounts (which a host may hold) do not stop the dialog: the table and
// the statistics show what the number texts make of them, the chart paints the finite
// points, and a coefficient that is not a number shows as such and does not keep OK from
// closing the dialog.
TEST_F(ChartTest, InfiniteAreasAndAmountsAreShownAndPainted) {
    const double inf = std::numeric_limits<double>::infinity();
    m_table = fixture::Table({fixture::Channel(
        0, {fixture::Component(L"Этан", 0, {Level(inf, 1), Level(100, inf), Level(-inf, 2), Level(200, -inf), Level(50, 1),
                                             Level(50, 1)})})});
    const INT_PTR nResult = RunDialog(0, {{"shown", [](CalibDlg&, HWND hDlg) {
        const std::vector<std::vector<std::wstring>> rows = Rows(hDlg);
        const std::vector<std::vector<std::wstring>> expected = {{L"inf", L"\t0", L"1.000"},      {L"100.000", L"\tinf", L"inf"},
                                                                 {L"-inf", L"\t-0", L"2.000"},    {L"200.000", L"\t-inf", L"-inf"},
                                                                 {L"50.000", L"\t0.02", L"1.000"}, {L"50.000", L"\t0.02", L"1.000"}};
        std::string wrong = Expect(rows.size() == expected.size(), "rows");
        for (size_t i = 0; i < rows.size() && i < expected.size(); ++i)
            wrong += Expect(std::vector<std::wstring>(rows[i].begin() + LEVEL_COL_AREA, rows[i].end()) == expected[i],
                            "row " + std::to_string(i));
        wrong += Expect(ItemText(hDlg, IDC_STATS) == L"ОСКО по площади\r\n[1.000] \x2014 nan\r\n", "statistics");
        wrong += Expect(ItemText(hDlg, IDC_K1) == L"nan", "K1 box");
        const AUTOPAINTSTATE paint = ChartPaint(hDlg);
        wrong += Expect(paint.nPaints > 0 && std::isfinite(paint.dXMin) && std::isfinite(paint.dXMax) && paint.dXMin <= 50 &&
                            paint.dXMax >= 200 && std::isfinite(paint.dYMin) && std::isfinite(paint.dYMax),
                        "painted range");
        wrong += Expect(ChartPixels(hDlg, RGB(0, 0, 255)) > 5, "no blue crosses");
        return wrong + PostCommand(hDlg, IDOK);
    }}});
    EXPECT_EQ(nResult, IDOK);
    EXPECT_TRUE(std::isnan(ComponentAt(0, 0).k1));
}

// A rectangle dragged with the right button zooms in; a double-click on the chart, or on a
// free place of the dialog, shows everything again.
TEST_F(ChartTest, DoubleClickZoomsOutAfterARightButtonZoom) {
    m_table = fixture::Table({fixture::Channel(0, {fixture::Component(L"Этан", 0, {Level(50, 1), Level(200, 4), Level(400, 8)})})});
    AUTOPAINTSTATE full = {};
    const auto zoom = [](CalibDlg&, HWND hDlg) {
        const HWND hChart = ::GetDlgItem(hDlg, IDC_CHART);
        const bool bSent = desktop::SendDrag(hChart, {120, 60}, {300, 200}, desktop::InputButton::Right);
        desktop::ParkCursor();
        return Expect(bSent, "drag");
    };
    const auto zoomed = [&full](CalibDlg&, HWND hDlg) {
        const AUTOPAINTSTATE now = ChartPaint(hDlg);
        return Expect(!now.bAutoX && !now.bAutoY && now.dXMax - now.dXMin < full.dXMax - full.dXMin, "not zoomed");
    };
    const auto unzoomed = [&full](CalibDlg& dlg, HWND hDlg) {
        const AUTOPAINTSTATE now = ChartPaint(hDlg);
        return Expect(now.bAutoX && now.bAutoY && now.dXMin == full.dXMin && now.dXMax == full.dXMax &&
                          now.dYMin == full.dYMin && now.dYMax == full.dYMax,
                      "not the full view") +
               Expect(dlg.m_Chart.m_dFullXMin < dlg.m_Chart.m_dFullXMax, "full extent");
    };
    RunDialog(0, {{"full view", [&full](CalibDlg&, HWND hDlg) {
                      full = ChartPaint(hDlg);
                      return Expect(full.bAutoX && full.bAutoY, "automatic ranges");
                  }},
                  {"zoom", zoom},
                  {"zoomed", zoomed},
                  {"double-click the chart", [](CalibDlg&, HWND hDlg) {
                      const HWND hChart = ::GetDlgItem(hDlg, IDC_CHART);
                      RECT rc;
                      ::GetClientRect(hChart, &rc);
                      const bool bSent = desktop::SendDoubleClick(hChart, {rc.right / 2, rc.bottom / 2});
                      desktop::ParkCursor();
                      return Expect(bSent, "double-click");
                  }},
                  {"full again", unzoomed},
                  {"zoom once more", zoom},
                  {"zoomed again", zoomed},
                  {"double-click the dialog", [](CalibDlg&, HWND hDlg) {
                      const CRect stats = ControlRect(hDlg, IDC_STATS);
                      const bool bSent = desktop::SendDoubleClick(hDlg, {stats.left + 4, stats.top - 12});
                      desktop::ParkCursor();
                      return Expect(bSent, "double-click");
                  }},
                  {"full at last", unzoomed}});
}

// Only one window of the system can hold the window-update lock: the chart's series change
// under it, and every change lets it go again.
TEST_F(ChartTest, EverySeriesChangeReleasesTheWindowUpdateLock) {
    m_table = fixture::Table({fixture::Channel(0, {fixture::Component(L"Этан", 0, {Level(50, 1), Level(200, 4)}),
                                                   fixture::Component(L"Пропан", 0, {Level(70, 2), Level(90, 3)})})});
    const auto released = [](CalibDlg&, HWND hDlg) {
        const BOOL bLocked = ::LockWindowUpdate(hDlg);
        if (bLocked) ::LockWindowUpdate(nullptr);
        return Expect(bLocked != FALSE, "the lock is still held");
    };
    RunDialog(0, {{"opened", released},
                  {"select a row", [](CalibDlg&, HWND hDlg) { return ClickCell(hDlg, 1, 0); }},
                  {"row selected", released},
                  {"add a level", [](CalibDlg&, HWND hDlg) { return PostCommand(hDlg, IDC_ADD_LEVEL); }},
                  {"level added", released},
                  {"another component", [](CalibDlg&, HWND hDlg) { return PickEntry(hDlg, IDC_COMPONENT, 1); }},
                  {"component chosen", released},
                  {"clear the levels", [](CalibDlg&, HWND hDlg) { return PostCommand(hDlg, IDC_CLEAR_LEVELS); }},
                  {"levels cleared", [&released](CalibDlg& dlg, HWND hDlg) {
                      return Expect(dlg.m_Chart.m_Series[1].m_nCount == 0, "points left") + released(dlg, hDlg);
                  }}});
}

}  // namespace
