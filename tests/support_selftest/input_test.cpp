// Input helpers: the messages of clicks, double-clicks and key presses, with the modifier
// keys visible to GetKeyState, reaching real controls.
#include <gtest/gtest.h>

#include "test_support.h"


using namespace testsupport;

namespace {

std::wstring WindowText(HWND hwnd) {
    wchar_t text[256] = L"";
    GetWindowTextW(hwnd, text, 256);
    return text;
}

// The manifest makes the loader take the side-by-side version 6 (Wine's answers 5 to
// DllGetVersion, so the check is the file it came from).
TEST(CommonControls, VersionSixFromTheManifest) {
    InitCommonControlsOnce();
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(GetModuleHandleW(L"comctl32.dll"), path, MAX_PATH);
    CharLowerW(path);
    EXPECT_NE(std::wstring(path).find(L"microsoft.windows.common-controls"), std::wstring::npos)
        << Utf8(path);
}

TEST(Input, DoubleClickIsDownUpDoubleClickUp) {
    TestWindow window;
    MessageRecorder rec;
    rec.Watch(window.Hwnd(), "main");
    rec.SetFilter(OnlyMessages({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                                WM_RBUTTONUP, WM_CONTEXTMENU}));
    DoubleClick(window.Hwnd(), {30, 12}, kCtrl);
    RightClick(window.Hwnd(), {5, 6});

    POINT screen{5, 6};
    ClientToScreen(window.Hwnd(), &screen);
    const std::string menuPoint = "(" + std::to_string(screen.x) + "," + std::to_string(screen.y) + ")";
    EXPECT_SEQUENCE(rec.Entries(), {"main WM_LBUTTONDOWN (30,12) ctrl", "main WM_LBUTTONUP (30,12) ctrl",
                                    "main WM_LBUTTONDBLCLK (30,12) ctrl", "main WM_LBUTTONUP (30,12) ctrl",
                                    "main WM_RBUTTONDOWN (5,6)", "main WM_RBUTTONUP (5,6)",
                                    "main WM_CONTEXTMENU " + menuPoint});
}

TEST(Input, ClickFocusesAnEditAndTypingFillsIt) {
    TestWindow window;
    const HWND edit = window.CreateChild(L"Edit", 7, {10, 10, 200, 34}, WS_BORDER);
    MessageRecorder rec;
    rec.Watch(window.Hwnd(), "main");
    rec.Watch(edit, "edit");
    rec.SetFilter(OnlyMessages({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_SETFOCUS, WM_KILLFOCUS}));

    Click(edit, {5, 5});
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_SEQUENCE(rec.Entries(), {"edit WM_LBUTTONDOWN (5,5)", "main WM_KILLFOCUS to=edit",
                                    "edit WM_SETFOCUS from=main", "edit WM_LBUTTONUP (5,5)"});

    rec.Clear();
    rec.SetFilter(OnlyMessages({WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_COMMAND}));
    TypeText(L"aB");
    EXPECT_EQ(WindowText(edit), L"aB");
    EXPECT_SEQUENCE(rec.Entries(), {"edit WM_KEYDOWN 'A'", "edit WM_CHAR 'a'",
                                    "main WM_COMMAND id=7 EN_UPDATE", "main WM_COMMAND id=7 EN_CHANGE",
                                    "edit WM_KEYUP 'A'",
                                    "edit WM_KEYDOWN VK_SHIFT", "edit WM_KEYDOWN 'B'", "edit WM_CHAR 'B'",
                                    "main WM_COMMAND id=7 EN_UPDATE", "main WM_COMMAND id=7 EN_CHANGE",
                                    "edit WM_KEYUP 'B'", "edit WM_KEYUP VK_SHIFT"});
}

TEST(Input, ModifiersAreVisibleWhileTheKeyIsDown) {
    TestWindow window;
    std::vector<std::string> seen;
    window.SetHandler([&seen](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
        if (message == WM_KEYDOWN || message == WM_CHAR || message == WM_KEYUP) {
            std::string text = (message == WM_CHAR ? CharName(wchar_t(wParam)) : VirtualKeyName(UINT(wParam)));
            if (GetKeyState(VK_CONTROL) < 0) text += " ctrl";
            if (GetKeyState(VK_SHIFT) < 0) text += " shift";
            seen.push_back(text);
        }
        return false;
    });
    SetFocus(window.Hwnd());
    PressKey('A', kCtrl | kShift);
    PressKey(VK_DELETE);

    EXPECT_EQ(seen, (std::vector<std::string>{"VK_CONTROL ctrl shift", "VK_SHIFT ctrl shift",
                                              "'A' ctrl shift", "U+0001 ctrl shift", "'A' ctrl shift",
                                              "VK_SHIFT", "VK_CONTROL", "VK_DELETE", "VK_DELETE"}));
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

TEST(Input, KeyUpGoesToTheWindowThatHasTheFocusAfterTheKeyDown) {
    TestWindow window;
    const HWND first = window.CreateChild(L"Edit", 7, {10, 10, 200, 34}, WS_BORDER);
    const HWND second = window.CreateChild(L"Edit", 8, {10, 40, 200, 64}, WS_BORDER);
    window.SetHandler([](HWND, UINT, WPARAM, LPARAM, LRESULT*) { return false; });
    MessageRecorder rec;
    rec.Watch(first, "first");
    rec.Watch(second, "second");
    rec.SetFilter(OnlyMessages({WM_KEYDOWN, WM_KEYUP}));
    SetFocus(first);
    // Moves the focus on the key down, as an edit box that closes on Enter does.
    SetPreTranslateHook([second](MSG& msg) {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) {
            SetFocus(second);
            return true;
        }
        return false;
    });
    PressKey(VK_RETURN);
    SetPreTranslateHook(nullptr);
    EXPECT_SEQUENCE(rec.Entries(), {"second WM_KEYUP VK_RETURN"});
}

}  // namespace

