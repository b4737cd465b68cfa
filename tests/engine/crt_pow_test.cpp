// CrtSquare and CrtPowOne against the C runtime's pow, bit for bit, over millions of values:
// the fast paths must never answer differently from the runtime they stand in for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "crt_pow.h"

namespace {

std::uint64_t Bits(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

double FromBits(std::uint64_t u) {
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

// Where the exact square of a normal x = m * 2^e (m of 53 bits) lies between two doubles,
// computed with integers, independently of the floating-point arithmetic under test: m^2
// has 105 or 106 bits, of which rounding drops the lowest k (52 or 53).
constexpr std::uint64_t kImplicitBit = 0x0010000000000000ull;
constexpr std::uint64_t kFractionBits = 0x000FFFFFFFFFFFFFull;
constexpr std::uint64_t kSmallestWith106BitSquare = 6369051672525773;  // ceil(2^52.5)

int RoundedOffBitCount(std::uint64_t m) { return m >= kSmallestWith106BitSquare ? 53 : 52; }

// m^2 modulo 2^64, from m = a * 2^32 + b: m^2 = a^2 * 2^64 + 2ab * 2^32 + b^2.
std::uint64_t LowBitsOfSquare(std::uint64_t m) {
    const std::uint64_t a = m >> 32, b = m & 0xFFFFFFFFull;
    return b * b + (2 * a * b << 32);
}

// |dropped bits - 2^(k-1)|: 0 when the square lies on a midpoint, 2^(k-1) on a double.
std::uint64_t DistanceFromMidpointBits(std::uint64_t lowBitsOfSquare, int k) {
    const std::uint64_t rest = lowBitsOfSquare & ((std::uint64_t{1} << k) - 1);
    const std::uint64_t half = std::uint64_t{1} << (k - 1);
    return rest > half ? rest - half : half - rest;
}

// The same distance in units of the last place of the square: 0 on a midpoint, 0.5 on a double.
double DistanceFromMidpoint(double x) {
    const std::uint64_t m = (Bits(x) & kFractionBits) | kImplicitBit;
    const int k = RoundedOffBitCount(m);
    return static_cast<double>(DistanceFromMidpointBits(LowBitsOfSquare(m), k)) /
           static_cast<double>(std::uint64_t{1} << k);
}

double RandomNormal(std::mt19937_64& random, int minExponent, int maxExponent) {
    std::uniform_int_distribution<int> exponent(minExponent, maxExponent);
    const std::uint64_t sign = random() & 0x8000000000000000ull;
    const std::uint64_t fraction = random() & 0x000FFFFFFFFFFFFFull;
    return FromBits(sign | (static_cast<std::uint64_t>(exponent(random) + 1023) << 52) | fraction);
}

// Normal x with |x| in [2^-500, 2^500] whose squares lie at a distance from a midpoint in
// [from, to) units in the last place. Only the 53-bit m decides that distance; the search
// walks runs of consecutive m from random starts, keeping m^2 up to date as
// (m + 1)^2 = m^2 + 2m + 1, and gives each value found a random sign and exponent.
std::vector<double> SquaresNearAMidpoint(std::mt19937_64& random, std::size_t count, double from, double to) {
    std::vector<double> values;
    values.reserve(count);
    const std::uint64_t from52 = static_cast<std::uint64_t>(std::ldexp(from, 52));
    const std::uint64_t to52 = static_cast<std::uint64_t>(std::ldexp(to, 52));
    while (values.size() < count) {
        std::uint64_t m = (random() & kFractionBits) | kImplicitBit;
        std::uint64_t square = LowBitsOfSquare(m);
        for (int step = 0; step < 256 && m < 2 * kImplicitBit && values.size() < count; ++step) {
            const int k = RoundedOffBitCount(m);
            const std::uint64_t d = DistanceFromMidpointBits(square, k);
            const std::uint64_t scale = k == 53 ? 2 : 1;
            if (d >= from52 * scale && d < to52 * scale) {
                const std::uint64_t draw = random();
                const std::uint64_t exponent = (draw & 0x7FF) % 1001 + 1023 - 500;
                values.push_back(FromBits((draw & 0x8000000000000000ull) | exponent << 52 | (m & kFractionBits)));
            }
            square += 2 * m + 1;
            ++m;
        }
    }
    return values;
}

struct ValueSet {
    const char* what;
    bool squaresOnly;  // chosen for where the square lies; pow(x, 1) has no midpoints
    std::function<std::vector<double>(std::mt19937_64&)> make;
};

// Every value of every set, with its name, for the tests that run over all of them.
const std::vector<ValueSet>& ValueSets() {
    static const std::vector<ValueSet> sets = {
        {"random bit patterns: every exponent, subnormals, zeros, infinities, NaNs", false,
         [](std::mt19937_64& random) {
             std::vector<double> v(3000000);
             for (double& x : v) x = FromBits(random());
             return v;
         }},
        {"random normal doubles of every exponent", false,
         [](std::mt19937_64& random) {
             std::vector<double> v(2000000);
             for (double& x : v) x = RandomNormal(random, -1022, 1023);
             return v;
         }},
        {"typical areas: 1e-3 ... 1e7 with up to four decimals", false,
         [](std::mt19937_64& random) {
             std::uniform_real_distribution<double> decade(-3.0, 7.0);
             std::uniform_int_distribution<int> decimals(0, 4);
             std::vector<double> v(2000000);
             for (double& x : v) {
                 const double scale = std::pow(10.0, decimals(random));
                 x = std::round(std::pow(10.0, decade(random)) * scale) / scale;
             }
             return v;
         }},
        {"integers: 0 ... 2^20, and at random up to 2^53 (odd squares above 2^53 are midpoints)", false,
         [](std::mt19937_64& random) {
             std::vector<double> v;
             for (int i = 0; i <= (1 << 20); ++i) v.push_back(i);
             std::uniform_int_distribution<std::uint64_t> small(94906266, 134217728);  // squares 2^53 ... 2^54
             std::uniform_int_distribution<std::uint64_t> large(0, std::uint64_t{1} << 53);
             for (int i = 0; i < 500000; ++i) v.push_back(static_cast<double>(small(random)));
             for (int i = 0; i < 500000; ++i) v.push_back(static_cast<double>(large(random)));
             return v;
         }},
        {"squares within 2^-6 units of a midpoint (where the runtime is asked)", true,
         [](std::mt19937_64& random) { return SquaresNearAMidpoint(random, 1000000, 0.0, 1.0 / 64); }},
        {"squares just outside that band, 2^-6 ... 2^-5 units from a midpoint", true,
         [](std::mt19937_64& random) { return SquaresNearAMidpoint(random, 2000000, 1.0 / 64, 1.0 / 32); }},
        {"around powers of two and their square roots, and the ends of the fast range", false,
         [](std::mt19937_64&) {
             std::vector<double> v;
             for (int e = -540; e <= 540; ++e)
                 for (double centre : {std::ldexp(1.0, e), std::ldexp(std::sqrt(2.0), e)}) {
                     double below = centre, above = centre;
                     for (int step = 0; step < 200; ++step) {
                         v.push_back(below);
                         v.push_back(-above);
                         below = std::nextafter(below, 0.0);
                         above = std::nextafter(above, HUGE_VAL);
                     }
                 }
             return v;
         }},
        {"special values", false,
         [](std::mt19937_64&) {
             std::vector<double> v = {0.0, -0.0, HUGE_VAL, -HUGE_VAL, 1.0, -1.0, 2.0, 0.5,
                                      std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                      std::numeric_limits<double>::denorm_min(), std::sqrt(std::numeric_limits<double>::max())};
             for (std::uint64_t nan : {0x7FF8000000000000ull, 0xFFF8000000000000ull, 0x7FF0000000000001ull,
                                       0xFFF4000000000123ull, 0x7FFFFFFFFFFFFFFFull})
                 v.push_back(FromBits(nan));
             return v;
         }},
    };
    return sets;
}

// Runs f over every set and fails with the first few values where it differs from the runtime.
void ExpectSameAsRuntime(const char* function, double exponent, double (*fast)(double)) {
    std::mt19937_64 random(20240611);
    for (const ValueSet& set : ValueSets()) {
        if (set.squaresOnly && exponent != 2.0) continue;
        const std::vector<double> values = set.make(random);
        std::size_t differences = 0;
        for (double x : values) {
            const double expected = CrtPow(x, exponent);
            const double actual = fast(x);
            if (Bits(actual) == Bits(expected)) continue;
            if (++differences <= 5)
                ADD_FAILURE() << set.what << ": " << function << "(" << std::hexfloat << x << ") gave " << actual
                              << " (0x" << std::hex << Bits(actual) << "), pow gave " << expected << " (0x"
                              << Bits(expected) << ")";
        }
        EXPECT_EQ(differences, 0u) << set.what << ": of " << values.size() << " values";
    }
}

// The square of x checked in the high lane of a pair whose low lane, 3, is always known:
// each lane's answer must follow its own bit of the mask. A wrong low lane gives a NaN of
// its own, which no pow gives.
double SquareInTheHighLane(double x) {
    __m128d squares;
    const int known = TryCrtSquares(_mm_set_pd(x, 3.0), squares);
    if ((known & 1) == 0 || _mm_cvtsd_f64(squares) != 9.0) return FromBits(0x7FF00000DEAD0001ull);
    return known & 2 ? _mm_cvtsd_f64(_mm_unpackhi_pd(squares, squares)) : CrtPow(x, 2.0);
}

}  // namespace

TEST(CrtSquare, IsTheRuntimesPowOfTwoBitForBit) { ExpectSameAsRuntime("CrtSquare", 2.0, CrtSquare); }

TEST(TryCrtSquares, TheHighLaneIsTheRuntimesPowOfTwoBitForBit) {
    ExpectSameAsRuntime("the high lane of TryCrtSquares", 2.0, SquareInTheHighLane);
}

TEST(CrtPowOne, IsTheRuntimesPowOfOneBitForBit) { ExpectSameAsRuntime("CrtPowOne", 1.0, CrtPowOne); }

// The sets near a midpoint have teeth: there the runtime's pow and the correctly rounded
// x * x do differ, so a fast path that ignored the midpoints would fail above.
TEST(CrtSquare, TheValuesNearAMidpointIncludeSquaresWherePowDiffersFromXTimesX) {
    std::mt19937_64 random(7);
    std::size_t differ = 0;
    for (double x : SquaresNearAMidpoint(random, 200000, 0.0, 1.0 / 64))
        if (Bits(CrtPow(x, 2.0)) != Bits(x * x)) ++differ;
    EXPECT_GT(differ, 100u);
}

// The integer distance agrees with known squares: exact squares, odd squares above 2^53,
// which lie on a midpoint, and the squares either side of 2^105 * 2^e.
TEST(CrtSquare, DistanceFromMidpointOfKnownSquares) {
    EXPECT_EQ(DistanceFromMidpoint(3.0), 0.5);
    EXPECT_EQ(DistanceFromMidpoint(1.5), 0.5);
    EXPECT_EQ(DistanceFromMidpoint(94906267.0), 0.0);    // 94906267^2 is odd and above 2^53
    EXPECT_EQ(DistanceFromMidpoint(134217727.0), 0.0);   // (2^27 - 1)^2, odd
    EXPECT_EQ(DistanceFromMidpoint(134217726.0), 0.5);   // even square below 2^54: exact
    // (2^53 - 1)^2 = 2^106 - 2^54 + 1 drops 53 bits, which hold 1: one 2^-53 of a unit
    // above a double.
    EXPECT_EQ(DistanceFromMidpoint(9007199254740991.0), 0.5 - 0x1p-53);
    // The m just below 2^52.5 has a 105-bit square: 52 bits dropped.
    EXPECT_EQ(RoundedOffBitCount(kSmallestWith106BitSquare - 1), 52);
    const double below = static_cast<double>(kSmallestWith106BitSquare - 1);
    const double at = static_cast<double>(kSmallestWith106BitSquare);
    EXPECT_LT(below * below, 0x1p105);
    EXPECT_GE(at * at, 0x1p105);
}
