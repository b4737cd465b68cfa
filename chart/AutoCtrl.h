// The chart window: paints the panel double-buffered under its lock, lets the user drag a
// zoom rectangle with the zoom button, scrolls a zoomed view by whole ticks with its scroll
// bars, tells its parent of zooms and scrolls (WM_NOTIFY, ACN_*) and re-posts the mouse
// messages it does not consume to its parent unchanged.
#pragma once
#include "AutoPanel.h"
#include "afxctrl.h"
#include "afxmt.h"

class CAutoCtrl : public CStatic, public CAutoPanel {
public:
    CAutoCtrl();
    ~CAutoCtrl() override;

    // Adds SS_NOTIFY and creates the window of the framework's own class (double-clicks,
    // full redraw on resize) instead of a static control.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Destroys an existing child window and creates the chart in its place: same parent, id
    // and normal-position rectangle, style WS_CHILD | WS_VISIBLE | SS_NOTIFY.
    virtual BOOL ReplaceControl(CWnd* pWnd);

    // Makes the rectangle between two corners (axis units), limited to the current view, the
    // new view; false (nothing changed) when it is too narrow for its values.
    bool ZoomTo(double x1, double y1, double x2, double y2);
    // Returns both axes to the full extent of the data as it is now, as a double-click does in
    // a parent: automatic again on an axis that tracks its data, else fixed at that extent.
    // The view changes at the next paint.
    void ZoomOut();
    // The state of the last completed paint (also to be had with ACM_GETPAINTSTATE).
    const AUTOPAINTSTATE& GetPaintState() const { return m_paintState; }

    double m_dFullXMin = 0, m_dFullXMax = 0;  // full data extent (axis units), kept by painting
    double m_dFullYMin = 0, m_dFullYMax = 0;
    bool m_bZoomEnabled = true;
    bool m_bHScroll = true;       // the horizontal scroll bar may be shown
    bool m_bVScroll = true;
    bool m_bTrackX = true;        // keep the full extent current while zoomed; auto-X after zoom-out
    bool m_bTrackY = true;
    bool m_bDragging = false;
    int m_nZoomButton = 0;        // 0: the left button drags the zoom rectangle; 1: the right
    POINT m_ptDragStart = {0, 0};
    POINT m_ptDragEnd = {0, 0};
    CCriticalSection m_Lock;      // held by the paint handler for a whole paint
    double m_dScrollStepY = 0;    // the Y step when the vertical scroll range was last set
    double m_dScrollStepX = 0;    // the X step when the horizontal scroll range was last set

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg LRESULT OnGetPaintState(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Inverts the rubber band on the screen; a second call restores it.
    void DrawDragRect();
    // Ends a drag with a zoom or a rejection, and tells the parent which.
    void EndDrag();
    // Shows, hides and sets the scroll bars for the ranges of this paint and the steps of the last.
    void UpdateScrollBars();
    // Where a dragged thumb stands, in steps of today's size: the bar's 32-bit track position
    // while its range is the one set with today's step (dScrollStep, the step when the range
    // was set); otherwise, the steps having changed since, dViewOffset (the view's distance
    // from where the bar's position 0 shows) in today's steps, so the view does not jump.
    int ThumbSteps(int nBar, double dScrollStep, double dStep, double dViewOffset);
    // A view change from scrolling: an empty result returns the axis to automatic range.
    void ApplyViewX(double dMin, double dMax);
    void ApplyViewY(double dMin, double dMax);
    // Sends WM_NOTIFY with the code; whether the window still exists afterwards.
    bool Notify(UINT nCode);
    // Posts the message being handled to the parent, unchanged.
    void RepostToParent();
    // Button down and up of the zoom button or of another one.
    void ButtonDown(int nButton, CPoint point);
    void ButtonUp(int nButton);

private:
    AUTOPAINTSTATE m_paintState = {};
};
