#include "dialog_script_run.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <new>

#include "dialog_dump.h"
#include "modal_driver.h"
#include "out_of_memory.h"
#include "output_file.h"
#include "png_file.h"
#include "real_input.h"
#include "records_json.h"
#include "resource.h"
#include "text.h"

namespace calibhost {
namespace {

using Step = desktop::ModalDriver::Step;

RECT ClientRect(HWND hWnd) {
    RECT rc = {};
    ::GetClientRect(hWnd, &rc);
    return rc;
}

POINT Centre(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

// The control, visible and enabled, or an explanation why it cannot be used.
std::string UsableControl(HWND hDialog, int nID, const std::string& label, HWND& hControl) {
    hControl = ::GetDlgItem(hDialog, nID);
    if (!hControl || !::IsWindowVisible(hControl)) return "the dialog shows no " + label;
    if (!::IsWindowEnabled(hControl)) return label + " is disabled";
    return {};
}

// Keyboard input goes to the focus of the foreground window: a person would click the
// dialog first if another window were in front.
void BringToFront(HWND hDialog) {
    const HWND hForeground = ::GetForegroundWindow();
    if (hForeground != hDialog && ::GetAncestor(hForeground, GA_ROOTOWNER) != hDialog) ::SetForegroundWindow(hDialog);
}

std::string Sent(bool bSent) { return bSent ? std::string() : "the system refused the input"; }

// A click in the middle of a control, then the cursor leaves the dialog, so that no
// control under it keeps hovering.
std::string ClickControl(HWND hDialog, int nID, const std::string& label) {
    HWND hButton = nullptr;
    std::string problem = UsableControl(hDialog, nID, label, hButton);
    if (!problem.empty()) return problem;
    BringToFront(hDialog);
    const bool bSent = desktop::SendClick(hButton, Centre(ClientRect(hButton)));
    desktop::ParkCursor();
    return Sent(bSent);
}

int RowCount(HWND hList) { return static_cast<int>(::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0)); }

int ColumnCount(HWND hList) {
    const HWND hHeader = reinterpret_cast<HWND>(::SendMessageW(hList, LVM_GETHEADER, 0, 0));
    return hHeader ? static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

// The middle of a cell in the list's client coordinates, after scrolling it into view as a
// person would.
std::string CellPoint(HWND hList, int nRow, int nColumn, POINT& pt) {
    const int nRows = RowCount(hList);
    if (nRow >= nRows) return "no row " + std::to_string(nRow) + " (the table has " + std::to_string(nRows) + ")";
    const int nColumns = ColumnCount(hList);
    if (nColumn >= nColumns)
        return "no column " + std::to_string(nColumn) + " (the table has " + std::to_string(nColumns) + ")";
    ::SendMessageW(hList, LVM_ENSUREVISIBLE, static_cast<WPARAM>(nRow), FALSE);
    RECT rc = {};
    rc.top = nColumn;
    rc.left = nColumn == 0 ? LVIR_LABEL : LVIR_BOUNDS;
    if (!::SendMessageW(hList, LVM_GETSUBITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc)))
        return "cannot find cell " + std::to_string(nRow) + " " + std::to_string(nColumn);
    const RECT client = ClientRect(hList);
    if (rc.right > client.right || rc.left < client.left) {  // scroll the column into view
        const int dx = rc.left < client.left ? rc.left - client.left : std::min(rc.left, rc.right - client.right);
        ::SendMessageW(hList, LVM_SCROLL, static_cast<WPARAM>(dx), 0);
        rc.left -= dx;
        rc.right -= dx;
    }
    pt = Centre(rc);
    return {};
}

// Picking an entry of a drop-down list takes two steps, as for a person: a click opens the
// list, a click on the entry picks it (the list then closes and notifies the dialog).
void AddListPick(desktop::ModalDriver& driver, const std::string& name, int nID, int nEntry, const std::string& label) {
    driver.Add(name, [=](HWND hDialog) -> std::string {
        HWND hCombo = nullptr;
        std::string problem = UsableControl(hDialog, nID, label, hCombo);
        if (!problem.empty()) return problem;
        const int nCount = static_cast<int>(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0));
        if (nEntry >= nCount)
            return label + " has no entry " + std::to_string(nEntry) + " (it has " + std::to_string(nCount) + ")";
        BringToFront(hDialog);
        return Sent(desktop::SendClick(hCombo, Centre(ClientRect(hCombo))));
    });
    driver.Add(name, [=](HWND hDialog) -> std::string {
        const HWND hCombo = ::GetDlgItem(hDialog, nID);
        COMBOBOXINFO info = {};
        info.cbSize = sizeof info;
        if (!::GetComboBoxInfo(hCombo, &info) || !info.hwndList ||
            !::SendMessageW(hCombo, CB_GETDROPPEDSTATE, 0, 0))
            return label + " did not open";
        const int nTop = static_cast<int>(::SendMessageW(info.hwndList, LB_GETTOPINDEX, 0, 0));
        RECT rc = {};
        ::SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(nEntry), reinterpret_cast<LPARAM>(&rc));
        const RECT client = ClientRect(info.hwndList);
        if (nEntry < nTop || rc.bottom > client.bottom) {  // scroll the entry into view
            ::SendMessageW(info.hwndList, LB_SETTOPINDEX, static_cast<WPARAM>(nEntry), 0);
            ::SendMessageW(info.hwndList, LB_GETITEMRECT, static_cast<WPARAM>(nEntry), reinterpret_cast<LPARAM>(&rc));
        }
        const bool bSent = desktop::SendClick(info.hwndList, Centre(rc));
        desktop::ParkCursor();
        return Sent(bSent);
    });
}

