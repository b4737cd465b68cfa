// The framework layer: strings, module state, application and window objects, device
// contexts and GDI objects, locks, controls, dialogs, data exchange and dynamic layout.
#pragma once
#include "afxapi.h"
#include "afxstr.h"
#include "afxstate.h"
#include "afxwin.h"
#include "afxgdi.h"
#include "afxmt.h"
#include "afxctrl.h"
#include "afxcmn.h"
#include "afxdlg.h"
#include "afxdd.h"
#include "afxlayout.h"
