// Texts of single values that are not in a value class of the host's number style: a double
// in a printf format, the coefficient boxes, the retention time.
#pragma once
#include "afxstr.h"

// The value in a printf format with one double conversion: the period as the decimal
// separator, whatever the numeric locale.
CString PrintedValue(const wchar_t* pszFormat, double dValue);

// The text without the minus sign of a zero: "-0", "-0.000" and "-" lose it, "-1e-09" keeps it.
CString WithoutSignOfZero(const CString& text);

// The format of a coefficient box: "%.5g" below 0.0001 in magnitude, else "%.7f" (NaN too).
const wchar_t* CoefficientFormat(double dValue);
// A coefficient as its box shows it: in CoefficientFormat, a zero never with a minus sign.
CString CoefficientText(double dValue);

// The retention time as the level table shows it: "%.3g".
CString TimeText(double dValue);
