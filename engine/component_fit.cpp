#include "component_fit.h"

#include <algorithm>

#include "low_square_calc.h"

namespace {

// Mean of amount/area over the usable levels, summed in level order; 0 without any.
double MeanRatio(const host::HostVector<host::CalibLevel>& levels) noexcept {
    double sum = 0.0;
    std::size_t m = 0;
    for (const host::CalibLevel& level : levels) {
        if (!IsUsableLevel(level)) continue;
        sum += level.amount / level.area;
        ++m;
    }
    return m ? sum / static_cast<double>(m) : 0.0;
}

// Adds the usable levels from level on, up to the first whose square only the runtime can
// tell, and gives that level (or end). The levels go in blocks: first the squares of the
// block, two at a time, then the sums over it, so that neither loop runs short of registers;
// out of line and on a local copy of the sums, since a call in the loop (the runtime's pow)
// would keep them in memory.
[[gnu::noinline]] const host::CalibLevel* AddUntilRuntimeSquare(const host::CalibLevel* level,
                                                               const host::CalibLevel* end,
                                                               OriginSlopeSums& sums) noexcept {
    constexpr std::size_t kBlock = 16;
    OriginSlopeSums local = sums;
    while (level != end) {
        const std::size_t n = std::min<std::size_t>(kBlock, static_cast<std::size_t>(end - level));
        alignas(16) double squares[kBlock];
        unsigned known = 0;
        for (std::size_t i = 0; i < n; i += 2) {
            const host::CalibLevel& second = level[i + 1 < n ? i + 1 : i];
            __m128d pair;
            known |= static_cast<unsigned>(TryCrtSquares(_mm_loadh_pd(_mm_load_sd(&level[i].area), &second.area), pair))
                     << i;
            _mm_store_pd(squares + i, pair);
        }
        for (std::size_t i = 0; i < n; ++i, ++level) {
            if (!IsUsableLevel(*level)) continue;
            if (!(known >> i & 1u)) {
                sums = local;
                return level;
            }
            local.AddKnownSquare(level->area, squares[i], level->amount);
        }
    }
    sums = local;
    return end;
}

// Least-squares slope through the origin over the usable levels, in one pass over them: the
// two sums of the normal equation are added level by level in level order, as the solver
// adds them over the same pairs, so that k0 and k1 come out as LowSquareFit gives them
// without copying the levels first (usable levels have both values nonzero, the pairs the
// fit keeps).
void SlopeThroughOrigin(const host::HostVector<host::CalibLevel>& levels, double* out) noexcept {
    OriginSlopeSums sums;
    const host::CalibLevel* const end = levels.end();
    for (const host::CalibLevel* level = levels.begin(); (level = AddUntilRuntimeSquare(level, end, sums)) != end;
         ++level)
        sums.Add(level->area, level->amount);
    sums.Write(out);
}

}  // namespace

void CalibrateComponent(host::CalibComponent& component) {
    double k[2] = {0.0, 0.0};
    if (component.model == 0)
        k[1] = MeanRatio(component.levels);
    else
        SlopeThroughOrigin(component.levels, k);
    component.k0 = k[0];
    component.k1 = k[1];
    component.k2 = 0.0;
    component.k3 = 0.0;
}
