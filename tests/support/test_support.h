// Test support for programs that drive real windows under Wine: one include for all of it.
//
// Message recording (message_recorder.h, sequence_assert.h)
//   MessageRecorder rec;                       // one shared log for every watched window
//   rec.Watch(parentHwnd, "parent");           // subclasses; entries are "<tag> <MESSAGE> ..."
//   rec.Watch(gridHwnd, "grid");  rec.Name(otherHwnd, "other");   // names for focus entries
//   rec.SetFilter(OnlyMessages({WM_NOTIFY, WM_SETFOCUS}));  // default: WithoutNoise()
//   rec.RecordResults(true);                   // appends " -> <returned value>"
//   rec.Clear();  ...act...
//   EXPECT_SEQUENCE(rec.Entries(), {"grid WM_LBUTTONDBLCLK (30,12)",
//                                   "parent WM_NOTIFY id=1001 LVN_BEGINLABELEDITW item=0 sub=1"});
//   EXPECT_TRUE(ContainsInOrder({...}, rec.Entries()));   // others may lie between
//   RegisterNotifyCode(3426, "GCN_ENDEDIT", detailFn);    // names for a control's own codes
//   RegisterGridNotifyCodes();                 // the grid's GCN_* codes with their cells
//   Mismatches print expected | actual side by side, '!' on each differing line.
//
// Input (user_input.h): the messages a person's input queues, then a pump.
//   Click / DoubleClick / RightClick (hwnd, client point, kCtrl|kShift); Drag; Wheel; Scroll
//   PressKey(VK_RETURN), PressKey('C', kCtrl), TypeText(L"12.5")   (target: the focus window)
//   Post* variants only queue (for input into a modal loop); PumpMessages(); PumpFor(ms);
//   SetPreTranslateHook(fn) routes every pumped message through fn first.
//   WM_CHAR comes from TranslateMessage in whichever loop pumps the key, as with a keyboard;
//   modifiers are visible to GetKeyState (HeldModifiers) while the key is down.
//
// Pictures (pictures.h: the product library desktop/, bitmap_capture.h and png_file.h)
//   CaptureFromScreen(hwnd) (the screen DC: works for windows that paint in WM_PAINT),
//   PrintToBitmap(hwnd) (WM_PRINT: controls only), Bitmap::At(x, y) -> COLORREF, Count;
//   SavePng(bitmap, L"name.png"), LoadPng, SaveScreenshot(hwnd, L"name.png") through WIC.
//
// Windows (test_window.h): TestWindow, a shown window in the active frame, with a handler for
//   answering messages (WM_NOTIFY results) and CreateChild for controls. SharedTestFrame()
//   is that frame: make test parents its children (WS_CHILD), since destroying a shown
//   top-level window costs about two seconds under Wine without a window manager.
//
// Dialog templates in memory (dialog_template.h): DialogTemplate t(L"title", 200, 100);
//   t.Control(L"BUTTON", L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 5, 50, 14); t.Get()
//
// Message boxes (modal_answer.h): only the boxes it is told to, never a dialog of the program:
//   ModalAnswerer answerer(IDOK, L"Plugin");                       // by title (and text)
//   ModalAnswerer answerer(IDOK, [](const AnsweredDialog& box) { return box.text == L"..."; });
//   ...code that shows a box...; answerer.Answered()[0].text == L"Please enter a number."
//
// Modal dialogs that the test does not run itself (the product library desktop/, modal_driver.h):
//   ModalDriver driver;                        // or ModalDriver driver(filter) for one dialog
//   driver.Add("type", [](HWND dialog) { PostKeyDown(...); return std::string(); });
//   driver.Add("check", [](HWND dialog) { return ok ? "" : "what is wrong"; });
//   ...code that runs the dialog (DoModal, a plug-in callback)...
//   EXPECT_TRUE(driver.Succeeded()) << driver.Failure();
//   Steps run one at a time inside the dialog's own loop, each after the input and posted
//   messages of the one before were handled and while no box of the dialog is open (message
//   boxes are never acted on: an answerer answers them). A failing step, or the last step
//   leaving the dialog open, closes it with IDCANCEL.
//
// Calls into the system that leave no other trace (import_hook.h): while the hook lives, the
//   test program's own import of the function calls the test's replacement instead:
//   ImportHook beep("user32.dll", "MessageBeep", reinterpret_cast<const void*>(&CountBeep));
//   ASSERT_TRUE(beep.Installed());
//
// Common Controls 6: add_project_test(... GUI ...) embeds tests/support/common_controls_v6.manifest;
//   other programs call target_common_controls_v6(target) (tests/support/TestHelpers.cmake).
#pragma once
#include "dialog_template.h"
#include "pictures.h"
#include "grid_notify_names.h"
#include "import_hook.h"
#include "message_names.h"
#include "message_recorder.h"
#include "modal_answer.h"
#include "sequence_assert.h"
#include "test_window.h"
#include "user_input.h"
