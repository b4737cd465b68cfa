// CMFCDynamicLayout: moves and sizes a window's children when its client area changes size.
// Each item has a move ratio and a size ratio per direction, in percent (0-100) of the
// host's growth since the layout was made: move X 100 follows the right edge, size Y 50 takes
// half of the vertical growth. The host window applies its layout on WM_SIZE, and the size
// it had when the layout was made is its smallest tracking size, so that nothing overlaps.
#pragma once
#include <vector>

#include "afxtypes.h"
#include "afxwin.h"

class AFX_API CMFCDynamicLayout {
public:
    struct MoveSettings {
        int m_nXRatio = 0;
        int m_nYRatio = 0;
        bool IsNone() const noexcept { return m_nXRatio == 0 && m_nYRatio == 0; }
    };
    struct SizeSettings {
        int m_nXRatio = 0;
        int m_nYRatio = 0;
        bool IsNone() const noexcept { return m_nXRatio == 0 && m_nYRatio == 0; }
    };
    // Ratios outside 0 to 100 are taken as the nearest end.
    static MoveSettings MoveNone() noexcept { return {}; }
    static MoveSettings MoveHorizontal(int nRatio) noexcept { return MoveHorizontalAndVertical(nRatio, 0); }
    static MoveSettings MoveVertical(int nRatio) noexcept { return MoveHorizontalAndVertical(0, nRatio); }
    static MoveSettings MoveHorizontalAndVertical(int nXRatio, int nYRatio) noexcept;
    static SizeSettings SizeNone() noexcept { return {}; }
    static SizeSettings SizeHorizontal(int nRatio) noexcept { return SizeHorizontalAndVertical(nRatio, 0); }
    static SizeSettings SizeVertical(int nRatio) noexcept { return SizeHorizontalAndVertical(0, nRatio); }
    static SizeSettings SizeHorizontalAndVertical(int nXRatio, int nYRatio) noexcept;

    // Where an item whose rectangle was rcOriginal goes when the host has grown by growth
    // (negative growth counts as none): moved by the move ratios of the growth, widened and
    // heightened by the size ratios. The near edges move by the move share, the far edges by
    // the share of both ratios together, each rounded to the nearest pixel.
    static CRect ItemRect(const CRect& rcOriginal, MoveSettings move, SizeSettings size, CSize growth) noexcept;

    // Binds the layout to its host; the host's client size and window size now are the
    // reference of the ratios and the smallest tracking size.
    BOOL Create(CWnd* pHostWnd);
    // Adds a child of the host (or replaces its settings) where it stands now. FALSE for a
    // window that is not a child of the host.
    BOOL AddItem(HWND hWnd, MoveSettings move, SizeSettings size);
    BOOL AddItem(UINT nID, MoveSettings move, SizeSettings size);
    BOOL HasItem(HWND hWnd) const;
    BOOL IsEmpty() const { return m_items.empty(); }
    // Moves and sizes every item for the host's present client size.
    void Adjust();
    // The host's window size when the layout was made.
    CSize GetMinSize() const { return m_sizeMinWindow; }
    HWND GetHostWnd() const { return m_hWndHost; }

    // Makes pHostWnd's layout from layout data: WORD 0 (the version), then for each child of
    // the host in its order (the order of a dialog template's controls) four WORDs: move X,
    // move Y, size X, size Y in percent. FALSE (and no layout) for any other version, a size
    // that is not the version and whole entries, or more entries than children.
    static BOOL LoadResource(CWnd* pHostWnd, const void* lpResource, DWORD dwSize);

private:
    struct Item {
        HWND hWnd;
        CRect rcOriginal;  // in the host's client coordinates, at no growth
        MoveSettings move;
        SizeSettings size;
    };
    CSize Growth() const;
    CRect ChildRect(HWND hWnd) const;

    HWND m_hWndHost = nullptr;
    CSize m_sizeOriginal;    // client size the original rectangles belong to
    CSize m_sizeMinWindow;   // window size at that time
    std::vector<Item> m_items;
};