namespace {

// Test windows are children of one frame: making and destroying them does not wait for the
// X server as a top-level window's destruction does.
TEST(TestWindows, ComeAndGoWithoutWaiting) {
    const DWORD start = GetTickCount();
    for (int i = 0; i < 5; ++i) {
        TestWindow window(100 + i, 80);
        EXPECT_EQ(GetParent(window.Hwnd()), SharedTestFrame(100 + i, 80));
    }
    EXPECT_LT(GetTickCount() - start, 1000u);
}

}  // namespace

namespace {

TEST(Input, DragHoldsTheButtonWhileMoving) {
    TestWindow window;
    std::vector<std::string> seen;
    window.SetHandler([&seen](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT*) {
        if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
            std::string text = MessageName(message) + " " + std::to_string(short(LOWORD(lParam))) + "," +
                               std::to_string(short(HIWORD(lParam)));
            if (wParam & MK_LBUTTON) text += " button";
            if (GetKeyState(VK_LBUTTON) < 0) text += " held";
            seen.push_back(text);
        }
        return false;
    });
    Drag(window.Hwnd(), {10, 10}, {50, 30}, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"WM_MOUSEMOVE 10,10", "WM_LBUTTONDOWN 10,10 button held",
                                              "WM_MOUSEMOVE 30,20 button held", "WM_MOUSEMOVE 50,30 button held",
                                              "WM_LBUTTONUP 50,30 held"}));
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

TEST(Input, ScrollMovesAListView) {
    TestWindow window;
    const HWND list = window.CreateChild(WC_LISTVIEWW, 1001, {0, 0, 300, 120}, LVS_REPORT);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 200;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    for (int i = 0; i < 50; ++i) {
        wchar_t text[16];
        swprintf(text, 16, L"row %d", i);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = text;
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    Scroll(list, SB_VERT, SB_LINEDOWN);
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 1);
    Scroll(list, SB_VERT, SB_PAGEDOWN);
    EXPECT_GT(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 2);
}

TEST(Input, ThumbTrackReportsAThirtyTwoBitPosition) {
    TestWindow window;
    const HWND child = window.CreateChild(L"Static", 3, {0, 0, 200, 100}, WS_VISIBLE | WS_VSCROLL);
    SetScrollRange(child, SB_VERT, 0, 100000, FALSE);
    MessageRecorder rec;
    rec.Watch(child, "child");
    rec.SetFilter(OnlyMessages({WM_VSCROLL}));
    ScrollTrack(child, SB_VERT, 70000);
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_TRACKPOS | SIF_POS;
    GetScrollInfo(child, SB_VERT, &info);
    EXPECT_EQ(info.nTrackPos, 70000);
    EXPECT_EQ(info.nPos, 70000);
    // The message itself carries only the low 16 bits.
    EXPECT_SEQUENCE(rec.Entries(), {"child WM_VSCROLL SB_THUMBTRACK pos=4464", "child WM_VSCROLL SB_THUMBPOSITION pos=4464",
                                    "child WM_VSCROLL SB_ENDSCROLL"});
}

TEST(Input, SendInputDoubleClickIsDetectedByTheSystem) {
    TestWindow window;
    MessageRecorder rec;
    rec.Watch(window.Hwnd(), "main");
    rec.SetFilter(OnlyMessages({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP}));
    SendDoubleClick(window.Hwnd(), {50, 40});
    SendClick(window.Hwnd(), {60, 40}, MouseButton::Right);
    EXPECT_SEQUENCE(rec.Entries(), {"main WM_LBUTTONDOWN (50,40)", "main WM_LBUTTONUP (50,40)",
                                    "main WM_LBUTTONDBLCLK (50,40)", "main WM_LBUTTONUP (50,40)",
                                    "main WM_RBUTTONDOWN (60,40)", "main WM_RBUTTONUP (60,40)"});
}

}  // namespace
