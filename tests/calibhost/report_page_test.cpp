// The report's web page: self-contained, every text from the method file escaped, the number
// texts of the host's style, and a real browser that shows every picture and the verdict.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>

#include "headless_browser.h"
#include "host_process.h"
#include "pictures.h"

using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::TempFolder;
using testsupport::LongestRow;

namespace {

::testing::AssertionResult Contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << part << "\" not in:\n" << text.substr(0, 3000);
}

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// Two components: the first fits its model exactly, the second has one level 25 % off.
const char* const kTwoComponents = R"({"channels": [{"id": 0, "components": [
  {"name": "Этан", "levels": [{"used": true, "time": 1.25, "height": 10.6, "area": 1523.4, "amount": 2.5},
                              {"used": true, "time": 1.26, "height": 21, "area": 3046.8, "amount": 5}]},
  {"name": "Пропан", "model": 1, "levels": [{"used": true, "area": 2, "amount": 1}, {"used": true, "area": 4,
   "amount": 2}, {"used": true, "area": 8, "amount": 5}, {"used": false, "area": 8, "amount": 9}]}]}]})";

// The values of the page's src attributes (std::regex overflows its stack on pictures this
// long).
std::vector<std::string> Sources(const std::string& page) {
    std::vector<std::string> sources;
    const std::string start = "src=\"";
    for (std::size_t at = page.find(start); at != std::string::npos; at = page.find(start, at)) {
        at += start.size();
        const std::size_t end = page.find('"', at);
        if (end == std::string::npos) break;
        sources.push_back(page.substr(at, end - at));
        at = end;
    }
    return sources;
}

std::string MakePage(const TempFolder& folder, const std::vector<std::string>& extra, const char* method) {
    folder.Write("method.json", method);
    std::vector<std::string> args = {"report", folder.Path("method.json"), "--channel", "0", "--lang", "en"};
    args.insert(args.end(), extra.begin(), extra.end());
    const HostRun run = RunHost(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

TEST(ReportPage, TextsFromTheMethodFileAreEscaped) {
    TempFolder folder;
    const char* method = R"({"channels": [{"id": 0, "components": [
        {"name": "<img src=x onerror=alert(1)> \"Tom\" & 'Jerry'",
         "levels": [{"used": true, "area": 2, "amount": 1}]}]}]})";
    folder.Write("m&'s.json", method);
    const HostRun run = RunHost({"report", folder.Path("m&'s.json"), "--channel", "0"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.find("<img src=x"), std::string::npos);
    EXPECT_EQ(run.out.find("\"Tom\""), std::string::npos);
    EXPECT_TRUE(Contains(run.out, "&lt;img src=x onerror=alert(1)&gt; &quot;Tom&quot; &amp; &#39;Jerry&#39;"));
    EXPECT_TRUE(Contains(run.out, "m&amp;&#39;s.json"));
    EXPECT_EQ(run.out.find("m&'s.json"), std::string::npos);
}

