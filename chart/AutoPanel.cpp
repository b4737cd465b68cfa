#include "AutoPanel.h"

#include <algorithm>
#include <cfloat>
#include <cwchar>

#include "AutoScale.h"
#include "AutoTickIter.h"
#include "afxgdi.h"

namespace {

const size_t kTitleChars = 256;

void CopyTitle(WCHAR (&szTitle)[kTitleChars], const wchar_t* pszTitle) {
    size_t n = pszTitle ? std::wcslen(pszTitle) : 0;
    if (n > kTitleChars - 1) {
        n = kTitleChars - 1;
        if (pszTitle[n - 1] >= 0xD800 && pszTitle[n - 1] <= 0xDBFF) --n;  // half a pair is dropped
    }
    std::wmemcpy(szTitle, pszTitle ? pszTitle : L"", n);
    szTitle[n] = L'\0';
}

// Length of a title within its array, even when its writer left no terminating zero.
int TitleLength(const WCHAR* pszTitle) { return static_cast<int>(wcsnlen(pszTitle, kTitleChars)); }

template <class GetRange>
void AutoRange(std::vector<CAutoSeries>& series, int nFlags, int nDigits, GetRange getRange, double& dMin,
               double& dMax) {
    dMin = DBL_MAX;
    dMax = -DBL_MAX;
    for (CAutoSeries& s : series) {
        if (s.m_bHidden) continue;
        s.m_nFlags = nFlags;
        s.Update();
        double lo, hi;
        getRange(s, lo, hi);
        if (lo < dMin) dMin = lo;
        if (hi > dMax) dMax = hi;
    }
    WidenAutoRange(dMin, dMax, nDigits);
}

void StoreLabels(double dFirst, double dLast, double dStep, WCHAR (*pszLabels)[AUTOPAINT_LABEL_CHARS], int& nCount,
                 int& nStored) {
    nCount = nStored = 0;
    CAutoTickIter it;
    for (it.Init(dFirst, dLast, dStep); it.IsLive(); it.Next(), ++nCount) {
        if (nStored >= AUTOPAINT_MAX_LABELS) continue;
        const wchar_t* psz = it.Label();
        wcsncpy(pszLabels[nStored], psz, AUTOPAINT_LABEL_CHARS - 1);
        pszLabels[nStored][AUTOPAINT_LABEL_CHARS - 1] = L'\0';
        ++nStored;
    }
}

}  // namespace

CAutoPanel::CAutoPanel() {
    m_lfTitle = m_lfAxis;
    m_lfTitle.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    m_lfTitle.lfClipPrecision = CLIP_STROKE_PRECIS;
    m_lfTitle.lfQuality = PROOF_QUALITY;
}

void CAutoPanel::SetTitleX(const wchar_t* pszTitle) { CopyTitle(m_szTitleX, pszTitle); }
void CAutoPanel::SetTitleY(const wchar_t* pszTitle) { CopyTitle(m_szTitleY, pszTitle); }

void CAutoPanel::CalcRangeX(double& dMin, double& dMax) {
    if (!m_bRangeXValid) {
        if (m_Series.empty()) {
            dMin = dMax = 0;
            return;
        }
        AutoRange(m_Series, m_nFlags, m_nRangeDigitsX,
                  [](const CAutoSeries& s, double& lo, double& hi) { s.GetRangeX(lo, hi); }, m_dRangeXMin,
                  m_dRangeXMax);
        m_bRangeXValid = m_bInPass;
    }
    dMin = m_dRangeXMin;
    dMax = m_dRangeXMax;
}

void CAutoPanel::CalcRangeY(double& dMin, double& dMax) {
    if (!m_bRangeYValid) {
        if (m_Series.empty()) {
            dMin = dMax = 0;
            return;
        }
        AutoRange(m_Series, m_nFlags, m_nRangeDigitsY,
                  [](const CAutoSeries& s, double& lo, double& hi) { s.GetRangeY(lo, hi); }, m_dRangeYMin,
                  m_dRangeYMax);
        m_bRangeYValid = m_bInPass;
    }
    dMin = m_dRangeYMin;
    dMax = m_dRangeYMax;
}

void CAutoPanel::UpdateRanges() {
    if (!m_bAutoX) {
        m_dXMin = m_dFixXMin;
        m_dXMax = m_dFixXMax;
    } else if (m_bSnapXValid) {
        m_dXMin = m_dSnapXMin;
        m_dXMax = m_dSnapXMax;
    } else {
        CalcRangeX(m_dXMin, m_dXMax);
    }
    if (!m_bAutoY) {
        m_dYMin = m_dFixYMin;
        m_dYMax = m_dFixYMax;
    } else if (m_bSnapYValid) {
        m_dYMin = m_dSnapYMin;
        m_dYMax = m_dSnapYMax;
    } else {
        CalcRangeY(m_dYMin, m_dYMax);
    }
}

