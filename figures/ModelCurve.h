// The model curve of a component's chart.
#pragma once
#include "records.h"

constexpr int kCurvePoints = 150;

// 150 points of y = k1 · x + k0 (x widened back from float), from 0.3 times the smallest to
// one step short of 1.1 times the largest area of the usable levels (host::IsUsableLevel; 0 to
// 1.1 when there is none); k2 and k3 are taken as zero.
void ModelCurve(const host::CalibComponent& component, float (&fCurveX)[kCurvePoints],
                float (&fCurveY)[kCurvePoints]);

// The same model over the same span, for a chart with a logarithmic area axis: 150 points
// evenly in the logarithm of the area, from 0.3 times the smallest to 1.1 times the largest
// usable area, both ends included (evenly spaced areas would leave the lower decades to a
// point or two); ModelCurve's points where that span does not lie above 0.
void ModelCurveLogarithmic(const host::CalibComponent& component, float (&fCurveX)[kCurvePoints],
                           float (&fCurveY)[kCurvePoints]);