std::string Print(const std::string& text) {
    WriteOut(text);
    std::fflush(stdout);
    return {};
}

unsigned InputModifiers(unsigned scriptModifiers) {
    return ((scriptModifiers & kScriptShift) ? desktop::kInputShift : 0u) |
           ((scriptModifiers & kScriptCtrl) ? desktop::kInputCtrl : 0u);
}

RECT Display() { return {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)}; }

std::string SizeText(long cx, long cy) { return std::to_string(cx) + " x " + std::to_string(cy); }

// A new size no larger than the display; the dialog moves up and left where it would reach
// past the display's edge, so that it stays wholly visible.
std::string Resize(HWND hDialog, int cx, int cy) {
    const RECT display = Display();
    if (cx > display.right || cy > display.bottom)
        return SizeText(cx, cy) + " is larger than the display (" + SizeText(display.right, display.bottom) + ")";
    RECT rc = {};
    ::GetWindowRect(hDialog, &rc);
    const int x = std::max(0, std::min<int>(rc.left, display.right - cx));
    const int y = std::max(0, std::min<int>(rc.top, display.bottom - cy));
    if (!::SetWindowPos(hDialog, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE)) return "cannot resize the dialog";
    return {};
}

// Below its smallest size the dialog keeps that: the run says which size it took.
void ReportSizeTaken(HWND hDialog, int cx, int cy, const std::string& name) {
    RECT rc = {};
    ::GetWindowRect(hDialog, &rc);
    if (rc.right - rc.left == cx && rc.bottom - rc.top == cy) return;
    MINMAXINFO limits = {};
    ::SendMessageW(hDialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    WriteErr("calibhost: " + name + ": the dialog took " + SizeText(rc.right - rc.left, rc.bottom - rc.top) +
             ", since it is no smaller than " + SizeText(limits.ptMinTrackSize.x, limits.ptMinTrackSize.y) + "\n");
}

bool AllBlack(const desktop::Bitmap& picture) {
    const std::uint32_t* pixel = picture.Data();
    return std::all_of(pixel, pixel + std::size_t(picture.Width()) * picture.Height(),
                       [](std::uint32_t value) { return (value & 0xFFFFFF) == 0; });
}

// The dialog's client area as the screen shows it, written like every output: under a fresh
// name beside the file, then moved over it. Only a window wholly on the display can be
// pictured; a picture that came out black was not captured.
// Why a picture may not be written to the file, or an empty text.
std::string PictureFileFault(const std::wstring& path, const EditFiles& files) {
    try {
        if (!files.method.empty() && SameFile(path, files.method, FileUse::kRead)) return "the picture would overwrite the method file";
        if (!files.output.empty() && SameFile(path, files.output, FileUse::kWrite)) return "the picture would overwrite the -o file";
        CheckOutputFile(path);
    } catch (const InputError& e) {
        return e.what();
    } catch (const OutputError& e) {
        return e.what();
    }
    return {};
}

std::string Screenshot(HWND hDialog, const std::wstring& path, const EditFiles& files) {
    const std::string fault = PictureFileFault(path, files);
    if (!fault.empty()) return fault;
    RECT window = {};
    ::GetWindowRect(hDialog, &window);
    const RECT display = Display();
    if (window.left < display.left || window.top < display.top || window.right > display.right ||
        window.bottom > display.bottom)
        return "the dialog (" + SizeText(window.right - window.left, window.bottom - window.top) + " at " +
               std::to_string(window.left) + ", " + std::to_string(window.top) + ") is not wholly on the display (" +
               SizeText(display.right, display.bottom) + ")";
    const desktop::Bitmap picture = desktop::CaptureFromScreen(hDialog, true);
    if (picture.Empty() || AllBlack(picture)) return "the dialog could not be captured from the screen";
    const std::vector<std::uint8_t> png = desktop::EncodePng(picture);
    if (png.empty()) return "cannot encode the picture as PNG";
    try {
        WriteOutputFile(path, [&](ByteSink& sink) { sink.Write(reinterpret_cast<const char*>(png.data()), png.size()); });
    } catch (const OutputError& e) {
        return e.what();
    }
    return {};
}

void AddCommand(desktop::ModalDriver& driver, const ScriptCommand& c, const std::string& name, const EditFiles& files) {
    const std::vector<int>& n = c.numbers;
    switch (c.op) {
    case ScriptOp::Dump: driver.Add(name, [](HWND hDialog) { return Print(DumpDialogState(hDialog)); }); return;
    case ScriptOp::Clipboard: driver.Add(name, [](HWND) { return Print(DumpClipboard()); }); return;
    case ScriptOp::SelectComponent: AddListPick(driver, name, IDC_COMPONENT, n[0], "the component list"); return;
    case ScriptOp::SelectModel: AddListPick(driver, name, IDC_MODEL, n[0], "the model list"); return;
    case ScriptOp::AddLevel:
        driver.Add(name, [](HWND hDialog) { return ClickControl(hDialog, IDC_ADD_LEVEL, "the button \"+\""); });
        return;
    case ScriptOp::RemoveLevel:
        driver.Add(name, [](HWND hDialog) { return ClickControl(hDialog, IDC_REMOVE_LEVEL, "the button \"-\""); });
        return;
    case ScriptOp::ClearLevels:
        driver.Add(name, [](HWND hDialog) { return ClickControl(hDialog, IDC_CLEAR_LEVELS, "the button \"--\""); });
        return;
    case ScriptOp::Copy:
        driver.Add(name, [](HWND hDialog) { return ClickControl(hDialog, IDC_TO_CLIPBOARD, "the button \"В буфер\""); });
        return;
    case ScriptOp::Chromatogram:
        driver.Add(name,
                   [](HWND hDialog) { return ClickControl(hDialog, IDC_CHROMATOGRAM, "the button \"Хроматограмма\""); });
        return;
    case ScriptOp::Ok: driver.Add(name, [](HWND hDialog) { return ClickControl(hDialog, IDOK, "the button \"OK\""); }); return;
    case ScriptOp::SelectRow:
    case ScriptOp::DblclickCell: {
        const bool bDouble = c.op == ScriptOp::DblclickCell;
        const int nRow = n[0];
        const int nColumn = bDouble ? n[1] : 0;
        driver.Add(name, [=](HWND hDialog) -> std::string {
            HWND hList = nullptr;
            std::string problem = UsableControl(hDialog, IDC_LEVELS, "the level table", hList);
            if (problem.empty()) {
                POINT pt = {};
                problem = CellPoint(hList, nRow, nColumn, pt);
                if (problem.empty()) {
                    BringToFront(hDialog);
                    problem = Sent(bDouble ? desktop::SendDoubleClick(hList, pt) : desktop::SendClick(hList, pt));
                    desktop::ParkCursor();
                }
            }
            return problem;
        });
        return;
    }
    case ScriptOp::Type: {
        const std::wstring text = c.text;
        driver.Add(name, [text](HWND hDialog) {
            BringToFront(hDialog);
            return Sent(desktop::SendText(text));
        });
        return;
    }
    case ScriptOp::Key: {
        const unsigned vk = c.vk;
        const unsigned modifiers = InputModifiers(c.modifiers);
        driver.Add(name, [=](HWND hDialog) {
            BringToFront(hDialog);
            return Sent(desktop::SendKeyPress(vk, modifiers));
        });
        return;
    }
    case ScriptOp::Cancel:
        driver.Add(name, [](HWND hDialog) {
            BringToFront(hDialog);
            return Sent(desktop::SendKeyPress(VK_ESCAPE));
        });
        return;
    case ScriptOp::Zoom: {
        const POINT from = {n[0], n[1]};
        const POINT to = {n[2], n[3]};
        driver.Add(name, [=](HWND hDialog) -> std::string {
            HWND hChart = nullptr;
            std::string problem = UsableControl(hDialog, IDC_CHART, "the chart", hChart);
            if (!problem.empty()) return problem;
            BringToFront(hDialog);
            const bool bSent = desktop::SendDrag(hChart, from, to, desktop::InputButton::Right);
            desktop::ParkCursor();
            return Sent(bSent);
        });
        return;
    }
    case ScriptOp::DblclickChart:
        driver.Add(name, [](HWND hDialog) -> std::string {
            HWND hChart = nullptr;
            std::string problem = UsableControl(hDialog, IDC_CHART, "the chart", hChart);
            if (!problem.empty()) return problem;
            BringToFront(hDialog);
            const bool bSent = desktop::SendDoubleClick(hChart, Centre(ClientRect(hChart)));
            desktop::ParkCursor();
            return Sent(bSent);
        });
        return;
    case ScriptOp::Resize: {
        const int cx = n[0];
        const int cy = n[1];
        driver.Add(name, [=](HWND hDialog) {
            const std::string problem = Resize(hDialog, cx, cy);
            if (problem.empty()) ReportSizeTaken(hDialog, cx, cy, name);
            return problem;
        });
        return;
    }
    case ScriptOp::Screenshot: {
        const std::wstring path = c.text;
        driver.Add(name, [path, files](HWND hDialog) { return Screenshot(hDialog, path, files); });
        return;
    }
    }
}

// Answers the system's message boxes of this thread with OK and reports them: an unattended
// script must not wait for a person.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() : m_timer(::SetTimer(nullptr, 0, 50, &OnTimer)) { t_pSelf = this; }
    ~MessageBoxAnswerer() {
        ::KillTimer(nullptr, m_timer);
        t_pSelf = nullptr;
    }
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        if (t_pSelf) ::EnumThreadWindows(::GetCurrentThreadId(), &Answer, 0);
    }
    static BOOL CALLBACK Answer(HWND hWnd, LPARAM) {
        if (!::IsWindowVisible(hWnd) || !desktop::IsSystemDialog(hWnd)) return TRUE;
        auto& answered = t_pSelf->m_answered;
        if (std::find(answered.begin(), answered.end(), hWnd) != answered.end()) return TRUE;
        answered.push_back(hWnd);
        std::wstring text;
        ::EnumChildWindows(hWnd, &CollectText, reinterpret_cast<LPARAM>(&text));
        WriteErr("calibhost: the dialog showed a message box, answered with OK: \"" + WideToUtf8(text) + "\"\n");
        ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return TRUE;
    }
    static BOOL CALLBACK CollectText(HWND hChild, LPARAM lParam) {
        wchar_t className[16] = L"";
        ::GetClassNameW(hChild, className, 16);
        if (_wcsicmp(className, L"Static") != 0) return TRUE;
        wchar_t buffer[512] = L"";
        ::GetWindowTextW(hChild, buffer, 512);
        auto& text = *reinterpret_cast<std::wstring*>(lParam);
        if (buffer[0]) text += text.empty() ? buffer : std::wstring(L" ") + buffer;
        return TRUE;
    }

    static thread_local MessageBoxAnswerer* t_pSelf;
    UINT_PTR m_timer;
    std::vector<HWND> m_answered;
};
thread_local MessageBoxAnswerer* MessageBoxAnswerer::t_pSelf = nullptr;

}  // namespace

