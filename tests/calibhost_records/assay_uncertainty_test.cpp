// A peak's "uncertainty" member: written after the amount with every figure or null, and read
// back with its form checked and then dropped.
#include <gtest/gtest.h>

#include "records_json.h"

using calibhost::AssayUncertainties;
using calibhost::FormatAssay;
using calibhost::InputError;
using calibhost::ParseAssay;
using calibhost::PeakUncertainty;

namespace {

host::AssayResult TwoPeaks() {
    host::AssayResult assay;
    assay.channels.push_back({});
    host::AssayPeak peak;
    peak.name = host::HostWString(L"Этан");
    peak.area = 350.5;
    peak.amount = 3.5;
    assay.channels[0].peaks.push_back(peak);
    peak.name = host::HostWString(L"Пропан");
    peak.area = 20.0;
    peak.amount = 0.25;
    assay.channels[0].peaks.push_back(peak);
    return assay;
}

// Both forms of the member, in the order written: figures for the first peak, none with the
// reason for the second.
TEST(AssayUncertainty, WrittenAfterTheAmountAndReadBack) {
    PeakUncertainty figures;
    figures.figures.u = 0.125;
    figures.figures.U = 0.5;
    figures.figures.k = 4.0;
    figures.figures.dof = 2;
    figures.figures.low = 3.0;
    figures.figures.high = 4.0;
    figures.figures.ucal = 0.1;
    figures.figures.ustd = 0.075;
    figures.figures.outsideRange = true;
    PeakUncertainty none;
    none.figures.outsideRange = false;
    none.reason = "fewer than 2 calibration points (1)";
    const AssayUncertainties uncertainties = {{figures, none}};
    const std::string text = FormatAssay(TwoPeaks(), 0, &uncertainties);
    const char* const expected = R"J({
  "result": 0,
  "channels": [
    {
      "peaks": [
        {
          "name": "Этан",
          "valueA": 0.0,
          "area": 350.5,
          "valueB": 0.0,
          "amount": 3.5,
          "uncertainty": {
            "u": 0.125,
            "U": 0.5,
            "k": 4.0,
            "dof": 2,
            "interval": [
              3.0,
              4.0
            ],
            "ucal": 0.1,
            "ustd": 0.075,
            "outsideRange": true,
            "reason": null
          }
        },
        {
          "name": "Пропан",
          "valueA": 0.0,
          "area": 20.0,
          "valueB": 0.0,
          "amount": 0.25,
          "uncertainty": {
            "u": null,
            "U": null,
            "k": null,
            "dof": null,
            "interval": null,
            "ucal": null,
            "ustd": null,
            "outsideRange": false,
            "reason": "fewer than 2 calibration points (1)"
          }
        }
      ]
    }
  ]
}
)J";
    EXPECT_EQ(text, expected);

    host::AssayResult again;
    ParseAssay(text, "out.json", again);
    EXPECT_EQ(FormatAssay(again, 0), FormatAssay(TwoPeaks(), 0)) << "the member is dropped, the peaks stay";
    EXPECT_EQ(FormatAssay(TwoPeaks(), 0, nullptr).find("uncertainty"), std::string::npos);
}

// A member in any other form is refused where it lies.
TEST(AssayUncertainty, ReadBackChecksTheForm) {
    const std::string good = R"("u": 1, "U": 2, "k": 2, "dof": 3, "interval": [0, 4], "ucal": 1, "ustd": null,
                                "outsideRange": false, "reason": null)";
    const auto assay = [](const std::string& uncertainty) {
        return R"({"channels": [{"peaks": [{"name": "Этан", "area": 1, "uncertainty": )" + uncertainty + "}]}]}";
    };
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string members = good;
        members.replace(members.find(from), from.size(), to);
        return assay("{" + members + "}");
    };
    const std::string at = "a.json: at /channels/0/peaks/0/uncertainty";
    const struct {
        std::string text, message;
    } cases[] = {
        {assay("5"), at + ": expected an object, found number"},
        {assay("null"), at + ": expected an object, found null"},
        {assay("[]"), at + ": expected an object, found array"},
        {assay("{" + good + R"(, "v": 1})"), at + "/v: unknown member \"v\""},
        {replaced(R"(, "reason": null)", ""), at + ": missing member \"reason\""},
        {replaced(R"("dof": 3)", R"("dof": "3")"), at + "/dof: expected an integer, found string"},
        {replaced(R"("dof": 3)", R"("dof": 2.5)"), at + "/dof: expected an integer, found number"},
        {replaced("[0, 4]", "[0, 4, 8]"), at + "/interval: expected 2 values, found more"},
        {replaced("[0, 4]", "[0]"), at + "/interval: expected 2 values, found 1"},
        {replaced("[0, 4]", "[\"0\", 4]"), at + "/interval/0: expected a number, found string"},
        {replaced("[0, 4]", "[{}, 4]"), at + "/interval/0: expected a number, found object"},
        {replaced("[0, 4]", "4"), at + "/interval: expected an array, found number"},
        {replaced(R"("outsideRange": false)", R"("outsideRange": 0)"), at + "/outsideRange: expected true or false, found number"},
        {replaced(R"("reason": null)", R"("reason": 7)"), at + "/reason: expected a string, found number"},
        {replaced(R"("u": 1)", R"("u": true)"), at + "/u: expected a number, found boolean"},
    };
    for (const auto& c : cases) {
        host::AssayResult result;
        try {
            ParseAssay(c.text, "a.json", result);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
    host::AssayResult result;
    EXPECT_NO_THROW(ParseAssay(assay("{" + good + "}"), "a.json", result));
    EXPECT_NO_THROW(ParseAssay(replaced("[0, 4]", "[null, null]"), "a.json", result)) << "NaN bounds";
}

}  // namespace
