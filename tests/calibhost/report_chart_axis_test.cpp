// The residual chart's Y axis: symmetric about zero, holding every deviation and both limit
// lines, its tick step 1, 2 or 5 times a power of ten, and a picture that is never blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "pictures.h"
#include "report.h"
#include "report_charts.h"

namespace {

using testsupport::LongestRow;

calibhost::ComponentFigures WithDeviations(const std::vector<double>& deviations) {
    calibhost::ComponentFigures figures;
    for (int i = 0; i < kCurvePoints; ++i) figures.curveX[i] = 60.0f + 8.0f * i;  // the zero line's span
    double area = 100.0;
    for (double deviation : deviations) {
        calibhost::LevelFigures level;
        level.used = true;
        level.area = area += 100.0;
        level.amount = 1.0;
        level.deviation = deviation;
        figures.levels.push_back(level);
    }
    return figures;
}

// The picture as pixels, read back through a file.
desktop::Bitmap Decoded(const std::vector<std::uint8_t>& png) {
    wchar_t folder[MAX_PATH] = L"", path[MAX_PATH] = L"";
    ::GetTempPathW(MAX_PATH, folder);
    ::GetTempFileNameW(folder, L"res", 0, path);
    if (FILE* file = _wfopen(path, L"wb")) {
        std::fwrite(png.data(), 1, png.size(), file);
        std::fclose(file);
    }
    desktop::Bitmap picture = desktop::LoadPng(path);
    ::DeleteFileW(path);
    return picture;
}

// The mantissa of a positive step: 1, 2 or 5 (to a rounding error), never 2.5, 3 or another.
bool OneTwoFive(double step) {
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    for (double nice : {1.0, 2.0, 5.0})
        if (std::fabs(mantissa - nice) < 1e-9) return true;
    return false;
}

TEST(ReportChartAxis, SymmetricHoldingLimitsWithOneTwoFiveSteps) {
    struct Case {
        std::vector<double> deviations;
        std::optional<double> limit;
    } cases[] = {
        {{0.2, -0.5}, std::nullopt},    // below the smallest range, +-1
        {{-17.3, 4.0}, 10.0},           // a deviation beyond the limit
        {{0.3, -0.1}, 5.0},             // the limit beyond every deviation
        {{1.5, -2.4, 2.2}, 2.5},        // a limit of the family the chart would also take
        {{-250.0, 99.0}, 5.0},
        {{3.0e4, -12.0}, std::nullopt},
        {{0.01}, 0.05},
        {{}, 30.0},                     // no deviation at all
        // Limits and deviations of every size: the range stays finite, holding them up to
        // 10^30 %; a larger limit lies beyond the chart and gets no lines.
        {{3.0, -1.0}, 1e30},
        {{3.0, -1.0}, 1.0000001e30},
        {{3.0, -1.0}, 1e39},
        {{3.0, -1.0}, 1e306},
        {{3.0, -1.0}, DBL_MAX},
        {{1e30, -2.0}, 5.0},
        {{1e307, -2.0}, 5.0},
        {{-DBL_MAX, 2.0}, std::nullopt},
    };
    for (const Case& c : cases) {
        calibhost::ReportLimits limits;
        limits.maxDeviation = c.limit;
        calibhost::ResidualAxis axis;
        const std::vector<std::uint8_t> png =
            calibhost::ResidualPicture(WithDeviations(c.deviations), limits, {}, calibhost::Language::kRussian, &axis);
        SCOPED_TRACE(testing::Message() << "limit " << c.limit.value_or(-1) << ", first deviation "
                                        << (c.deviations.empty() ? 0.0 : c.deviations[0]) << ": range "
                                        << axis.min << " .. " << axis.max << " by " << axis.step);
        ASSERT_FALSE(png.empty());
        EXPECT_TRUE(std::isfinite(axis.max));
        EXPECT_EQ(axis.min, -axis.max);
        EXPECT_TRUE(OneTwoFive(axis.step));
        EXPECT_GE(axis.max, 1.0);
        const bool shown = c.limit && *c.limit <= 1e30;
        EXPECT_EQ(calibhost::ResidualLimitShown(limits), shown);
        if (shown) {
            EXPECT_GT(axis.max, *c.limit);
        }
        for (double deviation : c.deviations) EXPECT_GT(axis.max, std::min(std::fabs(deviation), 1e30));
        EXPECT_LE(axis.max / axis.step, 12.0) << "no more ticks than the plot height allows";
        // Not blank: the red zero line across the plot, and the orange limit lines where shown.
        const desktop::Bitmap picture = Decoded(png);
        EXPECT_GT(LongestRow(picture, RGB(255, 0, 0)), 600) << "the zero line";
        const int orange = LongestRow(picture, RGB(0xE0, 0x7B, 0x00));
        if (!shown) {
            EXPECT_EQ(orange, 0) << "no limit lines";
        } else if (*c.limit > axis.max / 50) {  // apart from the zero line
            EXPECT_GT(orange, 600) << "the limit lines";
        }
    }
}

// The pictures of a report made while no memory canvas can be made (the process has used up
// its GDI objects) are empty, not all black, and the page says that they are missing.
TEST(ReportPictures, ACanvasThatCannotBeMadeGivesNoPictureAndThePageSaysSo) {
    calibhost::Report report;
    report.language = calibhost::Language::kEnglish;
    report.components.push_back(WithDeviations({2.0, -3.0}));
    report.components.back().name = L"Ethane";
    std::vector<HGDIOBJ> held;
    for (int i = 0; i < 100000; ++i) {
        const HGDIOBJ pen = ::CreatePen(PS_SOLID, 1, RGB(i & 255, 0, 0));
        if (!pen) break;
        held.push_back(pen);
    }
    const calibhost::ComponentPictures pictures =
        calibhost::DrawPictures(report.components[0], report.limits, report.units, report.language);
    for (HGDIOBJ pen : held) ::DeleteObject(pen);
    ASSERT_LT(held.size(), 100000u) << "the GDI objects ran out";
    EXPECT_TRUE(pictures.calibration.empty());
    EXPECT_TRUE(pictures.residuals.empty());
    CNumberFormat format;
    const std::string page = calibhost::FormatReportHtml(report, format, {pictures});
    EXPECT_EQ(page.find("<img"), std::string::npos);
    EXPECT_NE(page.find("Calibration chart of Ethane — the picture could not be made."), std::string::npos);
    EXPECT_NE(page.find("Residual chart of Ethane — the picture could not be made."), std::string::npos);
}

}  // namespace
