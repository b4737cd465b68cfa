// Whole unattended sessions of `calibhost edit --script` on the bundled example method: the
// dialog is driven through real input, its state printed, pictures taken, and the written
// method holds every change with the coefficients that the calculation gives for them.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host_process.h"
#include "png_file.h"
#include "session_files.h"

using hosttest::HostRun;
using hosttest::RunHost;
using hosttest::TempFolder;
using Json = nlohmann::json;
using sessiontest::ExampleMethod;
using sessiontest::PrintedLines;

namespace {

std::wstring Wide(const std::string& path) { return std::wstring(path.begin(), path.end()); }

TEST(DialogScriptSession, EditsLandInTheMethodWithTheirCoefficients) {
    TempFolder folder;
    folder.Write("method.json", ExampleMethod());
    const std::string small = folder.Path("small.png");
    const std::string large = folder.Path("large.png");
    folder.Write("session.txt",
                 "# Этан: a fourth level, one level out of use, the other model\n"
                 "select-component 1\n"
                 "add-level\n"
                 "dblclick-cell 3 4\n"
                 "type 4800\n"
                 "key RETURN\n"
                 "dblclick-cell 3 6\n"
                 "type 4\n"
                 "key RETURN\n"
                 "select-row 0\n"
                 "dblclick-cell 0 1\n"
                 "select-model 1\n"
                 "select-row 1\n"
                 "dump\n"
                 "copy\n"
                 "clipboard\n"
                 "zoom 150 60 350 200\n"
                 "dump\n"
                 "dblclick-chart\n"
                 "screenshot " + small + "\n"
                 "resize 900 760\n"
                 "screenshot " + large + "\n"
                 "dump\n"
                 "ok\n");
    const HostRun run = RunHost({"--config", std::string(PROJECT_SOURCE_DIR) + "/examples/config.json", "edit",
                                 folder.Path("method.json"), "--channel", "0", "-o", folder.Path("out.json"), "--script",
                                 folder.Path("session.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Json> printed = PrintedLines(run.out);
    ASSERT_EQ(printed.size(), 4u) << run.out;

    // The dialog after the edits: Этан with its fourth level, the first out of use.
    const Json& edited = printed[0];
    EXPECT_EQ(edited["components"], Json::parse(R"(["Метан", "Этан", "Пропан"])"));
    EXPECT_EQ(edited["component"], 1);
    EXPECT_EQ(edited["model"], 1);
    EXPECT_EQ(edited["k0Enabled"], true);
    EXPECT_EQ(edited["selectedRow"], 1);
    ASSERT_EQ(edited["rows"].size(), 4u);
    EXPECT_EQ(edited["rows"][0][1], "Нет");
    EXPECT_EQ(edited["rows"][3], Json::parse(R"(["4", "Да", "0", "0.00", "4800.0", "\t0.000833333", "4.000"])"));
    EXPECT_EQ(edited["chart"]["autoX"], true);
    const Json& rects = edited["controls"];
    for (const char* id : {"IDC_COMPONENT", "IDC_MODEL", "IDC_K0", "IDC_K1", "IDC_STATS", "IDC_LEVELS", "IDC_ADD_LEVEL",
                           "IDC_REMOVE_LEVEL", "IDC_CLEAR_LEVELS", "IDC_CHROMATOGRAM", "IDC_TO_CLIPBOARD", "IDOK", "IDC_CHART"})
        EXPECT_EQ(rects[id].size(), 4u) << id;
    EXPECT_LE(rects["IDC_CHART"][3].get<int>(), rects["IDC_LEVELS"][1].get<int>()) << "the chart covers the table";

    // The clipboard holds the table as the dialog showed it, with decimal commas.
    const std::string clipboard = printed[1]["clipboard"];
    EXPECT_EQ(clipboard.rfind("1\tНет\t2,1\t8,10\t1210,0\t\t0\t1,000\t\r\n", 0), 0u) << clipboard;
    EXPECT_NE(clipboard.find("\r\nk3\tk2\tk1\tk0\r\n0,00000000e+00\t0,00000000e+00\t"), std::string::npos);

    // The zoom fixed both ranges; the double-click gave the full view back (and the larger
    // dialog a larger plot).
    EXPECT_EQ(printed[2]["chart"]["autoX"], false);
    EXPECT_EQ(printed[2]["chart"]["autoY"], false);
    EXPECT_EQ(printed[3]["chart"]["autoX"], true);
    EXPECT_GT(printed[3]["chart"]["plot"][2].get<int>(), edited["chart"]["plot"][2].get<int>());
    EXPECT_GT(printed[3]["controls"]["IDOK"][1].get<int>(), rects["IDOK"][1].get<int>());

    // The written method: result OK, the changes, and coefficients equal to what the
    // calculation gives for the written levels.
    std::string written;
    ASSERT_TRUE(folder.Read("out.json", written));
    Json out = Json::parse(written);
    EXPECT_EQ(out["result"], 1);
    const Json& ethane = out["channels"][0]["components"][1];
    EXPECT_EQ(ethane["model"], 1);
    ASSERT_EQ(ethane["levels"].size(), 4u);
    EXPECT_EQ(ethane["levels"][0]["used"], false);
    EXPECT_EQ(ethane["levels"][3]["area"], 4800.0);
    EXPECT_EQ(ethane["levels"][3]["amount"], 4.0);
    EXPECT_EQ(ethane["levels"][3]["hostValue"], 100.0);
    for (const Json& component : out["channels"][0]["components"]) EXPECT_EQ(component["levels"].size(), 4u);
    const HostRun again = RunHost({"calibrate", folder.Path("out.json"), "--channel", "0"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    Json recalculated = Json::parse(again.out);
    out.erase("result");
    recalculated.erase("result");
    EXPECT_EQ(out, recalculated);
    EXPECT_GT(ethane["k1"].get<double>(), 0.0);

    // Both pictures, the second larger.
    const desktop::Bitmap smallPicture = desktop::LoadPng(Wide(small));
    const desktop::Bitmap largePicture = desktop::LoadPng(Wide(large));
    ASSERT_FALSE(smallPicture.Empty());
    ASSERT_FALSE(largePicture.Empty());
    EXPECT_GT(largePicture.Width(), smallPicture.Width());
    EXPECT_GT(largePicture.Height(), smallPicture.Height());
    EXPECT_GT(largePicture.Count(RGB(255, 0, 0)), 100) << "no model line";
}

TEST(DialogScriptSession, AFailingCommandStopsWithItsLineAndWritesNothing) {
    TempFolder folder;
    folder.Write("method.json", ExampleMethod());
    folder.Write("bad.txt", "dump\n\nselect-row 7\nok\n");
    HostRun run = RunHost({"edit", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("out.json"),
                           "--script", folder.Path("bad.txt")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("bad.txt:3: select-row 7: no row 7 (the table has 3)"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("closed with Cancel"), std::string::npos) << run.err;
    EXPECT_EQ(PrintedLines(run.out).size(), 1u) << "the dump before the failure";
    std::string written;
    EXPECT_FALSE(folder.Read("out.json", written)) << "nothing is written";

    // A line that is no command stops the run before the dialog opens.
    folder.Write("typo.txt", "dump\nadd-levels\n");
    run = RunHost({"edit", folder.Path("method.json"), "--channel", "0", "--script", folder.Path("typo.txt")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("typo.txt:2: unknown command \"add-levels\""), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());

    // A disabled button fails the same way: "--" empties the table, "-" is then disabled.
    folder.Write("disabled.txt", "clear-levels\nremove-level\n");
    run = RunHost({"edit", folder.Path("method.json"), "--channel", "1", "--script", folder.Path("disabled.txt")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("disabled.txt:2: remove-level: the button \"-\" is disabled"), std::string::npos) << run.err;
}

// A script that ends without ok or cancel closes the dialog with Cancel, which discards what
// the dialog wrote.
TEST(DialogScriptSession, AScriptWithoutAnEndCancels) {
    TempFolder folder;
    folder.Write("method.json", ExampleMethod());
    folder.Write("open.txt", "add-level\n");
    const HostRun run = RunHost({"edit", folder.Path("method.json"), "--channel", "1", "--script", folder.Path("open.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json out = Json::parse(run.out);
    EXPECT_EQ(out["result"], 2);
    EXPECT_EQ(out["channels"][1]["components"][1]["levels"].size(), 3u);
    EXPECT_EQ(out["auditTrail"], Json::array());
}

// Methane on two channels is pooled into the first when channel 0 is calibrated and never
// recalculated afterwards: leaving it for another component and coming back must store the
// pooled coefficient itself, not the digits its box shows.
TEST(DialogScriptSession, LeavingPooledMethaneKeepsItsExactCoefficient) {
    TempFolder folder;
    folder.Write("method.json", R"({"channels": [
        {"id": 0, "components": [
            {"name": "Метан", "levels": [{"used": true, "runId": 1, "area": 3371.3, "amount": 5},
                                         {"used": true, "runId": 2, "area": 6712.9, "amount": 10}]},
            {"name": "Этан", "levels": [{"used": true, "runId": 1, "area": 1000, "amount": 3}]}]},
        {"id": 1, "components": [
            {"name": "Метан", "levels": [{"used": true, "runId": 1, "area": 1.7, "amount": 5},
                                         {"used": true, "runId": 2, "area": 3.1, "amount": 10}]}]}]})");
    folder.Write("session.txt", "select-component 1\nselect-component 0\nok\n");
    const HostRun edited = RunHost({"edit", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("edited.json"),
                                    "--script", folder.Path("session.txt")});
    ASSERT_EQ(edited.exitCode, 0) << edited.err;
    const HostRun calibrated =
        RunHost({"calibrate", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("calibrated.json")});
    ASSERT_EQ(calibrated.exitCode, 0) << calibrated.err;
    const auto read = [&](const char* name) {
        std::ifstream file(folder.Path(name), std::ios::binary);
        return Json::parse(file);
    };
    const Json methane = read("edited.json")["channels"][0]["components"][0];
    const Json expected = read("calibrated.json")["channels"][0]["components"][0];
    ASSERT_EQ(methane["name"], "Метан");
    const double k1 = methane["k1"].get<double>();
    EXPECT_EQ(std::memcmp(&k1, &expected["k1"].get_ref<const double&>(), sizeof k1), 0)
        << methane["k1"].dump() << " instead of " << expected["k1"].dump();
    EXPECT_EQ(methane["k0"], expected["k0"]);
}

// A NaN amount makes the coefficient NaN; its box shows that, and OK closes the dialog
// without a complaint about the box's text, keeping the coefficient as calculated.
TEST(DialogScriptSession, OkClosesADialogShowingANaNCoefficient) {
    TempFolder folder;
    folder.Write("method.json", R"({"channels": [{"id": 0, "components": [
        {"name": "Этан", "levels": [{"used": true, "area": 100, "amount": null}, {"used": true, "area": 200, "amount": 2}]}]}]})");
    folder.Write("session.txt", "dump\nok\n");
    const HostRun run = RunHost({"edit", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("out.json"),
                                 "--script", folder.Path("session.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("message box"), std::string::npos) << run.err;
    const std::vector<Json> printed = PrintedLines(run.out);
    ASSERT_EQ(printed.size(), 1u) << run.out;
    EXPECT_EQ(printed[0]["k1"], "nan");
    std::ifstream file(folder.Path("out.json"), std::ios::binary);
    const Json written = Json::parse(file);
    EXPECT_EQ(written["result"], 1);
    EXPECT_TRUE(written["channels"][0]["components"][0]["k1"].is_null());
}

// A resize below the dialog's smallest size leaves it at that size, and the run says so.
TEST(DialogScriptSession, AResizeBelowTheSmallestSizeSaysWhatTheDialogTook) {
    TempFolder folder;
    folder.Write("method.json", ExampleMethod());
    folder.Write("session.txt", "resize 300 200\ndump\ncancel\n");
    const HostRun run = RunHost({"edit", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("out.json"),
                                 "--script", folder.Path("session.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Json> printed = PrintedLines(run.out);
    ASSERT_EQ(printed.size(), 1u) << run.out;
    const std::string line = folder.Path("session.txt") + ":1: resize 300 200: the dialog took ";
    const size_t at = run.err.find(line);
    ASSERT_NE(at, std::string::npos) << run.err;
    int cx = 0, cy = 0, cxMin = 0, cyMin = 0;
    ASSERT_EQ(std::sscanf(run.err.c_str() + at + line.size(), "%d x %d, since it is no smaller than %d x %d", &cx, &cy,
                          &cxMin, &cyMin),
              4)
        << run.err;
    EXPECT_EQ(cx, cxMin);
    EXPECT_EQ(cy, cyMin);
    EXPECT_GT(cx, 300);
    EXPECT_GT(cy, 200);
    // The controls stand where the template puts them: the OK button inside the client area.
    const Json ok = printed[0]["controls"]["IDOK"];
    EXPECT_LT(ok[2].get<int>(), cx);
    EXPECT_LT(ok[3].get<int>(), cy);
}

// A resize below the smallest size in one dimension only keeps the other as asked, and the
// run says which size the dialog took; a size it takes whole is not reported.
TEST(DialogScriptSession, AResizeLimitedInOneDimensionSaysWhich) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    const std::string wide = "resize " + std::to_string(width) + " 200", tall = "resize 300 " + std::to_string(height),
                      whole = "resize " + std::to_string(width) + " " + std::to_string(height);
    TempFolder folder;
    folder.Write("method.json", ExampleMethod());
    folder.Write("session.txt", wide + "\n" + tall + "\n" + whole + "\ncancel\n");
    const HostRun run = RunHost({"edit", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("out.json"),
                                 "--script", folder.Path("session.txt")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const struct {
        int line;
        const std::string& command;
        int cx, cy;  // the size taken, 0 where it is the smallest
    } cases[] = {{1, wide, width, 0}, {2, tall, 0, height}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const std::string line = folder.Path("session.txt") + ":" + std::to_string(c.line) + ": " + c.command +
                                 ": the dialog took ";
        const size_t at = run.err.find(line);
        ASSERT_NE(at, std::string::npos) << run.err;
        int cx = 0, cy = 0, cxMin = 0, cyMin = 0;
        ASSERT_EQ(std::sscanf(run.err.c_str() + at + line.size(), "%d x %d, since it is no smaller than %d x %d", &cx,
                              &cy, &cxMin, &cyMin),
                  4)
            << run.err;
        EXPECT_EQ(cx, c.cx ? c.cx : cxMin);
        EXPECT_EQ(cy, c.cy ? c.cy : cyMin);
        EXPECT_GT(c.cx ? cyMin : cxMin, c.cx ? 200 : 300);
    }
    EXPECT_EQ(run.err.find(whole + ":"), std::string::npos) << "a size taken whole is reported\n" << run.err;
}

// A row exists up to one below the table's count: the row at the count is refused on its line.
TEST(DialogScriptSession, SelectingTheRowAtTheTablesCountIsRefused) {
    TempFolder folder;
    folder.Write("method.json", ExampleMethod());
    folder.Write("rows.txt", "select-row 2\nselect-row 3\nok\n");
    const HostRun run = RunHost({"edit", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("out.json"),
                                 "--script", folder.Path("rows.txt")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("rows.txt:2: select-row 3: no row 3 (the table has 3)"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("rows.txt:1:"), std::string::npos) << run.err;
}

// The dialog may be made as large as the display, and a picture taken of it; a pixel more
// in either direction is refused on its line, and no picture is written.
TEST(DialogScriptSession, ResizeReachesTheDisplayAndNoFurther) {
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        int cx, cy;
        bool fits;
    };
    const Case cases[] = {{width, height, true}, {width + 1, height, false}, {width, height + 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cx) + " x " + std::to_string(c.cy));
        TempFolder folder;
        folder.Write("method.json", ExampleMethod());
        const std::string resize = "resize " + std::to_string(c.cx) + " " + std::to_string(c.cy);
        folder.Write("size.txt", "select-component 2\n" + resize + "\nscreenshot " + folder.Path("big.png") + "\nok\n");
        const HostRun run = RunHost({"edit", folder.Path("method.json"), "--channel", "0", "-o", folder.Path("out.json"),
                                     "--script", folder.Path("size.txt")});
        const desktop::Bitmap picture = desktop::LoadPng(Wide(folder.Path("big.png")));
        if (c.fits) {
            ASSERT_EQ(run.exitCode, 0) << run.err;
            ASSERT_FALSE(picture.Empty());
            EXPECT_LE(picture.Width(), width);
            EXPECT_GT(picture.Width(), width - 40);
            EXPECT_LE(picture.Height(), height);
            EXPECT_GT(picture.Height(), height - 80);
            EXPECT_GT(picture.Count(RGB(255, 0, 0)), 1000) << "no model line across the large chart";
            EXPECT_LT(picture.Count(RGB(0, 0, 0)), picture.Width() * picture.Height() / 2) << "a black picture";
        } else {
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_NE(run.err.find("size.txt:2: " + resize + ": " + std::to_string(c.cx) + " x " + std::to_string(c.cy) +
                                   " is larger than the display (" + std::to_string(width) + " x " +
                                   std::to_string(height) + ")"),
                      std::string::npos)
                << run.err;
            EXPECT_TRUE(picture.Empty()) << "a picture after the refused size";
            EXPECT_EQ(folder.Names(), std::vector<std::string>({"method.json", "size.txt"}));
        }
    }
}

// A picture never lands on the method file or the -o file: the line fails, both files stay
// as they were. A picture that is written replaces the earlier one and leaves nothing else.
TEST(DialogScriptSession, AScreenshotKeepsOffTheEditsFiles) {
    struct Case {
        const char* target;
        const char* refusal;
    };
    const Case cases[] = {{"method.json", "the picture would overwrite the method file"},
                          {"out.json", "the picture would overwrite the -o file"},
                          {"picture.png", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        TempFolder folder;
        folder.Write("method.json", ExampleMethod());
        folder.Write("out.json", "earlier output");
        folder.Write("picture.png", "earlier picture");
        folder.Write("shot.txt", "add-level\nscreenshot " + folder.Path(c.target) + "\nok\n");
        const HostRun run = RunHost({"edit", folder.Path("method.json"), "--channel", "1", "-o", folder.Path("out.json"),
                                     "--script", folder.Path("shot.txt")});
        std::string method, out, picture;
        folder.Read("method.json", method);
        folder.Read("out.json", out);
        folder.Read("picture.png", picture);
        EXPECT_EQ(method, ExampleMethod());
        EXPECT_EQ(folder.Names(), std::vector<std::string>({"method.json", "out.json", "picture.png", "shot.txt"}));
        if (c.refusal) {
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_NE(run.err.find("shot.txt:2: screenshot " + folder.Path(c.target) + ": " + c.refusal),
                      std::string::npos)
                << run.err;
            EXPECT_EQ(out, "earlier output");
            EXPECT_EQ(picture, "earlier picture");
        } else {
            ASSERT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(Json::parse(out)["channels"][1]["components"][0]["levels"].size(), 4u);
            const desktop::Bitmap shot = desktop::LoadPng(Wide(folder.Path("picture.png")));
            EXPECT_GT(shot.Width(), 300);
            EXPECT_GT(shot.Height(), 200);
        }
    }
}

}  // namespace
