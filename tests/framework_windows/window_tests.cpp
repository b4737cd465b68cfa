// The framework's window layer with real windows under the system's window manager code.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "afx.h"
#include "test_support.h"

using namespace testsupport;

namespace {

std::vector<std::string> g_log;

// A window whose handlers write what they were given.
class CLogWnd : public CWnd {
public:
    bool m_bFailCreate = false;
    bool m_bThrowInCreate = false;
    AFX_MODULE_STATE* m_pStateSeen = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
        if (m_bThrowInCreate) throw std::runtime_error("create failed");
        g_log.push_back("create " + std::to_string(lpcs->cx) + "x" + std::to_string(lpcs->cy));
        return m_bFailCreate ? -1 : CWnd::OnCreate(lpcs);
    }
    afx_msg void OnSize(UINT nType, int cx, int cy) {
        g_log.push_back("size " + std::to_string(nType) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos) {
        g_log.push_back(std::string("menu ") + (pWnd == this ? "self " : "other ") + std::to_string(pos.x) + "," +
                        std::to_string(pos.y));
    }
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT) {
        g_log.push_back("char " + std::to_string(nChar) + " x" + std::to_string(nRepCnt));
    }
    afx_msg LRESULT OnApp(WPARAM wParam, LPARAM lParam) {
        m_pStateSeen = AfxGetModuleState();
        return static_cast<LRESULT>(wParam + lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLogWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CONTEXTMENU()
    ON_WM_CHAR()
    ON_MESSAGE(WM_APP + 5, OnApp)
END_MESSAGE_MAP()

// Derived without handlers of its own for WM_SIZE: the base map answers.
class CDerivedLogWnd : public CLogWnd {
protected:
    afx_msg void OnChar(UINT nChar, UINT, UINT) { g_log.push_back("derived char " + std::to_string(nChar)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedLogWnd, CLogWnd)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitCommonControlsOnce();
        g_log.clear();
    }
    void TearDown() override { CWnd::DeleteTempMap(); }
};

TEST_F(FrameworkTest, HandlersGetTheUnpackedArgumentsAndTheMostDerivedEntryWins) {
    CDerivedLogWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"log", WS_POPUP, 10, 10, 200, 100, nullptr, nullptr));
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80));
    wnd.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd.m_hWnd), MAKELPARAM(-1, -1));
    wnd.SendMessage(WM_CHAR, 'a', 3);
    EXPECT_EQ(wnd.SendMessage(WM_APP + 5, 40, 2), 42);
    EXPECT_EQ(g_log, (std::vector<std::string>{"create 200x100", "size 0 200x100", "size 0 120x80", "menu self -1,-1",
                                               "derived char 97"}));
    wnd.DestroyWindow();
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST_F(FrameworkTest, CreateFailsWhenOnCreateAnswersMinusOne) {
    CLogWnd wnd;
    wnd.m_bFailCreate = true;
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, L"log", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST_F(FrameworkTest, ExceptionFromAHandlerIsThrownAgainFromCreate) {
    CLogWnd wnd;
    wnd.m_bThrowInCreate = true;
    EXPECT_THROW(wnd.CreateEx(0, nullptr, L"log", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr), std::runtime_error);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_FALSE(AfxHasPendingException());
}

// A handler that throws during creation stops it (WM_NCCREATE answers FALSE, WM_CREATE -1):
// the window is gone, the object free, and the exception reaches CreateEx's caller.
class CThrowDuringCreation : public CWnd {
public:
    UINT m_nThrowAt = 0;
    HWND m_hWndSeen = nullptr;

protected:
    afx_msg LRESULT OnNcCreate(WPARAM, LPARAM) {
        m_hWndSeen = m_hWnd;
        if (m_nThrowAt == WM_NCCREATE) throw std::runtime_error("no frame");
        return Default();
    }
    afx_msg int OnCreate(LPCREATESTRUCT lpcs) {
        if (m_nThrowAt == WM_CREATE) throw std::runtime_error("no client");
        return CWnd::OnCreate(lpcs);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowDuringCreation, CWnd)
    ON_MESSAGE(WM_NCCREATE, OnNcCreate)
    ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(FrameworkTest, AHandlerThrowingDuringCreationFailsTheCreation) {
    for (UINT nMessage : {UINT(WM_NCCREATE), UINT(WM_CREATE)}) {
        SCOPED_TRACE(nMessage == WM_NCCREATE ? "WM_NCCREATE" : "WM_CREATE");
        CThrowDuringCreation wnd;
        wnd.m_nThrowAt = nMessage;
        EXPECT_THROW(wnd.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr), std::runtime_error);
        ASSERT_NE(wnd.m_hWndSeen, nullptr);
        EXPECT_FALSE(::IsWindow(wnd.m_hWndSeen));
        EXPECT_EQ(wnd.m_hWnd, nullptr);
        EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWndSeen), nullptr);
        EXPECT_FALSE(AfxHasPendingException());
    }
}

