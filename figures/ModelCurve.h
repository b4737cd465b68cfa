// The model curve of a component's chart.
#pragma once
#include "records.h"

constexpr int kCurvePoints = 150;

// 150 points of y = k1 · x + k0 (x widened back from float), from 0.3 times the smallest to
// one step short of 1.1 times the largest area of the usable levels (host::IsUsableLevel; 0 to
// 1.1 when there is none); k2 and k3 are taken as zero.
void ModelCurve(const host::CalibComponent& component, float (&fCurveX)[kCurvePoints],
                float (&fCurveY)[kCurvePoints]);
