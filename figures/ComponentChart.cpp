#include "ComponentChart.h"

const wchar_t kAreaTitle[] = L"Отклик детектора";
const wchar_t kAmountTitle[] = L"Количество";

void SetUpComponentChart(CAutoPanel& panel, const wchar_t* pszTitleY) {
    panel.m_nAxisStyle = AXIS_BOX;
    panel.SetTitleX(kAreaTitle);
    panel.SetTitleY(pszTitleY);
    panel.m_crTitle = RGB(0, 0, 255);
    struct SeriesLook {
        COLORREF crLine;
        int nLine;
        int nMarker;
        int nMarkerSize;
    };
    const SeriesLook looks[SERIES_COUNT] = {{RGB(255, 0, 0), LINE_POLYLINE, MARKER_NONE, 4},
                                            {RGB(0, 0, 255), LINE_NONE, MARKER_CROSS, 4},
                                            {RGB(0x7F, 0x7F, 0x7F), LINE_NONE, MARKER_SQUARE, 4},
                                            {RGB(0x32, 0x7F, 0x32), LINE_NONE, MARKER_ARROW, 3}};
    panel.m_Series.clear();
    for (const SeriesLook& look : looks) {
        panel.m_Series.emplace_back();
        CAutoSeries& series = panel.m_Series.back();
        series.m_crLine = look.crLine;
        series.m_nLine = look.nLine;
        series.m_nMarker = look.nMarker;
        series.m_nMarkerSize = look.nMarkerSize;
    }
}

void SetSeriesData(CAutoSeries& series, const float* pX, const float* pY, int nCount) {
    series.m_nCount = nCount;
    series.m_pX = nCount > 0 ? pX : nullptr;
    series.m_pY = nCount > 0 ? pY : nullptr;
    series.Update();
}

void SetChartPoints(CAutoPanel& panel, const std::vector<float>& x, const std::vector<float>& y) {
    const int nCount = static_cast<int>(x.size());
    SetSeriesData(panel.m_Series[SERIES_POINTS], x.data(), y.data(), nCount);
    CAutoSeries& circles = panel.m_Series[SERIES_CIRCLES];
    if (nCount > 0) circles.m_pPair = &panel.m_Series[SERIES_POINTS];
    SetSeriesData(circles, x.data(), y.data(), nCount);
}

bool ChartPoints(const host::CalibComponent& component, int nSelected, std::vector<float>& x, std::vector<float>& y,
                 float& fSelX, float& fSelY) {
    x.clear();
    y.clear();
    bool bFound = false;
    int i = 0;
    for (const host::CalibLevel& level : component.levels) {
        if (level.used) {
            x.push_back(static_cast<float>(level.area));
            y.push_back(static_cast<float>(level.amount));
            if (i == nSelected) {
                fSelX = x.back();
                fSelY = y.back();
                bFound = true;
            }
        }
        ++i;
    }
    return bFound;
}
