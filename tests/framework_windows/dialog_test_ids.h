// Identifiers shared by the test dialogs' resource script and the tests.
#pragma once

#define IDD_FORM 100        // initialisation data and a dynamic layout
#define IDD_PLAIN 200       // the same controls without either
#define IDD_BAD_INIT 300    // initialisation data for a control it does not have
#define IDD_BAD_LAYOUT 400  // layout data of an unknown version

#define IDC_MODEL 101
#define IDC_NAMES 102
#define IDC_VALUE 103
