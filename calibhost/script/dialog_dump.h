// What the `dump` and `clipboard` script commands print, read from the dialog's windows,
// the chart's record of its last paint and the clipboard.
#pragma once
#include <windows.h>

#include <string>

namespace calibhost {

// One JSON line (with its newline) of the calibration dialog's state.
std::string DumpDialogState(HWND hDialog);
// One JSON line {"clipboard": TEXT}, with null when the clipboard holds no Unicode text.
std::string DumpClipboard();

}  // namespace calibhost
