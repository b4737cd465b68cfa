#include "afxstate.h"

#include <mutex>

namespace {

AFX_MODULE_STATE g_appModuleState;
thread_local AFX_MODULE_STATE* t_pModuleState = nullptr;

// The application object whose constructor ran last and that no module took over yet.
// Global objects of a DLL are constructed before its entry point runs, so the object is
// handed to the module by AfxWinInit in that entry point.
CWinApp* g_pPendingApp = nullptr;

std::mutex g_chainLock;
CDynLinkLibrary* g_pFirstDLL = nullptr;

}  // namespace

AFX_MODULE_STATE* AfxGetAppModuleState() {
    if (!g_appModuleState.m_hCurrentInstanceHandle) {
        g_appModuleState.m_hCurrentInstanceHandle = ::GetModuleHandleW(nullptr);
        g_appModuleState.m_hCurrentResourceHandle = g_appModuleState.m_hCurrentInstanceHandle;
    }
    return &g_appModuleState;
}

AFX_MODULE_STATE* AfxGetModuleState() { return t_pModuleState ? t_pModuleState : AfxGetAppModuleState(); }

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* pNew) {
    AFX_MODULE_STATE* pOld = AfxGetModuleState();
    t_pModuleState = pNew;
    return pOld;
}

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }
HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }
void AfxSetResourceHandle(HINSTANCE hResource) { AfxGetModuleState()->m_hCurrentResourceHandle = hResource; }

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pModuleState)
    : m_pPrevModuleState(AfxSetModuleState(pModuleState)) {}
AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() { AfxSetModuleState(m_pPrevModuleState); }

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPWSTR, int) {
    if (!hInstance) return FALSE;
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    pState->m_hCurrentInstanceHandle = hInstance;
    pState->m_hCurrentResourceHandle = hInstance;
    if (g_pPendingApp) {
        pState->m_pCurrentWinApp = g_pPendingApp;
        pState->m_lpszCurrentAppName = g_pPendingApp->m_pszAppName;
        g_pPendingApp->m_hInstance = hInstance;
        g_pPendingApp = nullptr;
    }
    return TRUE;
}

void AfxWinTerm() {}
void AfxTermThread(HINSTANCE) {}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule) {
    if (state.bInitialized) return TRUE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL) {
    // Unlinks the module's entries under the lock and deletes them after it is released
    // (the destructor takes the lock itself).
    CDynLinkLibrary* pUnlinked = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_chainLock);
        for (CDynLinkLibrary** pp = &g_pFirstDLL; *pp;) {
            CDynLinkLibrary* p = *pp;
            if (p->m_hModule == state.hModule) {
                *pp = p->m_pNextDLL;
                p->m_pNextDLL = pUnlinked;
                pUnlinked = p;
            } else {
                pp = &p->m_pNextDLL;
            }
        }
    }
    while (pUnlinked) {
        CDynLinkLibrary* p = pUnlinked;
        pUnlinked = p->m_pNextDLL;
        p->m_pNextDLL = nullptr;
        delete p;
    }
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
    : m_hModule(state.hModule), m_hResource(state.hResource) {
    std::lock_guard<std::mutex> lock(g_chainLock);
    m_pNextDLL = g_pFirstDLL;
    g_pFirstDLL = this;
}

CDynLinkLibrary::~CDynLinkLibrary() {
    std::lock_guard<std::mutex> lock(g_chainLock);
    for (CDynLinkLibrary** pp = &g_pFirstDLL; *pp; pp = &(*pp)->m_pNextDLL) {
        if (*pp == this) {
            *pp = m_pNextDLL;
            break;
        }
    }
}

HINSTANCE AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType) {
    HINSTANCE hCurrent = AfxGetResourceHandle();
    if (hCurrent && ::FindResourceW(hCurrent, lpszName, lpszType)) return hCurrent;
    std::lock_guard<std::mutex> lock(g_chainLock);
    for (CDynLinkLibrary* p = g_pFirstDLL; p; p = p->m_pNextDLL)
        if (p->m_hResource && ::FindResourceW(p->m_hResource, lpszName, lpszType)) return p->m_hResource;
    return hCurrent;
}

CWinApp::CWinApp(LPCWSTR lpszAppName) : m_pszAppName(lpszAppName) { g_pPendingApp = this; }
CWinApp::~CWinApp() {
    if (g_pPendingApp == this) g_pPendingApp = nullptr;
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (pState->m_pCurrentWinApp == this) pState->m_pCurrentWinApp = nullptr;
}
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }
