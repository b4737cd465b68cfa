#include "grid_fixture.h"

#include <set>

#include "grid_notify_names.h"

using namespace testsupport;

namespace gridtest {

BEGIN_MESSAGE_MAP(CTestParent, CWnd)
    ON_NOTIFY(GCN_ENDEDIT, kGridId, OnGridNotify)
    ON_NOTIFY(GCN_BEGINEDIT, kGridId, OnGridNotify)
    ON_NOTIFY(GCN_SELCHANGED, kGridId, OnGridNotify)
    ON_NOTIFY(GCN_CONTEXTMENU, kGridId, OnGridNotify)
    ON_NOTIFY(GCN_SORTTYPE, kGridId, OnGridNotify)
    ON_NOTIFY(GCN_ENDDRAG, kGridId, OnGridNotify)
    ON_NOTIFY(GCN_BEGINTRACK, kGridId, OnGridNotify)
    ON_NOTIFY(GCN_ENDTRACK, kGridId, OnGridNotify)
    ON_NOTIFY(GCN_DBLCLK, kGridId, OnGridNotify)
    ON_NOTIFY(LVN_ITEMCHANGED, kGridId, OnItemChanged)
END_MESSAGE_MAP()

void CTestParent::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    m_itemChanges.push_back(*reinterpret_cast<NMLISTVIEW*>(pNMHDR));
    *pResult = 0;
}

void CTestParent::OnGridNotify(NMHDR* pNMHDR, LRESULT* pResult) {
    if (m_hook && m_hook(pNMHDR, pResult)) return;
    auto it = m_answers.find(pNMHDR->code);
    *pResult = it == m_answers.end() ? 0 : it->second;
}

namespace {

// What the tests look at: the grid's notifications to the parent (and list-view item
// changes that pass on), the edit box's report to the grid, focus moves, scrolling, and the
// edit box's characters and end.
bool Interesting(const std::string& tag, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        if (code >= GCN_ENDEDIT && code <= GCN_DBLCLK) return true;
        if (tag == "parent") return code == LVN_ENDLABELEDITW;
        return tag == "grid" && code == LVN_ENDLABELEDITW;
    }
    if (tag == "parent") return false;
    static const std::set<UINT> kGrid = {WM_SETFOCUS, WM_KILLFOCUS, WM_VSCROLL, WM_HSCROLL, WM_MOUSEWHEEL};
    static const std::set<UINT> kEdit = {WM_SETFOCUS, WM_KILLFOCUS, WM_CHAR, WM_DESTROY, WM_NCDESTROY};
    return (tag == "grid" ? kGrid : kEdit).count(message) != 0;
}

// Watches the edit box from its creation on: the framework's creation hook, installed
// later, runs first and has routed the window to its object before this one subclasses it.
thread_local MessageRecorder* t_pRecorder = nullptr;
thread_local DWORD* t_pEditStyle = nullptr;
LRESULT CALLBACK WatchEditBoxes(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_CREATEWND && t_pRecorder) {
        auto* pCreate = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
        if (pCreate->lpcs->hMenu == reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_GRID_EDITCELL)))
        {
            t_pRecorder->Watch(reinterpret_cast<HWND>(wParam), "edit");
            *t_pEditStyle = static_cast<DWORD>(pCreate->lpcs->style);
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

}  // namespace

