// A coordinate system: plot rectangle in pixels, value ranges, log and polar flags, the two
// transforms from a value pair to a pixel, and the pen state of the line being drawn.
#pragma once
#include <windows.h>

#include "AutoDefs.h"

class CAutoCoordObject;

// Value pair (a, b) to a pixel coordinate; the X transforms use a (polar: b cos a), the Y
// transforms b (polar: b sin a).
typedef int (*AUTOMAPFN)(const CAutoCoordObject* pObject, double a, double b);

int MapXLinear(const CAutoCoordObject* pObject, double a, double b);
int MapYLinear(const CAutoCoordObject* pObject, double a, double b);
int MapXPolar(const CAutoCoordObject* pObject, double a, double b);
int MapYPolar(const CAutoCoordObject* pObject, double a, double b);

class CAutoCoordObject {
public:
    int m_nFlags = 0;               // AUTO_POLAR, AUTO_LOGX, AUTO_LOGY
    RECT m_rcPlot = {0, 0, 0, 0};   // plot area in device pixels (right and bottom exclusive)
    HDC m_hDC = nullptr;            // device context of the current drawing pass
    bool m_bAutoX = true;           // X range from the data; false: the fixed range
    bool m_bAutoY = true;
    double m_dXMin = 0, m_dXMax = 0;        // effective ranges of the current pass (axis units)
    double m_dYMin = 0, m_dYMax = 0;
    double m_dFixXMin = 0, m_dFixXMax = 0;  // fixed ranges, used while the auto flag is false
    double m_dFixYMin = 0, m_dFixYMax = 0;
    int m_nOffsetX = 0, m_nOffsetY = 0;     // pixel offsets added by the transforms
    POINT m_ptPen = {0, 0};         // last mapped point of the line being drawn (unclipped)
    BOOL m_bPenInside = TRUE;       // whether m_ptPen lay inside m_rcPlot
    AUTOMAPFN m_pfnMapX = MapXLinear;
    AUTOMAPFN m_pfnMapY = MapYLinear;

    int MapX(double a, double b) const { return m_pfnMapX(this, a, b); }
    int MapY(double a, double b) const { return m_pfnMapY(this, a, b); }
};