ScriptOutcome RunDialogScript(const std::vector<ScriptCommand>& commands, const std::string& fileName,
                              const std::function<std::int32_t()>& openDialog, const EditFiles& files) {
    // The calibration dialog is the one with the level table; any other is left alone.
    desktop::ModalDriver driver([](HWND hDialog) { return ::GetDlgItem(hDialog, IDC_LEVELS) != nullptr; });
    for (const ScriptCommand& command : commands)
        AddCommand(driver, command, fileName + ":" + std::to_string(command.line) + ": " + command.source, files);
    MessageBoxAnswerer answerer;

    ScriptOutcome outcome;
    outcome.result = openDialog();
    outcome.dialogShown = driver.Dialog() != nullptr;
    outcome.failure = driver.Failure();
    return outcome;
}

namespace {

// How the dialog was closed, from what the edit callback returned.
std::string ClosedWith(std::int32_t result) {
    if (result == IDOK) return "the dialog was closed with OK";
    if (result == IDCANCEL) return "the dialog was closed with Cancel";
    return "the dialog was closed (the edit callback returned " + std::to_string(result) + ")";
}

}  // namespace

std::vector<ScriptCommand> ReadEditScript(const std::wstring& scriptPath, const EditFiles& files) {
    const std::string fileName = WideToUtf8(scriptPath);
    const std::vector<ScriptCommand> commands =
        CatchOutOfMemory([&] { return ParseDialogScript(ReadFileBytes(scriptPath, kLongestScript), fileName); },
                         [&] { return InputError(fileName + ": out of memory while reading the file"); });
    for (const ScriptCommand& command : commands) {
        if (command.op != ScriptOp::Screenshot) continue;
        const std::string fault = PictureFileFault(command.text, files);
        if (!fault.empty())
            throw InputError(Printable(fileName + ":" + std::to_string(command.line) + ": " + command.source + ": " + fault));
    }
    return commands;
}

std::int32_t RunEditScript(const std::vector<ScriptCommand>& commands, const std::wstring& scriptPath,
                           const std::function<std::int32_t()>& openDialog, const EditFiles& files) {
    const ScriptOutcome outcome = RunDialogScript(commands, WideToUtf8(scriptPath), openDialog, files);
    // The failure quotes the line and what it named (a path), as they were written.
    if (!outcome.failure.empty()) throw InputError(Printable(outcome.failure) + "; " + ClosedWith(outcome.result));
    if (!outcome.dialogShown && !commands.empty())
        WriteErr("calibhost: the dialog was not shown (the edit callback returned " + std::to_string(outcome.result) +
                 "), so the script did not run\n");
    return outcome.result;
}

}  // namespace calibhost