// Control characters from the method file (names, data-file paths) and the command line
// (--title and the other texts), which a page must not hold, are shown escaped as the
// messages show them; no raw control character is left anywhere on the page.
TEST(ReportPage, ControlCharactersAreShownEscaped) {
    TempFolder folder;
    folder.Write("method.json", R"({"channels": [{"id": 0, "components": [
        {"name": "A\u0001B\u001bC\u007fD\u0085E", "levels": [{"used": true, "area": 2, "amount": 1,
         "assayPath": "C:\\runs\\F\u0001G\u009f.chr"}]}]}]})");
    const HostRun run = RunHost({"report", folder.Path("method.json"), "--channel", "0", "--title",
                                 "T\x01U\x1b[31mV\x7fW\xc2\x85X", "--analyst", "Y\tZ", "--instrument", "I\rJ"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string& page = run.out;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(page[i]);
        const bool c1 = c == 0xC2 && i + 1 < page.size() && static_cast<unsigned char>(page[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(page[i + 1]) <= 0x9F;
        ASSERT_FALSE((c < 0x20 && c != '\n') || c == 0x7F || c1) << "a raw control character at byte " << i << ": "
                                                               << page.substr(i < 40 ? 0 : i - 40, 80);
    }
    EXPECT_TRUE(Contains(page, "A\\u0001B\\u001bC\\u007fD\\u0085E"));
    EXPECT_TRUE(Contains(page, "F\\u0001G\\u009f.chr"));
    EXPECT_TRUE(Contains(page, "<h1>T\\u0001U\\u001b[31mV\\u007fW\\u0085X</h1>"));
    EXPECT_TRUE(Contains(page, "<title>T\\u0001U\\u001b[31mV\\u007fW\\u0085X — "));
    EXPECT_TRUE(Contains(page, "Y\\u0009Z"));
    EXPECT_TRUE(Contains(page, "I\\u000dJ"));
}

TEST(ReportPage, IsSelfContained) {
    TempFolder folder;
    const std::string page = MakePage(folder, {}, kTwoComponents);
    for (const char* outside : {"http:", "https:", "<link", "<script", "@import", "url(", "<iframe", "<object"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    for (const std::string& source : Sources(page))
        EXPECT_EQ(source.rfind("data:image/png;base64,", 0), 0u) << source.substr(0, 60);
    EXPECT_TRUE(Contains(page, "@media print"));
    EXPECT_TRUE(Contains(page, "break-before: page"));
}

// The level table shows the texts the dialog shows under the host's settings, with the decimal
// comma of the Russian page.
TEST(ReportPage, LevelTableInTheHostsNumberStyle) {
    struct Case {
        const char* config;
        std::vector<const char*> cells;  // texts of cells of the first level's row
    } cases[] = {
        {nullptr, {">1,25<", ">10,600<", ">1523,400<", ">2,500<"}},
        {R"({"NumberFormat": 0, "DecimalPlacesC": 3, "DecimalPlacesH": 2, "DecimalPlacesS": 1})",
         {">10,60<", ">1523,4<", ">2,500<"}},
        {R"({"NumberFormat": 2, "DecimalPlacesC": 2, "DecimalPlacesH": 1, "DecimalPlacesS": 0})",
         {">1,1e+01<", ">2e+03<", ">2,50e+00<"}},
        {R"({"NumberFormat": 1, "DecimalPlacesC": 0, "DecimalPlacesH": 0, "DecimalPlacesS": 4})",
         {">11<", ">1523,4000<"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::vector<std::string> args = {"report", folder.Path("method.json"), "--channel", "0"};
        if (c.config) {
            folder.Write("config.json", c.config);
            args.insert(args.begin(), {"--config", folder.Path("config.json")});
        }
        folder.Write("method.json", kTwoComponents);
        const HostRun run = RunHost(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::size_t row = run.out.find("<table class=\"levels\">");
        ASSERT_NE(row, std::string::npos);
        const std::string table = run.out.substr(row, run.out.find("</tr>", run.out.find("<tbody>", row)) - row);
        for (const char* cell : c.cells) EXPECT_TRUE(Contains(table, cell)) << (c.config ? c.config : "defaults");
    }
}

TEST(ReportPage, SummaryAndMarks) {
    TempFolder folder;
    std::string page = MakePage(folder, {"--max-deviation", "10"}, kTwoComponents);
    EXPECT_TRUE(Contains(page, "id=\"verdict\" class=\"verdict fail\""));
    EXPECT_TRUE(Contains(page, "components that do not meet the criteria: 1 of 2"));
    EXPECT_EQ(CountOf(page, "<section class=\"component\""), 2u);
    EXPECT_TRUE(Contains(page, "uncentred"));
    EXPECT_TRUE(Contains(page, "<tr class=\"fail\">"));
    EXPECT_TRUE(Contains(page, "<tr class=\"unused\">"));
    page = MakePage(folder, {"--max-deviation", "30"}, kTwoComponents);
    EXPECT_TRUE(Contains(page, "id=\"verdict\" class=\"verdict pass\""));
    EXPECT_EQ(page.find("class=\"mark fail\""), std::string::npos);
}

// Pooled methane says where each pooled component came from (two of one channel apart) and
// which record holds the pooled coefficients, also when that record lies in another channel.
TEST(ReportPage, PooledMethaneNamesItsSourcesAndWhereItIsStored) {
    TempFolder folder;
    const std::string page = MakePage(folder, {}, R"({"channels": [
      {"id": 1, "components": [{"name": "Этан", "levels": []},
                               {"name": "Метан", "levels": [{"used": true, "runId": 1, "area": 1, "amount": 2}]}]},
      {"id": 0, "components": [{"name": "Метан", "levels": [{"used": true, "runId": 1, "area": 2, "amount": 2}]},
                               {"name": "Пропан", "levels": []},
                               {"name": "МЕТАН", "levels": [{"used": true, "runId": 1, "area": 3, "amount": 2}]}]}]})");
    EXPECT_TRUE(Contains(page, "<th>Area: channel 1, component 2</th><th>Area: channel 0, component 1</th>"
                               "<th>Area: channel 0, component 3</th><th>Area sum</th>"));
    EXPECT_TRUE(Contains(page, "The pooled coefficients are held by the first methane component of the table: "
                               "channel 1, component 2, not in this channel"));
    EXPECT_TRUE(Contains(page, "<a href=\"#component-2\">Метан</a> <span class=\"muted\">(channel 1, component 2)"
                               "</span>"));
    EXPECT_EQ(CountOf(page, "<section class=\"component\""), 2u) << "propane and the pooled methane";
}

std::vector<std::uint8_t> FromBase64(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t chunk = 0;
    int bits = 0;
    for (char c : text) {
        const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* at = c ? std::strchr(digits, c) : nullptr;
        if (!at) continue;  // padding
        chunk = chunk << 6 | static_cast<std::uint32_t>(at - digits);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>(chunk >> bits));
        }
    }
    return bytes;
}

// The embedded pictures, decoded as PNG files.
std::vector<desktop::Bitmap> Pictures(const TempFolder& folder, const std::string& page) {
    std::vector<desktop::Bitmap> pictures;
    const std::string data = "data:image/png;base64,";
    for (const std::string& source : Sources(page)) {
        if (source.rfind(data, 0) != 0) continue;
        const std::vector<std::uint8_t> png = FromBase64(source.substr(data.size()));
        const std::string name = "picture" + std::to_string(pictures.size()) + ".png";
        folder.Write(name, std::string(png.begin(), png.end()));
        const std::string path = folder.Path(name);  // plain ASCII
        pictures.push_back(desktop::LoadPng(std::wstring(path.begin(), path.end())));
    }
    return pictures;
}

// Per component a calibration chart (the dialog's colours: red model line, blue crosses,
// green circles, blue titles) and a residual chart whose zero line is one horizontal row.
TEST(ReportPage, PicturesOfEachComponent) {
    TempFolder folder;
    const std::string page = MakePage(folder, {"--max-deviation", "10"}, kTwoComponents);
    const std::vector<desktop::Bitmap> pictures = Pictures(folder, page);
    ASSERT_EQ(pictures.size(), 4u);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        const desktop::Bitmap& p = pictures[i];
        ASSERT_EQ(p.Width(), 1048) << "twice the dialog's chart, for paper";
        ASSERT_EQ(p.Height(), 604);
        EXPECT_GT(p.Count(RGB(0, 0, 255)), 40) << "crosses and titles";
        EXPECT_GT(p.Count(RGB(0x32, 0x7F, 0x32)), 8) << "circles on the points";
        EXPECT_GT(p.Count(RGB(255, 0, 0)), 150) << "the model line";
        EXPECT_GT(p.Count(RGB(255, 255, 255)), 1048 * 604 / 2) << "a white chart";
    }
    EXPECT_GT(LongestRow(pictures[1], RGB(255, 0, 0)), 600) << "the zero line of the residuals";
    EXPECT_GT(LongestRow(pictures[3], RGB(255, 0, 0)), 600);
    EXPECT_LT(LongestRow(pictures[0], RGB(255, 0, 0)), 200) << "the model line rises";
    // The limit lines (orange) in the residual charts only, and only with a limit.
    const COLORREF orange = RGB(0xE0, 0x7B, 0x00);
    EXPECT_GT(pictures[1].Count(orange), 2 * 300) << "two lines across the residual chart";
    EXPECT_GT(pictures[3].Count(orange), 2 * 300);
    EXPECT_EQ(pictures[0].Count(orange), 0);
    EXPECT_EQ(pictures[2].Count(orange), 0);
    const std::vector<desktop::Bitmap> unlimited = Pictures(folder, MakePage(folder, {}, kTwoComponents));
    ASSERT_EQ(unlimited.size(), 4u);
    EXPECT_EQ(unlimited[1].Count(orange), 0) << "no limit, no limit lines";
    // A limit beyond what the chart can show: the residual chart keeps its zero line and its
    // points, draws no limit lines, and its caption says where the limit lies.
    for (const char* limit : {"1e306", "1.7976931348623157e308"}) {
        SCOPED_TRACE(limit);
        const std::string wide = MakePage(folder, {"--max-deviation", limit}, kTwoComponents);
        const std::vector<desktop::Bitmap> shown = Pictures(folder, wide);
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_GT(LongestRow(shown[3], RGB(255, 0, 0)), 600) << "the zero line";
        EXPECT_GT(shown[3].Count(RGB(0x32, 0x7F, 0x32)), 8) << "the circles on the points";
        EXPECT_EQ(shown[3].Count(orange), 0);
        EXPECT_EQ(CountOf(wide, "The limit lies beyond the chart."), 2u);
        EXPECT_EQ(CountOf(wide, "The orange lines are the limit"), 0u);
    }
}

// What the browser saw of a page, read back from attributes that a script on the page's load
// event puts on its body.
struct Seen {
    int images = -1, broken = -1;
    std::string sizes, verdict;
    std::string identityFits;  // "true" when the identity table is no wider than the page's body
    std::string hintsBelow;    // "3": the signature lines' hints, each wholly below its line
};

const char* const kProbe = R"(<script>
window.addEventListener('load', function () {
  var images = Array.prototype.slice.call(document.images);
  var broken = images.filter(function (i) { return !(i.complete && i.naturalWidth > 0 && i.naturalHeight > 0); });
  document.body.setAttribute('data-images', String(images.length));
  document.body.setAttribute('data-broken', String(broken.length));
  document.body.setAttribute('data-sizes', images.map(function (i) {
    return i.naturalWidth + 'x' + i.naturalHeight;
  }).join(' '));
  document.body.setAttribute('data-verdict', document.getElementById('verdict').textContent);
  var identity = document.querySelector('table.identity');
  document.body.setAttribute('data-identity-fits',
      String(identity.getBoundingClientRect().width <= document.body.clientWidth));
  var lines = Array.prototype.slice.call(document.querySelectorAll('.signatures .line'));
  document.body.setAttribute('data-hints-below', String(lines.filter(function (line) {
    var hint = line.querySelector('.hint');
    return hint && hint.getBoundingClientRect().top >= line.getBoundingClientRect().bottom;
  }).length));
});
</script>)";

Seen OpenInBrowser(const TempFolder& folder, std::string page) {
    // The copy the browser opens allows the one inline script, which the page itself forbids.
    const std::string policy = "default-src 'none';";
    const std::size_t at = page.find(policy);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) page.insert(at + policy.size(), " script-src 'unsafe-inline';");
    page.insert(page.rfind("</body>"), kProbe);
    folder.Write("probe.html", page);
    const HostRun run = hosttest::RunHeadlessBrowser({"--dump-dom", hosttest::FileUrl(folder.Path("probe.html"))});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    Seen seen;
    std::smatch body;
    const std::regex bodyTag("<body([^>]*)>");
    if (!std::regex_search(run.out, body, bodyTag)) {
        ADD_FAILURE() << "no body in the browser's DOM:\n" << run.out.substr(0, 2000) << "\n" << run.err;
        return seen;
    }
    const std::string attributes = body[1].str();
    auto attribute = [&](const char* name) {
        std::smatch m;
        const std::regex pattern(std::string(name) + "=\"([^\"]*)\"");
        return std::regex_search(attributes, m, pattern) ? m[1].str() : std::string("?");
    };
    seen.images = std::atoi(attribute("data-images").c_str());
    seen.broken = std::atoi(attribute("data-broken").c_str());
    seen.sizes = attribute("data-sizes");
    seen.verdict = attribute("data-verdict");
    seen.identityFits = attribute("data-identity-fits");
    seen.hintsBelow = attribute("data-hints-below");
    return seen;
}

