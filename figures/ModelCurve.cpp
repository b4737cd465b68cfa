#include "ModelCurve.h"

#include <cfloat>
#include <cmath>

#include "usable_level.h"

namespace {

// The span of the curve: from 0.3 times the smallest to 1.1 times the largest area of the
// usable levels (0 to 1.1 when there is none).
void CurveSpan(const host::CalibComponent& component, double& dX0, double& dX1) {
    double dMin = DBL_MAX;
    double dMax = DBL_MIN;
    for (const host::CalibLevel& level : component.levels) {
        if (!host::IsUsableLevel(level)) continue;
        if (level.area < dMin) dMin = level.area;
        if (level.area > dMax) dMax = level.area;
    }
    if (dMin == DBL_MAX) dMin = 0.0;
    if (dMax == DBL_MIN) dMax = 1.0;
    dX0 = 0.3 * dMin;
    dX1 = 1.1 * dMax;
}

}  // namespace

void ModelCurve(const host::CalibComponent& component, float (&fCurveX)[kCurvePoints],
                float (&fCurveY)[kCurvePoints]) {
    double dX0 = 0.0, dX1 = 0.0;
    CurveSpan(component, dX0, dX1);
    const double dStep = (dX1 - dX0) / kCurvePoints;
    for (int i = 0; i < kCurvePoints; ++i) {
        fCurveX[i] = static_cast<float>(dX0 + i * dStep);
        const double dX = fCurveX[i];
        fCurveY[i] = static_cast<float>(component.k1 * dX + component.k0);
    }
}

void ModelCurveLogarithmic(const host::CalibComponent& component, float (&fCurveX)[kCurvePoints],
                           float (&fCurveY)[kCurvePoints]) {
    double dX0 = 0.0, dX1 = 0.0;
    CurveSpan(component, dX0, dX1);
    if (!(dX0 > 0.0) || !(dX1 > dX0) || !std::isfinite(dX1)) return ModelCurve(component, fCurveX, fCurveY);
    const double dFrom = std::log10(dX0), dTo = std::log10(dX1);
    for (int i = 0; i < kCurvePoints; ++i) {
        fCurveX[i] = static_cast<float>(std::pow(10.0, dFrom + (dTo - dFrom) * i / (kCurvePoints - 1)));
        const double dX = fCurveX[i];
        fCurveY[i] = static_cast<float>(component.k1 * dX + component.k0);
    }
}
