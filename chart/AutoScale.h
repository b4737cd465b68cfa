// The chart's numeric core as plain functions: range widening, tick steps, label precision
// and text, pixel mapping, segment clipping and the sampling of smooth curves. Nothing here
// needs a window or a device context.
#pragma once
#include <windows.h>

#include <cstddef>

// Widens an automatic range so that it is never narrower than 10^-nDigits of the larger
// magnitude of its ends; equal ends get an absolute width of 10^-nDigits.
void WidenAutoRange(double& dMin, double& dMax, int nDigits);

// The nice factor (1, 2, 2.5, 3, 5 or 10) for a step mantissa in [1, 10).
double NiceFactor(double dMantissa);

// Chooses a tick step of the 1-2-2.5-3-5-10 family that keeps ticks at least nMinSpacing
// pixels apart over nLength pixels, and the first and last tick. On an automatic axis with
// no shift, an end less than half a step from the next tick outwards is widened to it.
// A range that is empty, reversed or not finite gives a step of 0 and ticks that are not
// numbers (so that no tick is iterated); the range is then left as it is.
void CalcTickStep(int nMinSpacing, double& dMin, double& dMax, int nLength, bool bAuto, double dShift,
                  double& dStep, double& dFirst, double& dLast);

// Decimals that the mantissa of v needs (0 to 15); 0 for 0 and for values that are not finite.
int CountDecimals(double v);
// Decimals that v itself needs, without normalising (0 to 15).
int CountFixedDecimals(double v);

// Label notation and precision for ticks from dFirst to dLast by dStep.
void TickLabelFormat(double dFirst, double dLast, double dStep, bool& bScientific, int& nPrecision);
// Writes v in fixed or scientific notation with nPrecision decimals, as the classic locale
// prints it ("2.0", "2.5e-04"), into a buffer of nChars. A fixed text too long for the
// buffer is written in scientific notation; a text still too long is cut. A value that shows
// as zero is written without a sign.
void FormatTickLabel(double v, int nPrecision, bool bScientific, wchar_t* pszBuffer, size_t nChars);

// Pixel of a value on an axis of nPixels pixels starting at nFirst, for the range
// [dMin, dMax]: the minimum gives nFirst, the maximum nFirst + nPixels - 1, halves round
// down. Equal ends give 0. Values far outside (and values that are not numbers) give a pixel
// far outside, never an overflow.
int MapToPixel(double v, double dMin, double dMax, int nFirst, int nPixels);
// The same for a Y axis that grows upwards from nLast.
int MapToPixelUp(double v, double dMin, double dMax, int nLast, int nPixels);
// A pixel coordinate from a double, limited to +-2^28 (not a number: -2^28).
int PixelFromDouble(double v);

// Clips the segment from pen to p against rc (right and bottom exclusive), moving either end
// in place onto the edges it crosses.
void ClipSegment(const RECT& rc, POINT& pen, POINT& p);

// The dashes of a dashed line along the segment from a to b: dashes of dDash pixels repeat
// every dPeriod pixels of length, starting dPhase pixels into a period at a (the length the
// line ran before a). Calls pfn with the ends of each dash's piece that lies within rc (right
// and bottom exclusive), rounded to pixels, and returns the phase at b, so that the next
// segment goes on with the pattern. Only the periods that meet rc are visited.
typedef void (*DASHPIECEFN)(void* pContext, POINT from, POINT to);
double DashSegment(const RECT& rc, POINT a, POINT b, double dDash, double dPeriod, double dPhase, DASHPIECEFN pfn,
                   void* pContext);

// Smooth curves through four points (x[0..3], y[0..3]) at nSteps segments per interval.
// Interval 0 runs from point 0 to 1, interval 1 from point 1 to 2, interval 2 from point 2
// to 3; intervals 0 and 1 give nSteps points (without their end), interval 2 gives
// nSteps + 1 (ending exactly on point 3). The function mode needs X strictly monotonic; the
// parametric mode takes any points.
typedef void (*SPLINEPOINTFN)(void* pContext, double x, double y);
void SampleFunctionSpline(const double x[4], const double y[4], int nInterval, int nSteps, SPLINEPOINTFN pfn,
                          void* pContext);
void SampleParametricSpline(const double x[4], const double y[4], int nInterval, int nSteps, SPLINEPOINTFN pfn,
                            void* pContext);
