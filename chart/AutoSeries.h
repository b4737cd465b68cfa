// One data series: where its values come from (borrowed arrays or generated values), how it
// is drawn (markers, bands, straight or smooth line), and the drawing of it into the plot
// area that the panel hands it for a pass.
#pragma once
#include "AutoCoordObject.h"

class CAutoSeries;

// Point index to a value in axis units.
typedef double (*AUTOGETFN)(const CAutoSeries* pSeries, int i);

double GetXData(const CAutoSeries* pSeries, int i);     // m_pX[i]
double GetXGen(const CAutoSeries* pSeries, int i);      // i * m_dDX + m_dX0
double GetXLogData(const CAutoSeries* pSeries, int i);  // log10(m_pX[i]) at float precision
double GetXLogGen(const CAutoSeries* pSeries, int i);   // log10(i * m_dDX + m_dX0)
double GetYData(const CAutoSeries* pSeries, int i);
double GetYGen(const CAutoSeries* pSeries, int i);
double GetYLogData(const CAutoSeries* pSeries, int i);
double GetYLogGen(const CAutoSeries* pSeries, int i);

// The accessor that the flags and the data pointer call for.
AUTOGETFN SelectGetX(int nFlags, const float* pX);
AUTOGETFN SelectGetY(int nFlags, const float* pY);

class CAutoSeries : public CAutoCoordObject {
public:
    // A series with the defaults below; its transforms and accessors agree with them.
    CAutoSeries() { Update(); }

    COLORREF m_crLine = RGB(0, 0, 0);  // pen colour of lines and markers
    // Band fill colours of classes 0 to 3; class 3 also fills band overlaps.
    COLORREF m_crBand[4] = {RGB(194, 255, 255), RGB(255, 255, 162), RGB(197, 197, 197), RGB(255, 197, 197)};
    int m_nCount = 0;                  // points
    const float* m_pX = nullptr;       // borrowed; null: generated as m_dX0 + i * m_dDX
    const float* m_pY = nullptr;       // borrowed; null: generated as m_dY0 + i * m_dDY
    const int* m_pClass = nullptr;     // band class of each point; null: all class 0
    CAutoSeries* m_pPair = nullptr;    // paired series of MARKER_ARROW
    double m_dX0 = 0.0, m_dDX = 1.0;
    double m_dY0 = 0.0, m_dDY = 1.0;
    int m_nMarker = MARKER_NONE;
    int m_nPenStyle = PS_SOLID;
    int m_nPenWidth = 0;               // 0: one pixel
    int m_nMarkerSize = 4;             // marker half-size in pixels
    int m_nLine = LINE_POLYLINE;
    int m_nSplineSteps = 20;           // segments per interval of the smooth curve, at least 1
    AUTOGETFN m_pfnGetX = GetXGen;
    AUTOGETFN m_pfnGetY = GetYGen;
    BOOL m_bHidden = FALSE;            // neither drawn nor counted in auto-range

    double GetX(int i) const { return m_pfnGetX(this, i); }
    double GetY(int i) const { return m_pfnGetY(this, i); }

    // Selects the transforms and accessors that m_nFlags, m_pX and m_pY call for, and makes
    // both ranges automatic.
    void Update();
    // Extent of the points in axis units (polar: of r cos a, resp. r sin a); +DBL_MAX and
    // -DBL_MAX when no point counts. Values that are not finite (log10 of 0 or of a negative
    // value) are left out. Band series are left out as a whole.
    void GetRangeX(double& dMin, double& dMax) const;
    void GetRangeY(double& dMin, double& dMax) const;
    // Whether a smooth curve through the points must be parametric: X is not strictly
    // monotonic in one direction.
    bool IsSplineParametric() const;

    // Drawing into m_hDC within m_rcPlot, with the pen and brush the caller selected.
    void DrawMarkers();
    void DrawPolyline();   // needs m_nCount > 1
    void DrawSpline();     // needs m_nCount >= 4
    // LINE_DASHED: straight segments as dashes of 6 pen widths with gaps of 4 (a pen of width
    // 0 or 1 counts as one pixel wide), the pattern running on from one segment to the next,
    // so that a dense curve is dashed as a straight line is; clipped to the plot area, no dots
    // at the points. A point whose values are not finite breaks the line. Needs m_nCount > 1.
    void DrawDashed();
    // Segment from the pen point to the mapped point, clipped to the plot area; a segment to
    // or from a value that is not finite is left out.
    void LineToValue(double x, double y);
    // Clips the segment from m_ptPen to p, moving either end; whether p was inside before.
    BOOL ClipToPlot(POINT& p);

private:
    void DrawBands();
    void StartLine(double x, double y);
    static void SplinePoint(void* pContext, double x, double y);
};
