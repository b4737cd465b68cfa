// The chart of a component, as the dialog shows it and the report draws it: its frame, titles
// and four series, and the points it shows of the component's levels. Only the chart's model
// (CAutoPanel, CAutoSeries) is touched, never a window.
#pragma once
#include <vector>

#include "AutoPanel.h"
#include "records.h"

// The series in the order SetUpComponentChart appends them.
enum ComponentSeries : int { SERIES_CURVE, SERIES_POINTS, SERIES_SELECTED, SERIES_CIRCLES, SERIES_COUNT };

// The axis titles: X is the detector response (area), Y the amount.
extern const wchar_t kAreaTitle[];
extern const wchar_t kAmountTitle[];

// A box around the plot area, the titles kAreaTitle and pszTitleY in blue, and in place of
// any series there were the four series without data: the model curve (red line), the
// calibration points (blue crosses), the highlighted level (grey square) and circles on the
// points (green, size 3).
void SetUpComponentChart(CAutoPanel& panel, const wchar_t* pszTitleY = kAmountTitle);

// Lends the series nCount points of the arrays (none, with null pointers, for nCount 0) and
// updates it.
void SetSeriesData(CAutoSeries& series, const float* pX, const float* pY, int nCount);

// Lends the points series and the circles the complete arrays (appending to them later may
// move their storage); the circles pair with the points when there are any.
void SetChartPoints(CAutoPanel& panel, const std::vector<float>& x, const std::vector<float>& y);

// The points of the component's chart: area and amount, at float precision, of each used
// level in order. True, with that level's point in fSelX and fSelY, when level nSelected is
// one of them; fSelX and fSelY are left alone otherwise.
bool ChartPoints(const host::CalibComponent& component, int nSelected, std::vector<float>& x, std::vector<float>& y,
                 float& fSelX, float& fSelY);
