#include "AutoSeries.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "AutoScale.h"

namespace {

double LogAtFloat(double v) { return static_cast<float>(std::log10(v)); }

// The pen point of a line whose last value was not finite: the next point starts afresh.
const POINT kNoPen = {LONG(0x80000000), LONG(0x80000000)};

bool IsNoPen(POINT pt) { return pt.x == kNoPen.x && pt.y == kNoPen.y; }

}  // namespace

double GetXData(const CAutoSeries* s, int i) { return s->m_pX[i]; }
double GetXGen(const CAutoSeries* s, int i) { return i * s->m_dDX + s->m_dX0; }
double GetXLogData(const CAutoSeries* s, int i) { return LogAtFloat(s->m_pX[i]); }
double GetXLogGen(const CAutoSeries* s, int i) { return std::log10(i * s->m_dDX + s->m_dX0); }
double GetYData(const CAutoSeries* s, int i) { return s->m_pY[i]; }
double GetYGen(const CAutoSeries* s, int i) { return i * s->m_dDY + s->m_dY0; }
double GetYLogData(const CAutoSeries* s, int i) { return LogAtFloat(s->m_pY[i]); }
double GetYLogGen(const CAutoSeries* s, int i) { return std::log10(i * s->m_dDY + s->m_dY0); }

AUTOGETFN SelectGetX(int nFlags, const float* pX) {
    if (nFlags & AUTO_LOGX) return pX ? GetXLogData : GetXLogGen;
    return pX ? GetXData : GetXGen;
}

AUTOGETFN SelectGetY(int nFlags, const float* pY) {
    if (nFlags & AUTO_LOGY) return pY ? GetYLogData : GetYLogGen;
    return pY ? GetYData : GetYGen;
}

void CAutoSeries::Update() {
    const bool bPolar = (m_nFlags & AUTO_POLAR) != 0;
    m_pfnMapX = bPolar ? MapXPolar : MapXLinear;
    m_pfnMapY = bPolar ? MapYPolar : MapYLinear;
    m_bAutoX = true;
    m_bAutoY = true;
    m_pfnGetX = SelectGetX(m_nFlags, m_pX);
    m_pfnGetY = SelectGetY(m_nFlags, m_pY);
}

namespace {

// Extent of value(s, i) over the points that count for the range.
template <class Value>
void Extent(const CAutoSeries& s, Value value, double& dMin, double& dMax) {
    dMin = DBL_MAX;
    dMax = -DBL_MAX;
    if (s.m_nCount <= 0 || s.m_nMarker == MARKER_BANDS) return;
    for (int i = 0; i < s.m_nCount; ++i) {
        const double v = value(s, i);
        if (!std::isfinite(v)) continue;
        if (v < dMin) dMin = v;
        if (v > dMax) dMax = v;
    }
}

}  // namespace

void CAutoSeries::GetRangeX(double& dMin, double& dMax) const {
    if (m_nFlags & AUTO_POLAR)
        Extent(*this, [](const CAutoSeries& s, int i) { return std::cos(s.GetX(i)) * s.GetY(i); }, dMin, dMax);
    else
        Extent(*this, [](const CAutoSeries& s, int i) { return s.GetX(i); }, dMin, dMax);
}

void CAutoSeries::GetRangeY(double& dMin, double& dMax) const {
    if (m_nFlags & AUTO_POLAR)
        Extent(*this, [](const CAutoSeries& s, int i) { return std::sin(s.GetX(i)) * s.GetY(i); }, dMin, dMax);
    else
        Extent(*this, [](const CAutoSeries& s, int i) { return s.GetY(i); }, dMin, dMax);
}

bool CAutoSeries::IsSplineParametric() const {
    if (m_nCount < 2) return false;
    const double d0 = GetX(1) - GetX(0);
    if (d0 == 0) return true;
    for (int i = 1; i + 1 < m_nCount; ++i)
        if ((GetX(i + 1) - GetX(i)) * d0 <= 0) return true;
    return false;
}

