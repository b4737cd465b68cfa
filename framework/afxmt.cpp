#include "afxmt.h"

CCriticalSection::CCriticalSection() noexcept { ::InitializeCriticalSectionAndSpinCount(&m_sect, 0); }

CCriticalSection::~CCriticalSection() { ::DeleteCriticalSection(&m_sect); }

BOOL CCriticalSection::Lock() noexcept {
    ::EnterCriticalSection(&m_sect);
    return TRUE;
}

BOOL CCriticalSection::Unlock() noexcept {
    ::LeaveCriticalSection(&m_sect);
    return TRUE;
}

CSingleLock::CSingleLock(CCriticalSection* pObject, BOOL bInitialLock) noexcept : m_pObject(pObject) {
    if (bInitialLock) Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock() noexcept {
    if (!m_pObject) return FALSE;
    if (!m_bAcquired) m_bAcquired = m_pObject->Lock();
    return m_bAcquired;
}

BOOL CSingleLock::Unlock() noexcept {
    if (!m_bAcquired) return FALSE;
    m_bAcquired = FALSE;
    return m_pObject->Unlock();
}
