#include "afxdd.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <string>
#include <utility>

namespace {

HWND DialogHwnd(const CDataExchange* pDX) { return pDX->m_pDlgWnd ? pDX->m_pDlgWnd->m_hWnd : nullptr; }

}  // namespace

CException::~CException() = default;
CUserException::~CUserException() = default;
const char* CUserException::what() const noexcept { return "the operation was stopped after the user was told why"; }

CInvalidArgException::CInvalidArgException(std::string message) : m_message(std::move(message)) {}
CInvalidArgException::~CInvalidArgException() = default;
const char* CInvalidArgException::what() const noexcept { return m_message.c_str(); }

HWND CDataExchange::PrepareCtrl(int nIDC) {
    m_hWndLastControl = ::GetDlgItem(DialogHwnd(this), nIDC);
    m_bEditLastControl = FALSE;
    if (!m_hWndLastControl)
        throw CInvalidArgException("data exchange with control " + std::to_string(nIDC) +
                                   ", which the dialog does not have");
    return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    const HWND hWnd = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWnd;
}

void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl) {
        SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}

namespace {

CString WindowText(HWND hWnd) {
    CString text;
    const int nLength = GetWindowTextLengthW(hWnd);
    if (nLength > 0) {
        GetWindowTextW(hWnd, text.GetBuffer(nLength), nLength + 1);
        text.ReleaseBuffer();
    }
    return text;
}

// Tells the user what the control needs and fails the exchange.
[[noreturn]] void FailWithMessage(CDataExchange* pDX, const wchar_t* pszMessage) {
    const AFX_MODULE_STATE* pState = AfxGetModuleState();
    MessageBoxW(DialogHwnd(pDX), pszMessage, pState ? pState->m_lpszCurrentAppName : nullptr,
                MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

bool OnlyBlanks(const wchar_t* p) {
    while (*p && std::iswspace(*p)) ++p;
    return *p == 0;
}

// Reads the period as the decimal separator under any numeric locale, as the loading
// direction writes it.
bool ReadWholeDouble(CString text, double& value) {
    const wchar_t chPoint = AfxGetLocaleDecimalPoint();
    if (chPoint != L'.') text.Replace(L'.', chPoint);
    const wchar_t* pBegin = text.GetString();
    wchar_t* pEnd = nullptr;
    errno = 0;
    const double dRead = std::wcstod(pBegin, &pEnd);
    if (pEnd == pBegin || errno == ERANGE || !OnlyBlanks(pEnd)) return false;
    value = dRead;
    return true;
}

bool ReadWholeInt(const CString& text, int& value) {
    const wchar_t* pBegin = text.GetString();
    wchar_t* pEnd = nullptr;
    errno = 0;
    const long nRead = std::wcstol(pBegin, &pEnd, 10);
    if (pEnd == pBegin || errno == ERANGE || nRead < INT_MIN || nRead > INT_MAX || !OnlyBlanks(pEnd))
        return false;
    value = static_cast<int>(nRead);
    return true;
}

}  // namespace

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;  // the user was told
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd) return;
    const HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWnd))
        throw CInvalidArgException("control " + std::to_string(nIDC) + " already belongs to another object");
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
    const HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (!ReadWholeDouble(WindowText(hWnd), value)) FailWithMessage(pDX, L"Please enter a number.");
    } else {
        CString text;
        text.Format(L"%.15g", value);
        SetWindowTextW(hWnd, text);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    const HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (!ReadWholeInt(WindowText(hWnd), value)) FailWithMessage(pDX, L"Please enter an integer.");
    } else {
        CString text;
        text.Format(L"%d", value);
        SetWindowTextW(hWnd, text);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    const HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = WindowText(hWnd);
    else
        SetWindowTextW(hWnd, value);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    const HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(SendMessageW(hWnd, CB_GETCURSEL, 0, 0));
    else
        SendMessageW(hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
