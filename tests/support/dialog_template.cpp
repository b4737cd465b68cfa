#include "dialog_template.h"

#include <cwchar>

namespace testsupport {

DialogTemplate::DialogTemplate(const wchar_t* title, short cx, short cy, DWORD extraStyle) {
    DLGTEMPLATE dlg = {};
    dlg.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | extraStyle;
    dlg.cx = cx;
    dlg.cy = cy;
    Append(&dlg, sizeof dlg);
    Word(0);  // menu
    Word(0);  // class
    String(title);
    Word(8);
    String(L"MS Shell Dlg");
}

void DialogTemplate::Control(const wchar_t* windowClass, const wchar_t* text, WORD id, DWORD style, short x, short y,
                             short cx, short cy) {
    Align();
    DLGITEMTEMPLATE item = {};
    item.style = style | WS_CHILD | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = id;
    Append(&item, sizeof item);
    String(windowClass);
    String(text);
    Word(0);  // no creation data
    reinterpret_cast<DLGTEMPLATE*>(m_bytes.data())->cdit++;
}

void DialogTemplate::Append(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    m_bytes.insert(m_bytes.end(), b, b + n);
}

void DialogTemplate::String(const wchar_t* s) { Append(s, (std::wcslen(s) + 1) * sizeof(wchar_t)); }

void DialogTemplate::Align() {
    while (m_bytes.size() % 4) m_bytes.push_back(0);
}

}  // namespace testsupport
