// Amounts of the identified peaks of one result channel, and the methane split over
// result channels 0 and 1.
#include <gtest/gtest.h>

#include "engine.h"
#include "records_fixture.h"
#include "table_snapshot.h"

using namespace fixture;

namespace {

const wchar_t* const kMethane = L"Метан";

host::CalibComponent Calibrated(const wchar_t* name, std::int32_t model, double k0, double k1) {
    host::CalibComponent component = Component(name, model);
    component.k0 = k0;
    component.k1 = k1;
    return component;
}

double AmountOf(const host::AssayResult& result, std::size_t channel, std::size_t peak) {
    return result.channels[channel].peaks[peak].amount;
}

}  // namespace

TEST(Quantify, ReturnCodesForChannelsThatDoNotExist) {
    host::CalibTable table = Table({Channel(0, {Calibrated(L"Этан", 0, 0, 1)}), Channel(1), Channel(3)});
    host::AssayResult result = Result({AssayChannel({Peak(L"Этан", 1)}), AssayChannel({}), AssayChannel({})});
    const ResultSnapshot unchanged(result);
    EXPECT_EQ(Quantify(&result, &table, 3), -1) << "index equal to the number of result channels";
    EXPECT_EQ(Quantify(&result, &table, 0xFFFFFFFFu), -1) << "compared unsigned";
    EXPECT_EQ(Quantify(&result, &table, 2), -2) << "no calibration channel with id 2";
    host::CalibTable noChannels;
    EXPECT_EQ(Quantify(&result, &noChannels, 0), -2);
    EXPECT_TRUE(unchanged.Matches(result));
}

TEST(Quantify, AmountFromTheComponentWhoseNameMatchesIgnoringCase) {
    struct Case {
        std::int32_t model;
        double k0;
        double amount;
    } cases[] = {{0, 2.0, 5.0}, {1, 2.0, 7.0}, {-3, 2.0, 7.0}};
    for (const Case& c : cases) {
        host::CalibTable table = Table({Channel(0, {Calibrated(L"ПРОПАН", c.model, c.k0, 0.5)})});
        host::AssayResult result = Result({AssayChannel({Peak(L"пропан", 10)})});
        ASSERT_EQ(Quantify(&result, &table, 0), 0);
        EXPECT_TRUE(SameDouble(AmountOf(result, 0, 0), c.amount)) << "model " << c.model;
    }
}

TEST(Quantify, PeaksThatWereNotMeasuredOrAreUnknownKeepTheirAmount) {
    for (std::int32_t model : {0, 1}) {
        host::CalibTable table = Table({Channel(1, {Calibrated(L"Этан", model, 2.0, 0.5), Calibrated(L"ЭТАН", 0, 0, 9)})});
        host::AssayResult result = Result({AssayChannel({}), AssayChannel({
            Peak(L"Этан", 0.0, 3.0, 0.0, 0.0),  // not measured
            Peak(L"Этан", 0.0, 3.0, 1.0, 0.0),  // measured, area 0
            Peak(L"Этан", 0.0, 3.0, 0.0, -1.0),
            Peak(L"Бутан", 4.0, 3.0),           // no such component
            Peak(L"этан", 4.0, 3.0),            // the first of two matching components
        })});
        ResultSnapshot expected(result);
        expected.SetAmount(1, 1, model ? 2.0 : 0.0);
        expected.SetAmount(1, 2, model ? 2.0 : 0.0);
        expected.SetAmount(1, 4, model ? 4.0 : 2.0);
        ASSERT_EQ(Quantify(&result, &table, 1), 0);
        EXPECT_TRUE(expected.Matches(result)) << "model " << model;
    }
}

TEST(Quantify, MethaneOfChannelZeroFromTheAreasOfChannelsZeroAndOne) {
    host::CalibTable table = Table({Channel(0, {Calibrated(L"Этан", 0, 0, 1), Calibrated(kMethane, 0, 5.0, 2.0)}), Channel(1)});
    host::AssayResult result = Result({AssayChannel({Peak(L"Этан", 1), Peak(L"МЕТАН", 3), Peak(L"Метан", 50)}),
                                       AssayChannel({Peak(L"Этан", 1), Peak(L"метан", 1)}), AssayChannel({Peak(kMethane, 7)})});
    ResultSnapshot expected(result);
    expected.SetAmount(0, 0, 1.0);
    expected.SetAmount(0, 1, 8.0);
    expected.SetAmount(1, 1, 0.0);
    ASSERT_EQ(Quantify(&result, &table, 0), 0);
    EXPECT_TRUE(expected.Matches(result));
}

TEST(Quantify, MethaneStepRunsAlsoForUnmeasuredPeaks) {
    host::CalibTable table = Table({Channel(0, {Calibrated(kMethane, 1, 5.0, 2.0)})});
    host::AssayResult result = Result({AssayChannel({Peak(kMethane, 0, 9, 0, 0)}), AssayChannel({Peak(kMethane, 0, 9, 0, 0)})});
    ASSERT_EQ(Quantify(&result, &table, 0), 0);
    EXPECT_TRUE(SameDouble(AmountOf(result, 0, 0), 5.0));
    EXPECT_TRUE(SameDouble(AmountOf(result, 1, 0), 0.0));
}

TEST(Quantify, MethaneWithoutCalibrationGetsZeroInBothChannels) {
    host::CalibTable table = Table({Channel(0, {Calibrated(L"Этан", 0, 0, 1)}), Channel(1, {Calibrated(kMethane, 0, 0, 2)})});
    host::AssayResult result = Result({AssayChannel({Peak(kMethane, 3)}), AssayChannel({Peak(kMethane, 1)})});
    ASSERT_EQ(Quantify(&result, &table, 0), 0);
    EXPECT_TRUE(SameDouble(AmountOf(result, 0, 0), 0.0));
    EXPECT_TRUE(SameDouble(AmountOf(result, 1, 0), 0.0));
}

TEST(Quantify, MethaneKeepsItsAmountWhenTheSplitCannotBeMade) {
    struct Case {
        const char* what;
        std::uint32_t channelIndex;
        host::AssayResult result;
    } cases[] = {
        {"channel 1 alone", 1, Result({AssayChannel({Peak(kMethane, 3)}), AssayChannel({Peak(kMethane, 1)})})},
        {"one result channel", 0, Result({AssayChannel({Peak(kMethane, 3)})})},
        {"no methane peak in channel 1", 0, Result({AssayChannel({Peak(kMethane, 3)}), AssayChannel({Peak(L"Этан", 1)})})},
        {"no methane peak in channel 0", 0, Result({AssayChannel({}), AssayChannel({Peak(kMethane, 1)})})},
    };
    host::CalibTable table = Table({Channel(0, {Calibrated(kMethane, 0, 0, 2)}), Channel(1, {Calibrated(kMethane, 0, 0, 2)})});
    for (Case& c : cases) {
        const ResultSnapshot unchanged(c.result);
        ASSERT_EQ(Quantify(&c.result, &table, c.channelIndex), 0) << c.what;
        EXPECT_TRUE(unchanged.Matches(c.result)) << c.what;
    }
}
