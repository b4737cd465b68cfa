#include "AutoCtrl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "afxgdi.h"

namespace {

// A scroll position or range from a count of steps; limited to what a scroll bar holds.
int ScrollUnits(double v) {
    if (!(v > 0)) return 0;
    return v < INT_MAX / 2 ? static_cast<int>(v) : INT_MAX / 2;
}

UINT ZoomKey(int nZoomButton) { return nZoomButton == 1 ? MK_RBUTTON : MK_LBUTTON; }

}  // namespace

BEGIN_MESSAGE_MAP(CAutoCtrl, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MBUTTONDOWN()
    ON_WM_MBUTTONUP()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_MESSAGE(ACM_GETPAINTSTATE, OnGetPaintState)
END_MESSAGE_MAP()

CAutoCtrl::CAutoCtrl() = default;

CAutoCtrl::~CAutoCtrl() {
    // Without its object the window could paint nothing: it goes too.
    if (m_hWnd) DestroyWindow();
}

BOOL CAutoCtrl::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= SS_NOTIFY;
    cs.lpszClass = nullptr;
    return CStatic::PreCreateWindow(cs);
}

BOOL CAutoCtrl::ReplaceControl(CWnd* pWnd) {
    if (!pWnd || !pWnd->m_hWnd) return FALSE;
    CWnd* pParent = pWnd->GetParent();
    const UINT nID = static_cast<UINT>(pWnd->GetDlgCtrlID());
    WINDOWPLACEMENT placement = {};
    pWnd->GetWindowPlacement(&placement);
    pWnd->DestroyWindow();
    return Create(nullptr, WS_CHILD | WS_VISIBLE | SS_NOTIFY, placement.rcNormalPosition, pParent, nID);
}

// --- painting ---

void CAutoCtrl::OnPaint() {
    // A pass over a zero-width range leaves a step of 0; this pass computes the steps afresh
    // (the scroll bars below still read the last ones, so they must not be 0).
    if (m_dStepX == 0) m_dStepX = 1.0;
    if (m_dStepY == 0) m_dStepY = 1.0;
    CSingleLock lock(&m_Lock);
    CPass pass(*this);
    if (m_bAutoX || m_bTrackX) CalcRangeX(m_dFullXMin, m_dFullXMax);
    if (m_bAutoY || m_bTrackY) CalcRangeY(m_dFullYMin, m_dFullYMax);
    UpdateRanges();
    UpdateScrollBars();
    {
        CPaintDC dc(this);
        CRect rcClient;
        GetClientRect(&rcClient);
        Draw(dc, rcClient);
        pass.End();
        if (m_bDragging) DrawDragRect();
        const UINT nPaints = m_paintState.nPaints + 1;
        CAutoPanel::GetPaintState(m_paintState);
        m_paintState.nPaints = nPaints;
        m_paintState.bHScroll = IsScrollBarShown(SB_HORZ);
        m_paintState.bVScroll = IsScrollBarShown(SB_VERT);
        lock.Unlock();
    }
}

BOOL CAutoCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CAutoCtrl::OnGetPaintState(WPARAM wParam, LPARAM lParam) {
    if (wParam != sizeof(AUTOPAINTSTATE) || !lParam) return FALSE;
    std::memcpy(reinterpret_cast<void*>(lParam), &m_paintState, sizeof m_paintState);
    return TRUE;
}

void CAutoCtrl::UpdateScrollBars() {
    const bool bShowH = m_bHScroll && (m_dFullXMax > m_dXMax || m_dXMin > m_dFullXMin);
    const bool bShowV = m_bVScroll && (m_dFullYMax > m_dYMax || m_dYMin > m_dFullYMin);
    ShowScrollBar(SB_HORZ, bShowH);
    ShowScrollBar(SB_VERT, bShowV);
    if (bShowH) {
        const int n = ScrollUnits(std::ceil(((m_dFullXMax - m_dFullXMin) - (m_dXMax - m_dXMin)) / m_dStepX));
        if (n > 0) {
            SetScrollRange(SB_HORZ, 0, n, FALSE);
            SetScrollPos(SB_HORZ, ScrollUnits(std::ceil((m_dXMin - m_dFullXMin) / m_dStepX)), TRUE);
            m_dScrollStepX = m_dStepX;
        }
    }
    if (bShowV) {
        const int n = ScrollUnits(std::ceil(((m_dFullYMax - m_dFullYMin) - (m_dYMax - m_dYMin)) / m_dStepY));
        if (n > 0) {
            SetScrollRange(SB_VERT, 0, n, FALSE);
            SetScrollPos(SB_VERT, ScrollUnits(std::ceil((m_dFullYMax - m_dYMax) / m_dStepY)), TRUE);
            m_dScrollStepY = m_dStepY;
        }
    }
}