TEST(ReportPage, ABrowserShowsEveryPictureAndTheVerdict) {
    struct Case {
        const char* limit;
        const char* verdict;
    } cases[] = {{"10", "FAIL"}, {"30", "PASS"}, {"1e306", "PASS"}};  // a limit of 307 digits wraps
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string page = MakePage(folder, {"--max-deviation", c.limit}, kTwoComponents);
        const Seen seen = OpenInBrowser(folder, page);
        EXPECT_EQ(seen.images, 4) << "two pictures of each component: " << seen.sizes;
        EXPECT_EQ(seen.broken, 0) << seen.sizes;
        EXPECT_EQ(seen.sizes, "1048x604 1048x604 1048x604 1048x604");
        EXPECT_TRUE(Contains(seen.verdict, c.verdict)) << c.limit;
        EXPECT_EQ(seen.identityFits, "true") << c.limit;
        EXPECT_EQ(seen.hintsBelow, "3") << "the hint under each signature line, not struck through by it";
    }
}

// The captions say which axes are logarithmic: both of the calibration chart, only the amount
// axis of the residual chart (its deviations stay linear); nothing at exactly two decades.
TEST(ReportPage, CaptionsSayWhichAxesAreLogarithmic) {
    const std::string both = "The axes are logarithmic (lg, the decimal logarithm)";
    const std::string amount = "The amount axis is logarithmic (lg, the decimal logarithm)";
    struct Case {
        const char* largest;
        std::size_t bothNotes, amountNotes;
    } cases[] = {{"100", 0, 0}, {"100.0000001", 1, 1}, {"1000", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        TempFolder folder;
        const std::string page = MakePage(folder, {}, (std::string(R"({"channels": [{"id": 0, "components": [
            {"name": "Этан", "levels": [{"used": true, "area": 2, "amount": 1}, {"used": true, "area": 21, "amount": 10},
             {"used": true, "area": 199, "amount": )") + c.largest + "}]}]}]}").c_str());
        EXPECT_EQ(CountOf(page, both), c.bothNotes) << "the calibration chart's caption";
        EXPECT_EQ(CountOf(page, amount), c.amountNotes) << "the residual chart's caption";
        EXPECT_EQ(CountOf(page, "The axes are logarithmic (lg, the decimal logarithm): the amounts span more than two "
                                "decades.</figcaption></figure>\n<figure>"),
                  c.bothNotes)
            << "the note of both axes closes the first caption";
    }
}

