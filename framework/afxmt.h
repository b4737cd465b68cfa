// Locks: a critical section and a guard that holds one for the length of a scope.
#pragma once
#include "afxapi.h"

class AFX_API CCriticalSection {
public:
    // Made with a spin count of 0: a waiting thread sleeps at once.
    CCriticalSection() noexcept;
    ~CCriticalSection();
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    BOOL Lock() noexcept;
    BOOL Unlock() noexcept;
    operator CRITICAL_SECTION*() noexcept { return &m_sect; }

    CRITICAL_SECTION m_sect;
};

// Holds a critical section from construction (or from Lock) until Unlock or the end of the
// scope, whichever comes first.
class AFX_API CSingleLock {
public:
    explicit CSingleLock(CCriticalSection* pObject, BOOL bInitialLock = TRUE) noexcept;
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    BOOL Lock() noexcept;
    BOOL Unlock() noexcept;
    BOOL IsLocked() const noexcept { return m_bAcquired; }

private:
    CCriticalSection* m_pObject;
    BOOL m_bAcquired = FALSE;
};
