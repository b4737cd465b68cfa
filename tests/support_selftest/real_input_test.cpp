// Input through SendInput (desktop/real_input.h): the system hit-tests, detects the
// double-click, routes keys to the focus and keeps the key state, as for a person.
#include <gtest/gtest.h>

#include "real_input.h"
#include "test_support.h"

using namespace testsupport;

namespace {

// The cursor goes back to the corner, so that it lies over no window of later tests.
class RealInput : public ::testing::Test {
protected:
    void TearDown() override {
        desktop::ParkCursor();
        PumpFor(50);
    }
};

TEST_F(RealInput, ClicksLandOnTheClientPointAndTwoMakeADoubleClick) {
    TestWindow window;
    MessageRecorder rec;
    rec.Watch(window.Hwnd(), "main");
    rec.SetFilter(OnlyMessages({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP}));
    ASSERT_TRUE(desktop::SendDoubleClick(window.Hwnd(), {30, 12}));
    PumpFor(100);
    ASSERT_TRUE(desktop::SendClick(window.Hwnd(), {200, 150}, desktop::InputButton::Right));
    PumpFor(100);
    EXPECT_SEQUENCE(rec.Entries(), {"main WM_LBUTTONDOWN (30,12)", "main WM_LBUTTONUP (30,12)",
                                    "main WM_LBUTTONDBLCLK (30,12)", "main WM_LBUTTONUP (30,12)",
                                    "main WM_RBUTTONDOWN (200,150)", "main WM_RBUTTONUP (200,150)"});
}

// The system may merge the moves of a drag; the last one arrives with the button held.
TEST_F(RealInput, ADragHoldsTheButtonInTheMoves) {
    TestWindow window;
    WPARAM lastMoveKeys = 0;
    window.SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT*) {
        if (message == WM_MOUSEMOVE) lastMoveKeys = wParam;
        return false;
    });
    MessageRecorder rec;
    rec.Watch(window.Hwnd(), "main");
    rec.SetFilter(OnlyMessages({WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE}));
    ASSERT_TRUE(desktop::SendDrag(window.Hwnd(), {10, 10}, {70, 40}, desktop::InputButton::Right, 2));
    PumpFor(100);
    EXPECT_TRUE(ContainsInOrder({"main WM_RBUTTONDOWN (10,10)", "main WM_MOUSEMOVE (70,40)", "main WM_RBUTTONUP (70,40)"},
                                rec.Entries()));
    EXPECT_EQ(lastMoveKeys, WPARAM(MK_RBUTTON));
}

TEST_F(RealInput, KeysReachTheFocusWithTheirModifiers) {
    TestWindow window;
    const HWND edit = window.CreateChild(L"Edit", 7, {10, 10, 200, 34}, WS_BORDER);
    SetFocus(edit);
    MessageRecorder rec;
    rec.Watch(edit, "edit");
    rec.SetFilter(OnlyMessages({WM_CHAR}));
    ASSERT_TRUE(desktop::SendText(L"1e3 мг"));
    PumpFor(100);
    wchar_t text[32] = L"";
    GetWindowTextW(edit, text, 32);
    EXPECT_STREQ(text, L"1e3 мг");

    bool bShiftSeen = false;
    rec.SetFilter(OnlyMessages({WM_KEYDOWN}));
    rec.Clear();
    struct Probe {
        static LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l, UINT_PTR, DWORD_PTR data) {
            if (m == WM_KEYDOWN && w == VK_DELETE) *reinterpret_cast<bool*>(data) = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
            return DefSubclassProc(h, m, w, l);
        }
    };
    SetWindowSubclass(edit, &Probe::Proc, 1, reinterpret_cast<DWORD_PTR>(&bShiftSeen));
    ASSERT_TRUE(desktop::SendKeyPress(VK_DELETE, desktop::kInputShift));
    PumpFor(100);
    RemoveWindowSubclass(edit, &Probe::Proc, 1);
    EXPECT_TRUE(bShiftSeen);
    EXPECT_TRUE(ContainsInOrder({"edit WM_KEYDOWN VK_SHIFT", "edit WM_KEYDOWN VK_DELETE"}, rec.Entries()));
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
}

}  // namespace
