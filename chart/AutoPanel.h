// The chart's picture: the series, the automatic range with its per-pass cache, the titles,
// the layout of the plot area from the label widths, and the drawing of the whole control
// into any device context (a window's, double-buffered, or a memory picture, directly).
#pragma once
#include "AutoAxis.h"
#include "AutoPaintState.h"

class CAutoPanel : public CAutoAxis {
public:
    CAutoPanel();

    COLORREF m_crTitle = RGB(0, 0, 0);    // axis titles
    COLORREF m_crBack = RGB(255, 255, 255);  // background of the whole control
    int m_nTitleGap = 2;                  // between the title bands and the axis area
    int m_nBorder = 1;                    // kept free at the left and bottom edges
    WCHAR m_szTitleX[256] = {};           // X axis title; empty: none
    WCHAR m_szTitleY[256] = {};           // Y axis title, drawn rotated
    LOGFONTW m_lfTitle;                   // as m_lfAxis, TrueType; escapement set at each use

    // What the last Draw did: whether it drew the plot area (the layout left room for it), and
    // the height of the axis font it measured.
    bool m_bPlotDrawn = false;
    int m_nAxisFontHeight = 0;

    // Sets a title, cut to the 255 characters its array holds (never inside a surrogate pair).
    void SetTitleX(const wchar_t* pszTitle);
    void SetTitleY(const wchar_t* pszTitle);

    // Auto range over the visible series (each is first given the panel's flags and updated).
    // Within a drawing pass it is computed once and cached; outside one it is computed afresh
    // at every call and neither the cache nor the view changes. No series: (0, 0).
    void CalcRangeX(double& dMin, double& dMax);
    void CalcRangeY(double& dMin, double& dMax);
    // Effective ranges: the auto range (as snapped so far in this pass) where the axis is
    // automatic, else the fixed range.
    void UpdateRanges();
    // Draws the whole control, sized as rcClient, into hDC at rcClient's top-left corner: into a
    // memory picture directly, into any other device context through an off-screen picture
    // copied in one block (straight into it too when none can be made).
    void Draw(HDC hDC, const RECT& rcClient);
    // Draws the non-empty titles into R; the thickness of the Y title and the height of the X
    // title (0 for an empty one).
    void DrawTitles(HDC hDC, const RECT& R, int& nTitleY, int& nTitleX);
    // Left and right insets that the labels need around the trial plot rectangle T.
    void CalcMargins(HDC hDC, const RECT& T, int& nLeft, int& nRight);
    // Plot area, grid, series and axes into P.
    void DrawPlot(HDC hDC, const RECT& P);

    // The state of the last Draw (plot rectangle, font height, ranges, steps, tick labels in
    // drawing order). Scroll bars and the paint count are left false and 0: the window adds them.
    void GetPaintState(AUTOPAINTSTATE& state) const;

protected:
    // A drawing pass starts and ends with no range cached. Draw makes a pass of its own unless
    // one is running already (a window's paint begins it before the scroll bars are set).
    void BeginPass();
    void EndPass();

    // A drawing pass for the length of a scope (or until End): however the scope is left,
    // also by an exception from the drawing, the range cache is switched off again, so that a
    // later zoom-out or paint sees the series as they are then. bBegin false: a pass already
    // runs and is left to its owner.
    class CPass {
    public:
        explicit CPass(CAutoPanel& panel, bool bBegin = true) : m_pPanel(bBegin ? &panel : nullptr) {
            if (m_pPanel) m_pPanel->BeginPass();
        }
        ~CPass() { End(); }
        CPass(const CPass&) = delete;
        CPass& operator=(const CPass&) = delete;
        void End() {
            if (m_pPanel) m_pPanel->EndPass();
            m_pPanel = nullptr;
        }

    private:
        CAutoPanel* m_pPanel;
    };

private:
    static bool DrawsDirectly(HDC hDC);
    void DrawStraightInto(HDC hDC, const RECT& rcClient, int W, int H);
    // Effective ranges, X ticks fitted to their labels and Y ticks; remembers the snapping.
    // The width of the widest X label.
    int LayTicks();
    // The whole control, W x H, into hDC at (0, 0).
    void DrawPicture(HDC hDC, int W, int H);
    void DrawTitle(HDC hDC, const WCHAR* pszTitle, int nEscapement, UINT nAlign, int x, int y, int& nHeight);

    bool m_bInPass = false;
};
