#include "component_fit.h"

#include <algorithm>

#include "low_square_calc.h"
#include "usable_level.h"

namespace {

// Mean of amount/area over the usable levels, summed in level order; 0 without any.
double MeanRatio(const host::HostVector<host::CalibLevel>& levels) noexcept {
    double sum = 0.0;
    std::size_t m = 0;
    for (const host::CalibLevel& level : levels) {
        if (!host::IsUsableLevel(level)) continue;
        sum += level.amount / level.area;
        ++m;
    }
    return m ? sum / static_cast<double>(m) : 0.0;
}

// Adds the usable levels from level on, up to the first whose square only the runtime can
// tell, and gives that level (or end). The levels go in blocks: first the terms of the whole
// block, two levels at a time and without a branch, then their sums in level order, each
// level's terms kept or left out by its bit; on a local copy of the sums, and compiled into
// the functions below, which call nothing, since a call in the loop (the runtime's pow) would
// keep the sums in memory.
[[gnu::always_inline]] inline const host::CalibLevel* AddUntilRuntimeSquare(const host::CalibLevel* level,
                                                                           const host::CalibLevel* end,
                                                                           OriginSlopeSums& sums) noexcept {
    constexpr std::size_t kBlock = 16;
    OriginSlopeSums local = sums;
    while (level != end) {
        const std::size_t n = std::min<std::size_t>(kBlock, static_cast<std::size_t>(end - level));
        __m128d terms[kBlock];
        unsigned used = 0, known = 0, nonzero = 0;
        for (std::size_t i = 0; i < n; i += 2) {
            const host::CalibLevel& first = level[i];
            const host::CalibLevel& second = level[i + 1 < n ? i + 1 : i];
            const __m128d x = _mm_loadh_pd(_mm_load_sd(&first.area), &second.area);
            const __m128d y = _mm_loadh_pd(_mm_load_sd(&first.amount), &second.amount);
            used |= (first.used != 0 ? 1u : 0u) << i | (second.used != 0 ? 2u : 0u) << i;
            const __m128d zero = _mm_setzero_pd();
            nonzero |= static_cast<unsigned>(_mm_movemask_pd(_mm_and_pd(_mm_cmpneq_pd(x, zero), _mm_cmpneq_pd(y, zero))))
                       << i;
            __m128d squares;
            known |= static_cast<unsigned>(_mm_movemask_pd(CrtSquaresKnown(x, squares))) << i;
            const __m128d products = _mm_mul_pd(x, y);
            terms[i] = _mm_unpacklo_pd(squares, products);
            terms[i + 1] = _mm_unpackhi_pd(squares, products);
        }
        // The bits of an odd block's repeated last level lie beyond n and are never read.
        const unsigned usable = used & nonzero;  // host::IsUsableLevel, a bit per level
        const unsigned runtime = usable & ~known & ((2u << (n - 1)) - 1u);
        const std::size_t stop = runtime ? static_cast<std::size_t>(__builtin_ctz(runtime)) : n;
        local.AddPackedTerms(terms, stop, usable & known);
        level += stop;
        if (stop < n) break;
    }
    sums = local;
    return level;
}

// The same loop for every processor with SSE2, and in the three-operand encoding of those
// with AVX, which needs fewer register copies: the same operations, so the same bits.
[[gnu::noinline]] const host::CalibLevel* AddUntilRuntimeSquareSse2(const host::CalibLevel* level,
                                                                   const host::CalibLevel* end,
                                                                   OriginSlopeSums& sums) noexcept {
    return AddUntilRuntimeSquare(level, end, sums);
}

[[gnu::noinline, gnu::target("avx")]] const host::CalibLevel* AddUntilRuntimeSquareAvx(
    const host::CalibLevel* level, const host::CalibLevel* end, OriginSlopeSums& sums) noexcept {
    return AddUntilRuntimeSquare(level, end, sums);
}

bool HasAvx() noexcept {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
}

bool g_bSse2Only = false;

const host::CalibLevel* AddUntilRuntimeSquareHere(const host::CalibLevel* level, const host::CalibLevel* end,
                                                   OriginSlopeSums& sums) noexcept {
    static const bool bAvx = HasAvx();
    return bAvx && !g_bSse2Only ? AddUntilRuntimeSquareAvx(level, end, sums)
                                : AddUntilRuntimeSquareSse2(level, end, sums);
}

// Least-squares slope through the origin over the usable levels, in one pass over them: the
// two sums of the normal equation are added level by level in level order, as the solver
// adds them over the same pairs, so that k0 and k1 come out as LowSquareFit gives them
// without copying the levels first (usable levels have both values nonzero, the pairs the
// fit keeps).
void SlopeThroughOrigin(const host::HostVector<host::CalibLevel>& levels, double* out) noexcept {
    OriginSlopeSums sums;
    const host::CalibLevel* const end = levels.end();
    for (const host::CalibLevel* level = levels.begin(); (level = AddUntilRuntimeSquareHere(level, end, sums)) != end;
         ++level)
        sums.Add(level->area, level->amount);
    sums.Write(out);
}

}  // namespace

void UseSse2OnlyForComponentFits(bool bSse2Only) noexcept { g_bSse2Only = bSse2Only; }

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
