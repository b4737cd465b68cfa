#include "afxwin.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

// Permanent map: windows attached to objects, for all threads.
std::mutex g_permanentLock;
std::map<HWND, CWnd*>& PermanentMap() {
    static std::map<HWND, CWnd*> map;
    return map;
}

// Temporary map: wrappers made by FromHandle, per thread.
thread_local std::map<HWND, std::unique_ptr<CWnd>> t_tempMap;

}  // namespace

CWnd::~CWnd() {
    if (m_hWnd) Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    std::lock_guard<std::mutex> lock(g_permanentLock);
    auto it = PermanentMap().find(hWnd);
    return it == PermanentMap().end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!hWnd) return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd)) return pWnd;
    std::unique_ptr<CWnd>& slot = t_tempMap[hWnd];
    if (!slot) {
        slot.reset(new CWnd);
        slot->m_hWnd = hWnd;  // temporary wrappers stay out of the permanent map
    }
    return slot.get();
}

void CWnd::DeleteTempMap() {
    for (auto& entry : t_tempMap) entry.second->m_hWnd = nullptr;
    t_tempMap.clear();
}

BOOL CWnd::Attach(HWND hWndNew) {
    if (!hWndNew || m_hWnd) return FALSE;
    m_hWnd = hWndNew;
    std::lock_guard<std::mutex> lock(g_permanentLock);
    PermanentMap()[hWndNew] = this;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd) {
        std::lock_guard<std::mutex> lock(g_permanentLock);
        auto it = PermanentMap().find(hWnd);
        if (it != PermanentMap().end() && it->second == this) PermanentMap().erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}
