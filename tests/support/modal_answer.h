// Answers the message boxes that code under test opens on this thread, and keeps what they
// said. Only boxes of the system (desktop::IsSystemDialog) that match what the answerer was
// told are answered; other boxes and every dialog of the program are left alone.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "modal_driver.h"

namespace testsupport {

using desktop::ModalDriver;

struct AnsweredDialog {
    std::wstring title;
    std::wstring text;  // the texts of the box's static controls, joined by '\n'
};

// While it lives, a thread timer looks every few milliseconds for a visible message box of
// this thread that matches, records it and clicks the answer button (IDOK, IDCANCEL, IDYES
// ...). The timer runs inside the box's own modal loop.
class ModalAnswerer {
public:
    using Predicate = std::function<bool(const AnsweredDialog&)>;
    // Boxes with this title and, when text is not empty, this text.
    ModalAnswerer(int answer, std::wstring title, std::wstring text = {});
    // Boxes the predicate accepts.
    ModalAnswerer(int answer, Predicate isTheBox);
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    const std::vector<AnsweredDialog>& Answered() const { return m_answered; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void AnswerOpenBoxes();

    int m_answer;
    Predicate m_isTheBox;
    UINT_PTR m_timer = 0;
    std::vector<AnsweredDialog> m_answered;
    std::vector<HWND> m_seen;
};

}  // namespace testsupport
