#include "bitmap_capture.h"

#include <algorithm>
#include <cstring>

#include "afxgdi.h"

namespace desktop {
namespace {

// The framework's memory canvas: a 32-bit picture of its own, copied out into a Bitmap; an
// empty one when the canvas could not be made (the process out of GDI objects or memory),
// which would otherwise read as all black.
Bitmap CopyPixels(const CMemoryDC& canvas) {
    const std::uint32_t* pixels = canvas.Pixels();
    if (!pixels) return {};
    Bitmap bitmap(canvas.Width(), canvas.Height());
    std::memcpy(bitmap.Data(), pixels, size_t(bitmap.Width()) * bitmap.Height() * sizeof(std::uint32_t));
    return bitmap;
}

// Handles whatever the calling thread has queued, for the given time.
void PumpFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= milliseconds) break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
    }
}

class ScreenDc {
public:
    ScreenDc() : m_dc(GetDC(nullptr)) {}
    ~ScreenDc() { ReleaseDC(nullptr, m_dc); }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC Dc() const { return m_dc; }

private:
    HDC m_dc;
};

}  // namespace

COLORREF Bitmap::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
    const std::uint32_t pixel = m_pixels[size_t(y) * m_width + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

int Bitmap::Count(COLORREF color, const RECT& area) const {
    int count = 0;
    for (int y = std::max(0L, area.top); y < std::min<long>(m_height, area.bottom); ++y)
        for (int x = std::max(0L, area.left); x < std::min<long>(m_width, area.right); ++x)
            if (At(x, y) == color) ++count;
    return count;
}

Bitmap PrintToBitmap(HWND hwnd, UINT flags) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    if (rc.right <= 0 || rc.bottom <= 0) return {};
    CMemoryDC canvas(nullptr, rc.right, rc.bottom);
    if (!canvas.IsValid()) return {};
    SendMessageW(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(canvas.GetSafeHdc()), flags);
    return CopyPixels(canvas);
}

Bitmap RenderToBitmap(int width, int height, const std::function<void(HDC dc, const RECT& rect)>& paint) {
    if (width <= 0 || height <= 0) return {};
    CMemoryDC canvas(nullptr, width, height);
    if (!canvas.IsValid()) return {};
    paint(canvas, RECT{0, 0, width, height});
    return CopyPixels(canvas);
}

Bitmap CaptureScreenRect(const RECT& screenRect) {
    const int width = screenRect.right - screenRect.left;
    const int height = screenRect.bottom - screenRect.top;
    if (width <= 0 || height <= 0) return {};
    CMemoryDC canvas(nullptr, width, height);
    ScreenDc screen;
    if (!canvas.IsValid() || !screen.Dc() ||
        !canvas.BitBlt(0, 0, width, height, screen.Dc(), screenRect.left, screenRect.top, SRCCOPY))
        return {};
    return CopyPixels(canvas);
}

Bitmap CaptureFromScreen(HWND hwnd, bool clientOnly) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(150);  // Wine puts a window's pixels on the display shortly after it painted
    RECT rc;
    if (clientOnly) {
        GetClientRect(hwnd, &rc);
        MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    } else {
        GetWindowRect(hwnd, &rc);
    }
    return CaptureScreenRect(rc);
}

}  // namespace desktop
