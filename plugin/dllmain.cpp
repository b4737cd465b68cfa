// Start-up and shutdown of the library: the framework is initialised for this module and the
// application object's InitInstance runs on process attach; a FALSE fails the attach.
#include "afx.h"

namespace {
AFX_EXTENSION_MODULE g_extensionModule;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID) {
    switch (dwReason) {
    case DLL_PROCESS_ATTACH: {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        if (!AfxWinInit(hInstance, nullptr, const_cast<LPWSTR>(L""), 0)) {
            AfxWinTerm();
            return FALSE;
        }
        CWinApp* pApp = AfxGetApp();
        if (pApp && !pApp->InitInstance()) {
            pApp->ExitInstance();
            AfxWinTerm();
            return FALSE;
        }
        AfxInitExtensionModule(g_extensionModule, hInstance);
        new CDynLinkLibrary(g_extensionModule);
        return TRUE;
    }
    case DLL_THREAD_DETACH: {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        AfxTermThread(hInstance);
        return TRUE;
    }
    case DLL_PROCESS_DETACH: {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        if (CWinApp* pApp = AfxGetApp()) pApp->ExitInstance();
        AfxTermThread(hInstance);
        AfxWinTerm();
        AfxTermExtensionModule(g_extensionModule, TRUE);
        return TRUE;
    }
    default:
        return TRUE;
    }
}
