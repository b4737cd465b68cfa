#include "ParseNumber.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

namespace {

bool IsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

bool IsBlank(wchar_t ch) {
    return ch == L' ' || ch == L'\t' || ch == L'\n' || ch == L'\r' || ch == L'\v' || ch == L'\f';
}

// The spaces that group the digits of a number.
bool IsGroupSpace(wchar_t ch) { return ch == L' ' || ch == L'\u00A0' || ch == L'\u202F' || ch == L'\u2009'; }

// The characters a number is written with; a comma is the decimal point.
bool IsNumberCharacter(wchar_t ch) {
    return IsDigit(ch) || ch == L'.' || ch == L',' || ch == L'+' || ch == L'-' || ch == L'e' || ch == L'E';
}

}  // namespace

bool ParseNumber(const wchar_t* pszText, double& dValue) {
    if (!pszText) return false;
    const wchar_t* p = pszText;
    while (IsBlank(*p)) ++p;
    // The number's characters up to the first that cannot belong to it, commas as points and
    // the spaces between two digits dropped.
    std::string number;
    int nPoints = 0;
    for (; IsNumberCharacter(*p) || (IsGroupSpace(*p) && p > pszText && IsDigit(p[-1]) && IsDigit(p[1])); ++p) {
        if (IsGroupSpace(*p)) continue;
        const bool bPoint = *p == L'.' || *p == L',';
        nPoints += bPoint ? 1 : 0;
        number += bPoint ? '.' : static_cast<char>(*p);
    }
    if (nPoints > 1) return false;
    // One sign; the conversion below reads the digits, the longest prefix that forms a number.
    std::size_t nStart = 0;
    const bool bNegative = !number.empty() && number[0] == '-';
    if (!number.empty() && (number[0] == '-' || number[0] == '+')) nStart = 1;
    if (nStart < number.size() && (number[nStart] == '-' || number[nStart] == '+')) return false;
    double dRead = 0.0;
    const char* pFirst = number.data() + nStart;
    const std::from_chars_result read = std::from_chars(pFirst, number.data() + number.size(), dRead);
    if (read.ec != std::errc() || read.ptr == pFirst) return false;
    // Beyond the single-precision range (and so not finite): no amount or area.
    if (!(std::fabs(dRead) <= FLT_MAX)) return false;
    dValue = bNegative ? -dRead : dRead;
    return true;
}