// The first page names each criterion with the figure it is applied to, in the order of the
// options (the page writes an apostrophe as &#39;); without one it says that the report does
// not assess. The note that Grubbs' test can
// hardly flag three values stands under a table with a level of 3 injections only.
TEST(ReportPage, CriteriaAndTheNoteOnThreeInjections) {
    const char* const criteria[] = {
        "<li>|deviation| ≤ 5.000 % for every injection in use (--max-deviation)</li>",
        "<li>RSD of the mean (s / √n, the calibration dialog&#39;s figure) ≤ 2.000 % for every calibration level (--max-rsd)</li>",
        "<li>RSD of single injections (s / mean) ≤ 3.000 % for every calibration level (--max-injection-rsd)</li>",
        "<li>no outlier by Grubbs&#39; test (1 % significance) in levels of 3 injections or more (--grubbs)</li>",
        "<li>adequacy by ISO 8466-1: the intercept does not differ from zero (p ≥ 0.05), no non-linearity by Mandel&#39;s "
        "test and no lack of fit of the line (p ≥ 0.01) (--adequacy)</li>"};
    const std::string ofThree = "For n = 3 Grubbs&#39; test can hardly flag anything: G is never above 1.15470, and the "
                                "critical values are 1.15430 (5 %) and 1.15468 (1 %)";
    // Ethane: a level of 3 injections and one of 2; propane: levels of 4 and 2.
    const char* const method = R"({"channels": [{"id": 0, "components": [
      {"name": "Этан", "levels": [{"used": true, "area": 100, "amount": 1}, {"used": true, "area": 101, "amount": 1},
        {"used": true, "area": 103, "amount": 1}, {"used": true, "area": 200, "amount": 2},
        {"used": true, "area": 203, "amount": 2}]},
      {"name": "Пропан", "levels": [{"used": true, "area": 100, "amount": 1}, {"used": true, "area": 101, "amount": 1},
        {"used": true, "area": 103, "amount": 1}, {"used": true, "area": 99, "amount": 1},
        {"used": true, "area": 200, "amount": 2}, {"used": true, "area": 203, "amount": 2}]}]}]})";
    TempFolder folder;
    const std::string all = MakePage(folder, {"--adequacy", "--grubbs", "--max-injection-rsd", "3", "--max-rsd", "2",
                                              "--max-deviation", "5"}, method);
    std::size_t at = 0;
    for (const char* criterion : criteria) {
        const std::size_t found = all.find(criterion);
        ASSERT_NE(found, std::string::npos) << criterion;
        EXPECT_GT(found, at) << "in order: " << criterion;
        at = found;
    }
    EXPECT_EQ(CountOf(all, "none given"), 0u);
    EXPECT_EQ(CountOf(all, ofThree), 1u) << "under ethane's table only";
    EXPECT_LT(all.find(ofThree), all.find("<section class=\"component\" id=\"component-2\">"));
    const std::string none = MakePage(folder, {}, method);
    EXPECT_TRUE(Contains(none, "none given: the report states the calibration&#39;s figures but does not assess it"));
    EXPECT_EQ(CountOf(none, "<li>"), 0u);
}

