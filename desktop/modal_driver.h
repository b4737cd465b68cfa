// Driving a modal dialog from inside its own message loop, for code that shows the dialog
// somewhere the caller cannot step in between (a plug-in callback, a DoModal call): the
// stand-in host's dialog scripts and the tests use it.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace desktop {

// True for a dialog that the system builds itself, such as a message box: its dialog
// procedure is the system's own.
bool IsSystemDialog(HWND hwnd);

// While it lives, a thread timer looks for a visible top-level dialog ("#32770") of the
// calling thread that was not there when the driver was made, is not a system dialog (message
// boxes are never acted on) and passes the filter. It drives the first one it finds: from
// inside that dialog's own loop it runs the queued steps one at a time, each once the dialog
// is enabled (no box of its own is open) and the thread's queue has held no input and no
// posted message for two ticks in a row, so that a step sees what the input and the messages
// of the one before did. A step that fails stops the run; the dialog is then closed as Esc
// closes it (WM_COMMAND IDCANCEL), and so is a dialog still open once every step ran.
class ModalDriver {
public:
    // Acts on the dialog; returns an empty text when it succeeded, otherwise what went wrong
    // (a std::exception it throws counts the same).
    using Step = std::function<std::string(HWND dialog)>;
    // Whether a dialog that appeared is the one to drive (no filter: any that is not the
    // system's).
    using Filter = std::function<bool(HWND dialog)>;

    explicit ModalDriver(Filter filter = {});
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // Queues a step; its name says which one failed ("line 7: select-row 9").
    void Add(std::string name, Step step);
    // The dialog being driven, once found (the handle stays after the dialog is gone).
    HWND Dialog() const { return m_dialog; }
    // How many steps have run to their end.
    size_t StepsRun() const { return m_next; }
    // Empty while nothing failed; otherwise "NAME: WHAT". A dialog that closed before every
    // step ran is a failure of the first step left ("NAME: the dialog was closed before").
    std::string Failure() const;
    // The dialog was found, every step ran and none failed.
    bool Succeeded() const { return m_dialog && Failure().empty(); }

private:
    struct Entry {
        std::string name;
        Step step;
    };
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
    void Tick();
    bool FindDialog();
    bool QueueIsQuiet();
    void RunNextStep();
    void CloseDialog();

    Filter m_filter;
    std::vector<HWND> m_before;  // top-level windows of the thread when the driver was made
    std::vector<Entry> m_steps;
    size_t m_next = 0;
    HWND m_dialog = nullptr;
    std::string m_failure;
    int m_quietTicks = 0;
    bool m_inStep = false;
    bool m_closing = false;
    UINT_PTR m_timer = 0;
};

}  // namespace desktop
