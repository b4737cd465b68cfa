// GDI objects that own their handles, and the device contexts of a paint cycle, a window and
// a memory picture.
#include "afxgdi.h"

#include "afxwin.h"

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ hObject) noexcept {
    if (!hObject || m_hObject) return FALSE;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() noexcept {
    HGDIOBJ hObject = m_hObject;
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject() noexcept {
    if (!m_hObject) return FALSE;
    return ::DeleteObject(Detach());
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) noexcept {
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) noexcept { return Attach(::CreateSolidBrush(crColor)); }

BOOL CFont::CreateFontIndirect(const LOGFONTW* lpLogFont) noexcept {
    return lpLogFont ? Attach(::CreateFontIndirectW(lpLogFont)) : FALSE;
}

BOOL CBitmap::CreateCompatibleBitmap(HDC hDC, int nWidth, int nHeight) noexcept {
    return Attach(::CreateCompatibleBitmap(hDC, nWidth, nHeight));
}

BOOL CBitmap::CreateBitmap32(int nWidth, int nHeight, void** ppBits) noexcept {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    const BOOL bMade = Attach(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0));
    if (ppBits) *ppBits = bMade ? pBits : nullptr;
    return bMade;
}

void CDC::FillSolidRect(const RECT& rc, COLORREF crColor) const noexcept {
    const COLORREF crOld = ::SetBkColor(m_hDC, crColor);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, crOld);
}

CSize CDC::GetTextExtent(const wchar_t* psz, int nCount) const noexcept {
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(m_hDC, psz, nCount, &size);
    return CSize(size.cx, size.cy);
}

CPaintDC::CPaintDC(CWnd* pWnd) noexcept : m_hWnd(CWnd::SafeHwnd(pWnd)) { m_hDC = ::BeginPaint(m_hWnd, &m_ps); }

CPaintDC::~CPaintDC() { ::EndPaint(m_hWnd, &m_ps); }

CClientDC::CClientDC(CWnd* pWnd) noexcept : m_hWnd(CWnd::SafeHwnd(pWnd)) { m_hDC = ::GetDC(m_hWnd); }

CClientDC::~CClientDC() {
    if (m_hDC) ::ReleaseDC(m_hWnd, m_hDC);
}

CMemoryDC::CMemoryDC(HDC hTarget, int nWidth, int nHeight) noexcept : m_nWidth(nWidth), m_nHeight(nHeight) {
    m_hDC = ::CreateCompatibleDC(hTarget);
    if (!m_hDC) return;
    const BOOL bMade = hTarget ? m_bitmap.CreateCompatibleBitmap(hTarget, nWidth, nHeight)
                               : m_bitmap.CreateBitmap32(nWidth, nHeight, &m_pBits);
    if (bMade) m_hOldBitmap = ::SelectObject(m_hDC, m_bitmap);
}

const std::uint32_t* CMemoryDC::Pixels() const noexcept {
    if (!IsValid() || !m_pBits) return nullptr;
    ::GdiFlush();
    return static_cast<const std::uint32_t*>(m_pBits);
}

CMemoryDC::~CMemoryDC() {
    if (!m_hDC) return;
    if (m_hOldBitmap) ::SelectObject(m_hDC, m_hOldBitmap);
    ::DeleteDC(m_hDC);  // the bitmap, no longer selected, goes with m_bitmap
}

CSelectObject::CSelectObject(HDC hDC, HGDIOBJ hObject) noexcept
    : m_hDC(hDC), m_hOld(hDC && hObject ? ::SelectObject(hDC, hObject) : nullptr) {}

CSelectObject::~CSelectObject() {
    if (m_hOld) ::SelectObject(m_hDC, m_hOld);
}
