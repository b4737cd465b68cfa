// Pictures of windows as 32-bit pixels: memory bitmaps, printed controls and the screen.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace desktop {

// Top-down pixels; each is 0x00RRGGBB in memory order B, G, R, unused.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_pixels.empty(); }
    // The colour at a point, as a COLORREF (RGB macro order), or CLR_INVALID outside.
    COLORREF At(int x, int y) const;
    // How many pixels of the rectangle (clipped to the picture) have this colour.
    int Count(COLORREF color, const RECT& area) const;
    int Count(COLORREF color) const { return Count(color, RECT{0, 0, m_width, m_height}); }
    std::uint32_t* Data() { return m_pixels.data(); }
    const std::uint32_t* Data() const { return m_pixels.data(); }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

// Asks the window to draw itself into a memory bitmap of its client size: WM_PRINT with the
// given PRF_ flags (by default client area, children and background). Controls that
// handle WM_PRINTCLIENT (list views, edits, buttons) draw; a window that paints only in
// WM_PAINT gives a blank picture (as PrintWindow does on Wine): use CaptureFromScreen.
Bitmap PrintToBitmap(HWND hwnd, UINT flags = PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
// A picture drawn without any window: paint draws into a memory device context holding a
// width x height 32-bit bitmap, whose pixels are then copied out (the chart's off-screen
// drawing, for example). The context's rectangle is (0, 0, width, height). Each of these
// functions gives an empty picture (and paints nothing) when its memory canvas cannot be
// made, never a black one.
Bitmap RenderToBitmap(int width, int height, const std::function<void(HDC dc, const RECT& rect)>& paint);
// Copies a rectangle of the screen (screen coordinates) from the screen device context.
Bitmap CaptureScreenRect(const RECT& screenRect);
// The window's client area (or its whole rectangle) as it is on the screen, after letting
// it paint (UpdateWindow and a short pump, so that Wine has put its pixels on the display).
Bitmap CaptureFromScreen(HWND hwnd, bool clientOnly = true);

}  // namespace desktop
