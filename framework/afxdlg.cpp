#include "afxdlg.h"

#include <string>

#include "afximpl.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

// The dialog procedure behind the system's dialog window procedure: only WM_INITDIALOG
// comes here with work to do; everything else has already passed the message map.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT nMsg, WPARAM, LPARAM) {
    if (nMsg != WM_INITDIALOG) return FALSE;
    auto* pDlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(hWnd));
    if (!pDlg) return TRUE;
    try {
        return pDlg->OnInitDialog();
    } catch (...) {
        AfxKeepPendingException(std::current_exception());  // DoModal throws it again
        return FALSE;
    }
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_hWndParent(SafeHwnd(pParentWnd)) {}

CDialog::CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_hWndParent(SafeHwnd(pParentWnd)) {}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd) {
    m_lpDialogTemplate = lpDialogTemplate;
    m_hWndParent = SafeHwnd(pParentWnd);
    return lpDialogTemplate != nullptr;
}

BOOL CDialog::OnInitDialog() {
    if (m_lpszTemplateName &&
        (!ExecuteDlgInit(m_lpszTemplateName) || !LoadDynamicLayoutResource(m_lpszTemplateName))) {
        EndDialog(-1);
        return FALSE;
    }
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;  // the user was told; the dialog stays
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }
void CDialog::EndDialog(int nResult) { EndModalLoop(nResult); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST) return FALSE;
    return ::IsDialogMessageW(m_hWnd, pMsg);
}

BOOL CDialog::ExecuteDlgInit(LPCWSTR lpszResourceName) {
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_DLGINIT);
    HRSRC hRes = ::FindResourceW(hInst, lpszResourceName, RT_DLGINIT);
    if (!hRes) return TRUE;  // no data
    HGLOBAL hData = ::LoadResource(hInst, hRes);
    const void* pData = hData ? ::LockResource(hData) : nullptr;
    return pData && ExecuteDlgInit(pData, ::SizeofResource(hInst, hRes));
}

namespace {

// A text of the ANSI code page up to its NUL (or all nBytes when it has none).
std::wstring AnsiText(const char* pch, DWORD nBytes) {
    int nChars = 0;
    while (static_cast<DWORD>(nChars) < nBytes && pch[nChars]) ++nChars;
    std::wstring text(static_cast<size_t>(::MultiByteToWideChar(CP_ACP, 0, pch, nChars, nullptr, 0)), L'\0');
    if (!text.empty()) ::MultiByteToWideChar(CP_ACP, 0, pch, nChars, &text[0], static_cast<int>(text.size()));
    return text;
}

}  // namespace

BOOL CDialog::ExecuteDlgInit(const void* lpResource, DWORD dwSize) {
    const auto* p = static_cast<const BYTE*>(lpResource);
    const BYTE* const pEnd = p + dwSize;
    auto word = [](const BYTE* q) { return static_cast<WORD>(q[0] | (q[1] << 8)); };
    for (;;) {
        if (pEnd - p < 2) return FALSE;  // no end mark
        const WORD nID = word(p);
        if (nID == 0) return TRUE;
        if (pEnd - p < 8) return FALSE;
        const WORD nMsg = word(p + 2);
        const DWORD nBytes = static_cast<DWORD>(word(p + 4)) | (static_cast<DWORD>(word(p + 6)) << 16);
        p += 8;
        if (static_cast<DWORD>(pEnd - p) < nBytes) return FALSE;
        if (nMsg != CB_ADDSTRING && nMsg != LB_ADDSTRING) return FALSE;
        HWND hWndCtrl = ::GetDlgItem(m_hWnd, nID);
        if (!hWndCtrl) return FALSE;
        const std::wstring text = AnsiText(reinterpret_cast<const char*>(p), nBytes);
        ::SendMessageW(hWndCtrl, nMsg, 0, reinterpret_cast<LPARAM>(text.c_str()));
        p += nBytes;
    }
}

namespace {

// The common control classes a template may name (list views, headers, ...) are registered
// before the first dialog is made, whether or not the program did it itself.
void RegisterCommonControlClasses() {
    static const bool s_bDone = [] {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        return ::InitCommonControlsEx(&icc) != FALSE;
    }();
    (void)s_bDone;
}

}  // namespace

HWND CDialog::OwnerWindow() const {
    HWND hWnd = m_hWndParent ? m_hWndParent : ::GetActiveWindow();
    return ::IsWindow(hWnd) ? ::GetAncestor(hWnd, GA_ROOT) : nullptr;
}

INT_PTR CDialog::DoModal() {
    AfxRethrowingCall call;
    LPCDLGTEMPLATEW lpTemplate = m_lpDialogTemplate;
    HINSTANCE hInst = AfxGetResourceHandle();
    if (!lpTemplate && m_lpszTemplateName) {
        hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
        HRSRC hRes = ::FindResourceW(hInst, m_lpszTemplateName, RT_DIALOG);
        HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
        lpTemplate = hData ? static_cast<LPCDLGTEMPLATEW>(::LockResource(hData)) : nullptr;
    }
    if (!lpTemplate) return -1;
    RegisterCommonControlClasses();

    const HWND hWndOwner = OwnerWindow();
    const BOOL bEnableOwner = hWndOwner && ::IsWindowEnabled(hWndOwner);
    if (bEnableOwner) ::EnableWindow(hWndOwner, FALSE);

    m_nModalResult = -1;
    m_bContinueModal = TRUE;  // armed before OnInitDialog, which may end the dialog already
    HWND hWnd;
    {
        AfxCreationHook hook(this);
        hWnd = ::CreateDialogIndirectParamW(hInst, lpTemplate, hWndOwner, &AfxDlgProc, 0);
    }
    if (hWnd && ContinueModal()) {
        ::ShowWindow(hWnd, SW_SHOWNORMAL);
        RunModalLoop();
    }
    m_bContinueModal = FALSE;
    if (bEnableOwner) ::EnableWindow(hWndOwner, TRUE);
    if (hWndOwner && ::GetActiveWindow() == hWnd) ::SetActiveWindow(hWndOwner);
    if (hWnd && ::IsWindow(hWnd)) ::DestroyWindow(hWnd);
    AfxRethrowPendingException();
    return hWnd ? m_nModalResult : -1;
}