// The browser renders the page to a picture; it decodes and shows the verdict's colour.
TEST(ReportPage, ABrowserRendersThePageToAPicture) {
    TempFolder folder;
    const std::string page = MakePage(folder, {"--max-deviation", "10"}, kTwoComponents);
    folder.Write("report.html", page);
    const std::string picture = hosttest::UnixPath(folder.Path("page.png"));
    const HostRun run = hosttest::RunHeadlessBrowser(
        {"--window-size=1200,2400", "--hide-scrollbars", "--screenshot=" + picture,
         hosttest::FileUrl(folder.Path("report.html"))});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string path = folder.Path("page.png");  // plain ASCII
    const desktop::Bitmap shot = desktop::LoadPng(std::wstring(path.begin(), path.end()));
    ASSERT_EQ(shot.Width(), 1200);
    ASSERT_EQ(shot.Height(), 2400);
    EXPECT_GT(shot.Count(RGB(0xc6, 0x28, 0x28)), 100) << "the red frame of the FAIL verdict";
    // The pictures are shown at half their size: their lines blend with the white around them.
    const auto closeTo = [&](int r, int g, int b) {
        int n = 0;
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = 0; x < shot.Width(); ++x) {
                const COLORREF c = shot.At(x, y);
                n += std::abs(GetRValue(c) - r) < 60 && std::abs(GetGValue(c) - g) < 60 && std::abs(GetBValue(c) - b) < 60;
            }
        return n;
    };
    EXPECT_GT(closeTo(255, 0, 0), 300) << "the model lines of the charts";
    EXPECT_GT(closeTo(0, 0, 255), 50) << "the points and titles of the charts";
}

}  // namespace

