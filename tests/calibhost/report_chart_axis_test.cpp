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

namespace {

// A component of ratio 1 (amount = area): its injections in use at the amounts given, and one
// out of use at amount 5 and area 6 (a deviation of -20 %).
calibhost::ComponentFigures OfAmounts(const std::vector<double>& amounts, bool withUnused) {
    host::CalibComponent component;
    component.name = L"Этан";
    component.k1 = 1.0;
    const auto add = [&](bool used, double area, double amount) {
        host::CalibLevel level;
        level.used = used ? 1 : 0;
        level.area = area;
        level.amount = amount;
        component.levels.push_back(level);
    };
    for (double amount : amounts) add(true, amount * 1.01, amount);
    if (withUnused) add(false, 6.0, 5.0);
    return calibhost::MeasureComponent(component);
}

// Where the amounts in use span more than two decades (the largest above 100 times the
// smallest) both charts have logarithmic axes, the residuals against the amount: their ranges
// are then in lg of the values. At exactly 100 times, and for a span that only an injection out
// of use widens, the axes stay linear, the residuals against the area.
TEST(ReportCharts, LogarithmicAxesOverMoreThanTwoDecades) {
    struct Case {
        std::vector<double> amounts;
        bool logarithmic;
    } cases[] = {
        {{1.0, 100.0}, false},
        {{1.0, 100.0000001}, true},
        {{0.001, 0.01, 1.0, 1000.0}, true},
        {{200.0, 300.0}, false},  // the injection out of use at 5 does not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amounts.front() << " .. " << c.amounts.back());
        const calibhost::ComponentFigures figures = OfAmounts(c.amounts, true);
        EXPECT_EQ(calibhost::LogarithmicAxes(figures), c.logarithmic);
        calibhost::ChartRange range;
        calibhost::CalibrationPicture(figures, {}, calibhost::Language::kRussian, &range);
        calibhost::ResidualAxis axis;
        calibhost::ResidualPicture(figures, {}, {}, calibhost::Language::kRussian, &axis);
        const double smallest = std::min(5.0, c.amounts.front()), largest = c.amounts.back();
        if (c.logarithmic) {
            // lg of the areas (1.01 times the amounts) and of the amounts.
            EXPECT_LE(range.xMin, std::log10(smallest));
            EXPECT_GE(range.xMax, std::log10(largest * 1.01));
            EXPECT_LT(range.xMax, std::log10(largest * 1.01) + 1.0) << "lg, not the area itself";
            EXPECT_LE(range.yMin, std::log10(smallest));
            EXPECT_LT(range.yMax, std::log10(largest) + 1.0);
            EXPECT_LE(axis.xMin, std::log10(smallest));
            EXPECT_GE(axis.xMax, std::log10(largest));
            EXPECT_LT(axis.xMax, std::log10(largest) + 1.0) << "against lg of the amount";
        } else {
            EXPECT_GE(range.xMax, largest * 1.01);
            EXPECT_GE(range.yMax, largest);
            EXPECT_GE(axis.xMax, largest * 1.01) << "against the area";
        }
    }
}

// Injections out of use are open grey circles in both charts, and nothing grey of that shade
// is drawn without them.
TEST(ReportCharts, InjectionsOutOfUseAreOpenGreyCircles) {
    const COLORREF grey = RGB(0x99, 0x99, 0x99);
    for (bool logarithmic : {false, true}) {
        SCOPED_TRACE(logarithmic);
        const std::vector<double> amounts = logarithmic ? std::vector<double>{0.01, 1.0, 10.0}
                                                        : std::vector<double>{2.0, 4.0, 8.0};
        for (bool withUnused : {false, true}) {
            const calibhost::ComponentPictures pictures = calibhost::DrawPictures(
                OfAmounts(amounts, withUnused), {}, {}, calibhost::Language::kEnglish);
            for (const std::vector<std::uint8_t>* png : {&pictures.calibration, &pictures.residuals}) {
                const desktop::Bitmap picture = Decoded(*png);
                const int shown = picture.Count(grey);
                if (!withUnused) {
                    EXPECT_EQ(shown, 0);
                    continue;
                }
                // A ring of radius 12 drawn with a 2-pixel pen: about 2π · 12 · 2 pixels, and
                // its inside left white.
                EXPECT_GT(shown, 100);
                EXPECT_LT(shown, 400) << "open, not filled";
            }
        }
    }
}

// A component of the points given (area, amount) with the coefficient its model gives them.
calibhost::ComponentFigures Fitted(int model, const std::vector<std::pair<double, double>>& points) {
    host::CalibComponent component;
    component.name = L"Этан";
    component.model = model;
    double products = 0.0, squares = 0.0, ratios = 0.0;
    for (const auto& [area, amount] : points) {
        host::CalibLevel level;
        level.used = 1;
        level.area = area;
        level.amount = amount;
        component.levels.push_back(level);
        products += area * amount;
        squares += area * area;
        ratios += amount / area;
    }
    component.k1 = model == 0 ? ratios / static_cast<double>(points.size()) : products / squares;
    return calibhost::MeasureComponent(component);
}

// The band of a single measurement: two dashed purple curves at amount -+ U along the model
// line, for both models, where the pixels of the chart's mapping put them; none for a single
// point, which has no U.
TEST(ReportCharts, TheBandOfASingleMeasurementIsTwoDashedCurvesAtTheAmountPlusMinusU) {
    const COLORREF purple = RGB(0x80, 0x00, 0x80);
    const std::vector<std::pair<double, double>> scattered = {
        {100, 1.02}, {210, 1.98}, {290, 3.05}, {405, 3.96}, {500, 5.1}};
    const struct {
        int model;
        std::vector<std::pair<double, double>> points;
    } cases[] = {{1, scattered}, {0, scattered}, {1, {{100, 1.02}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << ", " << c.points.size() << " points");
        const calibhost::ComponentFigures figures = Fitted(c.model, c.points);
        calibhost::ChartRange range;
        const desktop::Bitmap picture =
            Decoded(calibhost::CalibrationPicture(figures, {}, calibhost::Language::kEnglish, &range));
        ASSERT_FALSE(picture.Empty());
        if (c.points.size() < 2) {
            EXPECT_FALSE(figures.uncertainty.HasBand());
            EXPECT_EQ(picture.Count(purple), 0);
            continue;
        }
        ASSERT_TRUE(figures.uncertainty.HasBand());
        const RECT& plot = range.plot;
        const auto column = [&](double area) {
            return static_cast<int>(std::lround(plot.left + (area - range.xMin) / (range.xMax - range.xMin) *
                                                                 (plot.right - plot.left)));
        };
        const auto row = [&](double amount) {
            return static_cast<int>(std::lround(plot.bottom - 1 - (amount - range.yMin) / (range.yMax - range.yMin) *
                                                                      (plot.bottom - plot.top)));
        };
        // Along each curve: purple within 2 pixels of its place in most columns, not in all (the
        // gaps between the dashes).
        for (int side : {-1, 1}) {
            int columns = 0, drawn = 0;
            for (double area = 120; area <= 480; area += 1.0) {
                const double amount = figures.k1 * area;
                const ResultUncertainty u = figures.uncertainty.prediction->At(area, amount, std::nullopt);
                ASSERT_TRUE(u.U.has_value());
                const int x = column(area), y = row(amount + side * *u.U);
                if (x == column(area - 1.0)) continue;  // each column once
                ++columns;
                bool found = false;
                for (int dy = -2; dy <= 2 && !found; ++dy) found = picture.At(x, y + dy) == purple;
                drawn += found ? 1 : 0;
            }
            SCOPED_TRACE(side);
            EXPECT_GT(columns, 100);
            EXPECT_GT(drawn, columns * 4 / 10) << "the curve at amount -+ U";
            EXPECT_LT(drawn, columns * 9 / 10) << "dashed, not solid";
        }
    }
}

// A wide band (two points far off their line: t = 12.7 at one degree of freedom) widens the
// range by at most a quarter of the range of the line and the points either side and runs out
// of the frame; a narrow one is held whole.
TEST(ReportCharts, TheBandWidensTheRangeByAQuarterAtMost) {
    const calibhost::ComponentFigures wide = Fitted(1, {{100, 1.0}, {200, 3.0}});
    const calibhost::ComponentFigures narrow = Fitted(1, {{100, 1.0}, {200, 2.01}, {300, 2.99}});
    for (const calibhost::ComponentFigures* figures : {&wide, &narrow}) {
        ASSERT_TRUE(figures->uncertainty.HasBand());
        calibhost::ChartRange range;
        calibhost::CalibrationPicture(*figures, {}, calibhost::Language::kEnglish, &range);
        const float topArea = figures->curveX[kCurvePoints - 1];
        const double top = figures->k1 * topArea, bandTop =
            top + *figures->uncertainty.prediction->At(topArea, top, std::nullopt).U;
        if (figures == &wide) {
            SCOPED_TRACE("wide");
            EXPECT_GT(bandTop, 2.0 * top);
            EXPECT_LT(range.yMax, top * 1.6) << "the line and the points not squeezed";
            EXPECT_GT(range.yMax, top);
            EXPECT_GT(range.yMin, -0.6 * top);
        } else {
            SCOPED_TRACE("narrow");
            EXPECT_GE(range.yMax, bandTop);
        }
    }
}

}  // namespace