void GridTest::SetUp() {
    InitCommonControlsOnce();
    RegisterGridNotifyCodes();
    if (!m_parent.m_hWnd) {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, L"grid test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 520,
                                      320, nullptr, nullptr));
    }
    HWND hList = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 10, 10, 420,
                                   200, m_parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kGridId)),
                                   nullptr, nullptr);
    ASSERT_TRUE(hList);
    ASSERT_TRUE(m_grid.SubclassWindow(hList));
    m_hWndOther = ::CreateWindowExW(0, L"BUTTON", L"other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 440, 10, 70, 24,
                                    m_parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(2002)), nullptr,
                                    nullptr);
    ::SetForegroundWindow(m_parent.m_hWnd);
    ::SetActiveWindow(m_parent.m_hWnd);
    ::SetFocus(m_grid.m_hWnd);
    SetPreTranslateHook([](MSG& msg) { return CWnd::WalkPreTranslateTree(nullptr, &msg) != FALSE; });
    PumpMessages();

    m_rec.SetFilter(Interesting);
    m_rec.Watch(m_parent.m_hWnd, "parent");
    m_rec.Watch(m_grid.m_hWnd, "grid");
    m_rec.Name(m_hWndOther, "other");
    t_pRecorder = &m_rec;
    t_pEditStyle = &m_editCreateStyle;
    m_hHook = ::SetWindowsHookExW(WH_CBT, &WatchEditBoxes, nullptr, ::GetCurrentThreadId());
    m_parent.m_answers[GCN_BEGINEDIT] = 1;
    m_parent.m_answers[GCN_ENDEDIT] = 1;
}

void GridTest::TearDown() {
    if (m_hHook) ::UnhookWindowsHookEx(m_hHook);
    t_pRecorder = nullptr;
    SetPreTranslateHook(nullptr);
    m_parent.m_hook = nullptr;
    // The parent stays for the next test: without a window manager, Wine waits two seconds
    // for one whenever a shown top-level window goes away.
    if (m_grid.m_hWnd) m_grid.DestroyWindow();
    if (m_hWndOther) ::DestroyWindow(m_hWndOther);
    m_parent.m_answers.clear();
    m_parent.m_itemChanges.clear();
    PumpMessages();
    CWnd::DeleteTempMap();
}

void GridTest::Fill(const std::vector<Column>& columns, const std::vector<std::vector<std::wstring>>& rows) {
    m_grid.DeleteAllItems();
    while (m_grid.DeleteColumn(0)) {
    }
    for (size_t c = 0; c < columns.size(); ++c)
        m_grid.InsertColumn(static_cast<int>(c), columns[c].heading, columns[c].format, columns[c].width);
    for (size_t r = 0; r < rows.size(); ++r) {
        m_grid.InsertItem(static_cast<int>(r), rows[r][0].c_str());
        for (size_t c = 1; c < rows[r].size(); ++c)
            m_grid.SetItemText(static_cast<int>(r), static_cast<int>(c), rows[r][c].c_str());
    }
    PumpMessages();
    m_rec.Clear();
}

void GridTest::FillStandard() {
    Fill({{L"#", LVCFMT_LEFT, 30}, {L"A", LVCFMT_RIGHT, 80}, {L"B", LVCFMT_RIGHT, 80}, {L"C", LVCFMT_CENTER, 80}},
         {{L"1", L"12.5", L"x", L"c1"}, {L"2", L"7", L"y", L"c2"}, {L"3", L"abc", L"z", L"c3"}});
}

POINT GridTest::CellPoint(int nItem, int nSubItem) const {
    CRect rc;
    m_grid.GetSubItemRect(nItem, nSubItem, LVIR_LABEL, rc);
    return rc.CenterPoint();
}

std::wstring GridTest::Text(int nItem, int nSubItem) const {
    return std::wstring(m_grid.GetItemText(nItem, nSubItem).GetString());
}

std::vector<std::wstring> GridTest::ColumnTexts(int nSubItem) const {
    std::vector<std::wstring> texts;
    for (int i = 0; i < m_grid.GetItemCount(); ++i) texts.push_back(Text(i, nSubItem));
    return texts;
}

void GridTest::FocusRow(int nItem) {
    Click(m_grid.m_hWnd, CellPoint(nItem, 0));
    m_rec.Clear();
}

HWND GridTest::OpenEditor(int nItem, int nSubItem) {
    FocusRow(nItem);
    DoubleClick(m_grid.m_hWnd, CellPoint(nItem, nSubItem));
    m_rec.Clear();
    return EditBox();
}

CTestParent& GridTest::SharedParent() {
    static CTestParent s_parent;
    return s_parent;
}

}  // namespace gridtest
