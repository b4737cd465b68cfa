#include "user_input.h"

#include <cstring>
#include <utility>

#include "real_input.h"

namespace testsupport {
namespace {

PreTranslateHook& Hook() {
    static PreTranslateHook hook;
    return hook;
}

bool PumpOne() {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    if (msg.message == WM_QUIT) {  // leave it for the loop that owns the thread
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    if (Hook() && Hook()(msg)) return true;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    return true;
}

LPARAM ClientPoint(POINT pt) { return MAKELPARAM(pt.x, pt.y); }

WPARAM MouseKeys(Modifiers mods) {
    WPARAM keys = 0;
    if (mods & kCtrl) keys |= MK_CONTROL;
    if (mods & kShift) keys |= MK_SHIFT;
    return keys;
}

bool IsExtendedKey(UINT vk) {
    switch (vk) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_RCONTROL: case VK_RMENU:
    case VK_APPS: case VK_DIVIDE:
        return true;
    default:
        return false;
    }
}

LPARAM KeyParam(UINT vk, bool up, bool alt) {
    LPARAM lParam = 1 | (static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) & 0xFF) << 16);
    if (IsExtendedKey(vk)) lParam |= 1 << 24;
    if (alt) lParam |= 1 << 29;
    if (up) lParam |= (1u << 30) | (1u << 31);
    return lParam;
}

HWND KeyTarget(HWND target) { return target ? target : GetFocus(); }

}  // namespace

void SetPreTranslateHook(PreTranslateHook hook) { Hook() = std::move(hook); }

void PumpMessages() {
    for (int i = 0; i < 100000 && PumpOne(); ++i) {
    }
}

void PumpFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        PumpMessages();
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
    }
}

HeldModifiers::HeldModifiers(Modifiers modifiers, bool leftButton, bool rightButton) {
    GetKeyboardState(m_saved);
    BYTE state[256];
    std::memcpy(state, m_saved, sizeof state);
    auto press = [&state](std::initializer_list<int> keys) {
        for (int vk : keys) state[vk] |= 0x80;
    };
    if (modifiers & kShift) press({VK_SHIFT, VK_LSHIFT});
    if (modifiers & kCtrl) press({VK_CONTROL, VK_LCONTROL});
    if (modifiers & kAlt) press({VK_MENU, VK_LMENU});
    if (leftButton) press({VK_LBUTTON});
    if (rightButton) press({VK_RBUTTON});
    SetKeyboardState(state);
}

HeldModifiers::~HeldModifiers() { SetKeyboardState(m_saved); }

namespace {

struct ButtonMessages {
    UINT down, up, dblclk;
    WPARAM key;
};

ButtonMessages MessagesOf(MouseButton button) {
    switch (button) {
    case MouseButton::Right: return {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON};
    case MouseButton::Middle: return {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON};
    default: return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON};
    }
}

}  // namespace

void PostMouseDown(HWND hwnd, POINT pt, MouseButton button, Modifiers mods) {
    const ButtonMessages m = MessagesOf(button);
    PostMessageW(hwnd, m.down, MouseKeys(mods) | m.key, ClientPoint(pt));
}

void PostMouseUp(HWND hwnd, POINT pt, MouseButton button, Modifiers mods) {
    PostMessageW(hwnd, MessagesOf(button).up, MouseKeys(mods), ClientPoint(pt));
}

void PostMouseMoveHolding(HWND hwnd, POINT pt, MouseButton button) {
    PostMessageW(hwnd, WM_MOUSEMOVE, MessagesOf(button).key, ClientPoint(pt));
}

void ButtonDoubleClick(HWND hwnd, POINT pt, MouseButton button, Modifiers mods) {
    const ButtonMessages m = MessagesOf(button);
    PostMouseMove(hwnd, pt, false, mods);
    PumpMessages();
    for (UINT down : {m.down, m.dblclk}) {
        {
            HeldModifiers held(mods, button == MouseButton::Left, button == MouseButton::Right);
            PostMessageW(hwnd, down, MouseKeys(mods) | m.key, ClientPoint(pt));
            PumpMessages();
        }
        HeldModifiers held(mods);
        PostMouseUp(hwnd, pt, button, mods);
        PumpMessages();
    }
}

