// The modal-dialog driver and the message-box answerer on a plain system dialog that the test
// only starts: steps run inside the dialog's own loop, after the input of the step before
// (through SendInput, so that hit-testing and focus are real) was handled; message boxes are
// left to the answerer, which in turn never touches the dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

using namespace testsupport;

namespace {

constexpr WORD kEdit = 10, kCount = 11, kAsk = 12;

struct DialogState {
    int clicks = 0;
    int boxAnswer = 0;
    UINT closeAfterMs = 0;  // a timer closes the dialog when no driver does
};

INT_PTR CALLBACK DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(hDlg, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(hDlg, DWLP_USER, lParam);
        state = reinterpret_cast<DialogState*>(lParam);
        if (state->closeAfterMs) SetTimer(hDlg, 1, state->closeAfterMs, nullptr);
        return TRUE;
    case WM_TIMER:
        EndDialog(hDlg, 99);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kCount: ++state->clicks; return TRUE;
        case kAsk: state->boxAnswer = MessageBoxW(hDlg, L"Sure?", L"Question", MB_OKCANCEL); return TRUE;
        case IDOK:
        case IDCANCEL: EndDialog(hDlg, LOWORD(wParam)); return TRUE;
        default: return FALSE;
        }
    default:
        return FALSE;
    }
}

// The code under test: shows the dialog and returns what it ended with.
INT_PTR RunDialog(DialogState& state, const wchar_t* title = L"Driven") {
    DialogTemplate t(title, 160, 60);
    t.Control(L"EDIT", L"", kEdit, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 5, 5, 80, 12);
    t.Control(L"BUTTON", L"Count", kCount, BS_PUSHBUTTON | WS_TABSTOP, 95, 5, 60, 14);
    t.Control(L"BUTTON", L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 95, 40, 60, 14);
    return DialogBoxIndirectParamW(GetModuleHandleW(nullptr), t.Get(), SharedTestFrame(200, 100), DialogProc,
                                   reinterpret_cast<LPARAM>(&state));
}

std::string PostCommand(HWND hDlg, WORD id) {
    PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    return {};
}

// A click at the centre of a control, as the mouse gives it.
void SendClick(HWND hControl) {
    RECT rc;
    GetWindowRect(hControl, &rc);
    const int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
    INPUT inputs[3] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(x, 65536, GetSystemMetrics(SM_CXSCREEN));
        input.mi.dy = MulDiv(y, 65536, GetSystemMetrics(SM_CYSCREEN));
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(3, inputs, sizeof(INPUT));
}

