// The module state of the module that links this file (one per DLL).
#include "../afxstate.h"

AFX_MODULE_STATE* AfxGetStaticModuleState() {
    static AFX_MODULE_STATE s_moduleState = [] {
        AFX_MODULE_STATE state;
        state.m_bDLL = TRUE;
        return state;
    }();
    return &s_moduleState;
}
