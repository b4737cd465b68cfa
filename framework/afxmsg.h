// Message maps: a static table per window class that names, for a message (and for
// WM_COMMAND / WM_NOTIFY a notification code and a control ID range), the handler to call
// and the shape of its arguments (the signature tag). The dispatcher unpacks WPARAM and
// LPARAM once, by the tag, so handlers take typed arguments. A class's table links to its
// base class's table; the most derived entry wins.
#pragma once
#include "afxapi.h"
#include <commctrl.h>

#include "afxtypes.h"

class CWnd;
class CScrollBar;
class CDC;

// Offset added to a message that a parent hands back to the child control that sent it.
#define WM_REFLECT_BASE 0xBC00

// Argument shapes of handlers. The letters name the result and the arguments:
// v void, b BOOL, i int, l LRESULT, u UINT, w UINT/WPARAM, s short, p CPoint,
// W CWnd*, S CScrollBar*, C LPCREATESTRUCT, N NMHDR* with LRESULT*.
enum AfxSig : UINT_PTR {
    AfxSig_end = 0,
    AfxSig_vv,      // void ()
    AfxSig_iC,      // int (LPCREATESTRUCT)               WM_CREATE
    AfxSig_vW,      // void (CWnd*)                        WM_SETFOCUS, WM_KILLFOCUS
    AfxSig_vwww,    // void (UINT, UINT, UINT)             WM_CHAR, WM_KEYDOWN, WM_KEYUP
    AfxSig_vwii,    // void (UINT, int, int)               WM_SIZE
    AfxSig_vwwS,    // void (UINT, UINT, CScrollBar*)      WM_HSCROLL, WM_VSCROLL
    AfxSig_vWp,     // void (CWnd*, CPoint)                WM_CONTEXTMENU
    AfxSig_vwp,     // void (UINT, CPoint)                 mouse buttons and moves
    AfxSig_bwsp,    // BOOL (UINT, short, CPoint)          WM_MOUSEWHEEL
    AfxSig_vw,      // void (UINT_PTR)                     WM_TIMER
    AfxSig_uv,      // UINT ()                             WM_GETDLGCODE
    AfxSig_bWww,    // BOOL (CWnd*, UINT, UINT)            WM_SETCURSOR
    AfxSig_bv,      // BOOL ()                             WM_INITDIALOG
    AfxSig_lwl,     // LRESULT (WPARAM, LPARAM)            any message, raw
    AfxSigCmd_v,    // void ()                             WM_COMMAND from a control or menu
    AfxSigNotify_v, // void (NMHDR*, LRESULT*)             WM_NOTIFY, handled
    AfxSigNotify_b, // BOOL (NMHDR*, LRESULT*)             reflected WM_NOTIFY, TRUE = handled
    AfxSigNotify_EX, // BOOL (UINT, NMHDR*, LRESULT*)      WM_NOTIFY, TRUE = handled
    AfxSig_bD,      // BOOL (CDC*)                         WM_ERASEBKGND
    AfxSig_vWl      // void (CWnd*) from LPARAM            WM_CAPTURECHANGED
};

