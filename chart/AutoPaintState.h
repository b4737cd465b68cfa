// What the chart's last completed paint left on the screen, as one plain record that code in
// another module of the same process can read from the chart's window handle:
//
//   AUTOPAINTSTATE state;
//   if (::SendMessageW(hWndChart, ACM_GETPAINTSTATE, sizeof state, (LPARAM)&state)) ...
//
// The record is copied only when wParam is exactly its size, so a reader built against
// another shape of it gets FALSE instead of a partial copy. The shape stays as it is.
#pragma once
#include <windows.h>

// wParam = sizeof(AUTOPAINTSTATE), lParam = its address; returns TRUE when copied.
#define ACM_GETPAINTSTATE (WM_USER + 0x100)

enum : int {
    AUTOPAINT_MAX_LABELS = 64,       // tick labels kept per axis; later ones are counted only
    AUTOPAINT_LABEL_CHARS = 32,      // characters per label, terminating zero included
};

struct AUTOPAINTSTATE {
    UINT nPaints;        // completed paints so far (0: the record holds no paint yet)
    RECT rcPlot;         // plot rectangle in client pixels (right and bottom exclusive)
    int nFontHeight;     // tmHeight of the axis font
    double dXMin, dXMax; // X range the paint used, in axis units
    double dYMin, dYMax; // Y range
    BOOL bAutoX, bAutoY; // whether each range was automatic
    double dStepX, dStepY;
    int nTicksX, nTicksY;      // labels drawn on each axis
    int nStoredX, nStoredY;    // of those, the ones stored below (at most AUTOPAINT_MAX_LABELS)
    WCHAR szTicksX[AUTOPAINT_MAX_LABELS][AUTOPAINT_LABEL_CHARS];  // in drawing order
    WCHAR szTicksY[AUTOPAINT_MAX_LABELS][AUTOPAINT_LABEL_CHARS];
    BOOL bHScroll, bVScroll;   // whether each scroll bar was shown
};
