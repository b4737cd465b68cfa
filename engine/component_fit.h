// The coefficients of one component from its own levels.
#pragma once
#include "records.h"

// Recomputes k0 ... k3 of the component from its usable levels (host::IsUsableLevel): model 0
// gives k1 = mean of amount/area, any other model the least-squares slope through the origin;
// k0, k2 and k3 are 0. All four are written, also when no level is usable.
void CalibrateComponent(host::CalibComponent& component);

// The fits run in the AVX encoding where the processor has it, or with SSE2 alone when told
// so; both give the same bits (the tests run both).
void UseSse2OnlyForComponentFits(bool bSse2Only) noexcept;
