#include "ParseNumber.h"

#include <algorithm>
#include <cwchar>
#include <string>

bool ParseNumber(const wchar_t* pszText, float& fValue) {
    if (!pszText) return false;
    std::wstring text(pszText);
    std::replace(text.begin(), text.end(), L',', L'.');
    float fRead = 0.0f;
    if (swscanf_s(text.c_str(), L"%f", &fRead) != 1) return false;
    fValue = fRead;
    return true;
}
