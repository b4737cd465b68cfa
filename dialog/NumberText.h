// Formatting one double with a printf format into a string of exactly the size it needs.
#pragma once
#include "afxstr.h"

// The text of pszFormat (a format with one double conversion) for dValue, from the mingw
// printf family; storage is measured first, so no value and no precision can overflow it.
// The decimal separator is the period even when the C runtime's numeric locale has another
// (the module sets "en", but the host may change the locale). Exponents have at least two
// digits and no more than they need. An invalid format gives an empty string.
CString FormatNumberText(const wchar_t* pszFormat, double dValue);

// The C runtime's decimal separator under its current numeric locale.
wchar_t LocaleDecimalPoint();
