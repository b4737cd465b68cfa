#include "NumberText.h"

#include <clocale>
#include <cwchar>

namespace {

bool IsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

// Some builds of the mingw printf family follow msvcrt and write exponents of three digits
// ("1.250e+001"); the display writes the two the value needs ("1.250e+01").
void DropThirdExponentDigit(CString& text) {
    const int nLength = text.GetLength();
    for (int i = 1; i + 5 <= nLength; ++i) {
        const bool bThreeDigitExponent =
            (text[i] == L'e' || text[i] == L'E') && (IsDigit(text[i - 1]) || text[i - 1] == L'.') &&
            (text[i + 1] == L'+' || text[i + 1] == L'-') && text[i + 2] == L'0' && IsDigit(text[i + 3]) &&
            IsDigit(text[i + 4]) && (i + 5 == nLength || !IsDigit(text[i + 5]));
        if (bThreeDigitExponent) {
            text = text.Left(i + 2) + text.Mid(i + 3);
            return;
        }
    }
}

}  // namespace

wchar_t LocaleDecimalPoint() {
    const lconv* pConventions = std::localeconv();
    const char* pszPoint = pConventions ? pConventions->decimal_point : nullptr;
    return pszPoint && pszPoint[0] && !pszPoint[1] ? static_cast<wchar_t>(static_cast<unsigned char>(pszPoint[0]))
                                                   : L'.';
}

CString FormatNumberText(const wchar_t* pszFormat, double dValue) {
    if (!pszFormat) return CString();
    const int nLength = __mingw_snwprintf(nullptr, 0, pszFormat, dValue);
    if (nLength <= 0) return CString();
    CString text;
    wchar_t* pBuffer = text.GetBuffer(nLength);
    __mingw_snwprintf(pBuffer, static_cast<size_t>(nLength) + 1, pszFormat, dValue);
    text.ReleaseBuffer(nLength);
    const wchar_t chPoint = LocaleDecimalPoint();
    if (chPoint != L'.') text.Replace(chPoint, L'.');
    DropThirdExponentDigit(text);
    return text;
}