void PostMouseMove(HWND hwnd, POINT pt, bool leftButtonDown, Modifiers mods) {
    PostMessageW(hwnd, WM_MOUSEMOVE, MouseKeys(mods) | (leftButtonDown ? MK_LBUTTON : 0), ClientPoint(pt));
}

void PostClick(HWND hwnd, POINT pt, MouseButton button, Modifiers mods) {
    PostMouseMove(hwnd, pt, false, mods);
    PostMouseDown(hwnd, pt, button, mods);
    PostMouseUp(hwnd, pt, button, mods);
}

void PostDoubleClick(HWND hwnd, POINT pt, Modifiers mods) {
    PostClick(hwnd, pt, MouseButton::Left, mods);
    PostMessageW(hwnd, WM_LBUTTONDBLCLK, MouseKeys(mods) | MK_LBUTTON, ClientPoint(pt));
    PostMouseUp(hwnd, pt, MouseButton::Left, mods);
}

namespace {

void ClickStep(HWND hwnd, POINT pt, MouseButton button, Modifiers mods, bool secondOfDouble) {
    {
        HeldModifiers held(mods, button == MouseButton::Left);
        if (secondOfDouble)
            PostMessageW(hwnd, WM_LBUTTONDBLCLK, MouseKeys(mods) | MK_LBUTTON, ClientPoint(pt));
        else
            PostMouseDown(hwnd, pt, button, mods);
        PumpMessages();
    }
    HeldModifiers held(mods);
    PostMouseUp(hwnd, pt, button, mods);
    PumpMessages();
}

}  // namespace

void Click(HWND hwnd, POINT pt, Modifiers mods) {
    PostMouseMove(hwnd, pt, false, mods);
    PumpMessages();
    ClickStep(hwnd, pt, MouseButton::Left, mods, false);
}

void RightClick(HWND hwnd, POINT pt, Modifiers mods) {
    PostMouseMove(hwnd, pt, false, mods);
    PumpMessages();
    ClickStep(hwnd, pt, MouseButton::Right, mods, false);
}

void DoubleClick(HWND hwnd, POINT pt, Modifiers mods) {
    Click(hwnd, pt, mods);
    ClickStep(hwnd, pt, MouseButton::Left, mods, true);
}

