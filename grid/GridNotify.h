// What the grid tells its parent: WM_NOTIFY codes and their records, the sort types the
// parent answers with, and the per-row colour record kept in a row's item data.
#pragma once
#include <windows.h>
#include <commctrl.h>

// Notification codes, sent as WM_NOTIFY(grid's control ID, record) to the grid's parent.
enum : UINT {
    GCN_ENDEDIT = 3426,      // NMGRIDCELL; answer 0 puts the previous text back
    GCN_BEGINEDIT = 3427,    // NMGRIDCELL; answer 0 refuses the edit box
    GCN_SELCHANGED = 3428,   // NMGRIDCELL; a row became selected
    GCN_CONTEXTMENU = 3429,  // NMGRIDPOINT; screen point for a menu
    GCN_SORTTYPE = 3430,     // NMGRIDCOLUMN, iValue 1 ascending / 0 descending; answer GRID_SORT_*
    GCN_ENDDRAG = 3431,      // NMGRIDCOLUMN, iValue new order; answer 1 refuses the drop
    GCN_BEGINTRACK = 3432,   // NMGRIDCOLUMN, iValue 0; nonzero refuses the resize
    GCN_ENDTRACK = 3433,     // NMGRIDCOLUMN, iValue new width; answer 1 refuses it
    GCN_DBLCLK = 3434,       // NMGRIDDBLCLK; write nonzero through pResult to stop the grid
};

// Answers to GCN_SORTTYPE. Any value other than these three sorts as text.
enum : int {
    GRID_SORT_NONE = 0,
    GRID_SORT_TEXT = 1,
    GRID_SORT_NUMBER = 2,
    GRID_SORT_DATE = 3,
};

// Control ID of the in-place edit box.
constexpr UINT IDC_GRID_EDITCELL = 9801;

struct NMGRIDCELL {
    NMHDR hdr;
    int iItem;
    int iSubItem;
};

struct NMGRIDCOLUMN {
    NMHDR hdr;
    int iColumn;
    int iValue;
};

struct NMGRIDPOINT {
    NMHDR hdr;
    POINT pt;  // screen coordinates
};

struct NMGRIDDBLCLK {
    NMHDR hdr;
    NMITEMACTIVATE* pActivate;  // the list view's record of the double-click
    LRESULT* pResult;           // the grid's answer to it: nonzero stops the grid's own reaction
};

// Item data of a row: null, or a record allocated with new by whoever inserts the row. The
// grid deletes the records of the rows still present when its window is destroyed; whoever
// deletes rows earlier deletes their records first.
struct GRIDROWCOLORS {
    COLORREF crText;  // CLR_DEFAULT: the list's text colour
    COLORREF crBack;  // CLR_DEFAULT: the list's background
    int nReserved;    // 0
};
