// Answers the modal dialogs (message boxes included) that code under test opens on this
// thread, and keeps what they said.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

struct AnsweredDialog {
    std::wstring title;
    std::wstring text;  // the texts of the dialog's static controls, joined by '\n'
};

// While it lives, a thread timer looks every few milliseconds for a visible dialog-class
// window ("#32770") of this thread, records it and clicks the answer button (IDOK by default,
// or IDCANCEL, IDYES ...). The timer runs inside the dialog's own modal loop.
class ModalAnswerer {
public:
    explicit ModalAnswerer(int answer = IDOK);
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    const std::vector<AnsweredDialog>& Answered() const { return m_answered; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void AnswerOpenDialogs();

    int m_answer;
    UINT_PTR m_timer = 0;
    std::vector<AnsweredDialog> m_answered;
    std::vector<HWND> m_seen;
};

}  // namespace testsupport
