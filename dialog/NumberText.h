// Formatting one double with a printf format into a string of exactly the size it needs.
#pragma once
#include "afxstr.h"

// The text of pszFormat (a format with one double conversion) for dValue, from the mingw
// printf family (period as the decimal separator whatever the runtime's locale); storage is
// measured first, so no value and no precision can overflow it. Exponents have at least two
// digits and no more than they need. An invalid format gives an empty string.
CString FormatNumberText(const wchar_t* pszFormat, double dValue);
