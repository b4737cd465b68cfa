// The engine's benchmarks.
#pragma once

namespace bench {

void CalibratePerLevel();
void QuantifyScaling();
void MethanePooling();

}  // namespace bench
