// Records the messages that windows receive into one shared, readable log.
#pragma once
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

// Decides whether a message is logged: (tag of the window, message, wParam, lParam).
using MessageFilter = std::function<bool(const std::string& tag, UINT, WPARAM, LPARAM)>;

// Only these messages.
MessageFilter OnlyMessages(std::set<UINT> messages);
// Everything but these messages.
MessageFilter AllMessagesExcept(std::set<UINT> messages);
// The default: everything except the messages that arrive in numbers without a person doing
// anything (painting, hit tests, cursor, mouse moves, timers, text and font queries, colour
// queries, WM_GETDLGCODE, IME) and NM_CUSTOMDRAW notifications.
MessageFilter WithoutNoise();

// Subclasses windows (SetWindowSubclass, so it stacks with any other subclassing) and appends
// one entry per message they receive, at arrival, before the window handles it. Entries read
//   "<tag> <MESSAGE> <details>"
// for example
//   "parent WM_NOTIFY id=1001 LVN_ENDLABELEDITW item=0 sub=2 text=\"12.5\""
//   "parent WM_COMMAND id=7 EN_CHANGE"           (code named by the control's window class)
//   "edit WM_SETFOCUS from=grid"                 (tag of the other window, none or other)
//   "edit WM_KILLFOCUS to=none"
//   "edit WM_CHAR 'a'"   "edit WM_CHAR '\r'"   "edit WM_CHAR U+0001"
//   "grid WM_KEYDOWN VK_RETURN"   "grid WM_KEYUP 'A'"   "edit WM_GETDLGCODE VK_RETURN"
//   "grid WM_LBUTTONDOWN (30,12)"   "grid WM_LBUTTONUP (30,12) ctrl shift"
//   "grid WM_VSCROLL SB_LINEDOWN"   "grid WM_CONTEXTMENU (410,230)"   "grid 0x0401"
// With RecordResults(true) the value the window returned is appended: " -> 1".
// With RecordDelivery(true) each entry tells how the message came: " (posted)" when the
// thread took it from its queue (PostMessage, input, SendInput) and dispatched it,
// " (sent)" when it arrived by SendMessage or a direct call of the window procedure.
// A watched window is released by itself when it is destroyed (after its WM_NCDESTROY is
// logged) and by the recorder's destructor otherwise.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Starts logging the messages of a window under a short tag ("parent", "grid", "edit").
    void Watch(HWND hwnd, const std::string& tag);
    void Unwatch(HWND hwnd);
    // Names a window for focus entries without logging its messages.
    void Name(HWND hwnd, const std::string& tag);

    // An empty filter (nullptr) logs every message.
    void SetFilter(MessageFilter filter) { m_filter = std::move(filter); }
    void RecordResults(bool on) { m_recordResults = on; }
    void RecordDelivery(bool on);

    const std::vector<std::string>& Entries() const { return m_entries; }
    // Entries of one window only, without its tag.
    std::vector<std::string> EntriesOf(const std::string& tag) const;
    void Clear() { m_entries.clear(); }
    // The log, one entry a line, for failure messages.
    std::string Text() const;

    // The entry text for a message, as the log would write it (also usable without a window).
    std::string Describe(const std::string& tag, UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    static LRESULT CALLBACK RecordingProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    std::string TagOf(HWND hwnd) const;

    MessageFilter m_filter;
    bool m_recordResults = false;
    bool m_recordDelivery = false;
    std::vector<std::string> m_entries;
    std::map<HWND, std::string> m_names;
    std::set<HWND> m_watched;
};

}  // namespace testsupport
