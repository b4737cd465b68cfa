#include "ModelCurve.h"

#include <cfloat>

#include "usable_level.h"

void ModelCurve(const host::CalibComponent& component, float (&fCurveX)[kCurvePoints],
                float (&fCurveY)[kCurvePoints]) {
    double dMin = DBL_MAX;
    double dMax = DBL_MIN;
    for (const host::CalibLevel& level : component.levels) {
        if (!host::IsUsableLevel(level)) continue;
        if (level.area < dMin) dMin = level.area;
        if (level.area > dMax) dMax = level.area;
    }
    if (dMin == DBL_MAX) dMin = 0.0;
    if (dMax == DBL_MIN) dMax = 1.0;
    const double dX0 = 0.3 * dMin;
    const double dX1 = 1.1 * dMax;
    const double dStep = (dX1 - dX0) / kCurvePoints;
    for (int i = 0; i < kCurvePoints; ++i) {
        fCurveX[i] = static_cast<float>(dX0 + i * dStep);
        const double dX = fCurveX[i];
        fCurveY[i] = static_cast<float>(component.k1 * dX + component.k0);
    }
}
