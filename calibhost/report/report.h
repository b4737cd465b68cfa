// The calibration report as JSON and as one self-contained web page.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "NumberFormat.h"
#include "report_figures.h"

namespace calibhost {

// What a report is made of: the callback's result, the channel and its components' figures.
struct Report {
    std::string methodFile;  // as named on the command line (UTF-8)
    std::int32_t result = 0;
    std::int32_t channel = 0;
    ReportLimits limits;
    std::vector<ComponentFigures> components;
    bool Pass() const;
};

// {"result", "channel", "components": [...]}, numbers in their shortest round-trip form, a
// non-finite value as null; ends in a newline.
std::string FormatReportJson(const Report& report);

// The pictures of one component as PNG files.
struct ComponentPictures {
    std::vector<std::uint8_t> calibration;  // amount against area: points and model line
    std::vector<std::uint8_t> residuals;    // deviation in percent against area, with a zero line
};

// The page: a summary, then per component its pictures (left out where empty), coefficients,
// r2, the level table in the host's number style, the groups and the limits.
std::string FormatReportHtml(const Report& report, const CNumberFormat& format,
                             const std::vector<ComponentPictures>& pictures);

}  // namespace calibhost
