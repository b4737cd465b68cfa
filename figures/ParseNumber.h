// Reading a number typed into a table cell.
#pragma once

// Reads the longest number at the start of the text (after blanks) in single precision, as
// scanf's "%f" does; what follows it is ignored. A comma counts as the decimal point, since
// the users write decimals with commas ("3,5" is 3.5); so does a period, whatever decimal
// separator the C runtime's numeric locale has. False, leaving fValue alone, for a
// text that does not begin with a number, for an empty or blank text, and for a number
// whose single-precision value is not finite ("1e999", "inf", "nan").
bool ParseNumber(const wchar_t* pszText, float& fValue);
