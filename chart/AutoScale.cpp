#include "AutoScale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const int kPixelLimit = 1 << 28;

int Sign(long v) { return (v > 0) - (v < 0); }

// The shift along an edge line of the end that moves onto it: a * b / c rounded. A segment
// lying on the line itself (c = 0) keeps its ends where they are, where MulDiv would give -1.
long EdgeShift(long a, long b, long c) { return c != 0 ? ::MulDiv(a, b, c) : 0; }

// Whether a fixed or scientific text shows a value that rounded to zero ("-0.00", "-0e+00").
bool ShowsZero(const char* pBegin, const char* pEnd) {
    for (const char* p = pBegin; p != pEnd && *p != 'e'; ++p)
        if (*p >= '1' && *p <= '9') return false;
    return true;
}

// Decimals of a by the loop shared by both counts: multiply by ten until a whole number.
int DecimalsOf(double a) {
    int n = 0;
    while (std::fabs(a - std::round(a)) > 1e-9 && n < 15) {
        ++n;
        a *= 10;
    }
    return n;
}

double Mantissa(double a) { return a / std::pow(10.0, std::floor(std::log10(a))); }

}  // namespace

void WidenAutoRange(double& dMin, double& dMax, int nDigits) {
    const double f = 1.0 / std::pow(10.0, nDigits);
    if (dMin == dMax) {
        dMin -= f / 2;
        dMax += f / 2;
        return;
    }
    const double w = std::max(std::fabs(dMin), std::fabs(dMax)) * f;
    if (dMax - dMin < w) {
        const double c = (dMin + dMax) / 2;
        dMin = c - w / 2;
        dMax = c + w / 2;
    }
}

double NiceFactor(double m) {
    if (m > 7.5) return 10;
    if (m > 3.5) return 5;
    if (m > 2.6) return 3;
    if (m > 2.4) return 2.5;
    if (m > 1.5) return 2;
    return 1;
}

void CalcTickStep(int nMinSpacing, double& dMin, double& dMax, int nLength, bool bAuto, double dShift,
                  double& dStep, double& dFirst, double& dLast) {
    const double raw = nLength > 0 ? (dMax - dMin) * nMinSpacing / nLength : 0.0;
    if (!(raw > 0) || !std::isfinite(raw)) {
        dStep = 0;
        dFirst = dLast = kNaN;
        return;
    }
    const double p = std::floor(std::log10(raw));
    double m = raw * std::pow(10.0, -p);
    if (!std::isfinite(m)) m = raw / std::pow(10.0, p);
    const double step = std::pow(10.0, p) * NiceFactor(m);
    dStep = step;
    const bool bSnap = bAuto && std::fabs(dShift) < 1e-5;

    const double lo = dShift + dMin;
    const double q = std::floor(lo / step);
    if (step / 2 > lo - q * step && bSnap) {
        dFirst = q * step;
        dMin = std::floor(dMin / step) * step;
    } else {
        dFirst = std::ceil(lo / step - 0.01) * step;
    }

    const double t = (dMax + dShift) / step;
    const double c = std::ceil(t);
    if (step / 2 > c * step - dMax - dShift && bSnap) {
        dLast = c * step;
        dMax = std::ceil(dMax / step) * step;
    } else {
        dLast = std::floor(t + 0.01) * step;
    }
}

int CountDecimals(double v) {
    if (v == 0 || !std::isfinite(v)) return 0;
    return DecimalsOf(Mantissa(std::fabs(v)));
}

int CountFixedDecimals(double v) { return std::isfinite(v) ? DecimalsOf(std::fabs(v)) : 0; }

void TickLabelFormat(double dFirst, double dLast, double dStep, bool& bScientific, int& nPrecision) {
    double a = std::fabs(dStep);
    if (a < 0.001 || a >= 1e6) {
        bScientific = true;
        int n = a != 0 && std::isfinite(a) ? DecimalsOf(Mantissa(a)) : 0;
        n = std::max(n, CountDecimals(dFirst));
        n = std::max(n, CountDecimals(dLast));
        // Every tick between needs the step's digits at the exponent of the largest tick too:
        // ticks 2e7, 2.5e7, 3e7 ... by 5e6 are written 2.0e+07, 2.5e+07, not 2e+07, 2e+07.
        const double top = std::max(std::fabs(dFirst), std::fabs(dLast));
        if (a != 0 && top > 0 && std::isfinite(a) && std::isfinite(top))
            n = std::max(n, DecimalsOf(a / std::pow(10.0, std::floor(std::log10(top)))));
        nPrecision = n;
    } else {
        bScientific = false;
        nPrecision = DecimalsOf(a);
    }
}

