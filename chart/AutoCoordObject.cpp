#include "AutoCoordObject.h"

#include <cmath>

#include "AutoScale.h"

int MapXLinear(const CAutoCoordObject* o, double a, double) {
    const RECT& L = o->m_rcPlot;
    if (o->m_dXMax == o->m_dXMin) return 0;
    return MapToPixel(a, o->m_dXMin, o->m_dXMax, L.left, L.right - L.left) + o->m_nOffsetX;
}

int MapYLinear(const CAutoCoordObject* o, double, double b) {
    const RECT& L = o->m_rcPlot;
    if (o->m_dYMax == o->m_dYMin) return 0;
    return MapToPixelUp(b, o->m_dYMin, o->m_dYMax, L.bottom - 1, L.bottom - L.top) + o->m_nOffsetY;
}

int MapXPolar(const CAutoCoordObject* o, double a, double b) { return MapXLinear(o, b * std::cos(a), b); }

int MapYPolar(const CAutoCoordObject* o, double a, double b) { return MapYLinear(o, a, b * std::sin(a)); }
