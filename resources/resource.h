// Identifiers shared by the resource scripts and the code.
#pragma once

// Icons: the application's (several sizes) and the three level buttons' pictures.
#define IDR_MAINFRAME 128
#define IDI_ADD_LEVEL 129
#define IDI_REMOVE_LEVEL 130
#define IDI_CLEAR_LEVELS 131

// Strings of the use column.
#define IDS_YES 101
#define IDS_NO 102

// The calibration dialog, its controls in template order, and the chart it creates.
#define IDD_CALIBRATION 200
#define IDC_COMPONENT 1001
#define IDC_LEVELS 1002
#define IDC_ADD_LEVEL 1003
#define IDC_REMOVE_LEVEL 1004
#define IDC_CLEAR_LEVELS 1005
#define IDC_CHROMATOGRAM 1006
#define IDC_TO_CLIPBOARD 1007
#define IDC_STATS 1008
#define IDC_MODEL 1009
#define IDC_K0 1010
#define IDC_K1 1011
#define IDC_CHART 1012

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