void Drag(HWND hwnd, POINT from, POINT to, int steps, MouseButton button) {
    PostMouseMove(hwnd, from);
    PumpMessages();
    HeldModifiers held(kNoModifiers, button == MouseButton::Left, button == MouseButton::Right);
    PostMouseDown(hwnd, from, button);
    PumpMessages();
    for (int i = 1; i <= steps; ++i) {
        const POINT pt{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
        PostMouseMoveHolding(hwnd, pt, button);
        PumpMessages();
    }
    PostMouseUp(hwnd, to, button);
    PumpMessages();
}

namespace {

desktop::InputButton Button(MouseButton button) {
    return button == MouseButton::Right ? desktop::InputButton::Right
           : button == MouseButton::Middle ? desktop::InputButton::Middle : desktop::InputButton::Left;
}

// Input from SendInput reaches the queue at once; a short pump delivers what follows from it.
void Deliver() { PumpFor(30); }

// Puts the pointer back where an action found it, once its input has been delivered: the
// pointer is shared by every program on the display, and one left over a later program's
// windows would send them mouse messages of its own.
class PointerKeeper {
public:
    PointerKeeper() { GetCursorPos(&m_saved); }
    ~PointerKeeper() {
        SetCursorPos(m_saved.x, m_saved.y);
        PumpFor(10);
    }
    PointerKeeper(const PointerKeeper&) = delete;
    PointerKeeper& operator=(const PointerKeeper&) = delete;

private:
    POINT m_saved = {0, 0};
};

}  // namespace

void SendMouseMove(HWND hwnd, POINT pt) {
    desktop::SendMove(hwnd, pt);
    Deliver();
}

void SendClick(HWND hwnd, POINT pt, MouseButton button) {
    PointerKeeper keeper;
    SendMouseMove(hwnd, pt);
    desktop::SendClick(hwnd, pt, Button(button));
    Deliver();
}

void SendDoubleClick(HWND hwnd, POINT pt, MouseButton button) {
    PointerKeeper keeper;
    SendMouseMove(hwnd, pt);
    desktop::SendDoubleClick(hwnd, pt, Button(button));
    Deliver();
}

void SendDrag(HWND hwnd, POINT from, POINT to, MouseButton button, int steps) {
    PointerKeeper keeper;
    SendMouseMove(hwnd, from);
    desktop::SendButton(hwnd, from, Button(button), true);
    Deliver();
    for (int i = 1; i <= steps; ++i) {
        desktop::SendMove(hwnd, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
        Deliver();
    }
    desktop::SendButton(hwnd, to, Button(button), false);
    Deliver();
}

void Wheel(HWND hwnd, int delta, Modifiers mods) {
    RECT rc;
    GetWindowRect(hwnd, &rc);
    HeldModifiers held(mods);
    PostMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeys(mods), static_cast<WORD>(delta)),
                 MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    PumpMessages();
}

void Scroll(HWND hwnd, int bar, WORD code, WORD thumbPosition) {
    const UINT message = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    SendMessageW(hwnd, message, MAKEWPARAM(code, thumbPosition), 0);
    SendMessageW(hwnd, message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    PumpMessages();
}

void ScrollTrack(HWND hwnd, int bar, int position) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(hwnd, bar, &info, FALSE);
    const UINT message = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    SendMessageW(hwnd, message, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(position)), 0);
    SendMessageW(hwnd, message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(position)), 0);
    SendMessageW(hwnd, message, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    PumpMessages();
}

void PlaceCursor(HWND hwnd, POINT pt) {
    ClientToScreen(hwnd, &pt);
    SetCursorPos(pt.x, pt.y);
}

void PostKeyDown(HWND hwnd, UINT vk, bool alt) {
    PostMessageW(hwnd, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, KeyParam(vk, false, alt));
}

void PostKeyUp(HWND hwnd, UINT vk, bool alt) {
    PostMessageW(hwnd, alt ? WM_SYSKEYUP : WM_KEYUP, vk, KeyParam(vk, true, alt));
}

void PressKey(UINT vk, Modifiers mods, HWND target) {
    const bool alt = (mods & kAlt) != 0;
    {
        HeldModifiers held(mods);
        if (mods & kCtrl) PostKeyDown(KeyTarget(target), VK_CONTROL, alt);
        if (mods & kShift) PostKeyDown(KeyTarget(target), VK_SHIFT, alt);
        if (alt) PostKeyDown(KeyTarget(target), VK_MENU, true);
        PumpMessages();
        PostKeyDown(KeyTarget(target), vk, alt);
        PumpMessages();
        PostKeyUp(KeyTarget(target), vk, alt);
        PumpMessages();
    }
    // The modifiers are released: their key ups see them up, as the system reports them.
    if (alt) PostKeyUp(KeyTarget(target), VK_MENU, false);
    if (mods & kShift) PostKeyUp(KeyTarget(target), VK_SHIFT, false);
    if (mods & kCtrl) PostKeyUp(KeyTarget(target), VK_CONTROL, false);
    PumpMessages();
}

void TypeText(const std::wstring& text, HWND target) {
    for (wchar_t ch : text) {
        const SHORT scan = VkKeyScanW(ch);
        if (scan == -1) {  // no key for it on this layout: the character alone
            PostMessageW(KeyTarget(target), WM_CHAR, ch, 1);
            PumpMessages();
            continue;
        }
        Modifiers mods = kNoModifiers;
        if (HIBYTE(scan) & 1) mods = mods | kShift;
        if (HIBYTE(scan) & 2) mods = mods | kCtrl;
        PressKey(LOBYTE(scan), mods, target);
    }
}

}  // namespace testsupport