// --- notifications and re-posting ---

bool CAutoCtrl::Notify(UINT nCode) {
    const HWND hWnd = m_hWnd;
    NMHDR header = {};
    header.hwndFrom = hWnd;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    header.code = nCode;
    ::SendMessageW(::GetParent(hWnd), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    return ::IsWindow(hWnd) != FALSE;
}

void CAutoCtrl::RepostToParent() {
    const MSG* pMsg = GetCurrentMessage();
    ::PostMessageW(::GetParent(m_hWnd), pMsg->message, pMsg->wParam, pMsg->lParam);
}

// --- dragging the zoom rectangle ---

void CAutoCtrl::DrawDragRect() {
    CClientDC dc(this);
    CSelectObject useBrush(dc, ::GetStockObject(NULL_BRUSH));
    CSelectObject usePen(dc, ::GetStockObject(BLACK_PEN));
    const int nOldRop = dc.SetROP2(R2_NOT);
    dc.Rectangle(m_ptDragStart.x, m_ptDragStart.y, m_ptDragEnd.x, m_ptDragEnd.y);
    dc.SetROP2(nOldRop);
}

void CAutoCtrl::ButtonDown(int nButton, CPoint point) {
    Default();
    if (nButton == m_nZoomButton && m_bZoomEnabled && !m_bDragging) {
        m_ptDragStart = m_ptDragEnd = point;
        m_bDragging = true;
        return;
    }
    RepostToParent();
}

void CAutoCtrl::ButtonUp(int nButton) {
    Default();
    if (nButton == m_nZoomButton && m_bDragging) {
        EndDrag();
        return;
    }
    RepostToParent();
}

void CAutoCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bDragging && point != m_ptDragEnd) {
        DrawDragRect();
        if (nFlags & ZoomKey(m_nZoomButton)) {
            m_ptDragEnd = point;
            DrawDragRect();
        } else {
            m_bDragging = false;  // the button went up outside the window
        }
    }
    Default();
    RepostToParent();
}

void CAutoCtrl::OnLButtonDown(UINT, CPoint point) { ButtonDown(0, point); }
void CAutoCtrl::OnLButtonUp(UINT, CPoint) { ButtonUp(0); }
void CAutoCtrl::OnRButtonDown(UINT, CPoint point) { ButtonDown(1, point); }
void CAutoCtrl::OnRButtonUp(UINT, CPoint) { ButtonUp(1); }

void CAutoCtrl::OnLButtonDblClk(UINT, CPoint) {
    Default();
    RepostToParent();
}

void CAutoCtrl::OnMButtonDown(UINT, CPoint) {
    Default();
    RepostToParent();
}

void CAutoCtrl::OnMButtonUp(UINT, CPoint) {
    Default();
    RepostToParent();
}

void CAutoCtrl::EndDrag() {
    m_bDragging = false;
    DrawDragRect();
    UINT nCode = ACN_ZOOMREJECTED;
    if (std::abs(m_ptDragEnd.x - m_ptDragStart.x) > 2 && std::abs(m_ptDragEnd.y - m_ptDragStart.y) > 2) {
        const RECT& L = m_rcPlot;
        auto ToX = [&](int px) {
            return (px - m_nOffsetX - L.left) * (m_dXMax - m_dXMin) / (L.right - L.left - 1) + m_dXMin;
        };
        auto ToY = [&](int py) {
            return m_dYMax - (py - L.top - m_nOffsetY) * (m_dYMax - m_dYMin) / (L.bottom - L.top - 1);
        };
        if (ZoomTo(ToX(m_ptDragStart.x), ToY(m_ptDragStart.y), ToX(m_ptDragEnd.x), ToY(m_ptDragEnd.y)))
            nCode = ACN_ZOOMED;
    }
    Notify(nCode);
}

bool CAutoCtrl::ZoomTo(double x1, double y1, double x2, double y2) {
    double xlo = std::min(x1, x2), xhi = std::max(x1, x2);
    double ylo = std::min(y1, y2), yhi = std::max(y1, y2);
    xlo = std::max(xlo, m_dXMin);
    xhi = std::min(xhi, m_dXMax);
    ylo = std::max(ylo, m_dYMin);
    yhi = std::min(yhi, m_dYMax);
    // Not-a-number corners (a plot area of one pixel) fail these tests too.
    if (!(std::fabs(xhi - xlo) * 100000 > std::max(std::fabs(xlo), std::fabs(xhi)))) return false;
    if (!(std::fabs(yhi - ylo) * 100000 > std::max(std::fabs(ylo), std::fabs(yhi)))) return false;
    if (xlo >= xhi) {
        m_bAutoX = true;
    } else {
        m_bAutoX = false;
        m_dFixXMin = xlo;
        m_dFixXMax = xhi;
    }
    if (ylo >= yhi) {
        m_bAutoY = true;
    } else {
        m_bAutoY = false;
        m_dFixYMin = ylo;
        m_dFixYMax = yhi;
    }
    Invalidate(FALSE);
    return true;
}

