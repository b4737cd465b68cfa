// The uncertainty of a quantified amount against figures computed by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "FitPoints.h"
#include "ResultUncertainty.h"
#include "records_fixture.h"

namespace {

// The points of a fit with the amounts k1 predicts, as the calibration's figures take them.
std::vector<FitPoint> Points(const std::vector<std::pair<double, double>>& pairs, double k1) {
    std::vector<FitPoint> points;
    for (const auto& p : pairs) points.push_back({p.first, p.second, k1 * p.first});
    return points;
}

void ExpectRelative(const std::optional<double>& actual, double expected, const char* what) {
    ASSERT_TRUE(actual) << what;
    EXPECT_NEAR(*actual, expected, 1e-9 * std::fabs(expected)) << what;
}

const std::vector<std::pair<double, double>> kFive = {{100, 1.02}, {210, 1.98}, {290, 3.05}, {405, 3.96}, {500, 5.1}};
const std::vector<std::pair<double, double>> kTwo = {{120, 1.1}, {480, 4.3}};

// Reference values from exact fractions of the doubles and 40-digit arithmetic (mpmath), Student's
// t by solving 1 - I_{v/(v+t^2)}(v/2, 1/2) / 2 = 0.975 for t:
//   least squares: k1 = sum(A y) / sum(A^2), s^2 = sum(y - k1 A)^2 / (n - 1),
//                  ucal = s sqrt(1 + A0^2 / sum A^2);
//   mean of ratios: k1 = mean(y / A), s_r the sample deviation of y / A, ucal = A0 s_r sqrt(1 + 1/n);
//   ustd = amount · relative, u = sqrt(ucal^2 + ustd^2), U = t u, interval amount -+ U.
// k1 and the amount (k1 · A0) are the doubles nearest the exact ones.
TEST(ResultUncertainty, BothModelsAgainstHandComputedFigures) {
    struct Case {
        const char* name;
        int model;
        const std::vector<std::pair<double, double>>* points;
        double k1, area, amount;
        std::optional<double> relative;
        double ucal, ustd, u, U, t, low, high;
        bool outside;
    } cases[] = {
        {"least squares, inside the range", 1, &kFive, 0.010061297478382905, 300, 3.0183892435148714, std::nullopt,
         0.12451490323009798, NAN, 0.12451490323009798, 0.34570879359738256, 2.7764451051977944,
         2.6726804499174888, 3.3640980371122539, false},
        {"least squares, below the range", 1, &kFive, 0.010061297478382905, 50, 0.5030648739191452, std::nullopt,
         0.11572217859164335, NAN, 0.11572217859164335, 0.32129627631359316, 2.7764451051977944,
         0.18176859760555207, 0.82436115023273838, true},
        {"least squares, reference values that outweigh the calibration", 1, &kFive, 0.010061297478382905, 300,
         3.0183892435148714, 0.05, 0.12451490323009798, 0.15091946217574358, 0.19565440242891638,
         0.54322370793416433, 2.7764451051977944, 2.475165535580707, 3.5616129514490357, false},
        {"mean of ratios, inside, with reference values", 0, &kFive, 0.01002471811713191, 300, 3.007415435139573, 0.01,
         0.13946583899720811, 0.030074154351395733, 0.14267156341453173, 0.39611976389319334, 2.7764451051977944,
         2.6112956712463799, 3.4035351990327666, false},
        {"mean of ratios, above the range", 0, &kFive, 0.01002471811713191, 650, 6.516066776135742, std::nullopt,
         0.30217598449395091, NAN, 0.30217598449395091, 0.8389750330565546, 2.7764451051977944, 5.6770917430791872,
         7.3550418091922964, true},
        {"least squares, two points", 1, &kTwo, 0.008970588235294117, 240, 2.152941176470588, std::nullopt,
         0.026956327617387438, NAN, 0.026956327617387438, 0.34251261764192525, 12.706204736174705,
         1.8104285588286629, 2.4954537941125134, false},
        {"mean of ratios, two points", 0, &kTwo, 0.0090625, 240, 2.175, std::nullopt, 0.043301270189222163, NAN,
         0.043301270189222163, 0.5501948043606752, 12.706204736174705, 1.6248051956393246, 2.725194804360675, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PredictionUncertainty prediction(c.model, c.k1, Points(*c.points, c.k1));
        const ResultUncertainty r = prediction.At(c.area, c.amount, c.relative);
        ExpectRelative(r.ucal, c.ucal, "ucal");
        if (c.relative) ExpectRelative(r.ustd, c.ustd, "ustd");
        else EXPECT_FALSE(r.ustd) << "no reference values, no ustd";
        ExpectRelative(r.u, c.u, "u");
        ExpectRelative(r.U, c.U, "U");
        ExpectRelative(r.k, c.t, "k");
        ASSERT_TRUE(r.dof);
        EXPECT_EQ(*r.dof, static_cast<int>(c.points->size()) - 1);
        ExpectRelative(r.low, c.low, "low");
        ExpectRelative(r.high, c.high, "high");
        EXPECT_EQ(r.outsideRange, c.outside);
    }
}

// Points on the line y = 2 A exactly: both models see no scatter, so U = 0 and the interval
// closes on the amount; t is still that of 2 degrees of freedom.
TEST(ResultUncertainty, APerfectFitHasNoCalibrationUncertainty) {
    const std::vector<std::pair<double, double>> line = {{1, 2}, {2, 4}, {4, 8}};
    for (int model : {0, 1}) {
        SCOPED_TRACE(model);
        const ResultUncertainty r = PredictionUncertainty(model, 2.0, Points(line, 2.0)).At(3.0, 6.0, std::nullopt);
        EXPECT_EQ(r.ucal, 0.0);
        EXPECT_EQ(r.U, 0.0);
        EXPECT_EQ(r.low, 6.0);
        EXPECT_EQ(r.high, 6.0);
        ExpectRelative(r.k, 4.3026527297494639, "t with 2 degrees of freedom");
        // With reference values the certified part is all there is: 6 · 0.01.
        const ResultUncertainty withReference = PredictionUncertainty(model, 2.0, Points(line, 2.0)).At(3.0, 6.0, 0.01);
        ExpectRelative(withReference.u, 0.06, "u");
        ExpectRelative(withReference.U, 0.06 * 4.3026527297494639, "U");
    }
}

// Below 2 points there is no scatter to measure: only what needs no scatter remains.
TEST(ResultUncertainty, FewerThanTwoPoints) {
    const PredictionUncertainty one(1, 0.01, Points({{250, 2.5}}, 0.01));
    const ResultUncertainty r = one.At(300, 3.0, 0.01);
    EXPECT_FALSE(r.u || r.U || r.k || r.dof || r.low || r.high || r.ucal);
    ExpectRelative(r.ustd, 0.03, "ustd");
    EXPECT_EQ(r.outsideRange, true);
    EXPECT_EQ(one.At(250, 2.5, std::nullopt).outsideRange, false) << "the one point's own area";
    const ResultUncertainty none = PredictionUncertainty(0, 0.0, {}).At(300, 0.0, std::nullopt);
    EXPECT_FALSE(none.outsideRange) << "no range without points";
    EXPECT_FALSE(none.u);
}

// The range's limits belong to it; a step beyond either is outside.
TEST(ResultUncertainty, OutsideRangeAtEachLimit) {
    const PredictionUncertainty prediction(1, 0.01, Points(kFive, 0.01));
    const struct {
        double area;
        bool outside;
    } cases[] = {{100, false}, {500, false}, {std::nextafter(100.0, 0.0), true}, {std::nextafter(500.0, 1e9), true},
                 {300, false}, {-300, true}};
    for (const auto& c : cases) EXPECT_EQ(prediction.At(c.area, 0.01 * c.area, std::nullopt).outsideRange, c.outside) << c.area;
}

// The band a chart draws: k1 · A -+ U at the model curve's areas (0.3 times the smallest, in,
// and 1.1 times the largest point's area), from the same reference computation as above; the
// floats nearest the references. Below 2 points there is no band (NaN).
TEST(ResultUncertainty, ThePredictionBandAlongTheLine) {
    const struct {
        int model;
        double k1;
        std::optional<double> relative;
        float areas[3], low[3], high[3];
    } cases[] = {
        {1, 0.010061297478382905, std::nullopt, {30, 300, 550},
         {-0.018993658001003924f, 2.672680449917489f, 5.1348907689173556f},
         {0.62267150670397823f, 3.3640980371122541f, 5.93253645730384f}},
        {1, 0.010061297478382905, 0.01, {30, 300, 550},
         {-0.019103090457612658f, 2.6626679101003502f, 5.1063202689114192f},
         {0.62278093916058696f, 3.3741105769293928f, 5.9611069573097764f}},
        {0, 0.01002471811713191, std::nullopt, {30, 300, 550},
         {0.26201961891134709f, 2.6201961891134709f, 4.8036930133746966f},
         {0.33946346811656751f, 3.3946346811656751f, 6.2234969154704044f}},
        {0, 0.01002471811713191, 0.01, {30, 300, 550},
         {0.26112956712463796f, 2.6112956712463796f, 4.7873753972850294f},
         {0.34035351990327663f, 3.4035351990327663f, 6.2398145315600716f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << (c.relative ? ", with reference values" : ""));
        const PredictionUncertainty prediction(c.model, c.k1, Points(kFive, c.k1));
        float low[3], high[3];
        PredictionBand(prediction, c.k1, 0.0, c.relative, c.areas, 3, low, high);
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(low[i], c.low[i]) << c.areas[i];
            EXPECT_FLOAT_EQ(high[i], c.high[i]) << c.areas[i];
        }
    }
    const PredictionUncertainty one(1, 0.01, Points({{100, 1.0}}, 0.01));
    const float areas[2] = {50, 100};
    float low[2], high[2];
    PredictionBand(one, 0.01, 0.0, 0.01, areas, 2, low, high);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(std::isnan(low[i]) && std::isnan(high[i])) << i;
}

// (0.04 / 2 / 4 + 0.07 / 2 / 7 + 0.05 / 2 / 10) / 3 = (0.005 + 0.005 + 0.0025) / 3.
TEST(ResultUncertainty, MeanRelativeStandardUncertaintyOfTheCertificates) {
    ExpectRelative(MeanRelativeStandardUncertainty({{4.0, 0.04}, {7.0, 0.07}, {10.0, 0.05}}), 0.0125 / 3.0, "mean");
    EXPECT_TRUE(std::isnan(MeanRelativeStandardUncertainty({})));
}

// The fit's points are the levels in use with an area and an amount, each with k1 · area + k0.
TEST(ResultUncertainty, FitPointsOfAComponent) {
    host::CalibComponent component = fixture::Component(L"Этан", 1,
                                                        {fixture::Level(10.0, 3.0), fixture::Level(20.0, 5.0, 0, false),
                                                         fixture::Level(0.0, 5.0), fixture::Level(30.0, 0.0),
                                                         fixture::Level(40.0, 7.0)});
    component.k0 = 0.5;
    component.k1 = 2.0;
    std::vector<const host::CalibLevel*> levels;
    const std::vector<FitPoint> points = FitPoints(component, &levels);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(levels, (std::vector<const host::CalibLevel*>{&component.levels[0], &component.levels[4]}));
    EXPECT_EQ(points[0].area, 10.0);
    EXPECT_EQ(points[0].amount, 3.0);
    EXPECT_EQ(points[0].predicted, 20.5);
    EXPECT_EQ(points[1].area, 40.0);
    EXPECT_EQ(points[1].predicted, 80.5);
}

}  // namespace
