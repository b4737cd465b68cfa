// The examples of the calibration and the quantitation run through the stand-in host: the
// method and assay files of host_examples/ are handed to calibhost.exe, which loads the
// plug-in and calls its callbacks through the registered descriptor. The values are checked
// bit for bit against the formulas evaluated here in double arithmetic.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host_process.h"

using hosttest::HostRun;
using hosttest::RunHost;
using Json = nlohmann::json;

namespace {

// The examples folder as Wine sees it (the Unix root is drive Z:).
std::string Example(const std::string& name) {
    return hosttest::WindowsPath(std::string(ENGINE_HOST_EXAMPLES) + "/" + name);
}

Json ReadExample(const std::string& name) {
    std::ifstream in(Example(name).c_str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Json::parse(bytes.str());
}

struct Output {
    int exitCode;
    int result;
    Json records;
};

Output Run(const std::vector<std::string>& args) {
    const HostRun run = RunHost(args);
    Output output{run.exitCode, -99, Json()};
    if (run.exitCode == 0 || run.exitCode == 3) {
        output.records = Json::parse(run.out);
        output.result = output.records["result"].get<int>();
        output.records.erase("result");
    } else {
        ADD_FAILURE() << "calibhost exited with " << run.exitCode << ":\n" << run.err;
    }
    return output;
}

Output Calibrate(const std::string& method, int channel) {
    return Run({"calibrate", Example(method), "--channel", std::to_string(channel)});
}

Output Quantify(const std::string& method, const std::string& assay, int channel) {
    return Run({"quantify", Example(method), Example(assay), "--channel", std::to_string(channel)});
}

::testing::AssertionResult Same(double actual, double expected) {
    std::uint64_t a, e;
    std::memcpy(&a, &actual, sizeof a);
    std::memcpy(&e, &expected, sizeof e);
    if (a == e) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << actual << " instead of " << expected;
}

const Json& ComponentAt(const Json& method, std::size_t channel, std::size_t component) {
    return method["channels"][channel]["components"][component];
}

// k0 ... k3 of a component; members left out of an input file are 0.
std::vector<double> Coefficients(const Json& component) {
    return {component.value("k0", 0.0), component.value("k1", 0.0), component.value("k2", 0.0),
            component.value("k3", 0.0)};
}

::testing::AssertionResult HasCoefficients(const Json& component, std::vector<double> expected) {
    const std::vector<double> actual = Coefficients(component);
    for (std::size_t i = 0; i < 4; ++i)
        if (!Same(actual[i], expected[i]))
            return ::testing::AssertionFailure() << component["name"].get<std::string>() << " k" << i << ": "
                                                 << Same(actual[i], expected[i]).message();
    return ::testing::AssertionSuccess();
}

std::vector<std::string> Names(const Json& method, std::size_t channel) {
    std::vector<std::string> names;
    for (const Json& component : method["channels"][channel]["components"]) names.push_back(component["name"]);
    return names;
}

// Names and coefficients of every component as in the input file.
::testing::AssertionResult CoefficientsUnchanged(const Json& output, const std::string& input) {
    const Json before = ReadExample(input);
    for (std::size_t i = 0; i < before["channels"].size(); ++i) {
        if (Names(output, i) != Names(before, i)) return ::testing::AssertionFailure() << "components of channel " << i;
        for (std::size_t j = 0; j < Names(before, i).size(); ++j)
            if (Coefficients(ComponentAt(output, i, j)) != Coefficients(ComponentAt(before, i, j)))
                return ::testing::AssertionFailure() << "coefficients of channel " << i << " component " << j;
    }
    return ::testing::AssertionSuccess();
}

std::vector<double> Amounts(const Json& assay, std::size_t channel) {
    std::vector<double> amounts;
    for (const Json& peak : assay["channels"][channel]["peaks"]) amounts.push_back(peak.value("amount", 0.0));
    return amounts;
}

::testing::AssertionResult HasAmounts(const Json& assay, std::size_t channel, const std::vector<double>& expected) {
    const std::vector<double> actual = Amounts(assay, channel);
    if (actual.size() != expected.size()) return ::testing::AssertionFailure() << actual.size() << " peaks";
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (!Same(actual[i], expected[i]))
            return ::testing::AssertionFailure() << "peak " << i << ": " << Same(actual[i], expected[i]).message();
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(HostExamples, ModelFitsAndLeftOutLevels) {
    const Output out = Calibrate("model-fits.json", 0);
    ASSERT_EQ(out.result, 0);
    const double mean = (4.0 / 2.0 + 4.0 / 4.0) / 2.0, slope = (2.0 * 4.0 + 4.0 * 4.0) / (2.0 * 2.0 + 4.0 * 4.0);
    EXPECT_TRUE(HasCoefficients(ComponentAt(out.records, 0, 0), {0, mean, 0, 0}));
    EXPECT_TRUE(HasCoefficients(ComponentAt(out.records, 0, 1), {0, slope, 0, 0})) << "a stored k0 is replaced by 0";
    EXPECT_TRUE(HasCoefficients(ComponentAt(out.records, 0, 2), {0, mean, 0, 0})) << "left-out levels, model 0";
    EXPECT_TRUE(HasCoefficients(ComponentAt(out.records, 0, 3), {0, slope, 0, 0})) << "left-out levels, model 1";
    EXPECT_TRUE(HasCoefficients(ComponentAt(out.records, 0, 4), {0, 0, 0, 0})) << "no usable level";
}

TEST(HostExamples, LeastSquaresThroughTheOrigin) {
    const Output out = Calibrate("least-squares.json", 3);
    ASSERT_EQ(out.result, 0);
    const double k1[] = {2.0, (1.0 * 1.0 + 2.0 * 3.0) / (1.0 + 4.0), 2.0, 2.0, 0.0};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(HasCoefficients(ComponentAt(out.records, 0, i), {0, k1[i], 0, 0}));
}

TEST(HostExamples, UnknownChannelIdChangesNothing) {
    const Output out = Calibrate("model-fits.json", 9);
    EXPECT_EQ(out.exitCode, 3);
    EXPECT_EQ(out.result, -2);
    EXPECT_TRUE(CoefficientsUnchanged(out.records, "model-fits.json"));
}

TEST(HostExamples, MethaneInOneChannelOnlyKeepsItsCoefficients) {
    const Output out = Calibrate("methane-one-channel.json", 0);
    ASSERT_EQ(out.result, 0);
    EXPECT_TRUE(CoefficientsUnchanged(out.records, "methane-one-channel.json"));
}

TEST(HostExamples, CalibratingChannelOneLeavesMethaneAlone) {
    const Output out = Calibrate("methane-channels-0-1.json", 1);
    ASSERT_EQ(out.result, 0);
    EXPECT_EQ(Names(out.records, 1), (std::vector<std::string>{"Пропан", "МЕТАН", "Бутан"}));
    EXPECT_TRUE(HasCoefficients(ComponentAt(out.records, 1, 0), {0, 0, 0, 0}));
    EXPECT_TRUE(HasCoefficients(ComponentAt(out.records, 1, 1), {0, 7, 0, 0}));
    EXPECT_TRUE(HasCoefficients(ComponentAt(out.records, 0, 1), {0, 7, 0, 0}));
}

TEST(HostExamples, MethaneOfChannelsZeroAndOneInBothRecordOrders) {
    // Run 1: area 2 (channel 0) + 6 (channel 1) with channel 0's amount 5 or channel 1's 9,
    // whichever methane comes first; run 2: area 4, amount 3.
    {
        const Output out = Calibrate("methane-channels-0-1.json", 0);
        ASSERT_EQ(out.result, 0);
        EXPECT_EQ(Names(out.records, 0), (std::vector<std::string>{"Этан", "Метан"}));
        EXPECT_EQ(Names(out.records, 1), (std::vector<std::string>{"Пропан", "Бутан"})) << "Бутан moves into the place";
        EXPECT_TRUE(HasCoefficients(ComponentAt(out.records, 0, 1), {0, (5.0 / 8.0 + 3.0 / 4.0) / 2.0, 0, 0}));
        EXPECT_TRUE(HasCoefficients(ComponentAt(out.records, 0, 0), {0, 1, 0, 0}));
        EXPECT_TRUE(HasCoefficients(ComponentAt(out.records, 1, 1), {0, 7, 0, 0})) << "channel 1 is not calibrated";
    }
    {
        const Output out = Calibrate("methane-channels-1-0.json", 0);
        ASSERT_EQ(out.result, 0);
        EXPECT_EQ(Names(out.records, 0), (std::vector<std::string>{"Пропан", "МЕТАН", "Бутан"}));
        EXPECT_EQ(Names(out.records, 1), (std::vector<std::string>{"Этан"}));
        EXPECT_TRUE(HasCoefficients(ComponentAt(out.records, 0, 1), {0, (8.0 * 9.0 + 4.0 * 3.0) / (64.0 + 16.0), 0, 0}))
            << "model 1 of channel 1's methane";
    }
}

TEST(HostExamples, SecondMethaneOfChannelZeroDifferingInLetterCaseIsErased) {
    const Output out = Calibrate("methane-letter-case.json", 0);
    ASSERT_EQ(out.result, 0);
    EXPECT_EQ(Names(out.records, 0), (std::vector<std::string>{"Метан", "Этан", "Пропан"}));
    EXPECT_TRUE(HasCoefficients(ComponentAt(out.records, 0, 0), {0, 4.0 / (2.0 + 2.0), 0, 0}));
    EXPECT_TRUE(HasCoefficients(ComponentAt(out.records, 0, 2), {0, 1.0 / 4.0, 0, 0}));
}

TEST(HostExamples, QuantifyChannelZeroWithTheMethaneSum) {
    const Output out = Quantify("quantify-method.json", "quantify-assay.json", 0);
    ASSERT_EQ(out.result, 0);
    // Names matched ignoring case: model 0 10 * 0.5, model 1 10 * 0.5 + 2; an unmeasured peak
    // keeps 42; measured with area 0: 0, or k0 under model 1; an unknown name keeps 42;
    // methane (3 + 1) * 2 in channel 0 and 0 in channel 1.
    EXPECT_TRUE(HasAmounts(out.records, 0, {5.0, 7.0, 42.0, 0.0, 2.0, 42.0, (3.0 + 1.0) * 2.0}));
    EXPECT_TRUE(HasAmounts(out.records, 1, {-1.0, 0.0}));
    EXPECT_TRUE(HasAmounts(out.records, 2, {-1.0}));
}

TEST(HostExamples, QuantifyReturnCodes) {
    struct Case {
        int channel, result;
    } cases[] = {{3, -1}, {2, -2}};
    for (const Case& c : cases) {
        const Output out = Quantify("quantify-method.json", "quantify-assay.json", c.channel);
        EXPECT_EQ(out.result, c.result) << "channel " << c.channel;
        EXPECT_EQ(out.records, ReadExample("quantify-assay.json")) << "channel " << c.channel;
    }
}

TEST(HostExamples, QuantifyChannelOneAloneChangesNoMethanePeak) {
    const Output out = Quantify("quantify-method.json", "quantify-assay.json", 1);
    ASSERT_EQ(out.result, 0);
    EXPECT_TRUE(HasAmounts(out.records, 1, {10.0 * 3.0, -1.0}));
    EXPECT_TRUE(HasAmounts(out.records, 0, Amounts(ReadExample("quantify-assay.json"), 0)));
}

TEST(HostExamples, MethaneWithoutCalibrationGetsZeroInBothChannels) {
    const Output out = Quantify("quantify-method-no-methane.json", "quantify-assay.json", 0);
    ASSERT_EQ(out.result, 0);
    EXPECT_TRUE(Same(Amounts(out.records, 0)[6], 0.0));
    EXPECT_TRUE(Same(Amounts(out.records, 1)[1], 0.0));
}

TEST(HostExamples, MethaneOfAOneChannelResultKeepsItsAmount) {
    const Output out = Quantify("quantify-method.json", "quantify-assay-one-channel.json", 0);
    ASSERT_EQ(out.result, 0);
    EXPECT_TRUE(HasAmounts(out.records, 0, {5.0, -1.0}));
}
