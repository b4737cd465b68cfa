// The report's pictures, drawn off-screen by the chart control that the dialog shows.
#pragma once
#include <windows.h>

#include "report.h"

namespace calibhost {

// Whether a component's charts have logarithmic axes: the amounts of its injections in use
// span more than two decades (the largest above 100 times the smallest positive one).
bool LogarithmicAxes(const ComponentFigures& figures);

// The calibration chart (the dialog's: amount against area, the injections in use and the
// model line, and the injections out of use as open grey circles) and the residual chart
// (deviation in percent against area, with a zero line; against the amount where the axes are
// logarithmic) of one component, as PNG files, the axis titles with the units given; a picture
// that cannot be made is left empty.
ComponentPictures DrawPictures(const ComponentFigures& figures, const ReportLimits& limits, const ReportUnits& units,
                               Language language);

// Whether the residual chart draws the ± limit lines: a deviation limit is given and lies
// within the range the chart can show (10^30 %); a larger one lies beyond the chart.
bool ResidualLimitShown(const ReportLimits& limits);

// The ranges a chart's paint used, in axis units: lg of the value on a logarithmic axis.
struct ChartRange {
    double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
    RECT plot = {0, 0, 0, 0};  // the plot area in the picture's pixels (right and bottom exclusive)
};

// The calibration chart alone, and the ranges its paint used.
std::vector<std::uint8_t> CalibrationPicture(const ComponentFigures& figures, const ReportUnits& units,
                                             Language language, ChartRange* range = nullptr);

// The residual chart alone, and the Y range and tick step its paint used: symmetric about zero,
// holding every finite deviation up to 10^30 % and the ± limit lines it shows, with a step of
// 1, 2 or 5 times a power of ten.
struct ResidualAxis {
    double min = 0.0, max = 0.0, step = 0.0;
    double xMin = 0.0, xMax = 0.0;  // the X range, in axis units (lg of the amount where logarithmic)
};
std::vector<std::uint8_t> ResidualPicture(const ComponentFigures& figures, const ReportLimits& limits,
                                          const ReportUnits& units, Language language, ResidualAxis* axis = nullptr);

}  // namespace calibhost
