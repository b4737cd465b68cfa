#include "dialog_fixture.h"

#include "module_services.h"
#include "real_input.h"

namespace dialogtest {
namespace {

FakeHost* g_pHost = nullptr;

std::int32_t __cdecl CallService(const char* pszName, std::intptr_t arg1, std::intptr_t arg2) {
    if (!g_pHost) return 0;
    const std::string name = pszName;
    if (name == host::kServiceGetInteger) {
        const std::wstring key = reinterpret_cast<const wchar_t*>(arg1);
        g_pHost->keysAsked.push_back(key);
        const auto it = g_pHost->settings.find(key);
        return it == g_pHost->settings.end() ? 0 : it->second;
    }
    if (name == host::kServiceOpenAssayFile) {  // recorded even when not offered: asking is a fault
        g_pHost->opened.push_back(reinterpret_cast<const wchar_t*>(arg2));
        return 1;
    }
    return 0;
}

std::int32_t __cdecl HasService(const char* pszName) {
    if (!g_pHost) return 0;
    const std::string name = pszName;
    return name == host::kServiceGetInteger || (name == host::kServiceOpenAssayFile && g_pHost->bOpenAssayFile);
}

host::ServiceTable MakeTable() {
    host::ServiceTable table = {};
    table.callService = &CallService;
    table.hasService = &HasService;
    return table;
}
const host::ServiceTable g_table = MakeTable();

}  // namespace

std::wstring WindowText(HWND hWnd) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(hWnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(hWnd, &text[0], static_cast<int>(text.size()))));
    return text;
}

std::wstring ItemText(HWND hDialog, int nID) { return WindowText(::GetDlgItem(hDialog, nID)); }

bool ItemEnabled(HWND hDialog, int nID) { return ::IsWindowEnabled(::GetDlgItem(hDialog, nID)) != FALSE; }

std::vector<std::wstring> ComboEntries(HWND hDialog, int nID) {
    std::vector<std::wstring> entries;
    const int n = static_cast<int>(::SendDlgItemMessageW(hDialog, nID, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        wchar_t text[256] = L"";
        ::SendDlgItemMessageW(hDialog, nID, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

int ComboSelection(HWND hDialog, int nID) {
    return static_cast<int>(::SendDlgItemMessageW(hDialog, nID, CB_GETCURSEL, 0, 0));
}

std::vector<std::vector<std::wstring>> Rows(HWND hDialog) {
    const HWND hList = ::GetDlgItem(hDialog, IDC_LEVELS);
    std::vector<std::vector<std::wstring>> rows;
    const int nRows = static_cast<int>(::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < nRows; ++r) {
        std::vector<std::wstring> cells;
        for (int c = 0; c < LEVEL_COLUMN_COUNT; ++c) {
            wchar_t text[256] = L"";
            LVITEMW item = {};
            item.iSubItem = c;
            item.pszText = text;
            item.cchTextMax = 256;
            ::SendMessageW(hList, LVM_GETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
            cells.push_back(text);
        }
        rows.push_back(cells);
    }
    return rows;
}

int SelectedRow(HWND hDialog) {
    return static_cast<int>(::SendDlgItemMessageW(hDialog, IDC_LEVELS, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

CRect ControlRect(HWND hDialog, int nID) {
    CRect rc;
    ::GetWindowRect(::GetDlgItem(hDialog, nID), &rc);
    ::MapWindowPoints(nullptr, hDialog, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

POINT CellPoint(HWND hDialog, int nRow, int nColumn) {
    RECT rc = {};
    rc.top = nColumn;
    rc.left = nColumn == 0 ? LVIR_LABEL : LVIR_BOUNDS;
    ::SendDlgItemMessageW(hDialog, IDC_LEVELS, LVM_GETSUBITEMRECT, nRow, reinterpret_cast<LPARAM>(&rc));
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

AUTOPAINTSTATE ChartPaint(HWND hDialog) {
    AUTOPAINTSTATE state = {};
    ::SendDlgItemMessageW(hDialog, IDC_CHART, ACM_GETPAINTSTATE, sizeof state, reinterpret_cast<LPARAM>(&state));
    return state;
}

std::string Expect(bool bOk, const std::string& what) { return bOk ? std::string() : what + "; "; }

std::string PostCommand(HWND hDialog, int nID) {
    ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, nID)));
    return {};
}

std::string PickEntry(HWND hDialog, int nID, int n) {
    const HWND hCombo = ::GetDlgItem(hDialog, nID);
    if (::SendMessageW(hCombo, CB_SETCURSEL, n, 0) != n) return "no entry " + std::to_string(n) + "; ";
    ::SendMessageW(hDialog, WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
    return {};
}

std::string ClickControl(HWND hDialog, int nID) {
    const HWND hControl = ::GetDlgItem(hDialog, nID);
    RECT rc = {};
    ::GetClientRect(hControl, &rc);
    const bool bSent = desktop::SendClick(hControl, {rc.right / 2, rc.bottom / 2});
    desktop::ParkCursor();
    return Expect(hControl && bSent, "cannot click control " + std::to_string(nID));
}

std::string ClickCell(HWND hDialog, int nRow, int nColumn) {
    const bool bSent = desktop::SendClick(::GetDlgItem(hDialog, IDC_LEVELS), CellPoint(hDialog, nRow, nColumn));
    desktop::ParkCursor();
    return Expect(bSent, "cannot click the cell");
}

std::string DoubleClickCell(HWND hDialog, int nRow, int nColumn) {
    const bool bSent = desktop::SendDoubleClick(::GetDlgItem(hDialog, IDC_LEVELS), CellPoint(hDialog, nRow, nColumn));
    desktop::ParkCursor();
    return Expect(bSent, "cannot double-click the cell");
}

std::string PressKey(UINT vk, unsigned modifiers) { return Expect(desktop::SendKeyPress(vk, modifiers), "cannot press the key"); }

std::string TypeText(const std::wstring& text) { return Expect(desktop::SendText(text), "cannot type"); }

void DialogTest::SetUp() {
    testsupport::InitCommonControlsOnce();
    testsupport::RegisterGridNotifyCodes();
    g_pHost = &m_host;
    host::SetModuleServices(&g_table);
}

void DialogTest::TearDown() {
    desktop::ParkCursor();
    testsupport::PumpFor(20);
    host::SetModuleServices(nullptr);
    g_pHost = nullptr;
    CWnd::DeleteTempMap();
}

INT_PTR DialogTest::RunDialog(std::int32_t nChannelId, const std::vector<std::pair<std::string, Step>>& steps,
                              const std::function<void(CalibDlg&)>& after) {
    CalibDlg dlg(&m_table, nChannelId, nullptr);
    const INT_PTR nResult = RunDialog(dlg, steps);
    if (after) after(dlg);
    return nResult;
}

INT_PTR DialogTest::RunDialog(CalibDlg& dlg, const std::vector<std::pair<std::string, Step>>& steps) {
    desktop::ModalDriver driver;
    for (const auto& [name, step] : steps) driver.Add(name, [&dlg, step = step](HWND hDialog) { return step(dlg, hDialog); });
    const INT_PTR nResult = dlg.DoModal();
    m_failure = driver.Failure();
    if (!driver.Dialog() && !steps.empty()) m_failure = "the dialog was not shown";
    EXPECT_TRUE(m_failure.empty()) << m_failure;
    return nResult;
}

}  // namespace dialogtest
