// The message recorder: entry texts, filters, results, windows that go away, and the
// side-by-side failure text.
#include <gtest/gtest.h>

#include "test_support.h"

#include <commctrl.h>

using namespace testsupport;

namespace {

TEST(MessageRecorder, NamesNotificationsCommandsAndFocus) {
    TestWindow window;
    const HWND edit = window.CreateChild(L"Edit", 7, {10, 10, 200, 34}, WS_BORDER);
    MessageRecorder rec;
    rec.Watch(window.Hwnd(), "main");
    rec.Watch(edit, "edit");

    wchar_t text[] = L"12,5";
    NMLVDISPINFOW info{};
    info.hdr = {edit, 1001, LVN_ENDLABELEDITW};
    info.item.iItem = 3;
    info.item.iSubItem = 2;
    info.item.pszText = text;
    // The detail of list view codes is given only for list view senders: this one is an edit.
    SendMessageW(window.Hwnd(), WM_NOTIFY, 1001, reinterpret_cast<LPARAM>(&info));
    SetFocus(edit);
    SetFocus(nullptr);

    EXPECT_SEQUENCE(rec.Entries(), {"main WM_NOTIFY id=1001 LVN_ENDLABELEDITW",
                                    "main WM_KILLFOCUS to=edit",
                                    "edit WM_SETFOCUS from=main",
                                    "main WM_COMMAND id=7 EN_SETFOCUS",
                                    "edit WM_KILLFOCUS to=none",
                                    "main WM_COMMAND id=7 EN_KILLFOCUS"});
}

TEST(MessageRecorder, ListViewDetailsAndRegisteredCodes) {
    TestWindow window;
    const HWND list = window.CreateChild(WC_LISTVIEWW, 1001, {0, 0, 300, 200}, LVS_REPORT);
    MessageRecorder rec;
    rec.Watch(window.Hwnd(), "main");

    wchar_t text[] = L"\u041c\u0435\u0442\u0430\u043d";
    NMLVDISPINFOW info{};
    info.hdr = {list, 1001, LVN_ENDLABELEDITW};
    info.item.iItem = 3;
    info.item.iSubItem = 2;
    info.item.pszText = text;
    SendMessageW(window.Hwnd(), WM_NOTIFY, 1001, reinterpret_cast<LPARAM>(&info));
    info.item.pszText = nullptr;
    SendMessageW(window.Hwnd(), WM_NOTIFY, 1001, reinterpret_cast<LPARAM>(&info));

    RegisterNotifyCode(3426, "TEST_ENDEDIT", [](const NMHDR& header) {
        return "from=" + std::to_string(header.idFrom * 2);
    });
    NMHDR own{list, 1001, 3426};
    SendMessageW(window.Hwnd(), WM_NOTIFY, 1001, reinterpret_cast<LPARAM>(&own));
    NMHDR unknown{list, 1001, 3427};
    SendMessageW(window.Hwnd(), WM_NOTIFY, 1001, reinterpret_cast<LPARAM>(&unknown));

    EXPECT_SEQUENCE(rec.Entries(),
                    {"main WM_NOTIFY id=1001 LVN_ENDLABELEDITW item=3 sub=2 text=\"\xd0\x9c\xd0\xb5\xd1\x82\xd0\xb0\xd0\xbd\"",
                     "main WM_NOTIFY id=1001 LVN_ENDLABELEDITW item=3 sub=2 text=null",
                     "main WM_NOTIFY id=1001 TEST_ENDEDIT from=2002",
                     "main WM_NOTIFY id=1001 code=3427"});
}

TEST(MessageRecorder, FilterAndReturnedValues) {
    TestWindow window;
    window.SetHandler([](HWND, UINT message, WPARAM, LPARAM, LRESULT* result) {
        if (message != WM_USER + 5) return false;
        *result = 42;
        return true;
    });
    MessageRecorder rec;
    rec.Watch(window.Hwnd(), "main");
    rec.SetFilter(OnlyMessages({WM_USER + 5}));
    rec.RecordResults(true);

    SendMessageW(window.Hwnd(), WM_USER + 4, 0, 0);
    SendMessageW(window.Hwnd(), WM_USER + 5, 0, 0);

    EXPECT_SEQUENCE(rec.Entries(), {"main WM_USER+5 -> 42"});

    rec.Clear();
    rec.SetFilter(nullptr);  // everything
    SendMessageW(window.Hwnd(), WM_USER + 4, 0, 0);
    EXPECT_SEQUENCE(rec.Entries(), {"main WM_USER+4 -> 0"});
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// WM_USER is DM_GETDEFID only for a dialog.
TEST(MessageRecorder, NamesDialogMessagesOnlyForDialogs) {
    TestWindow window;
    struct {
        DLGTEMPLATE header;
        WORD menu, windowClass, title;
    } dialogTemplate{};
    dialogTemplate.header.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    dialogTemplate.header.cx = 50;
    dialogTemplate.header.cy = 20;
    const HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &dialogTemplate.header, window.Hwnd(),
                                                   PlainDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    MessageRecorder rec;
    rec.Watch(window.Hwnd(), "main");
    rec.Watch(dialog, "dialog");
    rec.SetFilter(OnlyMessages({WM_USER, WM_USER + 1}));
    SendMessageW(dialog, WM_USER, 0, 0);
    SendMessageW(dialog, WM_USER + 1, 0, 0);
    SendMessageW(window.Hwnd(), WM_USER, 0, 0);
    EXPECT_SEQUENCE(rec.Entries(), {"dialog DM_GETDEFID", "dialog DM_SETDEFID", "main WM_USER+0"});
    DestroyWindow(dialog);
}

TEST(MessageRecorder, WindowDestroyedWhileWatched) {
    TestWindow window;
    MessageRecorder rec;
    const HWND edit = window.CreateChild(L"Edit", 7, {10, 10, 200, 34}, WS_BORDER);
    rec.Watch(edit, "edit");
    rec.SetFilter(OnlyMessages({WM_DESTROY, WM_NCDESTROY}));
    DestroyWindow(edit);
    EXPECT_SEQUENCE(rec.Entries(), {"edit WM_DESTROY", "edit WM_NCDESTROY"});
    EXPECT_EQ(rec.EntriesOf("edit"), (Sequence{"WM_DESTROY", "WM_NCDESTROY"}));
}

TEST(MessageRecorder, TellsPostedFromSentMessages) {
    TestWindow window;
    MessageRecorder rec;
    rec.Watch(window.Hwnd(), "main");
    rec.SetFilter(OnlyMessages({WM_USER + 5, WM_USER + 6}));
    rec.RecordDelivery(true);
    PostMessageW(window.Hwnd(), WM_USER + 5, 1, 2);
    SendMessageW(window.Hwnd(), WM_USER + 5, 1, 2);  // the same message, sent before the posted one arrives
    PumpMessages();
    // A posted message that its window sends on to itself while handling it: the second is sent.
    window.SetHandler([](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT*) {
        if (message == WM_USER + 6 && wParam == 0) SendMessageW(hwnd, message, 1, lParam);
        return false;
    });
    PostMessageW(window.Hwnd(), WM_USER + 6, 0, 0);
    PumpMessages();
    EXPECT_SEQUENCE(rec.Entries(), {"main WM_USER+5 (sent)", "main WM_USER+5 (posted)", "main WM_USER+6 (posted)",
                                    "main WM_USER+6 (sent)"});
}

TEST(SequenceAssert, MismatchShowsBothSidesAndMarksDifferences) {
    const ::testing::AssertionResult result =
        SequenceEquals({"a WM_SETFOCUS from=b", "a WM_CHAR 'x'"}, {"a WM_SETFOCUS from=b", "a WM_CHAR 'y'", "a WM_KEYUP 'Y'"});
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("   0 a WM_SETFOCUS from=b | a WM_SETFOCUS from=b"), std::string::npos) << message;
    EXPECT_NE(message.find("!  1 a WM_CHAR 'x'        | a WM_CHAR 'y'"), std::string::npos) << message;
    EXPECT_NE(message.find("!  2                      | a WM_KEYUP 'Y'"), std::string::npos) << message;

    EXPECT_TRUE(ContainsInOrder({"a", "c"}, {"a", "b", "c"}));
    EXPECT_FALSE(ContainsInOrder({"c", "a"}, {"a", "b", "c"}));
}

}  // namespace
