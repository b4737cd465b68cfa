#include "message_recorder.h"

#include <commctrl.h>

#include <cstdint>

#include "message_names.h"

namespace testsupport {

MessageFilter OnlyMessages(std::set<UINT> messages) {
    return [messages = std::move(messages)](const std::string&, UINT message, WPARAM, LPARAM) {
        return messages.count(message) != 0;
    };
}

MessageFilter AllMessagesExcept(std::set<UINT> messages) {
    return [messages = std::move(messages)](const std::string&, UINT message, WPARAM, LPARAM) {
        return messages.count(message) == 0;
    };
}

MessageFilter WithoutNoise() {
    static const std::set<UINT> noise = {
        WM_PAINT, WM_NCPAINT, WM_ERASEBKGND, WM_PRINT, WM_PRINTCLIENT, WM_NCHITTEST,
        WM_SETCURSOR, WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_MOUSEHOVER, WM_MOUSELEAVE,
        WM_NCMOUSELEAVE, WM_TIMER, WM_GETTEXT, WM_GETTEXTLENGTH, WM_GETFONT, WM_GETICON,
        WM_GETOBJECT, WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC, WM_CTLCOLORBTN, WM_CTLCOLORLISTBOX,
        WM_CTLCOLORDLG, WM_GETDLGCODE, WM_IME_SETCONTEXT, WM_IME_NOTIFY, WM_QUERYUISTATE,
        WM_UPDATEUISTATE, WM_CHANGEUISTATE, WM_ENTERIDLE, WM_GETMINMAXINFO,
    };
    return [](const std::string&, UINT message, WPARAM, LPARAM lParam) {
        if (noise.count(message)) return false;
        if (message == WM_NOTIFY && lParam && reinterpret_cast<const NMHDR*>(lParam)->code == NM_CUSTOMDRAW)
            return false;
        return true;
    };
}

namespace {

// The message the thread last took from its queue to dispatch, until a window procedure
// of a watched window sees it arrive (WH_GETMESSAGE sees every GetMessage and PeekMessage
// with PM_REMOVE, in any message loop of the thread).
thread_local MSG t_retrieved = {};
thread_local bool t_pending = false;
thread_local HHOOK t_hook = nullptr;
thread_local int t_hookUsers = 0;

LRESULT CALLBACK RetrievedHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        t_retrieved = *reinterpret_cast<const MSG*>(lParam);
        t_pending = true;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Whether the message arriving now is the one just taken from the queue.
bool ArrivedFromQueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!t_pending || InSendMessage()) return false;
    if (t_retrieved.hwnd != hwnd || t_retrieved.message != message || t_retrieved.wParam != wParam ||
        t_retrieved.lParam != lParam)
        return false;
    t_pending = false;
    return true;
}

}  // namespace

MessageRecorder::MessageRecorder() : m_filter(WithoutNoise()) {}

MessageRecorder::~MessageRecorder() {
    for (HWND hwnd : std::set<HWND>(m_watched)) Unwatch(hwnd);
    RecordDelivery(false);
}

void MessageRecorder::RecordDelivery(bool on) {
    if (on == m_recordDelivery) return;
    m_recordDelivery = on;
    if (on && t_hookUsers++ == 0) t_hook = SetWindowsHookExW(WH_GETMESSAGE, RetrievedHook, nullptr, GetCurrentThreadId());
    if (!on && --t_hookUsers == 0 && t_hook) {
        UnhookWindowsHookEx(t_hook);
        t_hook = nullptr;
    }
}

void MessageRecorder::Watch(HWND hwnd, const std::string& tag) {
    m_names[hwnd] = tag;
    if (m_watched.insert(hwnd).second)
        SetWindowSubclass(hwnd, RecordingProc, reinterpret_cast<UINT_PTR>(this),
                          reinterpret_cast<DWORD_PTR>(this));
}

void MessageRecorder::Unwatch(HWND hwnd) {
    if (!m_watched.erase(hwnd)) return;
    if (IsWindow(hwnd)) RemoveWindowSubclass(hwnd, RecordingProc, reinterpret_cast<UINT_PTR>(this));
}

void MessageRecorder::Name(HWND hwnd, const std::string& tag) { m_names[hwnd] = tag; }

std::string MessageRecorder::TagOf(HWND hwnd) const {
    if (!hwnd) return "none";
    auto it = m_names.find(hwnd);
    return it == m_names.end() ? "other" : it->second;
}

std::vector<std::string> MessageRecorder::EntriesOf(const std::string& tag) const {
    std::vector<std::string> result;
    const std::string prefix = tag + " ";
    for (const std::string& entry : m_entries)
        if (entry.compare(0, prefix.size(), prefix) == 0) result.push_back(entry.substr(prefix.size()));
    return result;
}

std::string MessageRecorder::Text() const {
    std::string text;
    for (const std::string& entry : m_entries) text += entry + "\n";
    return text;
}

