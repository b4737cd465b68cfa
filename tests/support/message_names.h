// Readable names of window messages, notification codes and keys, for the message log.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

namespace testsupport {

// Name of a window message ("WM_NOTIFY"), or its value in hex ("0x0401") when unknown.
std::string MessageName(UINT message);
// Name of a WM_NOTIFY code ("LVN_ENDLABELEDITW"), or "code=<n>" when unknown.
std::string NotifyCodeName(UINT code);
// Name of a WM_COMMAND notification code, chosen by the sending control's window class
// (EN_CHANGE for an edit, BN_CLICKED for a button, CBN_/LBN_ for combo and list boxes).
std::string CommandCodeName(UINT code, HWND hwndControl);
// "VK_RETURN", "'A'" for letters and digits, "VK_0x7B" otherwise.
std::string VirtualKeyName(UINT vk);
// "'a'", "'\\r'", or "U+001B" for characters outside printable ASCII.
std::string CharName(wchar_t ch);
std::string Utf8(const wchar_t* text);

// Names for a program's own messages and notification codes (for example a control's
// private WM_NOTIFY codes). A detail function, when given, appends text for a WM_NOTIFY of
// that code ("row=2 col=1"); it is called with the NMHDR the message carried.
void RegisterMessageName(UINT message, std::string name);
using NotifyDetailFn = std::function<std::string(const NMHDR&)>;
void RegisterNotifyCode(UINT code, std::string name, NotifyDetailFn detail = nullptr);
// The registered detail for a code, or the built-in one for list view and header codes.
std::string NotifyDetail(const NMHDR& header);

}  // namespace testsupport
