// Pieces shared by the framework's own sources; not part of its interface.
#pragma once
#include <exception>

#include "afxwin.h"

// Arms the creation hook for the length of one creation call: the first window created on
// the thread meanwhile is attached to pWnd and routed through AfxWndProc before its first
// message.
class AfxCreationHook {
public:
    explicit AfxCreationHook(CWnd* pWnd);
    ~AfxCreationHook();
    AfxCreationHook(const AfxCreationHook&) = delete;
    AfxCreationHook& operator=(const AfxCreationHook&) = delete;

private:
    CWnd* m_pSaved;
    HHOOK m_hHook;
};

// Keeps an exception thrown by a handler until the framework's own code throws it again
// (AfxRethrowPendingException); only the first one is kept.
void AfxKeepPendingException(std::exception_ptr pException);

// Marks a framework call that throws again what its handlers threw (CreateEx, DoModal). An
// exception still pending when the outermost such call begins was left over by code that
// never threw it again: it is dropped, so that it cannot fail this call. Inside an enclosing
// call a pending exception belongs to that call and stays.
class AfxRethrowingCall {
public:
    AfxRethrowingCall();
    ~AfxRethrowingCall();
    AfxRethrowingCall(const AfxRethrowingCall&) = delete;
    AfxRethrowingCall& operator=(const AfxRethrowingCall&) = delete;
};
