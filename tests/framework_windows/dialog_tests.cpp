// Dialogs from resource templates: the initialisation data and the dynamic layout beside the
// template, data exchange, the modal run (owner, early end, left-over exceptions), driven
// from inside the dialog's own loop.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "afx.h"
#include "dialog_test_ids.h"
#include "test_support.h"

using namespace testsupport;

namespace {

std::vector<std::wstring> ComboEntries(HWND hCombo) {
    std::vector<std::wstring> entries;
    CComboBox* pCombo = static_cast<CComboBox*>(CWnd::FromHandlePermanent(hCombo));
    const int n = static_cast<int>(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        CString text;
        if (pCombo) pCombo->GetLBText(i, text);
        entries.push_back(text.GetString());
    }
    return entries;
}

std::vector<std::wstring> ListEntries(HWND hList) {
    std::vector<std::wstring> entries;
    const int n = static_cast<int>(::SendMessageW(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        wchar_t text[64] = L"";
        ::SendMessageW(hList, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

// The form of the resource script: the model list attached by data exchange, the model index
// and a number exchanged with the controls.
class CFormDialog : public CDialog {
public:
    explicit CFormDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}

    CComboBox m_model;
    int m_nModel = 1;
    double m_dValue = 2.5;
    int m_nMissingId = 0;  // when set, an exchange with this (absent) control follows
    std::function<void(CFormDialog&)> m_onInit;

protected:
    BOOL OnInitDialog() override {
        if (!CDialog::OnInitDialog()) return FALSE;
        if (m_onInit) m_onInit(*this);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_MODEL, m_model);
        DDX_CBIndex(pDX, IDC_MODEL, m_nModel);
        DDX_Text(pDX, IDC_VALUE, m_dValue);
        if (m_nMissingId) DDX_CBIndex(pDX, m_nMissingId, m_nModel);
    }
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitCommonControlsOnce();
        m_hFrame = SharedTestFrame(300, 200);
    }
    void TearDown() override { CWnd::DeleteTempMap(); }
    HWND m_hFrame = nullptr;
};

// A step that checks and says what it found wrong.
std::string Expect(bool bOk, const std::string& what) { return bOk ? std::string() : what; }

std::string PostCommand(HWND hDialog, int nID) {
    ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, nID)));
    return {};
}

