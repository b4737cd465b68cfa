// Input as a person makes it: events handed to SendInput, so that the system does the
// hit-testing, the mouse capture, the double-click detection, the key state and the focus
// routing itself. Each function only queues the events; the thread that owns the target
// window must then run its message loop for them to arrive.
#pragma once
#include <windows.h>

#include <string>

namespace desktop {

enum class InputButton { Left, Right, Middle };

// Modifier keys held around a key press: bits, combine with |.
enum InputModifiers : unsigned { kInputShift = 1, kInputCtrl = 2 };

// The screen point of a point in hwnd's client coordinates.
POINT ClientToScreenPoint(HWND hwnd, POINT client);

// Moves the cursor to the client point.
bool SendMove(HWND hwnd, POINT client);
// Presses (down) or releases the button at the client point.
bool SendButton(HWND hwnd, POINT client, InputButton button, bool down);
// Moves the cursor to the client point, presses and releases the button there.
bool SendClick(HWND hwnd, POINT client, InputButton button = InputButton::Left);
// Two clicks at the same point, quickly enough for the system to see a double-click.
bool SendDoubleClick(HWND hwnd, POINT client, InputButton button = InputButton::Left);
// Presses the button at from, moves in steps and releases it at to.
bool SendDrag(HWND hwnd, POINT from, POINT to, InputButton button = InputButton::Left, int steps = 6);
// Moves the cursor to the bottom-right corner of the screen, away from every window, so
// that no control under it keeps tracking hover or sends moves while the program waits.
bool ParkCursor();
// Presses and releases one key with the modifiers held around it.
bool SendKeyPress(UINT vk, unsigned modifiers = 0);
// Types the characters: those of the keyboard layout by their keys (Shift held where the
// character needs it), any other as a Unicode key event (VK_PACKET); each reaches the
// focused window as WM_CHAR.
bool SendText(const std::wstring& text);

}  // namespace desktop