namespace {

// A file of this folder's data, as a Windows path.
std::string DataFile(const std::string& name) {
    return hosttest::WindowsPath(std::string(REPORT_TEST_DATA) + "/" + name);
}

std::string PdfText(const std::string& pdf, const std::vector<std::string>& options = {}) {
    std::vector<std::string> args = {"pdftotext"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(hosttest::UnixPath(pdf));
    args.push_back("-");
    const HostRun run = hosttest::RunUnixProgram(args, 30);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
}

// The page in Russian by default and in English with --lang en, and says which in <html lang>.
TEST(ReportPage, RussianByDefault) {
    TempFolder folder;
    folder.Write("method.json", kTwoComponents);
    const HostRun russian = RunHost({"report", folder.Path("method.json"), "--channel", "0", "--max-deviation", "10"});
    ASSERT_EQ(russian.exitCode, 0) << russian.err;
    EXPECT_TRUE(Contains(russian.out, "<html lang=\"ru\">"));
    for (const char* text : {"Протокол градуировки", "НЕ СООТВЕТСТВУЕТ", "Составил", "Проверил",
                             "ввод 0 (строка 1): |отклонение| 19,048 % больше допуска 10,000 %", "Стандартная ошибка K1"})
        EXPECT_TRUE(Contains(russian.out, text));
    EXPECT_EQ(russian.out.find("Calibration report"), std::string::npos);
    const std::string english = MakePage(folder, {"--max-deviation", "10"}, kTwoComponents);
    EXPECT_TRUE(Contains(english, "<html lang=\"en\">"));
    for (const char* text : {"Calibration report", "FAIL", "Prepared by", "Checked by",
                             "injection 0 (row 1): |deviation| 19.048 % exceeds the limit of 10.000 %", "Standard error of K1"})
        EXPECT_TRUE(Contains(english, text));
    EXPECT_EQ(english.find("Протокол"), std::string::npos);
}

// The natural-gas method (8 components, 15 injections each) printed by the browser without
// its own header and footer, in both languages: the first page, then one or two pages per
// component. Every page carries the report's number, the part it shows and "page X of Y" in
// its own margins; the text holds the verdict, the date, the SHA-256, the signature lines and
// the Russian page's decimal commas; the pictures are printed at no more than 308 pixels per
// inch, so that their 30-pixel text is at least 7 pt high.
TEST(ReportPage, PrintsAsARecord) {
    // SHA-256 of gas.json's bytes followed by "2025-12-24T22:00:00+00:00", computed apart.
    const std::string number = "b6cf3726b308";
    const char* const names[] = {"Метан", "Этан", "Пропан", "изо-Бутан", "н-Бутан", "изо-Пентан", "н-Пентан",
                                 "Диоксид углерода"};
    struct Case {
        const char* lang;
        const char* numbered;  // the report's number as the margin writes it
        const char* pageOf;    // "page X of Y" with %d for X and Y
        const char* summary;   // what the first page's margin names
        std::vector<const char*> parts;  // of the whole text
        std::vector<const char*> absent;
    } cases[] = {
        {"ru", "Протокол градуировки № ", "стр. %d из %d", "Сводка",
         {"НЕ СООТВЕТСТВУЕТ", "24.12.2025 22:00:00 (UTC+00:00)", "Составил", "Проверил", "Утвердил", "Иванова А. П.",
          "метан не оценивается", "изменения не записаны: в файле метода нет журнала изменений", "4,8041e-05",
          "16,469 %", "ввод 2008 (калибр-2008.chr)"},
         {"4.8041e-05", "16.469", "2025-12-24T22"}},
        {"en", "Calibration report No. ", "page %d of %d", "Summary",
         {"FAIL", "2025-12-24 22:00:00 (UTC+00:00)", "Prepared by", "Checked by", "Approved by", "4.8041e-05",
          "16.469 %", "injection 2008 (калибр-2008.chr)"},
         {"4,8041e-05", "16,469"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        TempFolder folder;
        ::SetEnvironmentVariableA("SOURCE_DATE_EPOCH", "1766613600");
        const HostRun run = RunHost({"report", DataFile("gas.json"), "--channel", "0", "--max-deviation", "5",
                                     "--analyst", "Иванова А. П.", "--lang", c.lang, "-o", folder.Path("gas.html")});
        ::SetEnvironmentVariableA("SOURCE_DATE_EPOCH", nullptr);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string pdf = folder.Path("gas.pdf");
        const HostRun print = hosttest::RunHeadlessBrowser(
            {"--no-pdf-header-footer", "--print-to-pdf=" + hosttest::UnixPath(pdf), hosttest::FileUrl(folder.Path("gas.html"))},
            60);
        ASSERT_EQ(print.exitCode, 0) << print.err;

        const HostRun info = hosttest::RunUnixProgram({"pdfinfo", hosttest::UnixPath(pdf)}, 30);
        ASSERT_EQ(info.exitCode, 0) << info.err;
        std::smatch pages;
        ASSERT_TRUE(std::regex_search(info.out, pages, std::regex(R"(Pages:\s+(\d+))"))) << info.out;
        const int pageCount = std::stoi(pages[1].str());
        EXPECT_GE(pageCount, 9) << "the first page, then a page per component at least";
        EXPECT_LE(pageCount, 17) << "no component takes more than two pages";

        const std::string text = PdfText(pdf);
        for (const char* part : c.parts) EXPECT_TRUE(Contains(text, part));
        for (const char* part : c.absent) EXPECT_EQ(text.find(part), std::string::npos) << part;
        EXPECT_TRUE(Contains(text, "456f68a25cab582777e3b9a7299c4f2674aab7addfe5e48159b9907b204e0444"));
        // Page by page: the number and "page X of Y" on each, the first page's part, then each
        // component's name on its pages, in order, every component on one or two pages.
        std::vector<int> pagesOf(8, 0);
        int last = -1;
        for (int page = 1; page <= pageCount; ++page) {
            SCOPED_TRACE(page);
            const std::string one = PdfText(pdf, {"-f", std::to_string(page), "-l", std::to_string(page)});
            char pageOf[64];
            std::snprintf(pageOf, sizeof pageOf, c.pageOf, page, pageCount);
            EXPECT_TRUE(Contains(one, std::string(c.numbered) + number));
            EXPECT_TRUE(Contains(one, pageOf));
            if (page == 1) {
                EXPECT_TRUE(Contains(one, c.summary));
                continue;
            }
            int shown = -1;
            for (int k = 0; k < 8; ++k)
                if (one.find(std::to_string(k + 1) + ". " + names[k] + "\n") != std::string::npos) shown = k;
            ASSERT_GE(shown, 0) << "no component named on the page:\n" << one;
            EXPECT_GE(shown, last) << "components in order";
            last = shown;
            ++pagesOf[shown];
        }
        for (int k = 0; k < 8; ++k) {
            EXPECT_GE(pagesOf[k], 1) << names[k];
            EXPECT_LE(pagesOf[k], 2) << names[k];
        }
        EXPECT_TRUE(Contains(PdfText(pdf, {"-f", "2", "-l", "2"}), c.lang == std::string("ru") ? "стр. 2 из" : "page 2 of"));

        const HostRun images = hosttest::RunUnixProgram({"pdfimages", "-list", hosttest::UnixPath(pdf)}, 30);
        ASSERT_EQ(images.exitCode, 0) << images.err;
        int pictures = 0;
        const std::regex row(R"(\n\s*\d+\s+\d+\s+image\s+1048\s+604\s+\S+\s+\d+\s+\d+\s+\S+\s+\S+\s+\d+\s+\d+\s+(\d+)\s+(\d+))");
        for (auto it = std::sregex_iterator(images.out.begin(), images.out.end(), row); it != std::sregex_iterator(); ++it) {
            ++pictures;
            EXPECT_LE(std::stoi((*it)[1].str()), 30 * 72 / 7) << "x-ppi of picture " << pictures;
        }
        EXPECT_EQ(pictures, 14) << "two per component but the methane that is not assessed\n" << images.out;

        // Ethane's first page holds tables as wide as the page: their right border is printed
        // at the right edge of the page's content, 198 mm from the sheet's left edge (about
        // 748 px at 96 pixels per inch), not cut off by it. A column there is dark over the
        // tables' height (about 300 px and more); where the edge cuts the border, only the ends
        // of the rows' rules reach it (about 30 px).
        const std::string shot = folder.Path("page3");
        const HostRun raster = hosttest::RunUnixProgram(
            {"pdftoppm", "-png", "-r", "96", "-f", "3", "-l", "3", "-singlefile", hosttest::UnixPath(pdf),
             hosttest::UnixPath(shot)},
            30);
        ASSERT_EQ(raster.exitCode, 0) << raster.err;
        const std::string png = shot + ".png";
        const desktop::Bitmap sheet = desktop::LoadPng(std::wstring(png.begin(), png.end()));
        ASSERT_EQ(sheet.Width(), 794) << "A4 at 96 pixels per inch";
        const int edge = static_cast<int>(198.0 / 25.4 * 96.0);
        int tallest = 0;
        for (int x = edge - 4; x <= edge + 4; ++x) {
            int dark = 0;
            for (int y = 0; y < sheet.Height(); ++y) dark += GetGValue(sheet.At(x, y)) < 235;
            tallest = std::max(tallest, dark);
        }
        EXPECT_GT(tallest, 200) << "the tables' right border at the page's edge";
    }
}

// Data files in one folder: the folder is named once, in the column's header; in different
// folders each cell holds its whole path.
TEST(ReportPage, DataFilesAndTheirFolder) {
    const auto json = [](std::string path) {  // the path as a JSON text
        for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 2)) path.insert(at, 1, '\\');
        return path;
    };
    const auto page = [&](const char* first, const char* second) {
        TempFolder folder;
        return MakePage(folder, {}, (std::string(R"({"channels": [{"id": 0, "components": [{"name": "Этан", "levels": [
            {"used": true, "area": 2, "amount": 1, "assayPath": ")") + json(first) + R"("},
            {"used": true, "area": 4, "amount": 2, "assayPath": ")" + json(second) + R"("}]}]}]})").c_str());
    };
    const std::string shared = page("C:\\runs\\a-1.chr", "C:\\runs\\b-2.chr");
    EXPECT_TRUE(Contains(shared, "Data file<br><span class=\"path\">C:\\runs\\</span></th>"));
    EXPECT_TRUE(Contains(shared, "<td class=\"path\">a-1.chr</td>"));
    EXPECT_TRUE(Contains(shared, "<td class=\"path\">b-2.chr</td>"));
    const std::string apart = page("C:\\runs\\a-1.chr", "D:\\b-2.chr");
    EXPECT_TRUE(Contains(apart, "Data file</th>"));
    EXPECT_TRUE(Contains(apart, "<td class=\"path\">C:\\runs\\a-1.chr</td>"));
    EXPECT_TRUE(Contains(apart, "<td class=\"path\">D:\\b-2.chr</td>"));
}