// The handler of an entry, one member per argument shape; the entry's tag says which.
union AfxHandler {
    constexpr AfxHandler() noexcept : pfn_vv(nullptr) {}
    constexpr AfxHandler(void (CWnd::*p)()) noexcept : pfn_vv(p) {}
    constexpr AfxHandler(int (CWnd::*p)(LPCREATESTRUCT)) noexcept : pfn_iC(p) {}
    constexpr AfxHandler(void (CWnd::*p)(CWnd*)) noexcept : pfn_vW(p) {}
    constexpr AfxHandler(void (CWnd::*p)(UINT, UINT, UINT)) noexcept : pfn_vwww(p) {}
    constexpr AfxHandler(void (CWnd::*p)(UINT, int, int)) noexcept : pfn_vwii(p) {}
    constexpr AfxHandler(void (CWnd::*p)(UINT, UINT, CScrollBar*)) noexcept : pfn_vwwS(p) {}
    constexpr AfxHandler(void (CWnd::*p)(CWnd*, CPoint)) noexcept : pfn_vWp(p) {}
    constexpr AfxHandler(void (CWnd::*p)(UINT, CPoint)) noexcept : pfn_vwp(p) {}
    constexpr AfxHandler(BOOL (CWnd::*p)(UINT, short, CPoint)) noexcept : pfn_bwsp(p) {}
    constexpr AfxHandler(void (CWnd::*p)(UINT_PTR)) noexcept : pfn_vw(p) {}
    constexpr AfxHandler(UINT (CWnd::*p)()) noexcept : pfn_uv(p) {}
    constexpr AfxHandler(BOOL (CWnd::*p)(CWnd*, UINT, UINT)) noexcept : pfn_bWww(p) {}
    constexpr AfxHandler(BOOL (CWnd::*p)()) noexcept : pfn_bv(p) {}
    constexpr AfxHandler(LRESULT (CWnd::*p)(WPARAM, LPARAM)) noexcept : pfn_lwl(p) {}
    constexpr AfxHandler(void (CWnd::*p)(NMHDR*, LRESULT*)) noexcept : pfn_vN(p) {}
    constexpr AfxHandler(BOOL (CWnd::*p)(NMHDR*, LRESULT*)) noexcept : pfn_bN(p) {}
    constexpr AfxHandler(BOOL (CWnd::*p)(UINT, NMHDR*, LRESULT*)) noexcept : pfn_bwN(p) {}
    constexpr AfxHandler(BOOL (CWnd::*p)(CDC*)) noexcept : pfn_bD(p) {}

    void (CWnd::*pfn_vv)();
    int (CWnd::*pfn_iC)(LPCREATESTRUCT);
    void (CWnd::*pfn_vW)(CWnd*);
    void (CWnd::*pfn_vwww)(UINT, UINT, UINT);
    void (CWnd::*pfn_vwii)(UINT, int, int);
    void (CWnd::*pfn_vwwS)(UINT, UINT, CScrollBar*);
    void (CWnd::*pfn_vWp)(CWnd*, CPoint);
    void (CWnd::*pfn_vwp)(UINT, CPoint);
    BOOL (CWnd::*pfn_bwsp)(UINT, short, CPoint);
    void (CWnd::*pfn_vw)(UINT_PTR);
    UINT (CWnd::*pfn_uv)();
    BOOL (CWnd::*pfn_bWww)(CWnd*, UINT, UINT);
    BOOL (CWnd::*pfn_bv)();
    LRESULT (CWnd::*pfn_lwl)(WPARAM, LPARAM);
    void (CWnd::*pfn_vN)(NMHDR*, LRESULT*);
    BOOL (CWnd::*pfn_bN)(NMHDR*, LRESULT*);
    BOOL (CWnd::*pfn_bwN)(UINT, NMHDR*, LRESULT*);
    BOOL (CWnd::*pfn_bD)(CDC*);
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;   // window message (WM_REFLECT_BASE + message for reflected ones)
    UINT nCode;      // notification code for WM_COMMAND / WM_NOTIFY, else 0
    UINT nID;        // first control ID for WM_COMMAND / WM_NOTIFY, else 0
    UINT nLastID;    // last control ID of the range
    UINT_PTR nSig;   // AfxSig tag: how to call pfn
    AfxHandler pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // null for the root table
    const AFX_MSGMAP_ENTRY* lpEntries;     // ends with an AfxSig_end entry
};

#define afx_msg

#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                   \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                            \
        typedef theClass ThisClass;                                              \
        typedef baseClass TheBaseClass;                                          \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                              \
        {0, 0, 0, 0, AfxSig_end, AfxHandler()}};                                       \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap;                                                            \
    }

// Checks a handler's signature and turns it into a CWnd member pointer.
#define AFX_HANDLER(type, fn) AfxHandler(static_cast<type>(&ThisClass::fn))

