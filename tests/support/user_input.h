// A person's input, as the messages the system would queue for it, and the message pump
// that delivers them.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace testsupport {

// Modifier keys held during a click or key press: bits, combine with |.
enum Modifiers : unsigned { kNoModifiers = 0, kShift = 1, kCtrl = 2, kAlt = 4 };
inline Modifiers operator|(Modifiers a, Modifiers b) { return Modifiers(unsigned(a) | unsigned(b)); }
enum class MouseButton { Left, Right, Middle };

// Pumping. Every message goes through the pre-translate hook (when set; true means the
// message was handled and is not dispatched), then TranslateMessage (which makes the
// WM_CHAR of a WM_KEYDOWN, as for a real keyboard) and DispatchMessage.
using PreTranslateHook = std::function<bool(MSG&)>;
// Installs a hook for all pumping below (for example the framework's PreTranslateMessage
// walk); an empty function removes it.
void SetPreTranslateHook(PreTranslateHook hook);
// Processes messages until the queue is empty (bounded, in case a window never validates).
void PumpMessages();
// Processes messages for a while: for input, paint and X events that arrive late.
void PumpFor(DWORD milliseconds);

// Holds the modifiers in the thread's key state (SetKeyboardState), so that GetKeyState
// sees them, and restores the previous state when it goes.
class HeldModifiers {
public:
    explicit HeldModifiers(Modifiers modifiers, bool leftButton = false, bool rightButton = false);
    ~HeldModifiers();
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    BYTE m_saved[256];
};

// Mouse input at a point in hwnd's client coordinates. The Post* functions only queue the
// messages (for use inside another loop, such as a modal dialog's); the others queue and
// pump, holding the modifiers and the button in the key state while the button is down.
// A click is WM_MOUSEMOVE, button down, button up; a double-click is a click followed by
// WM_xBUTTONDBLCLK and button up, as the system turns a second quick click into.
void PostMouseDown(HWND hwnd, POINT pt, MouseButton button = MouseButton::Left, Modifiers mods = kNoModifiers);
void PostMouseUp(HWND hwnd, POINT pt, MouseButton button = MouseButton::Left, Modifiers mods = kNoModifiers);
void PostMouseMove(HWND hwnd, POINT pt, bool leftButtonDown = false, Modifiers mods = kNoModifiers);
void PostClick(HWND hwnd, POINT pt, MouseButton button = MouseButton::Left, Modifiers mods = kNoModifiers);
void PostDoubleClick(HWND hwnd, POINT pt, Modifiers mods = kNoModifiers);
void Click(HWND hwnd, POINT pt, Modifiers mods = kNoModifiers);
void RightClick(HWND hwnd, POINT pt, Modifiers mods = kNoModifiers);
void DoubleClick(HWND hwnd, POINT pt, Modifiers mods = kNoModifiers);
// Button down at from, moves in steps holding it (MK_ flag in the moves and the key state),
// up at to (header drags, divider tracking, zoom rectangles).
void Drag(HWND hwnd, POINT from, POINT to, int steps = 4, MouseButton button = MouseButton::Left);
// A move that reports a held button (or none) in its key flags.
void PostMouseMoveHolding(HWND hwnd, POINT pt, MouseButton button);
// A double-click with the right or the middle button: down, up, xBUTTONDBLCLK, up.
void ButtonDoubleClick(HWND hwnd, POINT pt, MouseButton button, Modifiers mods = kNoModifiers);

// Real input through SendInput at a point in hwnd's client coordinates: the system finds the
// window under the cursor (hit-testing, capture), turns a second quick click into a
// double-click for classes with CS_DBLCLKS, and keeps the button state itself. Each call
// pumps until the input has been delivered. The window must be visible and on top there.
// Clicks and drags put the pointer back where they found it afterwards (SendMouseMove leaves
// it where it sent it). The events are desktop/real_input.h's, which queues them without
// pumping (for steps that run inside a dialog's own loop).
void SendMouseMove(HWND hwnd, POINT pt);
void SendClick(HWND hwnd, POINT pt, MouseButton button = MouseButton::Left);
void SendDoubleClick(HWND hwnd, POINT pt, MouseButton button = MouseButton::Left);
void SendDrag(HWND hwnd, POINT from, POINT to, MouseButton button = MouseButton::Left, int steps = 4);
// Turns the wheel over a window (WM_MOUSEWHEEL, screen coordinates of the window's centre).
void Wheel(HWND hwnd, int delta, Modifiers mods = kNoModifiers);
// What a scroll bar sends for one action: the code, then SB_ENDSCROLL (bar: SB_HORZ/SB_VERT).
void Scroll(HWND hwnd, int bar, WORD code, WORD thumbPosition = 0);
// Dragging the thumb of the window's own scroll bar to a 32-bit position: the bar's position
// is set first (GetScrollInfo with SIF_TRACKPOS then reports it, as during a real drag),
// then SB_THUMBTRACK carries its low 16 bits, followed by SB_THUMBPOSITION and SB_ENDSCROLL.
void ScrollTrack(HWND hwnd, int bar, int position);
// Moves the real cursor to a client point (only when a test needs GetCursorPos to agree).
void PlaceCursor(HWND hwnd, POINT pt);

// Keyboard input. The target null means the window with the focus at each step, which is
// where a real keyboard sends it (the key up goes to whoever has the focus after the key
// down was handled). Modifier key downs come first and their key ups last, with the
// modifiers visible to GetKeyState in between. Alt gives WM_SYSKEYDOWN/WM_SYSKEYUP.
void PostKeyDown(HWND hwnd, UINT vk, bool alt = false);
void PostKeyUp(HWND hwnd, UINT vk, bool alt = false);
void PressKey(UINT vk, Modifiers mods = kNoModifiers, HWND target = nullptr);
// Types characters one key press each (keys from VkKeyScan, with Shift where it needs it);
// a character that has no key on the keyboard layout arrives as a WM_CHAR alone.
void TypeText(const std::wstring& text, HWND target = nullptr);

}  // namespace testsupport
