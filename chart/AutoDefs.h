// Constants of the chart: coordinate flags, marker and line kinds, axis styles and the
// notification codes the chart sends to its parent.
#pragma once
#include <windows.h>

// Coordinate flags (m_nFlags).
enum : int {
    AUTO_POLAR = 1,  // X is an angle in radians and Y a radius: drawn at (r cos a, r sin a)
    AUTO_LOGX = 2,   // X values are taken as log10 before anything else
    AUTO_LOGY = 4,   // the same for Y
};

// Marker kinds (m_nMarker).
enum : int {
    MARKER_NONE = 0,
    MARKER_CIRCLE = 1,
    MARKER_CROSS = 2,   // diagonal cross
    MARKER_PLUS = 3,    // upright cross
    MARKER_SQUARE = 4,
    MARKER_ARROW = 5,   // circle, and an arrow to the same-index point of m_pPair
    MARKER_BANDS = 6,   // each point (x, y) is the X interval [x, y], drawn as a full-height band
};

// Line kinds (m_nLine).
enum : int {
    LINE_NONE = 0,
    LINE_POLYLINE = 1,
    LINE_SPLINE = 2,
    LINE_DASHED = 3,  // straight segments drawn as dashes, the pattern running on across points
};

// Axis style bits (m_nAxisStyle).
enum : int {
    AXIS_GRIDX = 1,   // vertical grid lines at the X ticks
    AXIS_GRIDY = 2,   // horizontal grid lines at the Y ticks
    AXIS_TICKS2 = 4,  // ticks on the top and right edges too; closes the frame
    AXIS_BOX = 8,     // closed frame
};

// WM_NOTIFY codes sent to the parent (NMHDR: the chart window, its control id, the code).
#define ACN_ZOOMED 1025        // a dragged rectangle became the new view
#define ACN_HSCROLLED 1026     // the horizontal scroll bar moved the view
#define ACN_VSCROLLED 1027     // the vertical scroll bar moved the view
#define ACN_ZOOMREJECTED 1028  // a drag ended without a zoom