// A table longer than a page repeats its header on the next page.
TEST(ReportPage, ALongTableRepeatsItsHeader) {
    std::string levels;
    for (int i = 0; i < 70; ++i)
        levels += std::string(i ? ", " : "") + R"({"used": true, "runId": )" + std::to_string(100 + i) +
                  R"(, "area": )" + std::to_string(1000 + 10 * i) + R"(, "amount": )" + std::to_string(1 + i % 7) + "}";
    TempFolder folder;
    folder.Write("method.json", R"({"channels": [{"id": 0, "components": [{"name": "Этан", "levels": [)" + levels +
                                    "]}]}]}");
    ASSERT_EQ(RunHost({"report", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("long.html")}).exitCode, 0);
    const std::string pdf = folder.Path("long.pdf");
    ASSERT_EQ(hosttest::RunHeadlessBrowser({"--no-pdf-header-footer", "--print-to-pdf=" + hosttest::UnixPath(pdf),
                                            hosttest::FileUrl(folder.Path("long.html"))},
                                           60)
                  .exitCode,
              0);
    const HostRun info = hosttest::RunUnixProgram({"pdfinfo", hosttest::UnixPath(pdf)}, 30);
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(info.out, pages, std::regex(R"(Pages:\s+(\d+))"))) << info.out;
    const std::string page = pages[1].str();
    ASSERT_GE(std::stoi(page), 3) << "the summary, then the component over two pages";
    const std::string last = PdfText(pdf, {"-f", page, "-l", page});
    EXPECT_TRUE(Contains(last, "Файл данных")) << "the header on the table's last page";
    EXPECT_TRUE(Contains(last, "169")) << "the table's last run id";
    EXPECT_EQ(last.find("Градуировочные уровни"), std::string::npos) << "a page of the table alone";
}

}  // namespace

