// The report's pictures, drawn off-screen by the chart control that the dialog shows.
#pragma once
#include "report.h"

namespace calibhost {

// The calibration chart (the dialog's: amount against area, the levels in use and the model
// line) and the residual chart (deviation in percent against area, with a zero line) of one
// component, as PNG files; a picture that cannot be made is left empty.
ComponentPictures DrawPictures(const ComponentFigures& figures, const ReportLimits& limits, Language language);

// Whether the residual chart draws the ± limit lines: a deviation limit is given and lies
// within the range the chart can show (10^30 %); a larger one lies beyond the chart.
bool ResidualLimitShown(const ReportLimits& limits);

// The residual chart alone, and the Y range and tick step its paint used: symmetric about zero,
// holding every finite deviation up to 10^30 % and the ± limit lines it shows, with a step of
// 1, 2 or 5 times a power of ten.
struct ResidualAxis {
    double min = 0.0, max = 0.0, step = 0.0;
};
std::vector<std::uint8_t> ResidualPicture(const ComponentFigures& figures, const ReportLimits& limits,
                                          Language language, ResidualAxis* axis = nullptr);

}  // namespace calibhost