void FormatTickLabel(double v, int nPrecision, bool bScientific, wchar_t* pszBuffer, size_t nChars) {
    if (!pszBuffer || nChars == 0) return;
    nPrecision = std::clamp(nPrecision, 0, 15);
    // Fixed notation of a huge value needs hundreds of digits: a text that would not fit is
    // written in scientific notation instead of being cut.
    char text[400];
    auto result = std::to_chars(text, text + sizeof text, v,
                                bScientific ? std::chars_format::scientific : std::chars_format::fixed, nPrecision);
    if (result.ec != std::errc() || static_cast<size_t>(result.ptr - text) >= nChars)
        result = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, nPrecision);
    const size_t nLength = result.ec == std::errc() ? static_cast<size_t>(result.ptr - text) : 0;
    // Zero has no sign: -0.0, and a tiny negative tick value left by rounding, read "0.0".
    const size_t nSkip = nLength > 0 && text[0] == '-' && std::isfinite(v) && ShowsZero(text + 1, text + nLength) ? 1 : 0;
    const size_t nCopy = std::min(nLength - nSkip, nChars - 1);
    for (size_t i = 0; i < nCopy; ++i)
        pszBuffer[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[nSkip + i]));
    pszBuffer[nCopy] = L'\0';
}

int PixelFromDouble(double v) {
    if (!(v > -kPixelLimit)) return -kPixelLimit;  // also not a number
    if (v > kPixelLimit) return kPixelLimit;
    return static_cast<int>(v);
}

int MapToPixel(double v, double dMin, double dMax, int nFirst, int nPixels) {
    if (dMax == dMin) return 0;
    return PixelFromDouble(std::ceil((v - dMin) / (dMax - dMin) * (nPixels - 1) - 0.5)) + nFirst;
}

int MapToPixelUp(double v, double dMin, double dMax, int nLast, int nPixels) {
    if (dMax == dMin) return 0;
    return nLast - PixelFromDouble(std::ceil((v - dMin) / (dMax - dMin) * (nPixels - 1) - 0.5));
}

void ClipSegment(const RECT& rc, POINT& pen, POINT& p) {
    // Top and bottom edges: A is the end with the smaller y (p on a tie), B the other.
    POINT& A = p.y <= pen.y ? p : pen;
    POINT& B = &A == &p ? pen : p;
    if (Sign(A.y - rc.top) * Sign(B.y - rc.top) <= 0) {
        A.x += EdgeShift(rc.top - A.y, B.x - A.x, B.y - A.y);
        A.y = rc.top;
    }
    const LONG bottom = rc.bottom - 1;
    if (Sign(B.y - bottom) * Sign(A.y - bottom) <= 0) {
        B.x += EdgeShift(bottom - B.y, A.x - B.x, A.y - B.y);
        B.y = bottom;
    }
    // Left and right edges: C is the end with the smaller x (p on a tie), D the other.
    POINT& C = p.x <= pen.x ? p : pen;
    POINT& D = &C == &p ? pen : p;
    if (Sign(C.x - rc.left) * Sign(D.x - rc.left) <= 0) {
        C.y += EdgeShift(rc.left - C.x, D.y - C.y, D.x - C.x);
        C.x = rc.left;
    }
    const LONG right = rc.right - 1;
    if (Sign(D.x - right) * Sign(C.x - right) <= 0) {
        D.y += EdgeShift(right - D.x, C.y - D.y, C.x - D.x);
        D.x = right;
    }
}

namespace {

// The part [t0, t1] of the segment (ax, ay) + t (dx, dy), t from 0 to 1, that lies within rc
// (right and bottom exclusive); false when none of it, or a single point, does.
bool ClipFractions(const RECT& rc, double ax, double ay, double dx, double dy, double& t0, double& t1) {
    t0 = 0.0;
    t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - rc.left, (rc.right - 1) - ax, ay - rc.top, (rc.bottom - 1) - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 >= t1) return false;
    }
    return true;
}

}  // namespace

