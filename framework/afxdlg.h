// CDialog: a dialog box from a template (a resource or one built in memory), run modally
// with the framework's modal loop so that every window on the focus chain can pre-filter
// keys before the dialog's own keyboard handling (IsDialogMessage) sees them.
#pragma once
#include "afxwin.h"

class CDataExchange;

class AFX_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() noexcept = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    // Uses a template in memory; it must stay valid until DoModal returns.
    BOOL InitModalIndirect(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Creates the dialog, disables the parent, runs the modal loop until EndDialog, then
    // destroys the window. IDOK, IDCANCEL, another EndDialog code, or -1 when the window
    // could not be created. An exception thrown by a handler is thrown again from here.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    // Called while the dialog handles WM_INITDIALOG; TRUE lets the system set the focus.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LPCWSTR m_lpszTemplateName = nullptr;
    LPCDLGTEMPLATEW m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

    friend INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