TEST_F(FrameworkTest, HandlersRunUnderTheModuleStateTheWindowWasCreatedIn) {
    AFX_MODULE_STATE pluginState;
    CLogWnd wnd;
    {
        AFX_MANAGE_STATE(&pluginState);
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"log", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    }
    ASSERT_NE(AfxGetModuleState(), &pluginState);
    wnd.SendMessage(WM_APP + 5);
    EXPECT_EQ(wnd.m_pStateSeen, &pluginState);
    EXPECT_NE(AfxGetModuleState(), &pluginState);
    wnd.DestroyWindow();
}

// An edit control taken over: handled characters are swallowed or passed on with Default.
class CFilterEdit : public CEdit {
public:
    HWND m_hWndAtPreSubclass = nullptr;
    bool m_bProcAtPreSubclass = false;

protected:
    void PreSubclassWindow() override {
        m_hWndAtPreSubclass = m_hWnd;
        m_bProcAtPreSubclass = ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&AfxWndProc);
    }
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
        if (nChar >= '0' && nChar <= '9') CEdit::OnChar(nChar, nRepCnt, nFlags);  // digits only
    }
    afx_msg void OnNcDestroy() {
        g_log.push_back("ncdestroy");
        CEdit::OnNcDestroy();
    }
    void PostNcDestroy() override { g_log.push_back(std::string("post ") + (m_hWnd ? "attached" : "detached")); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFilterEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

TEST_F(FrameworkTest, SubclassedControlKeepsItsOwnBehaviourThroughDefault) {
    TestWindow parent;
    HWND hEdit = parent.CreateChild(L"EDIT", 5, RECT{10, 10, 200, 34}, WS_BORDER);
    CFilterEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(hEdit));
    EXPECT_EQ(edit.m_hWndAtPreSubclass, hEdit);
    EXPECT_FALSE(edit.m_bProcAtPreSubclass);  // PreSubclassWindow comes before the routing
    ::SetFocus(hEdit);
    TypeText(L"a1b2");
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, L"12");

    EXPECT_EQ(edit.UnsubclassWindow(), hEdit);
    TypeText(L"c");
    ::GetWindowTextW(hEdit, text.GetBuffer(16), 16);
    text.ReleaseBuffer();
    EXPECT_STREQ(text, L"12c");
}

TEST_F(FrameworkTest, WindowOutlivingItsObjectGetsItsOwnProcedureBack) {
    TestWindow parent;
    HWND hEdit = parent.CreateChild(L"EDIT", 5, RECT{10, 10, 200, 34}, WS_BORDER);
    {
        CFilterEdit edit;
        ASSERT_TRUE(edit.SubclassWindow(hEdit));
    }
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
    ::SetFocus(hEdit);
    TypeText(L"a1");
    wchar_t text[8] = {};
    ::GetWindowTextW(hEdit, text, 8);
    EXPECT_STREQ(text, L"a1");
}

TEST_F(FrameworkTest, DetachGivesTheWindowItsOriginalProcedureBack) {
    TestWindow parent;
    HWND hEdit = parent.CreateChild(L"EDIT", 5, RECT{10, 10, 200, 34}, WS_BORDER);
    const LONG_PTR original = ::GetWindowLongPtrW(hEdit, GWLP_WNDPROC);
    CFilterEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(hEdit));
    EXPECT_EQ(edit.Detach(), hEdit);
    EXPECT_EQ(::GetWindowLongPtrW(hEdit, GWLP_WNDPROC), original);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
    ::SetFocus(hEdit);
    TypeText(L"a1");
    wchar_t text[8] = {};
    ::GetWindowTextW(hEdit, text, 8);
    EXPECT_STREQ(text, L"a1");
}

// Another procedure put in front of the framework's keeps its object from handing the
// original back; once the object is gone, the framework's procedure passes the messages to
// the window's class procedure, so that the edit control still edits.
WNDPROC g_pfnBehind = nullptr;
LRESULT CALLBACK ProcInFront(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcW(g_pfnBehind, hWnd, nMsg, wParam, lParam);
}

