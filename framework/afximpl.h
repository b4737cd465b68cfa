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