namespace {

std::string Point(LPARAM lParam) {
    return "(" + std::to_string(static_cast<short>(LOWORD(lParam))) + "," +
           std::to_string(static_cast<short>(HIWORD(lParam))) + ")";
}

std::string MouseKeys(WPARAM keys) {
    std::string text;
    if (keys & MK_CONTROL) text += " ctrl";
    if (keys & MK_SHIFT) text += " shift";
    return text;
}

std::string ScrollCode(WPARAM wParam) {
    static const char* const names[] = {"SB_LINEUP", "SB_LINEDOWN", "SB_PAGEUP", "SB_PAGEDOWN",
                                        "SB_THUMBPOSITION", "SB_THUMBTRACK", "SB_TOP",
                                        "SB_BOTTOM", "SB_ENDSCROLL"};
    const UINT code = LOWORD(wParam);
    std::string text = code < 9 ? names[code] : "code=" + std::to_string(code);
    if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) text += " pos=" + std::to_string(HIWORD(wParam));
    return text;
}

// WM_USER and WM_USER+1 are DM_GETDEFID and DM_SETDEFID when a dialog receives them.
void RenameDialogMessage(HWND hwnd, UINT message, std::string& entry) {
    wchar_t name[16] = L"";
    GetClassNameW(hwnd, name, 16);
    const std::string generic = MessageName(message);
    const size_t at = entry.find(generic);
    if (std::wstring(name) == L"#32770" && at != std::string::npos)
        entry.replace(at, generic.size(), message == DM_GETDEFID ? "DM_GETDEFID" : "DM_SETDEFID");
}

}  // namespace

std::string MessageRecorder::Describe(const std::string& tag, UINT message, WPARAM wParam,
                                      LPARAM lParam) const {
    std::string text = tag + " " + MessageName(message);
    switch (message) {
    case WM_NOTIFY: {
        if (!lParam) {
            text += " null";
            break;
        }
        const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
        text += " id=" + std::to_string(header.idFrom) + " " + NotifyCodeName(header.code);
        const std::string detail = NotifyDetail(header);
        if (!detail.empty()) text += " " + detail;
        break;
    }
    case WM_COMMAND:
        text += " id=" + std::to_string(LOWORD(wParam)) + " " +
                CommandCodeName(HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        break;
    case WM_SETFOCUS: text += " from=" + TagOf(reinterpret_cast<HWND>(wParam)); break;
    case WM_KILLFOCUS: text += " to=" + TagOf(reinterpret_cast<HWND>(wParam)); break;
    case WM_CHAR:
    case WM_SYSCHAR:
        text += " " + CharName(static_cast<wchar_t>(wParam));
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        text += " " + VirtualKeyName(static_cast<UINT>(wParam));
        break;
    case WM_GETDLGCODE:
        if (const MSG* msg = reinterpret_cast<const MSG*>(lParam))
            if (msg->message == WM_KEYDOWN || msg->message == WM_CHAR)
                text += " " + (msg->message == WM_KEYDOWN ? VirtualKeyName(static_cast<UINT>(msg->wParam))
                                                          : CharName(static_cast<wchar_t>(msg->wParam)));
        break;
    case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE:
        text += " " + Point(lParam) + MouseKeys(wParam);
        break;
    case WM_MOUSEWHEEL:
        text += " delta=" + std::to_string(GET_WHEEL_DELTA_WPARAM(wParam)) + MouseKeys(LOWORD(wParam));
        break;
    case WM_CONTEXTMENU: text += " " + Point(lParam); break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        text += " " + ScrollCode(wParam);
        break;
    case WM_SIZE: text += " " + std::to_string(LOWORD(lParam)) + "x" + std::to_string(HIWORD(lParam)); break;
    case WM_ACTIVATE: text += wParam == WA_INACTIVE ? " inactive" : " active"; break;
    case WM_SETTEXT: text += " \"" + Utf8(reinterpret_cast<const wchar_t*>(lParam)) + "\""; break;
    case WM_SHOWWINDOW: text += wParam ? " show" : " hide"; break;
    default: break;
    }
    return text;
}

LRESULT CALLBACK MessageRecorder::RecordingProc(HWND hwnd, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR, DWORD_PTR refData) {
    auto* self = reinterpret_cast<MessageRecorder*>(refData);
    const std::string tag = self->TagOf(hwnd);
    size_t index = SIZE_MAX;
    const bool posted = ArrivedFromQueue(hwnd, message, wParam, lParam);
    if (!self->m_filter || self->m_filter(tag, message, wParam, lParam)) {
        index = self->m_entries.size();
        self->m_entries.push_back(self->Describe(tag, message, wParam, lParam));
        if (self->m_recordDelivery) self->m_entries.back() += posted ? " (posted)" : " (sent)";
        if (message == DM_GETDEFID || message == DM_SETDEFID) RenameDialogMessage(hwnd, message, self->m_entries.back());
    }
    if (message == WM_NCDESTROY) self->Unwatch(hwnd);
    const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
    if (self->m_recordResults && index != SIZE_MAX)
        self->m_entries[index] += " -> " + std::to_string(static_cast<long long>(result));
    return result;
}

}  // namespace testsupport
