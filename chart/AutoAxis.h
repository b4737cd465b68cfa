// The axes of a chart: range digits, tick steps and tick ranges, tick sizes, colours and
// style of axes and grid, the label font; the fitting of the X ticks to their labels and the
// drawing of grid and axes into m_hDC within m_rcPlot.
#pragma once
#include <vector>

#include "AutoSeries.h"

class CAutoAxis : public CAutoCoordObject {
public:
    CAutoAxis();

    int m_nRangeDigitsX = 3;      // auto-range minimum width: 10^-3 of the larger magnitude
    int m_nRangeDigitsY = 3;
    std::vector<CAutoSeries> m_Series;  // drawn in this order; owned by value
    COLORREF m_crAxis = RGB(0, 0, 0);       // axis lines, ticks and tick labels
    COLORREF m_crGrid = RGB(191, 191, 191);
    COLORREF m_crPlotBack = RGB(255, 255, 255);
    int m_nFrameWidth = 0;        // axis pen width; 2 or more also frames the plot area
    int m_nAxisStyle = AXIS_GRIDX | AXIS_GRIDY | AXIS_BOX;
    double m_dStepX = 1.0, m_dStepY = 1.0;  // tick steps of the last pass
    double m_dTickX0 = 0, m_dTickX1 = 0;    // first and last X tick
    double m_dTickY0 = 0, m_dTickY1 = 0;
    // The auto range of the current drawing pass, cached apart from the view (m_dXMin ...)
    // and from the range that snapping to whole ticks made of it; nothing is cached between
    // passes, so a pass always sees the series as they are.
    bool m_bRangeXValid = false;
    bool m_bRangeYValid = false;
    double m_dRangeXMin = 0, m_dRangeXMax = 0;
    double m_dRangeYMin = 0, m_dRangeYMax = 0;
    bool m_bSnapXValid = false;   // an automatic axis was snapped in this pass: the next layout
    bool m_bSnapYValid = false;   // iteration starts from the snapped range
    double m_dSnapXMin = 0, m_dSnapXMax = 0;
    double m_dSnapYMin = 0, m_dSnapYMax = 0;
    int m_nTickIn = 4;            // tick length inside the plot area (font height / 3)
    int m_nTickOut = 2;           // outside (font height / 6)
    int m_nLabelGap = 2;          // between tick and label (font height / 5)
    LOGFONTW m_lfAxis;            // tick labels: "Arial", 12 pixels, normal weight

    // With the axis font selected in m_hDC: chooses the X step, enlarging the spacing until
    // the labels fit, stores the (snapped) range and returns the widest label's width.
    int FitTicksX();
    // With the axis font selected in m_hDC: the Y step at twice the font height, snapping
    // m_dYMin/m_dYMax on an automatic axis.
    void CalcTicksY();
    // Tick lengths and label gap from the height of the font selected in m_hDC.
    void CalcTickSizes();
    void DrawGrid();
    void DrawAxes();
};