double DashSegment(const RECT& rc, POINT a, POINT b, double dDash, double dPeriod, double dPhase, DASHPIECEFN pfn,
                   void* pContext) {
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double length = std::hypot(dx, dy);
    if (!(dPeriod > 0.0) || length == 0.0) return dPhase;
    const double next = std::fmod(dPhase + length, dPeriod);
    double t0 = 0.0, t1 = 0.0;
    if (!ClipFractions(rc, a.x, a.y, dx, dy, t0, t1)) return next;
    const double from = t0 * length, to = t1 * length;
    const auto at = [&](double s) {
        return POINT{static_cast<LONG>(std::lround(a.x + dx * s / length)),
                     static_cast<LONG>(std::lround(a.y + dy * s / length))};
    };
    // Dashes begin at k * period - phase along the segment; the first one visited is the one
    // that begins at or before the visible part.
    for (double start = std::floor((from + dPhase) / dPeriod) * dPeriod - dPhase; start < to; start += dPeriod) {
        const double s0 = std::max(start, from), s1 = std::min(start + dDash, to);
        if (s0 < s1) pfn(pContext, at(s0), at(s1));
    }
    return next;
}

void SampleFunctionSpline(const double x[4], const double y[4], int nInterval, int k, SPLINEPOINTFN pfn,
                          void* pContext) {
    if (k < 1) k = 1;
    const double h0 = x[1] - x[0], h1 = x[2] - x[1], h2 = x[3] - x[2];
    const double s1 = (y[2] - y[1]) / h1;
    // Second divided differences of points 0, 1, 2 and of points 1, 2, 3.
    const double A = ((x[1] - x[0]) * (y[2] - y[1]) - (y[1] - y[0]) * (x[2] - x[1])) /
                     ((x[2] - x[1]) * (x[1] - x[0]) * (x[2] - x[0]));
    const double B = ((y[3] - y[2]) * (x[2] - x[1]) - (x[3] - x[2]) * (y[2] - y[1])) /
                     ((x[3] - x[2]) * (x[2] - x[1]) * (x[3] - x[1]));
    const double K = s1 - A * h1;                       // slope at x1 of the first parabola
    const double K2 = (y[3] - y[2]) / h2 - B * h2;      // slope at x2 of the second
    switch (nInterval) {
    case 0:
        for (int j = 0; j < k; ++j) {
            const double X = x[0] + j * h0 / k, t = X - x[1];
            pfn(pContext, X, y[1] + K * t + A * t * t);
        }
        break;
    case 1: {
        const double A1 = (s1 - K) / h1;
        const double D = (K2 - s1 - A1 * h1) / (h1 * h1);
        for (int j = 0; j < k; ++j) {
            const double X = x[1] + j * h1 / k, t = X - x[1], u = X - x[2];
            pfn(pContext, X, y[1] + t * (s1 + A1 * u * (1 + D * t * t)));
        }
        break;
    }
    default:
        for (int j = 0; j <= k; ++j) {
            const double X = x[2] + j * h2 / k, t = X - x[2];
            pfn(pContext, X, y[2] + K2 * t + B * t * t);
        }
        break;
    }
}

void SampleParametricSpline(const double x[4], const double y[4], int nInterval, int k, SPLINEPOINTFN pfn,
                            void* pContext) {
    if (k < 1) k = 1;
    if (nInterval == 0) {
        // The parabola through points 0, 1, 2 at sigma = -1, 0, 1.
        const double ax = (x[2] + x[0]) / 2 - x[1], bx = (x[2] - x[0]) / 2;
        const double ay = (y[2] + y[0]) / 2 - y[1], by = (y[2] - y[0]) / 2;
        for (int j = 0; j < k; ++j) {
            const double s = static_cast<double>(j) / k - 1;
            pfn(pContext, ax * s * s + bx * s + x[1], ay * s * s + by * s + y[1]);
        }
        return;
    }
    // The parabola through points 1, 2, 3 at sigma = 0, 1, 2; the middle interval adds a cubic
    // term that vanishes at both of its ends.
    const double ax = (x[3] + x[1]) / 2 - x[2], bx = 2 * x[2] - (3 * x[1] + x[3]) / 2;
    const double ay = (y[3] + y[1]) / 2 - y[2], by = 2 * y[2] - (3 * y[1] + y[3]) / 2;
    if (nInterval == 1) {
        const double cx = (x[3] - 3 * x[2] + 3 * x[1] - x[0]) / 2, cy = (y[3] - 3 * y[2] + 3 * y[1] - y[0]) / 2;
        for (int j = 0; j < k; ++j) {
            const double s = static_cast<double>(j) / k, c = s * (s - 1) * (s - 1);
            pfn(pContext, ax * s * s + bx * s + x[1] + cx * c, ay * s * s + by * s + y[1] + cy * c);
        }
        return;
    }
    for (int j = 0; j <= k; ++j) {
        const double s = static_cast<double>(j) / k + 1;
        pfn(pContext, ax * s * s + bx * s + x[1], ay * s * s + by * s + y[1]);
    }
}
