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

// Constants of both lanes, read from memory: set1 would build them afresh in every pass of a
// loop that runs short of registers.
alignas(16) inline constexpr double kSmallestBoth[2] = {kSmallest, kSmallest};
alignas(16) inline constexpr double kLargestBoth[2] = {kLargest, kLargest};
alignas(16) inline constexpr double kSplitBoth[2] = {134217729.0, 134217729.0};  // 2^27 + 1
alignas(16) inline constexpr double kFarFromMidpointBoth[2] = {kFarFromMidpoint, kFarFromMidpoint};
alignas(16) inline constexpr long long kMagnitudeBits[2] = {0x7FFFFFFFFFFFFFFFll, 0x7FFFFFFFFFFFFFFFll};
alignas(16) inline constexpr long long kExponentBits[2] = {0x7FF0000000000000ll, 0x7FF0000000000000ll};

inline __m128d Bits(const long long (&bits)[2]) noexcept {
    return _mm_castsi128_pd(_mm_load_si128(reinterpret_cast<const __m128i*>(bits)));
}

// |d| of each lane.
inline __m128d Magnitudes(__m128d d) noexcept { return _mm_and_pd(d, Bits(kMagnitudeBits)); }

// 2^E for each positive normal d in [2^E, 2^(E+1)): d with its fraction bits cleared.
inline __m128d PowersOfTwoBelow(__m128d d) noexcept { return _mm_and_pd(d, Bits(kExponentBits)); }

}  // namespace crt_pow_detail

// CrtPow(x, 2.0) of both lanes of x where it is known without calling the runtime: x * x is
// the correctly rounded square; the exact rest e = x^2 - x * x comes from Dekker's product
// (no fused multiply-add needed), and tells how far the exact square lies from the midpoint
// between x * x and its neighbour. Gives the squares and a mask of the lanes whose square is
// known (all bits set in such a lane); not known are the squares near a midpoint, where the
// runtime's own rounding error could tip the result, and those outside the range where the
// split is exact (also of zero, infinities and NaN). Two values cost as much as one, and a
// loop that calls nothing but this keeps its sums in registers.
inline __m128d CrtSquaresKnown(__m128d x, __m128d& squares) noexcept {
    using namespace crt_pow_detail;
    const __m128d magnitude = Magnitudes(x);
    const __m128d inRange = _mm_and_pd(_mm_cmpge_pd(magnitude, _mm_load_pd(kSmallestBoth)),
                                       _mm_cmplt_pd(magnitude, _mm_load_pd(kLargestBoth)));
    const __m128d p = _mm_mul_pd(x, x);
    const __m128d split = _mm_mul_pd(_mm_load_pd(kSplitBoth), x);  // x = hi + lo, 26 bits each
    const __m128d hi = _mm_sub_pd(split, _mm_sub_pd(split, x));
    const __m128d lo = _mm_sub_pd(x, hi);
    const __m128d e = _mm_add_pd(
        _mm_add_pd(_mm_sub_pd(_mm_mul_pd(hi, hi), p), _mm_mul_pd(_mm_add_pd(hi, hi), lo)), _mm_mul_pd(lo, lo));
    // The doubles either side of p lie one unit apart: x * x is a power of two, where the
    // spacing below halves, only for an exact square (no other square of 53 bits comes
    // within half a unit of a power of two).
    const __m128d limit = _mm_mul_pd(_mm_load_pd(kFarFromMidpointBoth), PowersOfTwoBelow(p));
    squares = p;
    return _mm_and_pd(inRange, _mm_cmple_pd(Magnitudes(e), limit));
}

// CrtSquaresKnown with the mask as bits: bit 0 the low lane, bit 1 the high one.
inline int TryCrtSquares(__m128d x, __m128d& squares) noexcept {
    return _mm_movemask_pd(CrtSquaresKnown(x, squares));
}

// TryCrtSquares of one value: true and its square where that is known.
inline bool TryCrtSquare(double x, double& square) noexcept {
    __m128d squares;
    if (!(TryCrtSquares(_mm_set_sd(x), squares) & 1)) return false;
    square = _mm_cvtsd_f64(squares);
    return true;
}

// CrtPow(x, 2.0), asking the runtime only where TryCrtSquare cannot tell.
inline double CrtSquare(double x) noexcept {
    double square;
    return TryCrtSquare(x, square) ? square : CrtPow(x, 2.0);
}
