#include "real_input.h"

#include <vector>

namespace desktop {
namespace {

bool Send(std::vector<INPUT>& events) {
    if (events.empty()) return true;
    return ::SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT)) == events.size();
}

// An absolute move to a screen point, in the 0..65535 units of the primary screen.
INPUT MouseAt(POINT screen, DWORD flags) {
    const int cx = ::GetSystemMetrics(SM_CXSCREEN);
    const int cy = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // The centre of the pixel, so that rounding either way lands on it.
    input.mi.dx = static_cast<LONG>((screen.x * 65536LL + 32768) / cx);
    input.mi.dy = static_cast<LONG>((screen.y * 65536LL + 32768) / cy);
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

DWORD DownFlag(InputButton button) {
    return button == InputButton::Right ? MOUSEEVENTF_RIGHTDOWN
           : button == InputButton::Middle ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_LEFTDOWN;
}
DWORD UpFlag(InputButton button) {
    return button == InputButton::Right ? MOUSEEVENTF_RIGHTUP
           : button == InputButton::Middle ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_LEFTUP;
}

bool IsExtendedKey(UINT vk) {
    switch (vk) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: return true;
    default: return false;
    }
}

INPUT Key(UINT vk, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(vk);
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

}  // namespace

POINT ClientToScreenPoint(HWND hwnd, POINT client) {
    ::ClientToScreen(hwnd, &client);
    return client;
}

bool SendMove(HWND hwnd, POINT client) {
    std::vector<INPUT> events = {MouseAt(ClientToScreenPoint(hwnd, client), 0)};
    return Send(events);
}

bool SendButton(HWND hwnd, POINT client, InputButton button, bool down) {
    std::vector<INPUT> events = {MouseAt(ClientToScreenPoint(hwnd, client), down ? DownFlag(button) : UpFlag(button))};
    return Send(events);
}

bool SendClick(HWND hwnd, POINT client, InputButton button) {
    const POINT at = ClientToScreenPoint(hwnd, client);
    std::vector<INPUT> events = {MouseAt(at, 0), MouseAt(at, DownFlag(button)), MouseAt(at, UpFlag(button))};
    return Send(events);
}

bool SendDoubleClick(HWND hwnd, POINT client, InputButton button) {
    const POINT at = ClientToScreenPoint(hwnd, client);
    std::vector<INPUT> events = {MouseAt(at, 0), MouseAt(at, DownFlag(button)), MouseAt(at, UpFlag(button)),
                                 MouseAt(at, DownFlag(button)), MouseAt(at, UpFlag(button))};
    return Send(events);
}

bool SendDrag(HWND hwnd, POINT from, POINT to, InputButton button, int steps) {
    if (steps < 1) steps = 1;
    std::vector<INPUT> events = {MouseAt(ClientToScreenPoint(hwnd, from), 0),
                                 MouseAt(ClientToScreenPoint(hwnd, from), DownFlag(button))};
    for (int i = 1; i <= steps; ++i) {
        const POINT step = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        events.push_back(MouseAt(ClientToScreenPoint(hwnd, step), 0));
    }
    events.push_back(MouseAt(ClientToScreenPoint(hwnd, to), UpFlag(button)));
    return Send(events);
}

bool ParkCursor() {
    const POINT corner = {::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1};
    std::vector<INPUT> events = {MouseAt(corner, 0)};
    return Send(events);
}

bool SendKeyPress(UINT vk, unsigned modifiers) {
    std::vector<INPUT> events;
    if (modifiers & kInputCtrl) events.push_back(Key(VK_CONTROL, false));
    if (modifiers & kInputShift) events.push_back(Key(VK_SHIFT, false));
    events.push_back(Key(vk, false));
    events.push_back(Key(vk, true));
    if (modifiers & kInputShift) events.push_back(Key(VK_SHIFT, true));
    if (modifiers & kInputCtrl) events.push_back(Key(VK_CONTROL, true));
    return Send(events);
}

bool SendText(const std::wstring& text) {
    std::vector<INPUT> events;
    for (wchar_t ch : text) {
        // A character of the keyboard layout is its key (with Shift where it needs it), as
        // a person types it; any other comes as a Unicode key event.
        const SHORT key = ::VkKeyScanW(ch);
        const UINT vk = key == -1 ? 0 : LOBYTE(key);
        const unsigned shifts = key == -1 ? 0 : HIBYTE(key);
        if (key != -1 && (shifts & ~1u) == 0 && vk != 0) {
            if (shifts & 1) events.push_back(Key(VK_SHIFT, false));
            events.push_back(Key(vk, false));
            events.push_back(Key(vk, true));
            if (shifts & 1) events.push_back(Key(VK_SHIFT, true));
            continue;
        }
        for (bool up : {false, true}) {
            INPUT input = {};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = ch;
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            events.push_back(input);
        }
    }
    return Send(events);
}

}  // namespace desktop
