// Answers the message boxes a plug-in shows on this thread, so that no unattended run waits
// for a person, and remembers what each box said.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace calibhost {

struct ShownMessageBox {
    std::wstring caption;
    std::wstring text;
    bool topmost = false;
};

class MessageBoxWatch {
public:
    MessageBoxWatch();
    ~MessageBoxWatch();
    MessageBoxWatch(const MessageBoxWatch&) = delete;
    MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

    const std::vector<ShownMessageBox>& Shown() const { return m_shown; }

private:
    static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam);
    HHOOK m_hook;
    std::vector<ShownMessageBox> m_shown;
    std::vector<HWND> m_answered;
};

}  // namespace calibhost