TEST_F(FrameworkTest, WindowWhoseObjectIsGoneFallsBackToItsClassProcedure) {
    TestWindow parent;
    HWND hEdit = parent.CreateChild(L"EDIT", 5, RECT{10, 10, 200, 34}, WS_BORDER);
    {
        CFilterEdit edit;
        ASSERT_TRUE(edit.SubclassWindow(hEdit));
        g_pfnBehind = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ProcInFront)));
        ASSERT_EQ(g_pfnBehind, &AfxWndProc);
    }
    EXPECT_EQ(::GetWindowLongPtrW(hEdit, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&ProcInFront));
    ::SetFocus(hEdit);
    TypeText(L"a1");
    wchar_t text[8] = {};
    ::GetWindowTextW(hEdit, text, 8);
    EXPECT_STREQ(text, L"a1");
    ::DestroyWindow(hEdit);
}

TEST_F(FrameworkTest, WindowLetsGoOfItsObjectAfterTheLastMessage) {
    TestWindow parent;
    CFilterEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, CRect(10, 10, 100, 30), CWnd::FromHandle(parent.Hwnd()), 6));
    HWND hEdit = edit.m_hWnd;
    edit.DestroyWindow();
    EXPECT_EQ(g_log, (std::vector<std::string>{"ncdestroy", "post detached"}));
    EXPECT_EQ(edit.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
}

// Reflection: a control sees its own notifications first and may let them pass on.
class CReflectingChild : public CWnd {
public:
    BOOL m_bStopSecond = FALSE;

protected:
    afx_msg void OnFirst(NMHDR*, LRESULT* pResult) {
        g_log.push_back("child first");
        *pResult = 11;
    }
    afx_msg BOOL OnSecond(NMHDR*, LRESULT* pResult) {
        g_log.push_back("child second");
        *pResult = 22;
        return m_bStopSecond;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingChild, CWnd)
    ON_NOTIFY_REFLECT(1, OnFirst)
    ON_NOTIFY_REFLECT_EX(2, OnSecond)
END_MESSAGE_MAP()

class CNotifiedParent : public CWnd {
protected:
    afx_msg void OnChildCode(NMHDR* pNMHDR, LRESULT* pResult) {
        g_log.push_back("parent " + std::to_string(pNMHDR->code) + " id " + std::to_string(pNMHDR->idFrom));
        *pResult = 33;
    }
    afx_msg BOOL OnPassOn(UINT, NMHDR*, LRESULT*) {
        g_log.push_back("parent passes on");
        return FALSE;
    }
    afx_msg void OnButton() { g_log.push_back("parent clicked"); }
    afx_msg void OnRefresh() { g_log.push_back("parent command"); }
    afx_msg void OnListChange() { g_log.push_back("parent list changed"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifiedParent, CWnd)
    ON_NOTIFY(1, 7, OnChildCode)
    ON_NOTIFY(2, 7, OnChildCode)
    ON_NOTIFY_EX(3, 7, OnPassOn)
    ON_NOTIFY(3, 7, OnChildCode)
    ON_NOTIFY_RANGE(4, 8, 9, OnChildCode)
    ON_BN_CLICKED(10, OnButton)
    ON_COMMAND(20, OnRefresh)
    ON_CBN_SELCHANGE(20, OnListChange)
END_MESSAGE_MAP()

TEST_F(FrameworkTest, NotificationsAreReflectedToTheSenderBeforeTheParentsMap) {
    CNotifiedParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    CReflectingChild child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 50, 50), &parent, 7));
    HWND hPlain = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                                    reinterpret_cast<HMENU>(8), nullptr, nullptr);
    const struct {
        const char* name;
        HWND from;
        UINT_PTR id;
        UINT code;
        BOOL stopSecond;
        LRESULT result;
        std::vector<std::string> log;
    } cases[] = {
        {"reflected handler stops", child.m_hWnd, 7, 1, FALSE, 11, {"child first"}},
        {"reflected _EX lets it pass", child.m_hWnd, 7, 2, FALSE, 33, {"child second", "parent 2 id 7"}},
        {"reflected _EX stops", child.m_hWnd, 7, 2, TRUE, 22, {"child second"}},
        {"no reflected handler", child.m_hWnd, 7, 3, FALSE, 33, {"parent passes on", "parent 3 id 7"}},
        {"sender without an object, id range", hPlain, 8, 4, FALSE, 33, {"parent 4 id 8"}},
        {"no handler at all", hPlain, 8, 5, FALSE, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        child.m_bStopSecond = c.stopSecond;
        NMHDR hdr = {c.from, c.id, c.code};
        EXPECT_EQ(parent.SendMessage(WM_NOTIFY, c.id, reinterpret_cast<LPARAM>(&hdr)), c.result);
        EXPECT_EQ(g_log, c.log);
    }
    g_log.clear();
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(10, BN_CLICKED), reinterpret_cast<LPARAM>(hPlain));
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent clicked"}));
    parent.DestroyWindow();
    EXPECT_EQ(child.m_hWnd, nullptr);
}

