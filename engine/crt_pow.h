// pow as the C runtime DLL (msvcrt) computes it. The mingw-w64 static library carries its
// own pow, which would otherwise win at link time and may round differently; calling
// through the DLL's import also keeps the compiler from folding pow(x, 2.0) into x * x.
//
// CrtPowOne and CrtSquare give CrtPow(x, 1.0) and CrtPow(x, 2.0) bit for bit, but call the
// runtime only where its answer is not already known: a call costs some 60 ns under Wine.
#pragma once
#include <emmintrin.h>

double CrtPow(double x, double y) noexcept;

// CrtPow(x, 1.0): x itself, but for a NaN, whose sign the runtime clears.
inline double CrtPowOne(double x) noexcept { return x == x ? x : CrtPow(x, 1.0); }

namespace crt_pow_detail {

// Squares of |x| in [2^-400, 2^401) and their exact errors are normal doubles, and the split
// below cannot overflow.
constexpr double kSmallest = 0x1p-400;
constexpr double kLargest = 0x1p401;
// The runtime's pow is within 0.002 units in the last place of the exact square before it
// rounds (measured over 4e8 squares near a midpoint). Where the exact square lies farther
// than 2^-6 units from the nearest midpoint, pow must round to the same double as x * x.
// For x * x in [2^E, 2^(E+1)), whose unit is 2^(E-52), the limit on |x^2 - x * x| is
// kFarFromMidpoint * 2^E.
constexpr double kFarFromMidpoint = (0.5 - 1.0 / 64.0) * 0x1p-52;

// 2^E for a positive normal d in [2^E, 2^(E+1)): d with its fraction bits cleared.
inline double PowerOfTwoBelow(double d) noexcept {
    const __m128i exponentBits = _mm_set_epi32(0, 0, 0x7FF00000, 0);
    return _mm_cvtsd_f64(_mm_and_pd(_mm_set_sd(d), _mm_castsi128_pd(exponentBits)));
}

}  // namespace crt_pow_detail

// CrtPow(x, 2.0). x * x is the correctly rounded square; the exact rest e = x^2 - x * x comes
// from Dekker's product (no fused multiply-add needed), and tells how far the exact square
// lies from the midpoint between x * x and its neighbour. Only near a midpoint, where the
// runtime's own rounding error could tip the result, and outside the range where the split
// is exact (also for zero, infinities and NaN), is the runtime asked.
inline double CrtSquare(double x) noexcept {
    using namespace crt_pow_detail;
    const double magnitude = __builtin_fabs(x);
    if (magnitude >= kSmallest && magnitude < kLargest) {
        const double p = x * x;
        const double split = 134217729.0 * x;  // 2^27 + 1: x = hi + lo, 26 bits each
        const double hi = split - (split - x);
        const double lo = x - hi;
        const double e = ((hi * hi - p) + 2.0 * hi * lo) + lo * lo;
        // The doubles either side of p lie one unit apart: x * x is a power of two, where
        // the spacing below halves, only for an exact square (no other square of 53 bits
        // comes within half a unit of a power of two).
        if (__builtin_fabs(e) <= kFarFromMidpoint * PowerOfTwoBelow(p)) return p;
    }
    return CrtPow(x, 2.0);
}