TEST_F(DialogTest, InitialisationDataFillsTheListsAndOkReadsTheControlsBack) {
    CFormDialog dlg(IDD_FORM);
    ModalDriver driver;
    driver.Add("lists filled, controls loaded", [&dlg](HWND hDlg) {
        std::string wrong;
        wrong += Expect(dlg.m_model.m_hWnd == ::GetDlgItem(hDlg, IDC_MODEL), "the model list is not attached; ");
        wrong += Expect(ComboEntries(dlg.m_model.m_hWnd) == std::vector<std::wstring>{L"Y=k1*X", L"Y=k1*X + k0"},
                        "model entries; ");
        wrong += Expect(ListEntries(::GetDlgItem(hDlg, IDC_NAMES)) == std::vector<std::wstring>{L"alpha", L"beta"},
                        "list entries; ");
        wrong += Expect(dlg.m_model.GetCurSel() == 1, "model index not loaded; ");
        CString text;
        dlg.GetDlgItemText(IDC_VALUE, text);
        wrong += Expect(text == L"2.5", "value not loaded; ");
        return wrong;
    });
    driver.Add("change both", [&dlg](HWND) {
        dlg.m_model.SetCurSel(0);
        dlg.SetDlgItemText(IDC_VALUE, L" 7.25 ");
        return std::string();
    });
    driver.Add("OK", [](HWND hDlg) { return PostCommand(hDlg, IDOK); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(driver.Succeeded()) << driver.Failure();
    EXPECT_EQ(dlg.m_nModel, 0);
    EXPECT_EQ(dlg.m_dValue, 7.25);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// OK with a text that is no number: the user is told (the box is answered), the dialog stays
// open with the focus on the box, and nothing is read back.
TEST_F(DialogTest, OkWithAnUnreadableValueKeepsTheDialogOpen) {
    CFormDialog dlg(IDD_FORM);
    ModalAnswerer answerer(IDOK, [](const AnsweredDialog& box) { return box.text == L"Please enter a number."; });
    ModalDriver driver;
    driver.Add("type abc", [&dlg](HWND) {
        dlg.SetDlgItemText(IDC_VALUE, L"abc");
        return std::string();
    });
    driver.Add("OK", [](HWND hDlg) { return PostCommand(hDlg, IDOK); });
    driver.Add("still open", [&answerer](HWND hDlg) {
        return Expect(answerer.Answered().size() == 1, "no message box was answered; ") +
               Expect(::GetFocus() == ::GetDlgItem(hDlg, IDC_VALUE), "the focus is not on the value");
    });
    driver.Add("Cancel", [](HWND hDlg) { return PostCommand(hDlg, IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Succeeded()) << driver.Failure();
    EXPECT_EQ(dlg.m_dValue, 2.5);
    EXPECT_EQ(dlg.m_nModel, 1);
}

TEST_F(DialogTest, MissingResourcesMeanNoDataAndNoLayout) {
    CFormDialog dlg(IDD_PLAIN);
    ModalDriver driver;
    driver.Add("empty lists, no layout", [&dlg](HWND hDlg) {
        return Expect(ComboEntries(dlg.m_model.m_hWnd).empty(), "model entries; ") +
               Expect(ListEntries(::GetDlgItem(hDlg, IDC_NAMES)).empty(), "list entries; ") +
               Expect(dlg.GetDynamicLayout() == nullptr, "a layout");
    });
    driver.Add("Cancel", [](HWND hDlg) { return PostCommand(hDlg, IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Succeeded()) << driver.Failure();
}

TEST_F(DialogTest, UnreadableResourcesEndTheDialogBeforeItIsShown) {
    for (UINT nID : {IDD_BAD_INIT, IDD_BAD_LAYOUT}) {
        SCOPED_TRACE(nID);
        CFormDialog dlg(nID);
        bool bInitWentOn = false;
        dlg.m_onInit = [&bInitWentOn](CFormDialog&) { bInitWentOn = true; };
        ModalDriver driver;  // closes a dialog that was shown after all
        EXPECT_EQ(dlg.DoModal(), -1);
        EXPECT_FALSE(bInitWentOn);
        EXPECT_EQ(driver.Dialog(), nullptr) << "the dialog was shown";
    }
}

CRect ChildRect(HWND hDlg, HWND hChild) {
    CRect rc;
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

std::string RectText(const RECT& rc) {
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom) + ")";
}

// The children move by their ratios of the growth: the template's layout for its controls,
// AddItem for a window made in OnInitDialog and for one added after the dialog grew.
TEST_F(DialogTest, LayoutMovesAndSizesTheChildrenWhenTheDialogGrows) {
    CFormDialog dlg(IDD_FORM);
    CStatic chart, late;
    dlg.m_onInit = [&chart](CFormDialog& d) {
        chart.Create(L"", WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, CRect(10, 10, 110, 60), &d, 500);
        d.GetDynamicLayout()->AddItem(chart.m_hWnd, CMFCDynamicLayout::MoveNone(),
                                      CMFCDynamicLayout::SizeHorizontalAndVertical(100, 50));
    };
    struct Expected {
        int id;
        CRect delta;  // change of left, top, right, bottom
    };
    const int kGrowX = 120, kGrowY = 200;
    const std::vector<Expected> expected = {
        {IDC_MODEL, CRect(0, 0, kGrowX, 0)},
        {IDC_NAMES, CRect(0, 0, kGrowX / 2, kGrowY)},
        {IDC_VALUE, CRect(0, kGrowY, 0, kGrowY)},
        {IDOK, CRect(kGrowX, 0, kGrowX, 0)},
        {IDCANCEL, CRect(kGrowX, kGrowY, kGrowX, kGrowY)},
        {500, CRect(0, 0, kGrowX, kGrowY / 2)},
    };
    std::vector<CRect> before;
    CRect rcLabelBefore, rcWindow;
    ModalDriver driver;
    driver.Add("grow", [&](HWND hDlg) {
        for (const Expected& e : expected) before.push_back(ChildRect(hDlg, ::GetDlgItem(hDlg, e.id)));
        rcLabelBefore = ChildRect(hDlg, ::GetWindow(hDlg, GW_CHILD));
        ::GetWindowRect(hDlg, &rcWindow);
        ::SetWindowPos(hDlg, nullptr, 0, 0, rcWindow.Width() + kGrowX, rcWindow.Height() + kGrowY,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return std::string();
    });
    driver.Add("check and add a late item", [&](HWND hDlg) {
        std::string wrong;
        for (size_t i = 0; i < expected.size(); ++i) {
            const CRect& b = before[i];
            const CRect& d = expected[i].delta;
            const CRect want(b.left + d.left, b.top + d.top, b.right + d.right, b.bottom + d.bottom);
            const CRect got = ChildRect(hDlg, ::GetDlgItem(hDlg, expected[i].id));
            if (got != want)
                wrong += "control " + std::to_string(expected[i].id) + " at " + RectText(got) + ", expected " +
                         RectText(want) + "; ";
        }
        wrong += Expect(ChildRect(hDlg, ::GetWindow(hDlg, GW_CHILD)) == rcLabelBefore, "the label moved; ");
        late.Create(L"", WS_CHILD | WS_VISIBLE, CRect(5, 5, 25, 25), &dlg, 501);
        dlg.GetDynamicLayout()->AddItem(501, CMFCDynamicLayout::MoveHorizontal(100), CMFCDynamicLayout::SizeNone());
        ::SetWindowPos(hDlg, nullptr, 0, 0, rcWindow.Width() + kGrowX + 30, rcWindow.Height() + kGrowY,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return wrong;
    });
    driver.Add("late item moved by the later growth only", [&](HWND hDlg) {
        const CRect got = ChildRect(hDlg, late.m_hWnd);
        return Expect(got == CRect(35, 5, 55, 25), "the late item is at " + RectText(got));
    });
    driver.Add("no smaller than at the start", [&](HWND hDlg) {
        MINMAXINFO info = {};
        ::SendMessageW(hDlg, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        ::SetWindowPos(hDlg, nullptr, 0, 0, rcWindow.Width() - 50, rcWindow.Height() - 50,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return Expect(info.ptMinTrackSize.x == rcWindow.Width() && info.ptMinTrackSize.y == rcWindow.Height(),
                      "the smallest tracking size is not the first size; ");
    });
    driver.Add("shrunk: back at the template's places", [&](HWND hDlg) {
        return Expect(ChildRect(hDlg, ::GetDlgItem(hDlg, IDCANCEL)) == before[4], "Cancel is not back in its place");
    });
    driver.Add("Cancel", [](HWND hDlg) { return PostCommand(hDlg, IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Succeeded()) << driver.Failure();
    EXPECT_EQ(dlg.GetDynamicLayout(), nullptr) << "the layout goes with the window";
}

// The owner is the top-level window of the parent handed in (here a child of a popup, passed
// as a temporary wrapper that is gone before DoModal runs), disabled while the dialog runs.
TEST_F(DialogTest, TheParentsTopLevelWindowOwnsTheDialogAndIsDisabledMeanwhile) {
    HWND hOwner = ::CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND hChild = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, hOwner, nullptr, nullptr, nullptr);
    CFormDialog dlg(IDD_PLAIN, CWnd::FromHandle(hChild));
    CWnd::DeleteTempMap();  // what the modal loop does when it idles
    ModalDriver driver;
    driver.Add("owned and disabled", [hOwner, hChild](HWND hDlg) {
        return Expect(::GetWindow(hDlg, GW_OWNER) == hOwner, "the owner is not the parent's top-level window; ") +
               Expect(!::IsWindowEnabled(hOwner), "the owner is enabled; ") +
               Expect(::IsWindowEnabled(hChild), "the child itself was disabled");
    });
    driver.Add("Cancel", [](HWND hDlg) { return PostCommand(hDlg, IDCANCEL); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Succeeded()) << driver.Failure();
    EXPECT_TRUE(::IsWindowEnabled(hOwner));
    ::DestroyWindow(hOwner);
}

class CEndingDialog : public CDialog {
public:
    CEndingDialog() : CDialog(IDD_PLAIN) {}

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetTimer(1, 3000);  // ends a dialog that lost the early end, so that it fails fast
        EndDialog(7);
        return TRUE;
    }
    afx_msg void OnTimer(UINT_PTR) { EndDialog(99); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEndingDialog, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

TEST_F(DialogTest, EndDialogFromOnInitDialogEndsIt) {
    CEndingDialog dlg;
    EXPECT_EQ(dlg.DoModal(), 7);
}

// A window whose handler throws outside any framework call leaves an exception pending.
class CThrowingWnd : public CWnd {
protected:
    afx_msg LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("left over"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_MESSAGE(WM_APP + 1, OnThrow)
END_MESSAGE_MAP()

void LeaveAnExceptionPending() {
    CThrowingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    wnd.SendMessage(WM_APP + 1);
    wnd.DestroyWindow();
    ASSERT_TRUE(AfxHasPendingException());
}

TEST_F(DialogTest, AnExceptionLeftOverFromEarlierCodeFailsNeitherCreationNorDoModal) {
    LeaveAnExceptionPending();
    CWnd wnd;
    EXPECT_NO_THROW(EXPECT_TRUE(wnd.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr)));
    wnd.DestroyWindow();
    EXPECT_FALSE(AfxHasPendingException());

    LeaveAnExceptionPending();
    CFormDialog dlg(IDD_PLAIN);
    ModalDriver driver;
    driver.Add("OK", [](HWND hDlg) { return PostCommand(hDlg, IDOK); });
    EXPECT_NO_THROW(EXPECT_EQ(dlg.DoModal(), IDOK));
    EXPECT_TRUE(driver.Succeeded()) << driver.Failure();
    EXPECT_FALSE(AfxHasPendingException());
}

// An exception thrown inside a framework call belongs to it and still leaves it, even when
// the handler's code goes on to create a window.
TEST_F(DialogTest, AnExceptionPendingInsideDoModalIsThrownFromIt) {
    CFormDialog dlg(IDD_PLAIN);
    CThrowingWnd thrower;
    CWnd created;
    dlg.m_onInit = [&](CFormDialog& d) {
        thrower.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 5, 5), &d, 600);
        thrower.SendMessage(WM_APP + 1);
        created.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 5, 5), &d, 601);  // throws it on
    };
    ModalDriver driver;  // closes a dialog that lost the exception
    EXPECT_THROW(dlg.DoModal(), std::runtime_error);
    EXPECT_FALSE(AfxHasPendingException());
    EXPECT_EQ(created.m_hWnd, nullptr);
}

// Initialisation data as bytes: records of WORD id, WORD message, DWORD count and the text.
class DlgInitBytes {
public:
    DlgInitBytes& Record(WORD id, WORD message, const char* text, DWORD count) {
        Word(id);
        Word(message);
        Word(LOWORD(count));
        Word(HIWORD(count));
        m_bytes.insert(m_bytes.end(), text, text + count);
        return *this;
    }
    DlgInitBytes& End() { return Word(0); }
    DlgInitBytes& Word(WORD w) {
        m_bytes.push_back(LOBYTE(w));
        m_bytes.push_back(HIBYTE(w));
        return *this;
    }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
};

// The records are sent in order up to the end mark; data that runs past its end, names a
// control that is not there or a message other than adding a string fails, after the
// records before it were sent.
TEST_F(DialogTest, InitialisationDataIsReadRecordByRecordWithinItsSize) {
    TestWindow window;
    CDialog dlg;
    ASSERT_TRUE(dlg.Attach(window.Hwnd()));
    HWND hCombo = window.CreateChild(L"COMBOBOX", IDC_MODEL, RECT{5, 5, 200, 100}, CBS_DROPDOWNLIST);
    const struct {
        const char* name;
        DlgInitBytes data;
        BOOL result;
        std::vector<std::wstring> entries;
    } cases[] = {
        {"two records", DlgInitBytes().Record(IDC_MODEL, CB_ADDSTRING, "a\0", 2).Record(IDC_MODEL, CB_ADDSTRING, "bc\0", 3).End(),
         TRUE, {L"a", L"bc"}},
        {"a text without its NUL", DlgInitBytes().Record(IDC_MODEL, CB_ADDSTRING, "abc", 3).End(), TRUE, {L"abc"}},
        {"nothing but the end", DlgInitBytes().End(), TRUE, {}},
        {"no end mark", DlgInitBytes().Record(IDC_MODEL, CB_ADDSTRING, "a\0", 2), FALSE, {L"a"}},
        {"a record cut short", DlgInitBytes().Record(IDC_MODEL, CB_ADDSTRING, "a\0", 2).Word(IDC_MODEL).Word(CB_ADDSTRING),
         FALSE, {L"a"}},
        {"a count past the end", DlgInitBytes().Record(IDC_MODEL, CB_ADDSTRING, "abc", 3).Word(IDC_MODEL).Word(CB_ADDSTRING).Word(50).Word(0),
         FALSE, {L"abc"}},
        {"another message", DlgInitBytes().Record(IDC_MODEL, CB_DIR, "a\0", 2).End(), FALSE, {}},
        {"no such control", DlgInitBytes().Record(IDC_MODEL, CB_ADDSTRING, "a\0", 2).Record(999, CB_ADDSTRING, "b\0", 2).End(),
         FALSE, {L"a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::SendMessageW(hCombo, CB_RESETCONTENT, 0, 0);
        const std::vector<BYTE>& bytes = c.data.Bytes();
        EXPECT_EQ(dlg.ExecuteDlgInit(bytes.data(), static_cast<DWORD>(bytes.size())), c.result);
        std::vector<std::wstring> entries;
        for (int i = 0; i < ::SendMessageW(hCombo, CB_GETCOUNT, 0, 0); ++i) {
            wchar_t text[16] = L"";
            ::SendMessageW(hCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            entries.push_back(text);
        }
        EXPECT_EQ(entries, c.entries);
    }
    dlg.Detach();
}

// Layout data with more entries than the host has children does not fit it: no layout.
TEST_F(DialogTest, LayoutDataMustNotNameMoreControlsThanThereAre) {
    TestWindow window;
    CWnd host;
    ASSERT_TRUE(host.Attach(window.Hwnd()));
    window.CreateChild(L"STATIC", 1, RECT{5, 5, 50, 20}, 0);
    const WORD one[] = {0, 100, 0, 0, 0};
    const WORD two[] = {0, 100, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(CMFCDynamicLayout::LoadResource(&host, two, sizeof two));
    EXPECT_EQ(host.GetDynamicLayout(), nullptr);
    EXPECT_TRUE(CMFCDynamicLayout::LoadResource(&host, one, sizeof one));
    ASSERT_NE(host.GetDynamicLayout(), nullptr);
    EXPECT_TRUE(host.GetDynamicLayout()->HasItem(::GetDlgItem(window.Hwnd(), 1)));
    host.EnableDynamicLayout(FALSE);
    host.Detach();
}

// --- data exchange without a dialog loop: a window object over a test window ---

class CExchangeWnd : public CWnd {
public:
    std::function<void(CDataExchange*)> m_exchange;

protected:
    void DoDataExchange(CDataExchange* pDX) override { m_exchange(pDX); }
};

TEST_F(DialogTest, ExchangeWithAControlThatDoesNotExistFailsLoudly) {
    TestWindow window;
    window.CreateChild(L"EDIT", 50, RECT{5, 5, 100, 25}, WS_BORDER);
    CExchangeWnd wnd;
    ASSERT_TRUE(wnd.Attach(window.Hwnd()));
    double dValue = 1.0;
    int nValue = 0;
    CString strValue;
    CComboBox combo;
    // An exchange that skipped the missing control would tell the user about an empty text.
    ModalAnswerer answerer(IDOK, [](const AnsweredDialog&) { return true; });
    const struct {
        const char* name;
        std::function<void(CDataExchange*)> exchange;
    } cases[] = {
        {"DDX_Control", [&](CDataExchange* pDX) { DDX_Control(pDX, 51, combo); }},
        {"DDX_Text double", [&](CDataExchange* pDX) { DDX_Text(pDX, 51, dValue); }},
        {"DDX_Text int", [&](CDataExchange* pDX) { DDX_Text(pDX, 51, nValue); }},
        {"DDX_Text CString", [&](CDataExchange* pDX) { DDX_Text(pDX, 51, strValue); }},
        {"DDX_CBIndex", [&](CDataExchange* pDX) { DDX_CBIndex(pDX, 51, nValue); }},
    };
    for (const auto& c : cases) {
        for (BOOL bSave : {FALSE, TRUE}) {
            SCOPED_TRACE(std::string(c.name) + (bSave ? " saving" : " loading"));
            wnd.m_exchange = c.exchange;
            try {
                wnd.UpdateData(bSave);
                ADD_FAILURE() << "no exception";
            } catch (const CInvalidArgException& e) {
                EXPECT_NE(std::string(e.what()).find("51"), std::string::npos) << e.what();
            }
        }
    }
    EXPECT_EQ(combo.m_hWnd, nullptr);
    EXPECT_TRUE(answerer.Answered().empty());

    // A control that another object holds cannot be attached a second time.
    CEdit holder;
    ASSERT_TRUE(holder.SubclassDlgItem(50, &wnd));
    CEdit second;
    wnd.m_exchange = [&](CDataExchange* pDX) { DDX_Control(pDX, 50, second); };
    EXPECT_THROW(wnd.UpdateData(FALSE), CInvalidArgException);
    holder.UnsubclassWindow();
    wnd.Detach();
}

TEST_F(DialogTest, UpdateDataAnswersFalseWhenTheUserWasTold) {
    TestWindow window;
    HWND hEdit = window.CreateChild(L"EDIT", 50, RECT{5, 5, 100, 25}, WS_BORDER);
    CExchangeWnd wnd;
    ASSERT_TRUE(wnd.Attach(window.Hwnd()));
    double dValue = 4.5;
    wnd.m_exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, 50, dValue); };
    EXPECT_TRUE(wnd.UpdateData(FALSE));
    ::SetWindowTextW(hEdit, L"x");
    ModalAnswerer answerer(IDOK, [](const AnsweredDialog& box) { return box.text == L"Please enter a number."; });
    EXPECT_FALSE(wnd.UpdateData(TRUE));
    EXPECT_EQ(answerer.Answered().size(), 1u);
    ::SetWindowTextW(hEdit, L"-3.5e2");
    EXPECT_TRUE(wnd.UpdateData());
    EXPECT_EQ(dValue, -350.0);
    wnd.Detach();
}

// The wrappers against real controls: each sends the message its name says.
TEST_F(DialogTest, ComboBoxButtonIconAndItemWrappers) {
    TestWindow window;
    CWnd parent;
    ASSERT_TRUE(parent.Attach(window.Hwnd()));
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(5, 5, 200, 100), &parent, 60));
    EXPECT_EQ(combo.AddString(L"b"), 0);
    EXPECT_EQ(combo.AddString(L"a long entry, longer than any first guess of a buffer size"), 1);
    EXPECT_EQ(combo.InsertString(0, L"first"), 0);
    EXPECT_EQ(combo.GetCount(), 3);
    CString text;
    combo.GetLBText(2, text);
    EXPECT_STREQ(text, L"a long entry, longer than any first guess of a buffer size");
    combo.GetLBText(7, text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(combo.FindStringExact(-1, L"B"), 1);
    EXPECT_EQ(combo.SetCurSel(5), CB_ERR);
    EXPECT_EQ(combo.SelectString(-1, L"fir"), 0);
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_NE(combo.SetItemData(1, 77), CB_ERR);
    EXPECT_EQ(combo.GetItemData(1), DWORD_PTR(77));
    EXPECT_EQ(combo.DeleteString(0), 2);
    EXPECT_EQ(parent.SendDlgItemMessage(60, CB_GETCOUNT), 2);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);

    parent.SetDlgItemText(61, L"none");  // no such control: nothing happens
    CButton button;
    ASSERT_TRUE(button.Create(L"+", WS_CHILD | WS_VISIBLE | BS_ICON, CRect(5, 40, 60, 60), &parent, 62));
    parent.SetDlgItemText(62, L"плюс");
    EXPECT_EQ(parent.GetDlgItemText(62, text), 4);
    EXPECT_STREQ(text, L"плюс");
    EXPECT_EQ(parent.GetDlgItemText(61, text), 0);
    const HICON hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    EXPECT_EQ(button.SetIcon(hIcon), nullptr);
    EXPECT_EQ(button.GetIcon(), hIcon);

    const HICON hQuestion = ::LoadIconW(nullptr, IDI_QUESTION);
    parent.SetIcon(hIcon, TRUE);
    parent.SetIcon(hQuestion, FALSE);
    EXPECT_EQ(parent.GetIcon(TRUE), hIcon);
    EXPECT_EQ(parent.GetIcon(FALSE), hQuestion);

    // One window at a time can be locked.
    EXPECT_TRUE(button.LockWindowUpdate());
    EXPECT_FALSE(combo.LockWindowUpdate());
    button.UnlockWindowUpdate();
    EXPECT_TRUE(combo.LockWindowUpdate());
    combo.UnlockWindowUpdate();
    parent.Detach();
}

}  // namespace
