#include "app.h"

#include <clocale>

BOOL CDllSharedApp::InitInstance() {
    CWinApp::InitInstance();
    setlocale(LC_CTYPE, "rus");
    setlocale(LC_NUMERIC, "en");
    return TRUE;
}

CDllSharedApp theApp;