void CAutoSeries::DrawMarkers() {
    if (m_nMarker == MARKER_BANDS) {
        DrawBands();
        return;
    }
    if (m_nMarker < MARKER_CIRCLE || m_nMarker > MARKER_ARROW) return;
    const int s = m_nMarkerSize;
    const HDC hDC = m_hDC;
    // The pair's values are read with this series' own kind of accessor (log or not); the
    // pair's own data pointers decide between stored and generated values, and points past
    // the pair's count have no pair point.
    const AUTOGETFN pfnPairX = m_pPair ? SelectGetX(m_nFlags, m_pPair->m_pX) : nullptr;
    const AUTOGETFN pfnPairY = m_pPair ? SelectGetY(m_nFlags, m_pPair->m_pY) : nullptr;
    for (int i = 0; i < m_nCount; ++i) {
        const double x = GetX(i), y = GetY(i);
        int PX = 0, PY = 0;
        if (m_pPair && i < m_pPair->m_nCount) {
            const double px = pfnPairX(m_pPair, i), py = pfnPairY(m_pPair, i);
            PX = MapX(px, py);
            PY = MapY(px, py);
        }
        const POINT pt = {MapX(x, y), MapY(x, y)};
        if (!::PtInRect(&m_rcPlot, pt)) continue;
        const int X = pt.x, Y = pt.y;
        switch (m_nMarker) {
        case MARKER_CIRCLE:
            ::Ellipse(hDC, X - s, Y - s, X + s + 1, Y + s + 1);
            break;
        case MARKER_CROSS:
            ::MoveToEx(hDC, X - s, Y - s, nullptr);
            ::LineTo(hDC, X + s + 1, Y + s + 1);
            ::MoveToEx(hDC, X + s, Y - s, nullptr);
            ::LineTo(hDC, X - s - 1, Y + s + 1);
            break;
        case MARKER_PLUS:
            ::MoveToEx(hDC, X, Y - s, nullptr);
            ::LineTo(hDC, X, Y + s + 1);
            ::MoveToEx(hDC, X - s, Y, nullptr);
            ::LineTo(hDC, X + s + 1, Y);
            break;
        case MARKER_SQUARE:
            ::Rectangle(hDC, X - s, Y - s, X + s + 1, Y + s + 1);
            break;
        default: {  // MARKER_ARROW
            ::Ellipse(hDC, X - s, Y - s, X + s + 1, Y + s + 1);
            const int dir = Y > PY ? 1 : -1;
            const int d = std::abs(Y - PY);
            if (d >= s) {
                ::MoveToEx(hDC, X, Y - dir * s, nullptr);
                ::LineTo(hDC, PX, PY);
                if (d >= 4 * s) {
                    ::MoveToEx(hDC, PX, PY, nullptr);
                    ::LineTo(hDC, PX - 2, PY + 3 * s * dir);
                    ::MoveToEx(hDC, PX, PY, nullptr);
                    ::LineTo(hDC, PX + 2, PY + 3 * s * dir);
                }
            }
            break;
        }
        }
    }
}

void CAutoSeries::DrawBands() {
    const HDC hDC = m_hDC;
    const RECT& P = m_rcPlot;
    const HPEN hNullPen = ::CreatePen(PS_NULL, 1, 0);
    HBRUSH hBrush[4];
    for (int c = 0; c < 4; ++c) hBrush[c] = ::CreateSolidBrush(m_crBand[c]);
    const HGDIOBJ hOldPen = ::SelectObject(hDC, hNullPen);
    const HGDIOBJ hOldBrush = ::SelectObject(hDC, hBrush[0]);

    auto Ends = [this](int i, int& a, int& b) {
        a = MapX(GetX(i), 0.0);
        b = MapX(GetY(i), 0.0);
    };
    auto Visible = [&P](int a, int b) { return (a > P.left || b > P.left) && (a < P.right || b < P.right); };
    for (int i = 0; i < m_nCount; ++i) {
        const int nClass = m_pClass ? m_pClass[i] : 0;
        ::SelectObject(hDC, hBrush[nClass >= 1 && nClass <= 3 ? nClass : 0]);
        int a, b;
        Ends(i, a, b);
        if (Visible(a, b)) ::Rectangle(hDC, a > P.left ? a : P.left, P.bottom + 1, b < P.right ? b : P.right, P.top);
    }
    // Overlaps of visible bands are filled again in the class-3 colour.
    ::SelectObject(hDC, hBrush[3]);
    for (int i = 0; i + 1 < m_nCount; ++i) {
        int a, b;
        Ends(i, a, b);
        if (!Visible(a, b)) continue;
        const int a1 = a > P.left ? a : P.left, b1 = b < P.right ? b : P.right;
        for (int j = i + 1; j < m_nCount; ++j) {
            int c, d;
            Ends(j, c, d);
            if (!Visible(c, d)) continue;
            const int c1 = c > P.left ? c : P.left, d1 = d < P.right ? d : P.right;
            if (a1 < c1 && c1 < b1)
                ::Rectangle(hDC, c1, P.bottom + 1, d1 < b1 ? d1 : b1, P.top);
            else if (c1 < a1 && a1 < d1)
                ::Rectangle(hDC, a1, P.bottom + 1, b1 < d1 ? b1 : d1, P.top);
        }
    }
    ::SelectObject(hDC, hOldBrush);
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hNullPen);
    for (HBRUSH h : hBrush) ::DeleteObject(h);
}

