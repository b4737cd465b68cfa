#include "bitmap_capture.h"

#include <algorithm>
#include <cstring>



namespace desktop {
namespace {

// A memory DC with a top-down 32-bit DIB section selected into it.
class DibCanvas {
public:
    DibCanvas(int width, int height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        m_size = size_t(width) * height;
    }
    ~DibCanvas() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    DibCanvas(const DibCanvas&) = delete;
    DibCanvas& operator=(const DibCanvas&) = delete;

    HDC Dc() const { return m_dc; }
    void CopyTo(Bitmap& bitmap) const {
        GdiFlush();
        if (m_bits) std::memcpy(bitmap.Data(), m_bits, m_size * sizeof(std::uint32_t));
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
    size_t m_size = 0;
};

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
    Bitmap bitmap(rc.right, rc.bottom);
    if (bitmap.Empty()) return bitmap;
    DibCanvas canvas(rc.right, rc.bottom);
    SendMessageW(hwnd, WM_PRINT, reinterpret_cast<WPARAM>(canvas.Dc()), flags);
    canvas.CopyTo(bitmap);
    return bitmap;
}

Bitmap RenderToBitmap(int width, int height, const std::function<void(HDC dc, const RECT& rect)>& paint) {
    if (width <= 0 || height <= 0) return {};
    Bitmap bitmap(width, height);
    DibCanvas canvas(width, height);
    paint(canvas.Dc(), RECT{0, 0, width, height});
    canvas.CopyTo(bitmap);
    return bitmap;
}

Bitmap CaptureScreenRect(const RECT& screenRect) {
    const int width = screenRect.right - screenRect.left;
    const int height = screenRect.bottom - screenRect.top;
    if (width <= 0 || height <= 0) return {};
    Bitmap bitmap(width, height);
    DibCanvas canvas(width, height);
    ScreenDc screen;
    BitBlt(canvas.Dc(), 0, 0, width, height, screen.Dc(), screenRect.left, screenRect.top, SRCCOPY);
    canvas.CopyTo(bitmap);
    return bitmap;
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
