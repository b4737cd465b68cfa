// The plug-in's application object.
#pragma once
#include "afx.h"

class CDllSharedApp : public CWinApp {
public:
    CDllSharedApp() : CWinApp(nullptr) {}
    // Sets the C runtime's character-type locale to Russian, so that names compare
    // case-insensitively in Cyrillic, and its numeric locale to English, so that numbers
    // use the decimal point.
    BOOL InitInstance() override;
};
