// The script's `screenshot` on a dialog of the test's own, placed exactly at the display's
// edges and one pixel beyond them: only a dialog wholly on the display is pictured, and a
// picture that would come out black is refused rather than written.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "dialog_script.h"
#include "dialog_script_run.h"
#include "dialog_template.h"
#include "host_process.h"
#include "png_file.h"
#include "resource.h"

namespace {

using hosttest::TempFolder;

// Where the dialog goes: its left, top, right or bottom edge on a display edge plus an
// offset; black paints its whole client area black.
enum class Edge { Left, Top, Right, Bottom };
struct Placement {
    Edge edge;
    int offset;
    bool black;
};

INT_PTR CALLBACK PlacedDialog(HWND hDialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        const Placement& place = *reinterpret_cast<const Placement*>(lParam);
        ::SetWindowLongPtrW(hDialog, DWLP_USER, lParam);
        RECT rc = {};
        ::GetWindowRect(hDialog, &rc);
        const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
        const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
        int x = 100, y = 100;
        if (place.edge == Edge::Left) x = place.offset;
        if (place.edge == Edge::Top) y = place.offset;
        if (place.edge == Edge::Right) x = width - cx + place.offset;
        if (place.edge == Edge::Bottom) y = height - cy + place.offset;
        ::SetWindowPos(hDialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return TRUE;
    }
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: {
        const auto* place = reinterpret_cast<const Placement*>(::GetWindowLongPtrW(hDialog, DWLP_USER));
        if (!place || !place->black) return FALSE;
        ::SetBkColor(reinterpret_cast<HDC>(wParam), RGB(0, 0, 0));
        return reinterpret_cast<INT_PTR>(::GetStockObject(BLACK_BRUSH));
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) ::EndDialog(hDialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

TEST(ScriptScreenshot, OnlyADialogWhollyOnTheDisplayIsPictured) {
    const struct Case {
        const char* name;
        Placement place;
        const char* refusal;  // nullptr: the picture is written
    } cases[] = {
        {"left edge on the display's", {Edge::Left, 0, false}, nullptr},
        {"left edge a pixel beyond", {Edge::Left, -1, false}, "is not wholly on the display"},
        {"top edge on the display's", {Edge::Top, 0, false}, nullptr},
        {"top edge a pixel beyond", {Edge::Top, -1, false}, "is not wholly on the display"},
        {"right edge on the display's", {Edge::Right, 0, false}, nullptr},
        {"right edge a pixel beyond", {Edge::Right, 1, false}, "is not wholly on the display"},
        {"bottom edge on the display's", {Edge::Bottom, 0, false}, nullptr},
        {"bottom edge a pixel beyond", {Edge::Bottom, 1, false}, "is not wholly on the display"},
        {"black all over", {Edge::Left, 200, true}, "the dialog could not be captured from the screen"},
    };
    testsupport::DialogTemplate dialog(L"Placed", 160, 100);
    dialog.Control(L"STATIC", L"levels", IDC_LEVELS, SS_LEFT, 10, 10, 80, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string picture = folder.Path("placed.png");
        const std::vector<calibhost::ScriptCommand> commands =
            calibhost::ParseDialogScript("screenshot " + picture + "\ncancel\n", "placed.txt");
        Placement place = c.place;
        const calibhost::ScriptOutcome outcome = calibhost::RunDialogScript(commands, "placed.txt", [&] {
            return static_cast<std::int32_t>(::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr), dialog.Get(), nullptr,
                                                                       &PlacedDialog, reinterpret_cast<LPARAM>(&place)));
        });
        EXPECT_TRUE(outcome.dialogShown);
        const desktop::Bitmap written = desktop::LoadPng(std::wstring(picture.begin(), picture.end()));
        if (c.refusal) {
            EXPECT_NE(outcome.failure.find("placed.txt:1: screenshot " + picture + ": "), std::string::npos)
                << outcome.failure;
            EXPECT_NE(outcome.failure.find(c.refusal), std::string::npos) << outcome.failure;
            EXPECT_TRUE(folder.Names().empty()) << "a picture was written";
        } else {
            EXPECT_EQ(outcome.failure, "");
            ASSERT_FALSE(written.Empty());
            EXPECT_GT(written.Count(::GetSysColor(COLOR_BTNFACE)), written.Width() * written.Height() / 2);
        }
    }
}

}  // namespace
