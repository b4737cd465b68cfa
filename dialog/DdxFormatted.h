// Putting a double into a dialog's edit box with a printf format.
#pragma once
#include "afxdd.h"

// Loading only (saving does nothing: the dialog reads the box with DDX_Text). The text is
// what the format gives for dValue, in storage of its size, except that a minus sign
// followed by nothing but zeros and periods is dropped: -0 shows as 0, -0.0000000 as
// 0.0000000.
void DDX_TextFormatted(CDataExchange* pDX, int nIDC, double dValue, const wchar_t* pszFormat);
