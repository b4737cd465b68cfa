// CDialog: a dialog box from a template (a resource or one built in memory), run modally
// with the framework's modal loop so that every window on the focus chain can pre-filter
// keys before the dialog's own keyboard handling (IsDialogMessage) sees them.
//
// Resources that belong to a template resource, each named by the template's name or id:
// - initialisation data, numeric type 240 (RT_DLGINIT): records of WORD control id, WORD
//   message (CB_ADDSTRING 0x0143 or LB_ADDSTRING 0x0180), DWORD byte count and that many
//   bytes of text in the ANSI code page including its terminating NUL, ended by a WORD 0.
//   OnInitDialog sends each text to its control in order.
// - dynamic layout, string type "AFX_DIALOG_LAYOUT": WORD 0 (the version), then for each
//   control in template order four WORDs, move X, move Y, size X, size Y, in percent of the
//   dialog's growth (afxlayout.h).
// A missing resource means no data or no layout.
#pragma once
#include "afxwin.h"

#ifndef RT_DLGINIT
#define RT_DLGINIT MAKEINTRESOURCEW(240)
#endif

class AFX_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() noexcept = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    // Uses a template in memory; it must stay valid until DoModal returns.
    BOOL InitModalIndirect(LPCDLGTEMPLATEW lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Creates the dialog owned by the parent's top-level window (without a parent, the
    // active window's), disables that window, runs the modal loop until EndDialog, then
    // enables it again and destroys the dialog window. IDOK, IDCANCEL, another EndDialog
    // code, or -1 when the window could not be created. An exception thrown by a handler is
    // thrown again from here.
    virtual INT_PTR DoModal();
    // Ends the modal loop with nResult; may be called from OnInitDialog already.
    void EndDialog(int nResult);

    // Called while the dialog handles WM_INITDIALOG; TRUE lets the system set the focus.
    // Here: the template's initialisation data goes into its controls, its dynamic layout is
    // loaded, and UpdateData(FALSE) fills the controls. FALSE (and the dialog ends with -1)
    // when the data or the layout cannot be read or the exchange fails.
    virtual BOOL OnInitDialog();
    // UpdateData(TRUE), and when it succeeds EndDialog(IDOK).
    virtual void OnOK();
    virtual void OnCancel();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Sends the initialisation data of the resource of this name to the dialog's controls.
    // TRUE when it was sent or there is none; FALSE when it cannot be read or names a
    // control the dialog does not have (the records before it were sent).
    BOOL ExecuteDlgInit(LPCWSTR lpszResourceName);
    BOOL ExecuteDlgInit(const void* lpResource, DWORD dwSize);

protected:
    // The window that will own the dialog: the parent's top-level ancestor.
    HWND OwnerWindow() const;

    LPCWSTR m_lpszTemplateName = nullptr;
    LPCDLGTEMPLATEW m_lpDialogTemplate = nullptr;
    // The parent handed in, as a handle: a temporary wrapper of it would be gone once the
    // modal loop idles.
    HWND m_hWndParent = nullptr;

    friend INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