// Plain window messages, each with its handler name and unpacked arguments.
#define ON_WM_CREATE()      {WM_CREATE, 0, 0, 0, AfxSig_iC, AFX_HANDLER(int (CWnd::*)(LPCREATESTRUCT), OnCreate)},
#define ON_WM_DESTROY()     {WM_DESTROY, 0, 0, 0, AfxSig_vv, AFX_HANDLER(void (CWnd::*)(), OnDestroy)},
#define ON_WM_NCDESTROY()   {WM_NCDESTROY, 0, 0, 0, AfxSig_vv, AFX_HANDLER(void (CWnd::*)(), OnNcDestroy)},
#define ON_WM_PAINT()       {WM_PAINT, 0, 0, 0, AfxSig_vv, AFX_HANDLER(void (CWnd::*)(), OnPaint)},
#define ON_WM_CLOSE()       {WM_CLOSE, 0, 0, 0, AfxSig_vv, AFX_HANDLER(void (CWnd::*)(), OnClose)},
#define ON_WM_SETFOCUS()    {WM_SETFOCUS, 0, 0, 0, AfxSig_vW, AFX_HANDLER(void (CWnd::*)(CWnd*), OnSetFocus)},
#define ON_WM_KILLFOCUS()   {WM_KILLFOCUS, 0, 0, 0, AfxSig_vW, AFX_HANDLER(void (CWnd::*)(CWnd*), OnKillFocus)},
#define ON_WM_CHAR()        {WM_CHAR, 0, 0, 0, AfxSig_vwww, AFX_HANDLER(void (CWnd::*)(UINT, UINT, UINT), OnChar)},
#define ON_WM_KEYDOWN()     {WM_KEYDOWN, 0, 0, 0, AfxSig_vwww, AFX_HANDLER(void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)},
#define ON_WM_KEYUP()       {WM_KEYUP, 0, 0, 0, AfxSig_vwww, AFX_HANDLER(void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)},
#define ON_WM_SIZE()        {WM_SIZE, 0, 0, 0, AfxSig_vwii, AFX_HANDLER(void (CWnd::*)(UINT, int, int), OnSize)},
#define ON_WM_VSCROLL()     {WM_VSCROLL, 0, 0, 0, AfxSig_vwwS, AFX_HANDLER(void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)},
#define ON_WM_HSCROLL()     {WM_HSCROLL, 0, 0, 0, AfxSig_vwwS, AFX_HANDLER(void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)},
#define ON_WM_CONTEXTMENU() {WM_CONTEXTMENU, 0, 0, 0, AfxSig_vWp, AFX_HANDLER(void (CWnd::*)(CWnd*, CPoint), OnContextMenu)},
#define ON_WM_MOUSEWHEEL()  {WM_MOUSEWHEEL, 0, 0, 0, AfxSig_bwsp, AFX_HANDLER(BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)},
#define ON_WM_TIMER()       {WM_TIMER, 0, 0, 0, AfxSig_vw, AFX_HANDLER(void (CWnd::*)(UINT_PTR), OnTimer)},
#define ON_WM_GETDLGCODE()  {WM_GETDLGCODE, 0, 0, 0, AfxSig_uv, AFX_HANDLER(UINT (CWnd::*)(), OnGetDlgCode)},
#define ON_WM_SETCURSOR()   {WM_SETCURSOR, 0, 0, 0, AfxSig_bWww, AFX_HANDLER(BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)},
#define ON_WM_MOUSEMOVE()     {WM_MOUSEMOVE, 0, 0, 0, AfxSig_vwp, AFX_HANDLER(void (CWnd::*)(UINT, CPoint), OnMouseMove)},
#define ON_WM_LBUTTONDOWN()   {WM_LBUTTONDOWN, 0, 0, 0, AfxSig_vwp, AFX_HANDLER(void (CWnd::*)(UINT, CPoint), OnLButtonDown)},
#define ON_WM_LBUTTONUP()     {WM_LBUTTONUP, 0, 0, 0, AfxSig_vwp, AFX_HANDLER(void (CWnd::*)(UINT, CPoint), OnLButtonUp)},
#define ON_WM_LBUTTONDBLCLK() {WM_LBUTTONDBLCLK, 0, 0, 0, AfxSig_vwp, AFX_HANDLER(void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)},
#define ON_WM_RBUTTONDOWN()   {WM_RBUTTONDOWN, 0, 0, 0, AfxSig_vwp, AFX_HANDLER(void (CWnd::*)(UINT, CPoint), OnRButtonDown)},
#define ON_WM_RBUTTONUP()     {WM_RBUTTONUP, 0, 0, 0, AfxSig_vwp, AFX_HANDLER(void (CWnd::*)(UINT, CPoint), OnRButtonUp)},
#define ON_WM_MBUTTONDOWN()   {WM_MBUTTONDOWN, 0, 0, 0, AfxSig_vwp, AFX_HANDLER(void (CWnd::*)(UINT, CPoint), OnMButtonDown)},
#define ON_WM_MBUTTONUP()     {WM_MBUTTONUP, 0, 0, 0, AfxSig_vwp, AFX_HANDLER(void (CWnd::*)(UINT, CPoint), OnMButtonUp)},
// The device context of WM_ERASEBKGND is lent to the handler for the call; TRUE: erased.
#define ON_WM_ERASEBKGND()    {WM_ERASEBKGND, 0, 0, 0, AfxSig_bD, AFX_HANDLER(BOOL (CWnd::*)(CDC*), OnEraseBkgnd)},
// The window that takes the capture (null: none), from LPARAM.
#define ON_WM_CAPTURECHANGED() {WM_CAPTURECHANGED, 0, 0, 0, AfxSig_vWl, AFX_HANDLER(void (CWnd::*)(CWnd*), OnCaptureChanged)},

