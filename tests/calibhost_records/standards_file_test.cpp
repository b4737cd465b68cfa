// The reference mixtures' file: what it holds once read, and every fault refused with the
// JSON path where it lies.
#include <gtest/gtest.h>

#include <clocale>

#include "records_json.h"
#include "standards_file.h"

using calibhost::InputError;
using calibhost::ParseStandards;
using calibhost::ReferenceMixtures;

namespace {

// Names compare under the character-type locale the plug-in sets in the host's process.
class StandardsFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "rus"), nullptr); }
    void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

const char* const kTwoMixtures = R"({"mixtures": [
  {"id": "ГСО 10541-2014, баллон 0412", "expires": "2028-02-29", "runs": [2001, 2002, 2003],
   "components": {"Этан": {"value": 4.0, "U": 0.04}, "Пропан": {"value": 2, "U": 0}}},
  {"id": "ГСО 10541-2014, баллон 0458", "expires": "2027-06-30", "runs": [2004],
   "components": {"Этан": {"value": 7.0, "U": 0.07}}},
  {"id": "unused", "expires": "2026-12-31", "runs": [], "components": {}}
]})";

TEST_F(StandardsFile, ReadsTheMixturesTheirRunsAndCertifiedValues) {
    const ReferenceMixtures standards = ParseStandards(kTwoMixtures, "gas-standards.json");
    ASSERT_EQ(standards.Mixtures().size(), 3u);
    const calibhost::GasMixture& first = standards.Mixtures()[0];
    EXPECT_EQ(first.id, L"ГСО 10541-2014, баллон 0412");
    EXPECT_EQ(first.expiresText, "2028-02-29");
    EXPECT_EQ(first.expires.year, 2028);
    EXPECT_EQ(first.expires.month, 2);
    EXPECT_EQ(first.expires.day, 29);
    EXPECT_EQ(first.runs, (std::vector<std::int64_t>{2001, 2002, 2003}));
    ASSERT_EQ(first.components.size(), 2u);
    EXPECT_EQ(first.components[1].name, L"Пропан");
    EXPECT_EQ(first.components[1].certified.value, 2.0);
    EXPECT_EQ(first.components[1].certified.expanded, 0.0);

    EXPECT_EQ(standards.OfRun(2003), &first);
    EXPECT_EQ(standards.OfRun(2004), &standards.Mixtures()[1]);
    EXPECT_EQ(standards.OfRun(2005), nullptr);
    const calibhost::MixtureComponent* ethane = standards.Mixtures()[1].Find(L"ЭТАН");
    ASSERT_NE(ethane, nullptr) << "found regardless of letter case";
    EXPECT_EQ(ethane->certified.value, 7.0);
    EXPECT_EQ(ethane->certified.expanded, 0.07);
    EXPECT_EQ(standards.Mixtures()[1].Find(L"Пропан"), nullptr);
}

// The certificates behind a component's points: each mixture once, in the order first met,
// and the first run without one named.
TEST_F(StandardsFile, CertificatesOfTheRunsOfAComponent) {
    const ReferenceMixtures standards = ParseStandards(kTwoMixtures, "gas-standards.json");
    const calibhost::PointCertificates ethane = standards.CertificatesOf(L"этан", {2004, 2001, 2002, 2004});
    EXPECT_EQ(ethane.gap, "");
    ASSERT_EQ(ethane.certificates.size(), 2u);
    EXPECT_EQ(ethane.certificates[0].value, 7.0);
    EXPECT_EQ(ethane.certificates[1].expanded, 0.04);
    EXPECT_EQ(ethane.mixtures, (std::vector<const calibhost::GasMixture*>{&standards.Mixtures()[1], &standards.Mixtures()[0]}));
    EXPECT_EQ(standards.CertificatesOf(L"Этан", {2001, 2005}).gap, "run 2005 is in no mixture of the standards file");
    EXPECT_EQ(standards.CertificatesOf(L"Пропан", {2001, 2004}).gap,
              "the mixture \"ГСО 10541-2014, баллон 0458\" of run 2004 gives no certified value of Пропан");
}

// One mixture around the member under test.
std::string Mixture(const std::string& members) { return R"({"mixtures": [{)" + members + "}]}"; }
const std::string kGood = R"("id": "A", "expires": "2027-01-31", "runs": [1, 2], )";

