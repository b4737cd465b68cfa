#include "GridCtrlEditCell.h"

BEGIN_MESSAGE_MAP(CGridCtrlEditCell, CEdit)
    ON_WM_CREATE()
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

// Lets a caller see whether the object it holds was deleted during a call it made.
class AliveWatch {
public:
    explicit AliveWatch(bool*& pbSlot) : m_pbSlot(pbSlot) { m_pbSlot = &m_bAlive; }
    ~AliveWatch() {
        if (m_bAlive) m_pbSlot = nullptr;
    }
    AliveWatch(const AliveWatch&) = delete;
    AliveWatch& operator=(const AliveWatch&) = delete;
    bool Alive() const { return m_bAlive; }

private:
    bool*& m_pbSlot;
    bool m_bAlive = true;
};

}  // namespace

CGridCtrlEditCell::CGridCtrlEditCell(int iItem, int iSubItem, const CString& strInitText)
    : m_iItem(iItem), m_iSubItem(iSubItem), m_strInitText(strInitText) {}

CGridCtrlEditCell::~CGridCtrlEditCell() {
    if (m_pbAlive) *m_pbAlive = false;
}

CGridCtrlEditCell* CGridCtrlEditCell::CreateOver(DWORD dwStyle, const RECT& rect, CWnd* pGrid, UINT nID) {
    AliveWatch watch(m_pbAlive);
    const BOOL bCreated = Create(dwStyle, rect, pGrid, nID);
    if (!watch.Alive()) return nullptr;  // the window came and went: it took the object along
    if (!bCreated) {
        delete this;
        return nullptr;
    }
    return this;
}

// Font of the grid, the initial text all selected, and the keyboard focus.
int CGridCtrlEditCell::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CEdit::OnCreate(lpCreateStruct) == -1) return -1;
    SetFont(GetParent()->GetFont(), TRUE);
    SetWindowText(m_strInitText);
    SetFocus();
    SetSel(0, -1, TRUE);
    SendMessage(EM_SCROLLCARET);
    return 0;
}

// Keys the surrounding dialog would otherwise take (Enter for its default button, Escape for
// Cancel, Delete and Ctrl shortcuts) are translated and dispatched to the box at once.
BOOL CGridCtrlEditCell::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN) {
        const WPARAM vk = pMsg->wParam;
        const bool bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
        if (vk == VK_RETURN || vk == VK_DELETE || vk == VK_ESCAPE || bCtrl) {
            ::TranslateMessage(pMsg);
            ::DispatchMessageW(pMsg);
            return TRUE;  // the box may be gone now
        }
    }
    return CEdit::PreTranslateMessage(pMsg);
}

// Escape cancels and Enter commits, both by handing the focus back to the grid; every other
// character is the edit control's.
void CGridCtrlEditCell::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_ESCAPE) {
        m_bEscape = TRUE;
        GetParent()->SetFocus();
        return;
    }
    if (nChar == VK_RETURN) {
        GetParent()->SetFocus();
        return;
    }
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

// Every way the focus leaves ends the edit.
void CGridCtrlEditCell::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    if (!m_bEnded) EndEdit();
}

void CGridCtrlEditCell::EndEdit() {
    m_bEnded = true;
    CString strText;
    GetWindowText(strText);
    HWND hWndGrid = ::GetParent(m_hWnd);

    NMLVDISPINFOW info = {};
    info.hdr.hwndFrom = hWndGrid;
    info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info.hdr.code = LVN_ENDLABELEDITW;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = m_iItem;
    info.item.iSubItem = m_iSubItem;
    info.item.pszText = m_bEscape ? nullptr : const_cast<LPWSTR>(strText.GetString());
    info.item.cchTextMax = strText.GetLength();

    AliveWatch watch(m_pbAlive);
    ::SendMessageW(hWndGrid, WM_NOTIFY, static_cast<WPARAM>(::GetDlgCtrlID(hWndGrid)), reinterpret_cast<LPARAM>(&info));
    if (!watch.Alive()) return;  // the grid's parent destroyed the grid, and this box with it
    DestroyWindow();
}

// Once the box is being destroyed (with its grid, when the dialog goes), a late loss of the
// focus reports nothing: the grid and its parent are going away.
void CGridCtrlEditCell::OnDestroy() {
    m_bEnded = true;
    CEdit::OnDestroy();
}

void CGridCtrlEditCell::OnNcDestroy() {
    CEdit::OnNcDestroy();
    delete this;
}