// A command reaches ON_COMMAND from a menu (code 0), an accelerator (code 1) and a button's
// click (BN_CLICKED, 0); a control's own code 1 (CBN_SELCHANGE) reaches its own entry only.
TEST_F(FrameworkTest, AcceleratorAndMenuCommandsReachOnCommand) {
    CNotifiedParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    HWND hControl = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                                      reinterpret_cast<HMENU>(20), nullptr, nullptr);
    ACCEL accel = {FVIRTKEY, VK_F5, 20};
    HACCEL hAccel = ::CreateAcceleratorTableW(&accel, 1);
    MSG msg = {parent.m_hWnd, WM_KEYDOWN, VK_F5, 0x003F0001, 0, {0, 0}};
    g_log.clear();
    EXPECT_TRUE(::TranslateAcceleratorW(parent.m_hWnd, hAccel, &msg));
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent command"})) << "accelerator";
    ::DestroyAcceleratorTable(hAccel);

    const struct {
        const char* name;
        WORD code;
        HWND from;
        const char* log;
    } cases[] = {
        {"menu", 0, nullptr, "parent command"},
        {"accelerator", 1, nullptr, "parent command"},
        {"button click", BN_CLICKED, hControl, "parent command"},
        {"list selection", CBN_SELCHANGE, hControl, "parent list changed"},
    };
    for (const auto& c : cases) {
        g_log.clear();
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(20, c.code), reinterpret_cast<LPARAM>(c.from));
        EXPECT_EQ(g_log, (std::vector<std::string>{c.log})) << c.name;
    }
    parent.DestroyWindow();
}

// A dialog from a template in memory, with one edit control.
std::vector<WORD> OneEditTemplate() {
    std::vector<WORD> t(sizeof(DLGTEMPLATE) / 2, 0);
    auto* dlg = reinterpret_cast<DLGTEMPLATE*>(t.data());
    dlg->style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    dlg->cdit = 1;
    dlg->cx = 100;
    dlg->cy = 40;
    t.insert(t.end(), {0, 0, 0});  // menu, class, empty title
    if (t.size() % 2) t.push_back(0);
    std::vector<WORD> item(sizeof(DLGITEMTEMPLATE) / 2, 0);
    auto* it = reinterpret_cast<DLGITEMTEMPLATE*>(item.data());
    it->style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP;
    it->x = 5;
    it->y = 5;
    it->cx = 80;
    it->cy = 12;
    it->id = 50;
    t.insert(t.end(), item.begin(), item.end());
    t.insert(t.end(), {0xFFFF, 0x0081, 0, 0});  // class Edit, empty text, no data
    return t;
}

class CThrowingDialog : public CDialog {
protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        throw std::invalid_argument("Invalid channel id");
    }
};

TEST_F(FrameworkTest, ExceptionFromOnInitDialogLeavesDoModal) {
    std::vector<WORD> t = OneEditTemplate();
    CThrowingDialog dlg;
    dlg.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATEW>(t.data()));
    try {
        dlg.DoModal();
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid channel id");
    }
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// The modal loop offers each message to the window it is for, then to each parent.
class CPreFilterEdit : public CEdit {
public:
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN) g_log.push_back("edit " + std::to_string(pMsg->wParam));
        return pMsg->message == WM_KEYDOWN && pMsg->wParam == 'X';  // swallows X
    }
};

constexpr UINT WM_STEP = WM_APP + 9;

class CPreFilterDialog : public CDialog {
public:
    CPreFilterEdit m_edit;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_edit.SubclassDlgItem(50, this);
        m_edit.SetFocus();
        PostKeyDown(m_edit.m_hWnd, 'X');
        PostKeyDown(m_edit.m_hWnd, 'Y');
        PostMessage(WM_STEP);
        return FALSE;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN) g_log.push_back("dialog " + std::to_string(pMsg->wParam));
        return CDialog::PreTranslateMessage(pMsg);
    }
    afx_msg LRESULT OnStep(WPARAM, LPARAM) {
        EndDialog(5);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPreFilterDialog, CDialog)
    ON_MESSAGE(WM_STEP, OnStep)
END_MESSAGE_MAP()

TEST_F(FrameworkTest, ModalLoopOffersKeysToTheFocusWindowThenItsParents) {
    std::vector<WORD> t = OneEditTemplate();
    CPreFilterDialog dlg;
    dlg.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATEW>(t.data()));
    EXPECT_EQ(dlg.DoModal(), 5);
    EXPECT_EQ(g_log, (std::vector<std::string>{"edit 88", "edit 89", "dialog 89"}));
}

}  // namespace