TEST_F(StandardsFile, RefusesEveryFaultNamingItsPath) {
    const struct {
        std::string text, message;
    } cases[] = {
        {"[]", "std.json: at /: expected an object, found array"},
        {"{}", "std.json: at /: missing member \"mixtures\""},
        {Mixture(kGood + R"("components": {}, "lot": 7)"), "std.json: at /mixtures/0/lot: unknown member \"lot\""},
        {Mixture(kGood + R"("components": {"Этан": {"value": 1, "U": 0.1, "k": 2}})"),
         "std.json: at /mixtures/0/components/Этан/k: unknown member \"k\""},
        {Mixture(kGood + R"("components": {"Этан": {"U": 0.1}})"),
         "std.json: at /mixtures/0/components/Этан: missing member \"value\""},
        {Mixture(kGood + R"("components": {"Этан": {"value": 1}})"),
         "std.json: at /mixtures/0/components/Этан: missing member \"U\""},
        {Mixture(R"("id": "A", "runs": [], "components": {})"), "std.json: at /mixtures/0: missing member \"expires\""},
        {Mixture(kGood + R"("components": {"Этан": {"value": "4", "U": 0.1}})"),
         "std.json: at /mixtures/0/components/Этан/value: expected a number, found string"},
        {Mixture(kGood + R"("components": {"Этан": {"value": null, "U": 0.1}})"),
         "std.json: at /mixtures/0/components/Этан/value: a certified value must be a positive number"},
        {Mixture(kGood + R"("components": {"Этан": {"value": 0, "U": 0.1}})"),
         "std.json: at /mixtures/0/components/Этан/value: a certified value must be a positive number"},
        {Mixture(kGood + R"("components": {"Этан": {"value": 4, "U": -0.04}})"),
         "std.json: at /mixtures/0/components/Этан/U: an expanded uncertainty must be a number, 0 or more"},
        {Mixture(kGood + R"("components": {"Этан": {"value": 4, "U": null}})"),
         "std.json: at /mixtures/0/components/Этан/U: an expanded uncertainty must be a number, 0 or more"},
        {Mixture(kGood + R"("components": {"Этан": {"value": 4, "U": 1e999}})"),
         "std.json: at /mixtures/0/components/Этан/U: number out of the range of a double"},
        {Mixture(kGood + R"("components": {"Этан": {"value": 4, "U": 0.1}, "Этан": {"value": 4, "U": 0.1}})"),
         "std.json: at /mixtures/0/components/Этан: duplicate member \"Этан\""},
        {Mixture(kGood + R"("components": {"Этан": {"value": 4, "U": 0.1}, "ЭТАН": {"value": 4, "U": 0.1}})"),
         "std.json: at /mixtures/0/components/ЭТАН: \"ЭТАН\" names the component \"Этан\" again (names are "
         "compared regardless of letter case)"},
        {Mixture(kGood + R"("components": [])"), "std.json: at /mixtures/0/components: expected an object, found array"},
        {Mixture(kGood + R"("components": {"Этан": 4})"),
         "std.json: at /mixtures/0/components/Этан: expected an object, found number"},
        {Mixture(R"("id": "A", "expires": "2027-01-31", "runs": 2001, "components": {})"),
         "std.json: at /mixtures/0/runs: expected an array, found number"},
        {Mixture(R"("id": "A", "expires": "2027-01-31", "runs": [2001, "2002"], "components": {})"),
         "std.json: at /mixtures/0/runs/1: expected an integer, found string"},
        {Mixture(R"("id": "A", "expires": "2027-01-31", "runs": [2001, 2.5], "components": {})"),
         "std.json: at /mixtures/0/runs/1: expected an integer, found number"},
        {Mixture(R"("id": "A", "expires": "2027-01-31", "runs": [[2001]], "components": {})"),
         "std.json: at /mixtures/0/runs/0: expected an integer, found array"},
        {Mixture(R"("id": "A", "expires": "2027-01-31", "runs": [9223372036854775808], "components": {})"),
         "std.json: at /mixtures/0/runs/0: integer out of the 64-bit range"},
        {Mixture(R"("id": "A", "expires": "2027-01-31", "runs": [2001, 2002, 2001], "components": {})"),
         "std.json: at /mixtures/0/runs/2: run 2001 is given twice"},
        {R"({"mixtures": [{"id": "A", "expires": "2027-01-31", "runs": [2001, 2002], "components": {}},
                          {"id": "B", "expires": "2027-01-31", "runs": [2003, 2002], "components": {}}]})",
         "std.json: at /mixtures/1/runs/1: run 2002 is in /mixtures/0 too (a run is made with one mixture)"},
        {R"({"mixtures": [{"id": "A", "expires": "2027-01-31", "runs": [1], "components": {}},
                          {"id": "A", "expires": "2027-01-31", "runs": [2], "components": {}}]})",
         "std.json: at /mixtures/1/id: \"A\" is the id of /mixtures/0 too"},
        {Mixture(R"("id": "", "expires": "2027-01-31", "runs": [], "components": {})"),
         "std.json: at /mixtures/0/id: an empty id"},
        {Mixture(R"("id": 12, "expires": "2027-01-31", "runs": [], "components": {})"),
         "std.json: at /mixtures/0/id: expected a string, found number"},
    };
    for (const auto& c : cases) {
        try {
            ParseStandards(c.text, "std.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
}

// A date is a day of the calendar written YYYY-MM-DD: each limit of the months and of
// February in leap and common years, and other spellings.
TEST_F(StandardsFile, ExpiryDates) {
    const struct {
        const char* date;
        bool good;
    } cases[] = {{"2027-01-31", true},  {"2027-01-32", false}, {"2027-04-30", true},  {"2027-04-31", false},
                 {"2027-12-31", true},  {"2027-13-01", false}, {"2027-00-10", false}, {"2027-05-00", false},
                 {"2028-02-29", true},  {"2027-02-29", false}, {"2000-02-29", true},  {"1900-02-29", false},
                 {"0000-01-01", false}, {"0001-01-01", true},  {"2027-6-30", false},  {"30.06.2027", false},
                 {"2027-06-30T00:00", false}, {"2027-06-3x", false}, {"", false}};
    for (const auto& c : cases) {
        const std::string text = Mixture(std::string(R"("id": "A", "expires": ")") + c.date +
                                         R"(", "runs": [], "components": {})");
        try {
            const ReferenceMixtures standards = ParseStandards(text, "std.json");
            EXPECT_TRUE(c.good) << c.date << " accepted";
        } catch (const InputError& e) {
            EXPECT_FALSE(c.good) << c.date << ": " << e.what();
            EXPECT_EQ(std::string(e.what()), std::string("std.json: at /mixtures/0/expires: \"") + c.date +
                                                 "\" is not a date of the calendar written YYYY-MM-DD");
        }
    }
}

}  // namespace