namespace {

// The page as a record: its number (given or made), the units in every heading of a value
// and as K1's, or the statement that none were given; each model's algorithm; the
// chromatographist's terms; the time as the Russian page writes it; three signature lines.
TEST(ReportPage, UnitsNumberAndTerms) {
    TempFolder folder;
    folder.Write("method.json", kTwoComponents);
    const auto page = [&](const std::vector<std::string>& options) {
        std::vector<std::string> args = {"report", folder.Path("method.json"), "--channel", "0"};
        args.insert(args.end(), options.begin(), options.end());
        ::SetEnvironmentVariableA("SOURCE_DATE_EPOCH", "1766613600");
        const HostRun run = RunHost(args);
        ::SetEnvironmentVariableA("SOURCE_DATE_EPOCH", nullptr);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    };
    const std::string units = page({"--amount-unit", "мг/м³", "--area-unit", "мВ·с", "--number", "ПГ-2026/17"});
    for (const char* part :
         {"<h1>Протокол градуировки № ПГ-2026/17</h1>", "@top-left { content: \"Протокол градуировки № ПГ-2026/17\"",
          "количество — мг/м³; площадь — мВ·с", "<th>K1, мг/м³/(мВ·с)</th>", "<th>Количество, мг/м³</th>",
          "<th>Площадь, мВ·с</th>", "<th>Расчёт, мг/м³</th>", "<th>Средняя площадь, мВ·с</th>",
          "<th>s, СКО остатков, мг/м³</th>", "<th>a, свободный член, мВ·с</th>",
          "<th>b, чувствительность, мВ·с/(мг/м³)</th>", "<th>s<sub>x0</sub>, СКО метода, мг/м³</th>"})
        EXPECT_TRUE(Contains(units, part));
    EXPECT_EQ(units.find("не указаны"), std::string::npos);

    const std::string bare = page({});
    for (const char* part :
         {"<h1>Протокол градуировки № ", "не указаны (--amount-unit, --area-unit)", "<th>K1</th>", "<th>Количество</th>",
          "<th>Площадь</th>", "24.12.2025 22:00:00 (UTC+00:00)", "Составил", "Проверил", "Утвердил",
          "среднее отношений количества к площади: K1 = Σ(количество / площадь) / n",
          "метод наименьших квадратов для прямой через начало координат: K1 = Σ(площадь · количество) / Σ площадь²",
          "<th>№ анализа</th>", "Версия хроматографической системы", "Доверительный интервал K1 (P = 0,95)",
          "Коэффициент Стьюдента (P = 0,95; f = n − 1)", "Градуировочные уровни", "<h3>Вводы</h3>"})
        EXPECT_TRUE(Contains(bare, part));
    for (const char* absent : {"runId", "хост", "прогон", "уровень 1", "удален", "2025-12-24T22"})
        EXPECT_EQ(bare.find(absent), std::string::npos) << absent;
    // The made number: 12 hexadecimal digits, and another for another time.
    const std::smatch number = [&] {
        std::smatch m;
        std::regex_search(bare, m, std::regex("<h1>Протокол градуировки № ([0-9a-f]{12})</h1>"));
        return m;
    }();
    ASSERT_FALSE(number.empty());
    ::SetEnvironmentVariableA("SOURCE_DATE_EPOCH", "1766613601");
    const HostRun later = RunHost({"report", folder.Path("method.json"), "--channel", "0"});
    ::SetEnvironmentVariableA("SOURCE_DATE_EPOCH", nullptr);
    EXPECT_EQ(later.out.find(number[1].str()), std::string::npos) << "a second later, another number";

    const std::string english = page({"--lang", "en", "--amount-unit", "mg/m³"});
    for (const char* part : {"<h1>Calibration report No. ", "amount: mg/m³; area: not given", "<th>Amount, mg/m³</th>",
                             "<th>K1</th>", "<th>Analysis No.</th>", "Chromatography data system version",
                             "2025-12-24 22:00:00 (UTC+00:00)", "Approved by"})
        EXPECT_TRUE(Contains(english, part));
}

// Every text of the report comes from its catalogue: no other source of the report holds a
// Cyrillic text in quotes outside a comment.
TEST(ReportPage, EveryTextIsInTheCatalogue) {
    const std::string folder = hosttest::WindowsPath(REPORT_SOURCES);
    WIN32_FIND_DATAA found{};
    const HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << folder;
    int sources = 0;
    do {
        const std::string name = found.cFileName;
        if (name.size() < 3 || name == "report_texts.h" ||
            (name.substr(name.size() - 2) != ".h" && name.substr(name.size() - 4) != ".cpp"))
            continue;
        ++sources;
        std::ifstream in(folder + "\\" + name, std::ios::binary);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::size_t comment = line.find("//");
            const std::string code = line.substr(0, comment);
            const std::size_t quote = code.find('"');
            // UTF-8 Cyrillic letters start with the bytes 0xD0 or 0xD1.
            const std::size_t cyrillic = code.find_first_of("\xD0\xD1", quote == std::string::npos ? code.size() : quote);
            EXPECT_EQ(cyrillic, std::string::npos) << name << ":" << number << ": " << line;
        }
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    EXPECT_GT(sources, 10);
}

}  // namespace