BOOL CAutoSeries::ClipToPlot(POINT& p) {
    const BOOL bInside = ::PtInRect(&m_rcPlot, p);
    if (m_bPenInside && bInside) return bInside;
    ClipSegment(m_rcPlot, m_ptPen, p);
    return bInside;
}

void CAutoSeries::LineToValue(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        m_ptPen = kNoPen;
        m_bPenInside = FALSE;
        return;
    }
    const POINT pt = {MapX(x, y), MapY(x, y)};
    if (pt.x == m_ptPen.x && pt.y == m_ptPen.y) return;
    if (IsNoPen(m_ptPen)) {
        m_ptPen = pt;
        m_bPenInside = ::PtInRect(&m_rcPlot, pt);
        ::MoveToEx(m_hDC, pt.x, pt.y, nullptr);
        return;
    }
    POINT q = pt;
    const BOOL bInside = ClipToPlot(q);
    if (m_bPenInside || bInside) {
        if (!m_bPenInside) ::MoveToEx(m_hDC, m_ptPen.x, m_ptPen.y, nullptr);
        ::LineTo(m_hDC, q.x, q.y);
        if (std::abs(q.x - m_ptPen.x) > 12) ::Ellipse(m_hDC, q.x - 2, q.y - 2, q.x + 3, q.y + 3);
    }
    m_ptPen = pt;
    m_bPenInside = bInside;
}

void CAutoSeries::StartLine(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) {
        m_ptPen = kNoPen;
        m_bPenInside = FALSE;
        return;
    }
    m_ptPen = {MapX(x, y), MapY(x, y)};
    m_bPenInside = ::PtInRect(&m_rcPlot, m_ptPen);
    ::MoveToEx(m_hDC, m_ptPen.x, m_ptPen.y, nullptr);
}

void CAutoSeries::DrawPolyline() {
    StartLine(GetX(0), GetY(0));
    for (int i = 1; i < m_nCount; ++i) LineToValue(GetX(i), GetY(i));
}

namespace {

// The dashes' lengths in pen widths.
const double kDashWidths = 6.0, kGapWidths = 4.0;

void DashPiece(void* pContext, POINT from, POINT to) {
    const HDC hDC = static_cast<HDC>(pContext);
    ::MoveToEx(hDC, from.x, from.y, nullptr);
    ::LineTo(hDC, to.x, to.y);
}

}  // namespace

void CAutoSeries::DrawDashed() {
    const double width = m_nPenWidth > 1 ? m_nPenWidth : 1;
    const double dash = kDashWidths * width, period = (kDashWidths + kGapWidths) * width;
    double phase = 0.0;
    bool bPen = false;
    POINT from = {0, 0};
    for (int i = 0; i < m_nCount; ++i) {
        const double x = GetX(i), y = GetY(i);
        if (!std::isfinite(x) || !std::isfinite(y)) {
            bPen = false;
            continue;
        }
        const POINT to = {MapX(x, y), MapY(x, y)};
        if (bPen) phase = DashSegment(m_rcPlot, from, to, dash, period, phase, DashPiece, m_hDC);
        from = to;
        bPen = true;
    }
}

void CAutoSeries::SplinePoint(void* pContext, double x, double y) {
    static_cast<CAutoSeries*>(pContext)->LineToValue(x, y);
}

void CAutoSeries::DrawSpline() {
    if (m_nSplineSteps < 1) m_nSplineSteps = 1;
    const int n = m_nCount;
    const bool bParametric = IsSplineParametric();
    const auto pfnSample = bParametric ? SampleParametricSpline : SampleFunctionSpline;
    for (int i = 1; i <= n - 3; ++i) {
        double x[4], y[4];
        for (int j = 0; j < 4; ++j) {
            x[j] = GetX(i - 1 + j);
            y[j] = GetY(i - 1 + j);
        }
        if (i == 1) {
            StartLine(x[0], y[0]);
            pfnSample(x, y, 0, m_nSplineSteps, SplinePoint, this);
        }
        pfnSample(x, y, 1, m_nSplineSteps, SplinePoint, this);
        if (i == n - 3) pfnSample(x, y, 2, m_nSplineSteps, SplinePoint, this);
    }
}