// Characters as a keyboard's Unicode packets, for the window with the focus.
void SendText(const std::wstring& text) {
    std::vector<INPUT> inputs;
    for (wchar_t ch : text) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = ch;
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        inputs.push_back(input);
        input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

std::wstring TextOf(HWND hwnd) {
    wchar_t text[64] = L"";
    GetWindowTextW(hwnd, text, 64);
    return text;
}

HWND g_box = nullptr;
BOOL CALLBACK FindBox(HWND hwnd, LPARAM) {
    if (desktop::IsSystemDialog(hwnd)) g_box = hwnd;
    return TRUE;
}
// Presses OK of the first message box, some time after it appeared.
void CALLBACK PressOkOfTheBox(HWND, UINT, UINT_PTR id, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), FindBox, 0);
    if (!g_box) return;
    KillTimer(nullptr, id);
    PostMessageW(g_box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

TEST(ModalDriver, RunsStepsInsideTheDialogAfterTheInputBeforeWasHandled) {
    DialogState state;
    ModalAnswerer neverTheDialog(IDCANCEL, L"Driven");  // the dialog is no message box
    ModalDriver driver;
    driver.Add("click Count", [](HWND hDlg) {
        SendClick(GetDlgItem(hDlg, kCount));
        return std::string();
    });
    driver.Add("type", [&state](HWND hDlg) {
        if (state.clicks != 1) return "the click was not handled first: " + std::to_string(state.clicks);
        SetFocus(GetDlgItem(hDlg, kEdit));
        SendText(L"12,5 мг");
        return std::string();
    });
    driver.Add("ask", [](HWND hDlg) {
        if (TextOf(GetDlgItem(hDlg, kEdit)) != L"12,5 мг") return std::string("the typing was not handled first");
        g_box = nullptr;
        SetTimer(nullptr, 0, 200, PressOkOfTheBox);  // the box stays open a while
        return PostCommand(hDlg, kAsk);
    });
    driver.Add("answered", [&state](HWND) {
        return state.boxAnswer == IDOK ? std::string() : "ran while the box was open";
    });
    driver.Add("OK", [](HWND hDlg) { return PostCommand(hDlg, IDOK); });

    EXPECT_EQ(RunDialog(state), IDOK);
    EXPECT_TRUE(driver.Succeeded()) << driver.Failure();
    EXPECT_EQ(driver.StepsRun(), 5u);
    EXPECT_TRUE(neverTheDialog.Answered().empty());
}

TEST(ModalAnswerer, AnswersOnlyTheBoxesItIsToldTo) {
    ModalAnswerer answerer(IDCANCEL, L"Question", L"Sure?");
    g_box = nullptr;
    SetTimer(nullptr, 0, 200, PressOkOfTheBox);
    EXPECT_EQ(MessageBoxW(SharedTestFrame(200, 100), L"Sure?", L"Other title", MB_OKCANCEL), IDOK);
    EXPECT_TRUE(answerer.Answered().empty());
    EXPECT_EQ(MessageBoxW(SharedTestFrame(200, 100), L"Sure?", L"Question", MB_OKCANCEL), IDCANCEL);
    ASSERT_EQ(answerer.Answered().size(), 1u);
    EXPECT_EQ(answerer.Answered()[0].title, L"Question");
    EXPECT_EQ(answerer.Answered()[0].text, L"Sure?");
}

TEST(ModalDriver, AFailingStepStopsTheRunAndCancelsTheDialog) {
    const struct {
        const char* name;
        ModalDriver::Step failing;
        std::string failure;
    } cases[] = {
        {"answers what is wrong", [](HWND) { return std::string("no row 9"); }, "line 2: no row 9"},
        {"throws", [](HWND) -> std::string { throw std::runtime_error("boom"); }, "line 2: boom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogState state;
        state.closeAfterMs = 5000;
        bool ranAfter = false;
        ModalDriver driver;
        driver.Add("line 1", [](HWND) { return std::string(); });
        driver.Add("line 2", c.failing);
        driver.Add("line 3", [&ranAfter](HWND) {
            ranAfter = true;
            return std::string();
        });
        EXPECT_EQ(RunDialog(state), IDCANCEL);
        EXPECT_EQ(driver.Failure(), c.failure);
        EXPECT_EQ(driver.StepsRun(), 1u);
        EXPECT_FALSE(ranAfter);
        EXPECT_FALSE(driver.Succeeded());
    }
}

TEST(ModalDriver, ADialogLeftOpenIsCancelledAndOneClosedEarlyFailsTheRest) {
    DialogState state;
    state.closeAfterMs = 5000;
    {
        ModalDriver driver;
        driver.Add("look", [](HWND) { return std::string(); });
        EXPECT_EQ(RunDialog(state), IDCANCEL);
        EXPECT_TRUE(driver.Succeeded()) << driver.Failure();
    }
    {
        ModalDriver driver;
        driver.Add("ok", [](HWND hDlg) { return PostCommand(hDlg, IDOK); });
        driver.Add("select-row 1", [](HWND) { return std::string(); });
        EXPECT_EQ(RunDialog(state), IDOK);
        EXPECT_EQ(driver.Failure(), "select-row 1: the dialog was closed before");
    }
}

// Message boxes are never driven, and a filter keeps the driver off other dialogs.
TEST(ModalDriver, LeavesMessageBoxesAndFilteredDialogsAlone) {
    ModalDriver driver([](HWND hDlg) { return TextOf(hDlg) == L"Wanted"; });
    driver.Add("would cancel", [](HWND hDlg) { return PostCommand(hDlg, IDCANCEL); });
    {
        ModalDriver anyDialog;  // would cancel the box if it took it for its dialog
        anyDialog.Add("would cancel", [](HWND hDlg) { return PostCommand(hDlg, IDCANCEL); });
        g_box = nullptr;
        SetTimer(nullptr, 0, 200, PressOkOfTheBox);
        EXPECT_EQ(MessageBoxW(SharedTestFrame(200, 100), L"A box", L"Note", MB_OKCANCEL), IDOK);
        EXPECT_EQ(anyDialog.Dialog(), nullptr);
    }
    DialogState state;
    state.closeAfterMs = 300;
    EXPECT_EQ(RunDialog(state, L"Other"), 99);
    EXPECT_EQ(driver.Dialog(), nullptr);
    EXPECT_EQ(RunDialog(state, L"Wanted"), IDCANCEL);
    EXPECT_NE(driver.Dialog(), nullptr);
}

}  // namespace
