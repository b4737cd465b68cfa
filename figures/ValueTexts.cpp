#include "ValueTexts.h"

#include <cmath>

CString PrintedValue(const wchar_t* pszFormat, double dValue) {
    CString text;
    text.Format(pszFormat, dValue);
    return text;
}

CString WithoutSignOfZero(const CString& text) {
    if (text.IsEmpty() || text[0] != L'-') return text;
    for (int i = 1; i < text.GetLength(); ++i)
        if (text[i] != L'0' && text[i] != L'.') return text;
    return text.Mid(1);
}

const wchar_t* CoefficientFormat(double dValue) { return std::fabs(dValue) < 0.0001 ? L"%.5g" : L"%.7f"; }

CString CoefficientText(double dValue) { return WithoutSignOfZero(PrintedValue(CoefficientFormat(dValue), dValue)); }

CString TimeText(double dValue) { return PrintedValue(L"%.3g", dValue); }
