// Device contexts and GDI objects. A GDI object owns its handle and deletes it when it goes;
// a device context class owns what it got (a paint cycle, a window DC, a memory DC) and gives
// it back when it goes. Every selection into a device context goes through CSelectObject,
// which undoes it when it goes out of scope:
//
//   CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
//   CSelectObject usePen(dc, pen);        // the previous pen is back at the end of the scope
#pragma once
#include <cstdint>

#include "afxapi.h"
#include "afxtypes.h"

class CWnd;

class AFX_API CGdiObject {
public:
    CGdiObject() noexcept = default;
    ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ GetSafeHandle() const noexcept { return m_hObject; }
    operator HGDIOBJ() const noexcept { return m_hObject; }
    // Takes ownership of a handle (FALSE when one is held already or the handle is null).
    BOOL Attach(HGDIOBJ hObject) noexcept;
    HGDIOBJ Detach() noexcept;
    BOOL DeleteObject() noexcept;

protected:
    HGDIOBJ m_hObject = nullptr;
};

class AFX_API CPen : public CGdiObject {
public:
    CPen() noexcept = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor) noexcept { CreatePen(nPenStyle, nWidth, crColor); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) noexcept;
    operator HPEN() const noexcept { return static_cast<HPEN>(m_hObject); }
};

class AFX_API CBrush : public CGdiObject {
public:
    CBrush() noexcept = default;
    explicit CBrush(COLORREF crColor) noexcept { CreateSolidBrush(crColor); }
    BOOL CreateSolidBrush(COLORREF crColor) noexcept;
    operator HBRUSH() const noexcept { return static_cast<HBRUSH>(m_hObject); }
};

class AFX_API CFont : public CGdiObject {
public:
    CFont() noexcept = default;
    explicit CFont(const LOGFONTW& lf) noexcept { CreateFontIndirect(&lf); }
    BOOL CreateFontIndirect(const LOGFONTW* lpLogFont) noexcept;
    operator HFONT() const noexcept { return static_cast<HFONT>(m_hObject); }
};

class CDC;

class AFX_API CBitmap : public CGdiObject {
public:
    CBitmap() noexcept = default;
    // A bitmap of the device context's format.
    BOOL CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight) noexcept;
    // A top-down 32-bit picture of its own (a DIB section): needs neither a window nor a display.
    // Its pixels go to *ppBits when asked for.
    BOOL CreateBitmap32(int nWidth, int nHeight, void** ppBits = nullptr) noexcept;
    operator HBITMAP() const noexcept { return static_cast<HBITMAP>(m_hObject); }
};

// A device context handle with thin wrappers (one GDI call each). This base class owns
// nothing: the handle it wraps stays with whoever made it.
class AFX_API CDC {
public:
    CDC() noexcept = default;
    explicit CDC(HDC hDC) noexcept : m_hDC(hDC) {}
    virtual ~CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const noexcept { return m_hDC; }
    operator HDC() const noexcept { return m_hDC; }

    // Selections: prefer CSelectObject, which undoes the selection by itself.
    HGDIOBJ SelectObject(HGDIOBJ hObject) const noexcept { return ::SelectObject(m_hDC, hObject); }
    HGDIOBJ SelectStockObject(int nIndex) const noexcept { return ::SelectObject(m_hDC, ::GetStockObject(nIndex)); }