namespace {

// One axis back to the full extent just computed: fixed at it while the axis does not track
// its data, automatic again when it does.
void ZoomOutAxis(double dFullMin, double dFullMax, bool bTrack, bool& bAuto, double& dFixMin, double& dFixMax) {
    if (dFullMax > dFullMin) {
        dFixMin = dFullMin;
        dFixMax = dFullMax;
    }
    bAuto = bTrack;
}

}  // namespace

void CAutoCtrl::ZoomOut() {
    CalcRangeX(m_dFullXMin, m_dFullXMax);
    ZoomOutAxis(m_dFullXMin, m_dFullXMax, m_bTrackX, m_bAutoX, m_dFixXMin, m_dFixXMax);
    CalcRangeY(m_dFullYMin, m_dFullYMax);
    ZoomOutAxis(m_dFullYMin, m_dFullYMax, m_bTrackY, m_bAutoY, m_dFixYMin, m_dFixYMax);
    Invalidate(FALSE);
}

// --- scrolling ---

void CAutoCtrl::ApplyViewX(double dMin, double dMax) {
    if (dMin >= dMax) {
        m_bAutoX = true;
    } else {
        m_bAutoX = false;
        m_dFixXMin = dMin;
        m_dFixXMax = dMax;
    }
    Invalidate(FALSE);
    Notify(ACN_HSCROLLED);
}

void CAutoCtrl::ApplyViewY(double dMin, double dMax) {
    if (dMin >= dMax) {
        m_bAutoY = true;
    } else {
        m_bAutoY = false;
        m_dFixYMin = dMin;
        m_dFixYMax = dMax;
    }
    Invalidate(FALSE);
    Notify(ACN_VSCROLLED);
}

int CAutoCtrl::ThumbSteps(int nBar, double dScrollStep, double dStep, double dViewOffset) {
    if (dScrollStep == dStep) {
        // The message carries only 16 bits of the position; the bar has all 32.
        SCROLLINFO info = {};
        GetScrollInfo(nBar, &info, SIF_TRACKPOS);
        return info.nTrackPos;
    }
    return dStep != 0 ? ScrollUnits(std::ceil(dViewOffset / dStep)) : 0;
}

void CAutoCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    const HWND hWnd = m_hWnd;
    switch (nSBCode) {
    case SB_LINELEFT:
    case SB_PAGELEFT: {
        const double dMin = std::max(m_dXMin - m_dStepX, m_dFullXMin);
        if (dMin != m_dXMin) ApplyViewX(dMin, dMin - m_dXMin + m_dXMax);
        break;
    }
    case SB_LINERIGHT:
    case SB_PAGERIGHT: {
        const double dMax = std::min(m_dXMax + m_dStepX, m_dFullXMax);
        if (dMax != m_dXMax) ApplyViewX(dMax - m_dXMax + m_dXMin, dMax);
        break;
    }
    case SB_THUMBTRACK: {
        const int p = ThumbSteps(SB_HORZ, m_dScrollStepX, m_dStepX, m_dXMin - m_dFullXMin);
        const double dMin = std::min(p * m_dStepX + m_dFullXMin, m_dFullXMax - (m_dXMax - m_dXMin));
        ApplyViewX(dMin, dMin - m_dXMin + m_dXMax);
        break;
    }
    default:
        break;
    }
    if (::IsWindow(hWnd)) CStatic::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CAutoCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    const HWND hWnd = m_hWnd;
    switch (nSBCode) {
    case SB_LINEUP:
    case SB_PAGEUP: {
        const double dMax = m_dYMax + m_dStepY;
        ApplyViewY(dMax - m_dYMax + m_dYMin, dMax);
        break;
    }
    case SB_LINEDOWN:
    case SB_PAGEDOWN: {
        const double dMin = m_dYMin - m_dStepY;
        ApplyViewY(dMin, dMin - m_dYMin + m_dYMax);
        break;
    }
    case SB_THUMBTRACK: {
        const int p = ThumbSteps(SB_VERT, m_dScrollStepY, m_dStepY, m_dFullYMax - m_dYMax);
        const double dMax = std::max(m_dFullYMax - p * m_dStepY, m_dFullYMin + (m_dYMax - m_dYMin));
        ApplyViewY(dMax - m_dYMax + m_dYMin, dMax);
        break;
    }
    default:
        break;
    }
    if (::IsWindow(hWnd)) CStatic::OnVScroll(nSBCode, nPos, pScrollBar);
}
