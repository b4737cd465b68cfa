// The report groups the levels and lays out the model curve exactly as the calibration
// dialog does: the dialog's statistics text, rebuilt from the report's groups, is the
// dialog's own, and the curve's points are the dialog's to the last bit.
#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

#include "LevelTexts.h"
#include "report_charts.h"
#include "report_figures.h"
#include "report_numbers.h"

namespace {

struct Level {
    bool used;
    double area, amount;
};

host::CalibComponent Component(const std::vector<Level>& levels, double k1, double k0) {
    host::CalibComponent component;
    component.name = L"Этан";
    component.k1 = k1;
    component.k0 = k0;
    for (const Level& l : levels) {
        host::CalibLevel level;
        level.used = l.used ? 1 : 0;
        level.area = l.area;
        level.amount = l.amount;
        component.levels.push_back(level);
    }
    return component;
}

// The dialog's statistics text, written from the report's groups.
CString TextOfGroups(const std::vector<calibhost::GroupFigures>& groups, const calibhost::NumberStyle& style) {
    std::wstring text = L"ОСКО по площади\r\n";
    for (const calibhost::GroupFigures& group : groups) {
        if (group.n < 2) continue;
        const std::string amount = style.Value(group.amount, calibhost::kClassAmount);
        const std::string rsd = style.Value(*group.rsd, calibhost::kClassAmount);
        text += L"[" + std::wstring(amount.begin(), amount.end()) + L"] \x2014 " + std::wstring(rsd.begin(), rsd.end()) +
                L"\r\n";
    }
    return CString(text.c_str());
}

const std::vector<std::vector<Level>> kLevelSets = {
    {{true, 100, 10}, {true, 110, 10}, {true, 200, 20}},
    {{true, 100, 0.1 + 0.2}, {true, 104, 0.3}, {true, 90, 0.3 + DBL_EPSILON}, {true, 250, 0.7}},
    {{true, 100, 1.0}, {true, 110, 1.0 + DBL_EPSILON}, {true, 120, 1.0}},  // exactly DBL_EPSILON apart
    {{true, 300, 30}, {true, 95, 10}, {false, 1000, 10}, {true, 210, 20}, {true, 105, 10}, {true, 290, 30}},
    {{true, 0, 5}, {true, 0, 5}, {true, 7, 0}, {true, 8, 0}, {false, 3, 3}},
    {{true, -50, -2}, {true, -55, -2}, {true, 12.5, 1e-300}, {true, 13.5, 1e-300}},
    {{false, 100, 1}, {false, 200, 2}},
    {},
    {{true, 1523.4, 2.5}, {true, 1519.9, 2.5}, {true, 1530.2, 2.5}, {true, 1525.0, 2.5}, {true, 3051.8, 5}},
};

TEST(ReportAsDialog, GroupsGiveTheDialogsStatisticsText) {
    CNumberFormat formats[3];
    formats[0] = CNumberFormat{NUMFMT_AUTO, 3, 3, 3, 3};
    formats[1] = CNumberFormat{NUMFMT_FIXED, 6, 0, 0, 0};
    formats[2] = CNumberFormat{NUMFMT_EXP, 2, 1, 1, 1};
    for (std::size_t set = 0; set < kLevelSets.size(); ++set) {
        const host::CalibComponent component = Component(kLevelSets[set], 0.01, 0.0);
        const std::vector<calibhost::GroupFigures> groups = calibhost::GroupLevels(component);
        for (const CNumberFormat& format : formats) {
            calibhost::NumberStyle style;
            style.notation = format.m_nNumberFormat;
            style.decimals[0] = format.m_nDecimalPlacesC;
            EXPECT_STREQ(TextOfGroups(groups, style).GetString(), StatisticsText(component, format).GetString())
                << "level set " << set << ", notation " << format.m_nNumberFormat;
        }
    }
}

TEST(ReportAsDialog, ModelCurveIsTheDialogs) {
    const double coefficients[][2] = {{0.01, 0.0}, {0.0014839073695965136, 0.0}, {-3.5, 1e3}, {0.0, 0.0}};
    for (std::size_t set = 0; set < kLevelSets.size(); ++set) {
        for (const auto& k : coefficients) {
            const host::CalibComponent component = Component(kLevelSets[set], k[0], k[1]);
            float dialogX[kCurvePoints], dialogY[kCurvePoints];
            ModelCurve(component, dialogX, dialogY);
            std::vector<float> x, y;
            calibhost::ModelCurve(calibhost::MeasureComponent(component), x, y);
            ASSERT_EQ(x.size(), static_cast<std::size_t>(kCurvePoints));
            for (int i = 0; i < kCurvePoints; ++i) {
                ASSERT_EQ(x[i], dialogX[i]) << "level set " << set << ", point " << i;
                ASSERT_EQ(y[i], dialogY[i]) << "level set " << set << ", point " << i;
            }
        }
    }
}

}  // namespace
