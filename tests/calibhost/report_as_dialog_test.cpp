// The report's figures are the dialog's: its groups give the dialog's statistics text, its
// JSON lists the groups of the shared table of amount lists (NaN included), and its chart's
// curve and points are the dialog's to the last bit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cfloat>
#include <cmath>
#include <vector>

#include "LevelTexts.h"
#include "ModelCurve.h"
#include "amount_group_cases.h"
#include "report.h"
#include "report_figures.h"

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
CString TextOfGroups(const std::vector<calibhost::GroupFigures>& groups, const CNumberFormat& format) {
    CString text = L"ОСКО по площади\r\n";
    for (const calibhost::GroupFigures& group : groups) {
        if (group.n < 2) continue;
        text += L"[" + format.FormatValue(group.amount, NUMCLASS_C) + L"] \x2014 " +
                format.FormatValue(*group.rsd, NUMCLASS_C) + L"\r\n";
    }
    return text;
}

const double kNaN = std::nan("");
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
    {{true, 100, kNaN}, {true, 90, 10}, {true, 110, kNaN}, {true, 95, 10}, {true, 400, HUGE_VAL}},
};

TEST(ReportAsDialog, GroupsGiveTheDialogsStatisticsText) {
    const CNumberFormat formats[] = {{NUMFMT_AUTO, 3, 3, 3, 3}, {NUMFMT_FIXED, 6, 0, 0, 0}, {NUMFMT_EXP, 2, 1, 1, 1}};
    for (std::size_t set = 0; set < kLevelSets.size(); ++set) {
        const host::CalibComponent component = Component(kLevelSets[set], 0.01, 0.0);
        const std::vector<calibhost::GroupFigures> groups = calibhost::MeasureComponent(component).groups;
        for (const CNumberFormat& format : formats) {
            EXPECT_STREQ(TextOfGroups(groups, format).GetString(), StatisticsText(component, format).GetString())
                << "level set " << set << ", notation " << format.m_nNumberFormat;
        }
    }
}

// The report's JSON lists the groups of each amount list in the table's order: a key that is
// not finite is written as null.
TEST(ReportAsDialog, TheJsonListsTheGroupsOfEachAmountList) {
    for (const amountcases::AmountCase& c : amountcases::Cases()) {
        calibhost::Report report;
        report.components.push_back(calibhost::MeasureComponent(amountcases::Component(c)));
        const nlohmann::json groups = nlohmann::json::parse(calibhost::FormatReportJson(report))["components"][0]["groups"];
        ASSERT_EQ(groups.size(), c.groups.size()) << c.what;
        for (std::size_t g = 0; g < c.groups.size(); ++g) {
            const amountcases::GroupSpec& expected = c.groups[g];
            if (std::isfinite(expected.amount))
                EXPECT_EQ(groups[g]["amount"], expected.amount) << c.what << ", group " << g;
            else
                EXPECT_TRUE(groups[g]["amount"].is_null()) << c.what << ", group " << g;
            EXPECT_EQ(groups[g]["n"], expected.n) << c.what << ", group " << g;
            EXPECT_EQ(groups[g]["rsd"].is_null(), expected.rsdText == nullptr) << c.what << ", group " << g;
        }
    }
}

TEST(ReportAsDialog, ChartCurveAndPointsAreTheDialogs) {
    const double coefficients[][2] = {{0.01, 0.0}, {0.0014839073695965136, 0.0}, {-3.5, 1e3}, {0.0, 0.0}};
    for (std::size_t set = 0; set < kLevelSets.size(); ++set) {
        for (const auto& k : coefficients) {
            const host::CalibComponent component = Component(kLevelSets[set], k[0], k[1]);
            float dialogX[kCurvePoints], dialogY[kCurvePoints];
            ModelCurve(component, dialogX, dialogY);
            const calibhost::ComponentFigures figures = calibhost::MeasureComponent(component);
            for (int i = 0; i < kCurvePoints; ++i) {
                ASSERT_EQ(figures.curveX[i], dialogX[i]) << "level set " << set << ", point " << i;
                ASSERT_EQ(figures.curveY[i], dialogY[i]) << "level set " << set << ", point " << i;
            }
            std::vector<float> pointsX, pointsY;
            for (const Level& level : kLevelSets[set]) {
                if (!level.used) continue;
                pointsX.push_back(static_cast<float>(level.area));
                pointsY.push_back(static_cast<float>(level.amount));
            }
            EXPECT_EQ(figures.pointsX, pointsX) << "level set " << set;
            ASSERT_EQ(figures.pointsY.size(), pointsY.size()) << "level set " << set;
            for (std::size_t i = 0; i < pointsY.size(); ++i)
                EXPECT_TRUE(figures.pointsY[i] == pointsY[i] || (std::isnan(figures.pointsY[i]) && std::isnan(pointsY[i])))
                    << "level set " << set << ", point " << i;
        }
    }
}

}  // namespace
