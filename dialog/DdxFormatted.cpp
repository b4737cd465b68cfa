#include "DdxFormatted.h"

#include "ValueTexts.h"

void DDX_TextFormatted(CDataExchange* pDX, int nIDC, double dValue, const wchar_t* pszFormat) {
    const HWND hWndEdit = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) return;
    SetWindowTextW(hWndEdit, WithoutSignOfZero(PrintedValue(pszFormat, dValue)));
}
