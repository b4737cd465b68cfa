// A dialog template built in memory, for dialogs that tests run with DialogBoxIndirectParam
// or CDialog::InitModalIndirect: DLGTEMPLATE, no menu, the default class, a title and the
// font, then one DLGITEMTEMPLATE per control, each on a DWORD boundary.
#pragma once
#include <windows.h>

#include <vector>

namespace testsupport {

class DialogTemplate {
public:
    // A popup with caption, system menu and modal frame, in the "MS Shell Dlg" 8 pt font;
    // sizes in dialog units.
    DialogTemplate(const wchar_t* title, short cx, short cy, DWORD extraStyle = 0);
    // Adds a visible child control of a window class ("BUTTON", "EDIT", WC_LISTVIEWW ...).
    void Control(const wchar_t* windowClass, const wchar_t* text, WORD id, DWORD style, short x, short y, short cx,
                 short cy);
    LPCDLGTEMPLATEW Get() const { return reinterpret_cast<LPCDLGTEMPLATEW>(m_bytes.data()); }

private:
    void Append(const void* p, size_t n);
    void Word(WORD w) { Append(&w, sizeof w); }
    void String(const wchar_t* s);
    void Align();
    std::vector<unsigned char> m_bytes;
};

}  // namespace testsupport
