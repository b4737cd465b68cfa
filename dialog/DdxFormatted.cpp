#include "DdxFormatted.h"

namespace {

// A zero must not look negative: "-0", "-0.000" and "-" lose the sign.
void DropSignOfZero(CString& text) {
    if (text.IsEmpty() || text[0] != L'-') return;
    for (int i = 1; i < text.GetLength(); ++i)
        if (text[i] != L'0' && text[i] != L'.') return;
    text = text.Mid(1);
}

}  // namespace

void DDX_TextFormatted(CDataExchange* pDX, int nIDC, double dValue, const wchar_t* pszFormat) {
    const HWND hWndEdit = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) return;
    CString text;
    text.Format(pszFormat, dValue);
    DropSignOfZero(text);
    SetWindowTextW(hWndEdit, text);
}
