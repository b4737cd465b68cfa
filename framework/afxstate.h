// Module state: which module's resources and application object are current on a thread.
// Each module (the host program, the plug-in DLL) has one; a call into a DLL switches to the
// DLL's state for its duration, so that its dialogs and strings come from the DLL.
#pragma once
#include "afxapi.h"

class CWinApp;

struct AFX_API AFX_MODULE_STATE {
    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    CWinApp* m_pCurrentWinApp = nullptr;
    const wchar_t* m_lpszCurrentAppName = nullptr;
    BOOL m_bDLL = FALSE;
};

// The state current on the calling thread; the process's own state when nothing switched.
AFX_API AFX_MODULE_STATE* AfxGetModuleState();
// The state of the program (.exe) module.
AFX_API AFX_MODULE_STATE* AfxGetAppModuleState();
// Makes pNew current on the calling thread and returns the state it replaced.
AFX_API AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* pNew);

// The calling module's own state. Defined once per module by the framework's static part
// (framework_static), which a DLL links.
AFX_MODULE_STATE* AfxGetStaticModuleState();

AFX_API CWinApp* AfxGetApp();
AFX_API HINSTANCE AfxGetInstanceHandle();
AFX_API HINSTANCE AfxGetResourceHandle();
AFX_API void AfxSetResourceHandle(HINSTANCE hResource);

// Switches to a module state for the lifetime of the object and switches back on every way
// out of the scope, exceptions included.
class AFX_API AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pModuleState);
    ~AFX_MAINTAIN_STATE2();
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    AFX_MODULE_STATE* m_pPrevModuleState;
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)

// Binds the current module state to a module handle and takes over the application object
// constructed for that module. FALSE when no handle is given.
AFX_API BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow);
// Ends the framework's use of the current module (windows, temporary maps).
AFX_API void AfxWinTerm();
// Frees the calling thread's per-thread framework data of a module.
AFX_API void AfxTermThread(HINSTANCE hInstTerm = nullptr);

// A DLL's entry in the framework's chain of resource modules.
struct AFX_API AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HMODULE hModule = nullptr;
    HMODULE hResource = nullptr;
};
AFX_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
AFX_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// Links an extension module into the resource chain while it exists.
class AFX_API CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
    virtual ~CDynLinkLibrary();
    HMODULE m_hModule;
    HMODULE m_hResource;
    CDynLinkLibrary* m_pNextDLL = nullptr;
};
// Finds the module that holds a resource: the current module first, then the chain.
AFX_API HINSTANCE AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType);

// The application object of a module. A DLL defines one global object; the module's start-up
// code (AfxWinInit) makes it the current state's application and runs InitInstance.
class AFX_API CWinApp {
public:
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    virtual ~CWinApp();
    virtual BOOL InitInstance();
    virtual int ExitInstance();

    LPCWSTR m_pszAppName;
    HINSTANCE m_hInstance = nullptr;
};