    CPoint MoveTo(int x, int y) const noexcept {
        POINT pt{0, 0};
        ::MoveToEx(m_hDC, x, y, &pt);
        return CPoint(pt);
    }
    BOOL LineTo(int x, int y) const noexcept { return ::LineTo(m_hDC, x, y); }
    BOOL Rectangle(int x1, int y1, int x2, int y2) const noexcept { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(const RECT& rc) const noexcept { return Rectangle(rc.left, rc.top, rc.right, rc.bottom); }
    BOOL Ellipse(int x1, int y1, int x2, int y2) const noexcept { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    // Fills a rectangle with a colour (no brush selected, the background colour is kept).
    void FillSolidRect(const RECT& rc, COLORREF crColor) const noexcept;
    int FillRect(const RECT& rc, HBRUSH hBrush) const noexcept { return ::FillRect(m_hDC, &rc, hBrush); }
    BOOL TextOut(int x, int y, const wchar_t* psz, int nCount) const noexcept {
        return ::TextOutW(m_hDC, x, y, psz, nCount);
    }
    CSize GetTextExtent(const wchar_t* psz, int nCount) const noexcept;
    BOOL GetTextMetrics(TEXTMETRICW* pMetrics) const noexcept { return ::GetTextMetricsW(m_hDC, pMetrics); }
    COLORREF SetTextColor(COLORREF crColor) const noexcept { return ::SetTextColor(m_hDC, crColor); }
    COLORREF SetBkColor(COLORREF crColor) const noexcept { return ::SetBkColor(m_hDC, crColor); }
    int SetBkMode(int nMode) const noexcept { return ::SetBkMode(m_hDC, nMode); }
    UINT SetTextAlign(UINT nFlags) const noexcept { return ::SetTextAlign(m_hDC, nFlags); }
    int SetROP2(int nDrawMode) const noexcept { return ::SetROP2(m_hDC, nDrawMode); }
    COLORREF GetPixel(int x, int y) const noexcept { return ::GetPixel(m_hDC, x, y); }
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, HDC hSrc, int xSrc, int ySrc, DWORD dwRop) const noexcept {
        return ::BitBlt(m_hDC, x, y, nWidth, nHeight, hSrc, xSrc, ySrc, dwRop);
    }

protected:
    HDC m_hDC = nullptr;
};

// The paint cycle of a window: BeginPaint when made, EndPaint when it goes.
class AFX_API CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd) noexcept;
    ~CPaintDC() override;
    PAINTSTRUCT m_ps = {};

private:
    HWND m_hWnd;
};

// The client-area device context of a window (GetDC / ReleaseDC).
class AFX_API CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd) noexcept;
    ~CClientDC() override;

private:
    HWND m_hWnd;
};

// A memory device context compatible with a target, with a bitmap of the given size and the
// target's format selected into it: draw here, then copy the whole picture to the target in
// one block (CopyTo). Without a target (null) the bitmap is a 32-bit picture of its own, for
// drawing where there is no window at all, whose pixels can be read (Pixels). Everything is
// released when it goes. This is the one memory canvas: the chart's double buffer, the
// report's pictures, the gallery and the window pictures all draw into it.
class AFX_API CMemoryDC : public CDC {
public:
    CMemoryDC(HDC hTarget, int nWidth, int nHeight) noexcept;
    ~CMemoryDC() override;
    // FALSE when the context or its bitmap could not be made (drawing then has no effect).
    BOOL IsValid() const noexcept { return m_hDC && m_bitmap.GetSafeHandle(); }
    int Width() const noexcept { return m_nWidth; }
    int Height() const noexcept { return m_nHeight; }
    BOOL CopyTo(HDC hTarget, int x, int y) const noexcept {
        return ::BitBlt(hTarget, x, y, m_nWidth, m_nHeight, m_hDC, 0, 0, SRCCOPY);
    }
    // The pixels of a picture of its own, top-down rows of Width() values 0x00RRGGBB, with
    // all drawing so far finished; null for a valid picture of a target's format, and for
    // one that could not be made.
    const std::uint32_t* Pixels() const noexcept;

private:
    CBitmap m_bitmap;
    void* m_pBits = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    int m_nWidth;
    int m_nHeight;
};

// Selects an object (or a stock object) into a device context for the length of a scope and
// selects the previous one back when it goes. Nothing happens for a null object.
class AFX_API CSelectObject {
public:
    CSelectObject(HDC hDC, HGDIOBJ hObject) noexcept;
    ~CSelectObject();
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;
    static CSelectObject Stock(HDC hDC, int nIndex) noexcept { return CSelectObject(hDC, ::GetStockObject(nIndex)); }
    HGDIOBJ Previous() const noexcept { return m_hOld; }

private:
    HDC m_hDC;
    HGDIOBJ m_hOld;
};
