#include "AutoAxis.h"

#include <cwchar>

#include "AutoScale.h"
#include "AutoTickIter.h"
#include "afxgdi.h"

namespace {

TEXTMETRICW Metrics(HDC hDC) {
    TEXTMETRICW tm = {};
    ::GetTextMetricsW(hDC, &tm);
    return tm;
}

// Pixel shift of the ticks that a pixel offset gives; 0 when there is no offset.
double TickShift(int nOffset, double dMin, double dMax, int nLength) {
    return nOffset != 0 && nLength > 1 ? (dMax - dMin) * nOffset / (nLength - 1) : 0.0;
}

}  // namespace

CAutoAxis::CAutoAxis() {
    m_lfAxis = LOGFONTW{};
    m_lfAxis.lfHeight = 12;
    m_lfAxis.lfWeight = FW_NORMAL;
    m_lfAxis.lfCharSet = DEFAULT_CHARSET;
    std::wcscpy(m_lfAxis.lfFaceName, L"Arial");
}

int CAutoAxis::FitTicksX() {
    const TEXTMETRICW tm = Metrics(m_hDC);
    const int nAvg = tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 1;
    const int L = m_rcPlot.right - m_rcPlot.left;
    const double dRange = m_dXMax - m_dXMin;
    int S = 6 * nAvg;
    double lo, hi;
    int w;
    for (;;) {
        lo = m_dXMin;
        hi = m_dXMax;
        CalcTickStep(S, lo, hi, L, m_bAutoX, TickShift(m_nOffsetX, m_dXMin, m_dXMax, L), m_dStepX, m_dTickX0,
                     m_dTickX1);
        CAutoTickIter it;
        it.Init(m_dTickX0, m_dTickX1, m_dStepX);
        w = it.MaxLabelWidth(m_hDC, &m_labelWidths);
        S += nAvg;
        if (S >= L || !(w + 3 * nAvg > L * m_dStepX / dRange)) break;
    }
    m_dXMin = lo;
    m_dXMax = hi;
    return w;
}

void CAutoAxis::CalcTicksY() {
    const TEXTMETRICW tm = Metrics(m_hDC);
    const int L = m_rcPlot.bottom - m_rcPlot.top;
    CalcTickStep(2 * tm.tmHeight, m_dYMin, m_dYMax, L, m_bAutoY, TickShift(m_nOffsetY, m_dYMin, m_dYMax, L),
                 m_dStepY, m_dTickY0, m_dTickY1);
}

void CAutoAxis::CalcTickSizes() {
    const int h = Metrics(m_hDC).tmHeight;
    m_nTickIn = h / 3 ? h / 3 : 1;
    m_nTickOut = h / 6 ? h / 6 : 1;
    m_nLabelGap = h / 5 ? h / 5 : 1;
}

void CAutoAxis::DrawGrid() {
    const RECT& P = m_rcPlot;
    CPen pen(PS_SOLID, 1, m_crGrid);
    CSelectObject usePen(m_hDC, pen);
    if (m_nAxisStyle & AXIS_GRIDX) {
        const int y0 = (m_nAxisStyle & AXIS_TICKS2) ? P.top + m_nTickIn : P.top;
        CAutoTickIter it;
        for (it.Init(m_dTickX0, m_dTickX1, m_dStepX); it.IsLive(); it.Next()) {
            const int x = MapXLinear(this, it.m_dValue, 0.0);
            ::MoveToEx(m_hDC, x, y0, nullptr);
            ::LineTo(m_hDC, x, P.bottom - m_nTickIn);
        }
    }
    if (m_nAxisStyle & AXIS_GRIDY) {
        const int x1 = (m_nAxisStyle & AXIS_TICKS2) ? P.right - m_nTickIn : P.right;
        CAutoTickIter it;
        for (it.Init(m_dTickY0, m_dTickY1, m_dStepY); it.IsLive(); it.Next()) {
            const int y = MapYLinear(this, 0.0, it.m_dValue);
            ::MoveToEx(m_hDC, x1 - 1, y, nullptr);
            ::LineTo(m_hDC, P.left - 1 + m_nTickIn, y);
        }
    }
}

void CAutoAxis::DrawAxes() {
    const RECT& P = m_rcPlot;
    const HDC hDC = m_hDC;
    CPen pen(PS_SOLID, m_nFrameWidth, m_crAxis);
    CSelectObject usePen(hDC, pen);
    const bool bTicks2 = (m_nAxisStyle & AXIS_TICKS2) != 0;
    ::MoveToEx(hDC, P.left - 1, P.top - 1, nullptr);
    ::LineTo(hDC, P.left - 1, P.bottom);
    ::LineTo(hDC, P.right, P.bottom);
    if (m_nAxisStyle & (AXIS_TICKS2 | AXIS_BOX)) {
        ::LineTo(hDC, P.right, P.top - 1);
        ::LineTo(hDC, P.left - 1, P.top - 1);
    }
    CalcTickSizes();
    ::SetTextColor(hDC, m_crAxis);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextAlign(hDC, TA_CENTER | TA_TOP);
    CAutoTickIter it;
    for (it.Init(m_dTickX0, m_dTickX1, m_dStepX); it.IsLive(); it.Next()) {
        const int x = MapXLinear(this, it.m_dValue, 0.0);
        if (bTicks2) {
            ::MoveToEx(hDC, x, P.top - m_nTickOut - 1, nullptr);
            ::LineTo(hDC, x, P.top + m_nTickIn);
        }
        ::MoveToEx(hDC, x, P.bottom - m_nTickIn, nullptr);
        ::LineTo(hDC, x, P.bottom + m_nTickOut + 1);
        const wchar_t* psz = it.Label();
        ::TextOutW(hDC, x, P.bottom + m_nTickOut + 1 + m_nLabelGap, psz, static_cast<int>(std::wcslen(psz)));
    }
    ::SetTextAlign(hDC, TA_RIGHT | TA_BASELINE);
    for (it.Init(m_dTickY0, m_dTickY1, m_dStepY); it.IsLive(); it.Next()) {
        const int y = MapYLinear(this, 0.0, it.m_dValue);
        if (bTicks2) {
            ::MoveToEx(hDC, P.right + m_nTickOut, y, nullptr);
            ::LineTo(hDC, P.right - m_nTickIn - 1, y);
        }
        ::MoveToEx(hDC, P.left - 1 + m_nTickIn, y, nullptr);
        ::LineTo(hDC, P.left - m_nTickOut - 2, y);
        const wchar_t* psz = it.Label();
        ::TextOutW(hDC, P.left - m_nTickOut - m_nLabelGap - 1, y, psz, static_cast<int>(std::wcslen(psz)));
    }
}