// Any message with the raw WPARAM and LPARAM: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(message, fn) {message, 0, 0, 0, AfxSig_lwl, AFX_HANDLER(LRESULT (CWnd::*)(WPARAM, LPARAM), fn)},

// WM_COMMAND from a control (notification code, control ID) or from a menu/accelerator.
#define ON_CONTROL(code, id, fn) {WM_COMMAND, (UINT)(code), (UINT)(id), (UINT)(id), AfxSigCmd_v, AFX_HANDLER(void (CWnd::*)(), fn)},
#define ON_COMMAND(id, fn)        ON_CONTROL(0, id, fn)
#define ON_BN_CLICKED(id, fn)     ON_CONTROL(BN_CLICKED, id, fn)
#define ON_EN_CHANGE(id, fn)      ON_CONTROL(EN_CHANGE, id, fn)
#define ON_CBN_SELCHANGE(id, fn)  ON_CONTROL(CBN_SELCHANGE, id, fn)
// WM_COMMAND notifications a control handles for itself (reflected by its parent).
#define ON_CONTROL_REFLECT(code, fn) {WM_COMMAND + WM_REFLECT_BASE, (UINT)(code), 0, 0, AfxSigCmd_v, AFX_HANDLER(void (CWnd::*)(), fn)},

// WM_NOTIFY from a child: void fn(NMHDR*, LRESULT*), the message counts as handled.
#define ON_NOTIFY(code, id, fn) {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), AfxSigNotify_v, AFX_HANDLER(void (CWnd::*)(NMHDR*, LRESULT*), fn)},
#define ON_NOTIFY_RANGE(code, idFirst, idLast, fn) {WM_NOTIFY, (UINT)(code), (UINT)(idFirst), (UINT)(idLast), AfxSigNotify_v, AFX_HANDLER(void (CWnd::*)(NMHDR*, LRESULT*), fn)},
// WM_NOTIFY from a child: BOOL fn(UINT id, NMHDR*, LRESULT*); FALSE lets the message go on
// (to later entries and finally to the window's original procedure).
#define ON_NOTIFY_EX(code, id, fn) {WM_NOTIFY, (UINT)(code), (UINT)(id), (UINT)(id), AfxSigNotify_EX, AFX_HANDLER(BOOL (CWnd::*)(UINT, NMHDR*, LRESULT*), fn)},
// A control's own WM_NOTIFY, handed back to it by its parent before the parent's map sees it:
// void fn(NMHDR*, LRESULT*) stops it there; the _EX form BOOL fn(NMHDR*, LRESULT*) stops it
// only when it returns TRUE, otherwise the parent's map handles it as usual.
#define ON_NOTIFY_REFLECT(code, fn) {WM_NOTIFY + WM_REFLECT_BASE, (UINT)(code), 0, 0, AfxSigNotify_v, AFX_HANDLER(void (CWnd::*)(NMHDR*, LRESULT*), fn)},
#define ON_NOTIFY_REFLECT_EX(code, fn) {WM_NOTIFY + WM_REFLECT_BASE, (UINT)(code), 0, 0, AfxSigNotify_b, AFX_HANDLER(BOOL (CWnd::*)(NMHDR*, LRESULT*), fn)},
