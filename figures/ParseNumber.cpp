#include "ParseNumber.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "afxstr.h"

bool ParseNumber(const wchar_t* pszText, float& fValue) {
    if (!pszText) return false;
    std::wstring text(pszText);
    const wchar_t chPoint = AfxGetLocaleDecimalPoint();
    for (wchar_t& ch : text)
        if (ch == L',' || ch == L'.') ch = chPoint;
    float fRead = 0.0f;
    if (swscanf_s(text.c_str(), L"%f", &fRead) != 1) return false;
    // "inf", "nan" and numbers beyond the single-precision range: no amount or area.
    if (!std::isfinite(fRead)) return false;
    fValue = fRead;
    return true;
}
