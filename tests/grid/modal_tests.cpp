// The grid inside a modal dialog run by the framework's modal loop: Enter, Escape, Ctrl+V
// and Tab in the edit box act on the edit and never on the dialog.
#include <functional>
#include <optional>

#include "afxdlg.h"
#include "grid_fixture.h"

using namespace testsupport;

namespace gridtest {
namespace {

constexpr UINT WM_STEP = WM_APP + 1;
constexpr int kScriptDone = 777;

// A dialog with the grid (attached to the template's list view), OK as the default button
// and Cancel. It runs a script of steps, each once the queue has no input or posted
// messages left, so that every step sees the effect of the input the one before queued.
class CScriptDialog : public CDialog {
public:
    std::vector<std::function<void(CScriptDialog&)>> m_steps;
    CGridCtrl m_grid;
    int m_nEndEdits = 0;
    // Delete presses the dialog took for itself, as a host's accelerator for Delete would.
    int m_nDeletesTaken = 0;
    bool m_bTakeDelete = false;
    std::vector<std::string> m_failures;

    void Check(bool bOk, const std::string& what) {
        if (!bOk) m_failures.push_back(what);
    }
    HWND EditBox() const { return ::GetDlgItem(m_grid.m_hWnd, IDC_GRID_EDITCELL); }
    POINT Cell(int nItem, int nSubItem) const {
        CRect rc;
        m_grid.GetSubItemRect(nItem, nSubItem, LVIR_LABEL, rc);
        return rc.CenterPoint();
    }
    std::wstring Text(int nItem, int nSubItem) const { return m_grid.GetItemText(nItem, nSubItem).GetString(); }
    // Queues the keys of a press (down, up) for the window with the focus.
    void PostPress(UINT vk) {
        PostKeyDown(::GetFocus(), vk);
        PostKeyUp(::GetFocus(), vk);
    }
    void PostOpenEditor(int nItem, int nSubItem) { PostDoubleClick(m_grid.m_hWnd, Cell(nItem, nSubItem)); }

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (m_bTakeDelete && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE) {
            ++m_nDeletesTaken;
            return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_grid.SubclassDlgItem(kGridId, this);
        m_grid.InsertColumn(0, L"#", LVCFMT_LEFT, 30);
        m_grid.InsertColumn(1, L"Amount", LVCFMT_RIGHT, 80);
        m_grid.InsertItem(0, L"1");
        m_grid.SetItemText(0, 1, L"12.5");
        m_grid.InsertItem(1, L"2");
        m_grid.SetItemText(1, 1, L"7");
        PostMessage(WM_STEP, 0);
        return TRUE;
    }
    afx_msg LRESULT OnStep(WPARAM wParam, LPARAM) {
        if (HIWORD(::GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) != 0) {
            PostMessage(WM_STEP, wParam);  // the input of the last step is still on its way
            return 0;
        }
        const size_t step = wParam;
        if (step >= m_steps.size()) {
            EndDialog(kScriptDone);
            return 0;
        }
        m_steps[step](*this);
        PostMessage(WM_STEP, step + 1);
        return 0;
    }
    afx_msg void OnGridNotify(NMHDR* pNMHDR, LRESULT* pResult) {
        if (pNMHDR->code == GCN_ENDEDIT) ++m_nEndEdits;
        *pResult = 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScriptDialog, CDialog)
    ON_MESSAGE(WM_STEP, OnStep)
    ON_NOTIFY(GCN_BEGINEDIT, kGridId, OnGridNotify)
    ON_NOTIFY(GCN_ENDEDIT, kGridId, OnGridNotify)
END_MESSAGE_MAP()

class ModalTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitCommonControlsOnce();
        m_template.Control(WC_LISTVIEWW, L"", kGridId, WS_BORDER | WS_TABSTOP, 7, 7, 180, 80);
        m_template.Control(L"BUTTON", L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 195, 7, 50, 14);
        m_template.Control(L"BUTTON", L"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 195, 24, 50, 14);
        m_dialog.InitModalIndirect(m_template.Get());
    }
    INT_PTR Run() {
        const INT_PTR result = m_dialog.DoModal();
        for (const std::string& failure : m_dialog.m_failures) ADD_FAILURE() << failure;
        return result;
    }
    DialogTemplate m_template{L"grid dialog", 252, 95};
    CScriptDialog m_dialog;
};

TEST_F(ModalTest, EnterEscapeCtrlVAndTabInTheEditBoxStayWithTheEditNotTheDialog) {
    std::optional<HeldModifiers> ctrl;
    m_dialog.m_steps = {
        [](CScriptDialog& d) { PostClick(d.m_grid.m_hWnd, d.Cell(0, 1)); },
        [](CScriptDialog& d) { d.PostOpenEditor(0, 1); },
        // type 42 and Enter
        [](CScriptDialog& d) {
            d.Check(d.EditBox() != nullptr, "no edit box after the double-click");
            d.PostPress('4');
            d.PostPress('2');
            d.PostPress(VK_RETURN);
        },
        [](CScriptDialog& d) {
            d.Check(d.EditBox() == nullptr, "Enter left the edit box open");
            d.Check(d.Text(0, 1) == L"42", "Enter did not commit 42");
            d.Check(d.m_nEndEdits == 1, "the parent was not asked once after Enter");
            d.Check(::GetFocus() == d.m_grid.m_hWnd, "the focus is not back on the grid after Enter");
            d.PostOpenEditor(0, 1);
        },
        // type 5 and Escape
        [](CScriptDialog& d) {
            d.PostPress('5');
            d.PostPress(VK_ESCAPE);
        },
        [](CScriptDialog& d) {
            d.Check(d.EditBox() == nullptr, "Escape left the edit box open");
            d.Check(d.Text(0, 1) == L"42", "Escape did not keep the old text");
            d.Check(d.m_nEndEdits == 1, "the parent was asked after Escape");
            d.PostOpenEditor(0, 1);
        },
        // Ctrl+V pastes over the selected text
        [&ctrl](CScriptDialog&) {
            if (::OpenClipboard(nullptr)) {
                ::EmptyClipboard();
                HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, 4 * sizeof(wchar_t));
                wcscpy(static_cast<wchar_t*>(::GlobalLock(hMem)), L"0.5");
                ::GlobalUnlock(hMem);
                ::SetClipboardData(CF_UNICODETEXT, hMem);
                ::CloseClipboard();
            }
            ctrl.emplace(kCtrl);
            PostKeyDown(::GetFocus(), 'V');
        },
        [&ctrl](CScriptDialog& d) {
            PostKeyUp(::GetFocus(), 'V');
            ctrl.reset();
            d.PostPress(VK_RETURN);
        },
        [](CScriptDialog& d) {
            d.Check(d.Text(0, 1) == L"0.5", "Ctrl+V and Enter did not give 0.5");
            d.PostOpenEditor(1, 1);
        },
        // Tab moves the focus on and commits
        [](CScriptDialog& d) {
            d.Check(d.EditBox() != nullptr, "no edit box on row 1");
            d.PostPress('8');
        },
        // (a step of its own: keys queued here are posted messages, which would overtake the
        // WM_CHAR that TranslateMessage posts for the 8; a keyboard's input would not)
        [](CScriptDialog& d) { d.PostPress(VK_TAB); },
        [](CScriptDialog& d) {
            d.Check(d.EditBox() == nullptr, "Tab left the edit box open");
            d.Check(d.Text(1, 1) == L"8", "Tab did not commit 8");
            HWND hFocus = ::GetFocus();
            d.Check(hFocus != d.m_grid.m_hWnd && ::GetParent(hFocus) == d.m_hWnd, "Tab did not move to a button");
        },
    };
    EXPECT_EQ(Run(), kScriptDone);  // IDOK or IDCANCEL here would mean a key closed the dialog
    EXPECT_EQ(m_dialog.m_nEndEdits, 3);
}

// The dialog takes Delete for itself (as an accelerator would) everywhere but in the open
// edit box, where Delete deletes a character.
TEST_F(ModalTest, DeleteInTheEditBoxStaysWithTheEditNotTheDialog) {
    m_dialog.m_bTakeDelete = true;
    m_dialog.m_steps = {
        [](CScriptDialog& d) { PostClick(d.m_grid.m_hWnd, d.Cell(0, 1)); },
        [](CScriptDialog& d) { d.PostPress(VK_DELETE); },
        [](CScriptDialog& d) {
            d.Check(d.m_nDeletesTaken == 1, "Delete on the grid did not reach the dialog");
            d.PostOpenEditor(0, 1);
        },
        [](CScriptDialog& d) {
            d.Check(d.EditBox() != nullptr, "no edit box after the double-click");
            d.PostPress(VK_HOME);
            d.PostPress(VK_DELETE);
        },
        [](CScriptDialog& d) {
            wchar_t text[16] = L"";
            ::GetWindowTextW(d.EditBox(), text, 16);
            d.Check(std::wstring(text) == L"2.5", "Delete did not delete the first character");
            d.Check(d.m_nDeletesTaken == 1, "the dialog took the Delete of the edit box");
            d.PostPress(VK_RETURN);
        },
        [](CScriptDialog& d) { d.Check(d.Text(0, 1) == L"2.5", "Enter did not commit 2.5"); },
    };
    EXPECT_EQ(Run(), kScriptDone);
    EXPECT_EQ(m_dialog.m_nEndEdits, 1);
}

TEST_F(ModalTest, EnterOnTheGridItselfPressesTheDefaultButton) {
    m_dialog.m_steps = {
        [](CScriptDialog& d) {
            PostClick(d.m_grid.m_hWnd, d.Cell(0, 1));
        },
        [](CScriptDialog& d) { d.PostPress(VK_RETURN); },
        [](CScriptDialog& d) { d.Check(false, "the dialog was still open after Enter on the grid"); },
    };
    EXPECT_EQ(Run(), IDOK);
}

}  // namespace
}  // namespace gridtest