// Whether the chart can draw straight into hDC: a memory picture, which no one sees while it
// is drawn, in plain pixel coordinates without mirroring. A fresh off-screen picture of the
// client's size would cost more than the rest of the paint (every one of its pages is new).
bool CAutoPanel::DrawsDirectly(HDC hDC) {
    return ::GetObjectType(hDC) == OBJ_MEMDC && ::GetMapMode(hDC) == MM_TEXT &&
           ::GetGraphicsMode(hDC) == GM_COMPATIBLE && ::GetLayout(hDC) == 0;
}

// Into rcClient of hDC, moved to its corner and clipped to it, with the settings the chart
// relies on as a new device context has them; all of hDC's own state comes back afterwards.
void CAutoPanel::DrawStraightInto(HDC hDC, const RECT& rcClient, int W, int H) {
    const int nSaved = ::SaveDC(hDC);
    ::OffsetViewportOrgEx(hDC, rcClient.left, rcClient.top, nullptr);
    ::IntersectClipRect(hDC, 0, 0, W, H);
    ::SetROP2(hDC, R2_COPYPEN);
    ::SetBkMode(hDC, OPAQUE);
    ::SetBkColor(hDC, RGB(255, 255, 255));
    ::SetTextColor(hDC, RGB(0, 0, 0));
    ::SetTextAlign(hDC, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ::SetTextCharacterExtra(hDC, 0);
    ::SetTextJustification(hDC, 0, 0);
    DrawPicture(hDC, W, H);
    ::RestoreDC(hDC, nSaved);
}

int CAutoPanel::LayTicks() {
    UpdateRanges();
    const int xw = FitTicksX();
    CalcTicksY();
    if (!m_bInPass) return xw;
    if (m_bAutoX) {
        m_bSnapXValid = true;
        m_dSnapXMin = m_dXMin;
        m_dSnapXMax = m_dXMax;
    }
    if (m_bAutoY) {
        m_bSnapYValid = true;
        m_dSnapYMin = m_dYMin;
        m_dSnapYMax = m_dYMax;
    }
    return xw;
}

void CAutoPanel::BeginPass() {
    EndPass();
    m_bInPass = true;
}

void CAutoPanel::EndPass() {
    m_bInPass = false;
    m_bRangeXValid = m_bRangeYValid = false;
    m_bSnapXValid = m_bSnapYValid = false;
}

void CAutoPanel::Draw(HDC hDC, const RECT& rcClient) {
    CPass pass(*this, !m_bInPass);
    m_bPlotDrawn = false;
    const int W = rcClient.right - rcClient.left, H = rcClient.bottom - rcClient.top;
    if (W > 0 && H > 0) {
        if (DrawsDirectly(hDC)) {
            DrawStraightInto(hDC, rcClient, W, H);
        } else {
            CMemoryDC mem(hDC, W, H);
            if (mem.IsValid()) {
                DrawPicture(mem, W, H);
                mem.CopyTo(hDC, rcClient.left, rcClient.top);
            } else {
                // No off-screen picture of this size (a huge control, memory running low).
                DrawStraightInto(hDC, rcClient, W, H);
            }
        }
    }
}

void CAutoPanel::DrawPicture(HDC hDC, int W, int H) {
    m_labelWidths.Clear();  // the axis font or the device may have changed since the last paint
    {
        CDC mem(hDC);
        mem.FillSolidRect(CRect(0, 0, W, H), m_crBack);
        CRect R(m_nBorder, 0, W, H - m_nBorder);
        int ty = 0, hx = 0;
        DrawTitles(mem, R, ty, hx);
        m_hDC = mem;
        R.bottom -= hx + m_nTitleGap;
        R.left += ty + m_nTitleGap;

        TEXTMETRICW tm = {};
        {
            CFont font(m_lfAxis);
            CSelectObject useFont(mem, font);
            mem.GetTextMetrics(&tm);
            CalcTickSizes();
        }
        m_nAxisFontHeight = tm.tmHeight;
        const int e = (m_nAxisStyle & (AXIS_TICKS2 | AXIS_BOX)) ? 1 : 0;
        const int t = e + ((m_nAxisStyle & AXIS_TICKS2) ? m_nTickOut : 0);
        const int b = tm.tmHeight + 1 + m_nTickOut + m_nLabelGap;
        R.top += std::max<int>(t, tm.tmAscent);
        R.left += m_nTickOut + m_nLabelGap + 1;
        R.right -= t;
        R.bottom -= b;

        // The plot rectangle shrinks until the labels that it needs fit around it.
        CRect T = R;
        while (T.Width() > 0 && T.Height() > 0) {
            int l = 0, r = 0;
            CalcMargins(mem, T, l, r);
            CRect N;
            N.IntersectRect(CRect(R.left + l, R.top, R.right - r, R.bottom), T);
            if (N == T) {
                DrawPlot(mem, T);
                m_bPlotDrawn = true;
                break;
            }
            T = N;
        }
    }
}

void CAutoPanel::DrawTitle(HDC hDC, const WCHAR* pszTitle, int nEscapement, UINT nAlign, int x, int y,
                           int& nHeight) {
    nHeight = 0;
    const int nLength = TitleLength(pszTitle);
    if (nLength == 0) return;
    m_lfTitle.lfEscapement = nEscapement;
    m_lfTitle.lfOrientation = nEscapement;
    CFont font(m_lfTitle);
    CSelectObject useFont(hDC, font);
    ::SetTextAlign(hDC, nAlign);
    ::TextOutW(hDC, x, y, pszTitle, nLength);
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(hDC, pszTitle, nLength, &size);
    nHeight = size.cy;
}

void CAutoPanel::DrawTitles(HDC hDC, const RECT& R, int& nTitleY, int& nTitleX) {
    ::SetTextColor(hDC, m_crTitle);
    ::SetBkMode(hDC, TRANSPARENT);
    DrawTitle(hDC, m_szTitleX, 0, TA_RIGHT | TA_BOTTOM, R.right - m_nBorder - 1, R.bottom, nTitleX);
    DrawTitle(hDC, m_szTitleY, 900, TA_RIGHT | TA_TOP, R.left, R.top + m_nBorder + 1, nTitleY);
}

void CAutoPanel::CalcMargins(HDC hDC, const RECT& T, int& nLeft, int& nRight) {
    m_hDC = hDC;
    m_rcPlot = T;
    CFont font(m_lfAxis);
    CSelectObject useFont(hDC, font);
    const int xw = LayTicks();
    CAutoTickIter it;
    it.Init(m_dTickY0, m_dTickY1, m_dStepY);
    const int yw = it.MaxLabelWidth(hDC, &m_labelWidths);
    const int half = xw / 2;
    nLeft = std::max(yw, half - m_nLabelGap - m_nTickOut);
    nRight = half + 1;
}

void CAutoPanel::DrawPlot(HDC hDC, const RECT& P) {
    m_hDC = hDC;
    m_rcPlot = P;
    CFont font(m_lfAxis);
    CSelectObject useFont(hDC, font);
    LayTicks();

    if (m_nFrameWidth >= 2) {
        CPen pen(PS_SOLID, m_nFrameWidth, RGB(0, 0, 0));
        CBrush brush(m_crPlotBack);
        CSelectObject usePen(hDC, pen);
        CSelectObject useBrush(hDC, brush);
        ::Rectangle(hDC, P.left, P.top, P.right, P.bottom);
    } else {
        CDC(hDC).FillSolidRect(P, m_crPlotBack);
    }
    DrawGrid();

    for (CAutoSeries& s : m_Series) {
        if (s.m_bHidden) continue;
        s.m_bAutoX = s.m_bAutoY = false;
        s.m_dFixXMin = s.m_dXMin = m_dXMin;
        s.m_dFixXMax = s.m_dXMax = m_dXMax;
        s.m_dFixYMin = s.m_dYMin = m_dYMin;
        s.m_dFixYMax = s.m_dYMax = m_dYMax;
        s.m_hDC = hDC;
        s.m_rcPlot = P;
        {
            CPen pen(s.m_nPenStyle, s.m_nPenWidth, s.m_crLine);
            CSelectObject usePen(hDC, pen);
            CSelectObject useBrush(hDC, ::GetStockObject(NULL_BRUSH));
            s.DrawMarkers();
            if (s.m_nCount > 1) {
                if (s.m_nLine == LINE_POLYLINE || (s.m_nLine == LINE_SPLINE && s.m_nCount < 4))
                    s.DrawPolyline();
                else if (s.m_nLine == LINE_SPLINE)
                    s.DrawSpline();
                else if (s.m_nLine == LINE_DASHED)
                    s.DrawDashed();
            }
        }
        if (s.m_nMarker == MARKER_BANDS) DrawGrid();
    }
    DrawAxes();
}

void CAutoPanel::GetPaintState(AUTOPAINTSTATE& state) const {
    state = AUTOPAINTSTATE{};
    state.rcPlot = m_rcPlot;
    state.nFontHeight = m_nAxisFontHeight;
    state.dXMin = m_dXMin;
    state.dXMax = m_dXMax;
    state.dYMin = m_dYMin;
    state.dYMax = m_dYMax;
    state.bAutoX = m_bAutoX;
    state.bAutoY = m_bAutoY;
    state.dStepX = m_dStepX;
    state.dStepY = m_dStepY;
    if (!m_bPlotDrawn) return;
    StoreLabels(m_dTickX0, m_dTickX1, m_dStepX, state.szTicksX, state.nTicksX, state.nStoredX);
    StoreLabels(m_dTickY0, m_dTickY1, m_dStepY, state.szTicksY, state.nTicksY, state.nStoredY);
}
