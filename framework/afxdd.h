// Dialog data exchange: moving values between a dialog's controls and variables. Loading
// (m_bSaveAndValidate FALSE) writes the controls; saving reads and checks them, and a text
// that does not pass tells the user, puts the focus on the control and ends the exchange by
// throwing CUserException (CWnd::UpdateData answers FALSE). An exchange with a control that
// the dialog does not have is a fault of the program and throws CInvalidArgException.
#pragma once
#include <exception>
#include <string>

#include "afxstr.h"
#include "afxwin.h"

// Base of the framework's exceptions.
class AFX_API CException : public std::exception {
public:
    ~CException() override;
};

// An operation stopped after the user was told why: the catcher shows nothing more.
class AFX_API CUserException : public CException {
public:
    ~CUserException() override;
    const char* what() const noexcept override;
};

// A call was given an argument it cannot work with, such as a control identifier that does
// not exist; what() says which.
class AFX_API CInvalidArgException : public CException {
public:
    explicit CInvalidArgException(std::string message);
    ~CInvalidArgException() override;
    const char* what() const noexcept override;

private:
    std::string m_message;
};

class AFX_API CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) noexcept
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // The control of an ID in the dialog, remembered for Fail; CInvalidArgException when
    // the dialog has no such control.
    HWND PrepareCtrl(int nIDC);
    // The same for an edit control, whose text Fail selects.
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus on the last prepared control (selecting an edit's text) and throws
    // CUserException.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// Attaches the dialog's control nIDC to rControl (subclassing it) unless rControl already
// has a window. CInvalidArgException when there is no such control or it cannot be attached.
AFX_API void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Standard exchanges with an edit control's text. A double is written with 15 significant
// digits; saving accepts a text that is one number with nothing but blanks around it, and
// otherwise shows "Please enter a number." (an int: "Please enter an integer.").
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// The selected item of a combo box (-1: none).
AFX_API void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
