// Reading a number typed into a table cell.
#pragma once

// Reads the number at the start of the text (after blanks) in double precision: the value is
// the double nearest to the digits typed ("0.2" is 0.2), whatever the C runtime's locale.
// What follows the number is ignored ("12.5 мг" is 12.5). A comma counts as the decimal
// point, since the users write decimals with commas ("3,5" is 3.5); a space between two
// digits, as Russian texts group thousands (U+0020, U+00A0, U+202F or U+2009), is dropped
// ("10 498,2" is 10498.2). False, leaving dValue alone, for a text that does not begin with
// a number, for an empty or blank text, for a number with more than one decimal separator
// ("12,345.6", "1.2.3"), and for a number beyond the single-precision range, which the chart
// draws in ("3.5e38", "1e999"), or not finite ("inf", "nan").
bool ParseNumber(const wchar_t* pszText, double& dValue);
