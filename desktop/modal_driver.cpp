#include "modal_driver.h"

#include <algorithm>
#include <exception>
#include <map>

namespace desktop {
namespace {

constexpr UINT kTickMs = 10;
constexpr int kQuietTicksBeforeStep = 2;

// The drivers of this thread by their timer.
thread_local std::map<UINT_PTR, ModalDriver*> t_drivers;

bool IsDialogClass(HWND hwnd) {
    wchar_t name[16] = L"";
    GetClassNameW(hwnd, name, 16);
    return std::wstring(name) == L"#32770";
}

BOOL CALLBACK Collect(HWND hwnd, LPARAM windows) {
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(hwnd);
    return TRUE;
}

std::vector<HWND> ThreadWindows() {
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

}  // namespace

bool IsSystemDialog(HWND hwnd) {
    if (!IsDialogClass(hwnd)) return false;
    const auto proc = reinterpret_cast<LPCWSTR>(GetWindowLongPtrW(hwnd, DWLP_DLGPROC));
    HMODULE module = nullptr;
    if (!proc ||
        !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, proc,
                            &module))
        return false;
    return module == GetModuleHandleW(L"user32.dll");
}

ModalDriver::ModalDriver(Filter filter) : m_filter(std::move(filter)), m_before(ThreadWindows()) {
    m_timer = SetTimer(nullptr, 0, kTickMs, OnTimer);
    t_drivers[m_timer] = this;
}

ModalDriver::~ModalDriver() {
    KillTimer(nullptr, m_timer);
    t_drivers.erase(m_timer);
}

void ModalDriver::Add(std::string name, Step step) { m_steps.push_back({std::move(name), std::move(step)}); }

std::string ModalDriver::Failure() const {
    if (!m_failure.empty()) return m_failure;
    if (m_dialog && !IsWindow(m_dialog) && m_next < m_steps.size())
        return m_steps[m_next].name + ": the dialog was closed before";
    return {};
}

void CALLBACK ModalDriver::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    auto it = t_drivers.find(id);
    if (it != t_drivers.end()) it->second->Tick();
}

bool ModalDriver::FindDialog() {
    for (HWND hwnd : ThreadWindows()) {
        if (!IsDialogClass(hwnd) || !IsWindowVisible(hwnd) || IsSystemDialog(hwnd)) continue;
        if (std::find(m_before.begin(), m_before.end(), hwnd) != m_before.end()) continue;
        if (m_filter && !m_filter(hwnd)) continue;
        m_dialog = hwnd;
        return true;
    }
    return false;
}

// No input and no posted message waiting, for kQuietTicksBeforeStep ticks in a row: input
// that SendInput queued, the characters TranslateMessage posted and the messages a step
// posted have all been handled.
bool ModalDriver::QueueIsQuiet() {
    if (HIWORD(GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) != 0) {
        m_quietTicks = 0;
        return false;
    }
    return ++m_quietTicks >= kQuietTicksBeforeStep;
}

void ModalDriver::Tick() {
    if (m_inStep) return;  // a step that pumps messages itself
    if (!m_dialog && !FindDialog()) return;
    if (!IsWindow(m_dialog) || m_closing) return;
    if (!IsWindowEnabled(m_dialog)) {  // a box of its own is open: its answerer acts first
        m_quietTicks = 0;
        return;
    }
    if (!QueueIsQuiet()) return;
    m_quietTicks = 0;
    if (m_failure.empty() && m_next < m_steps.size())
        RunNextStep();
    else
        CloseDialog();
}

void ModalDriver::RunNextStep() {
    const Entry& entry = m_steps[m_next];
    std::string what;
    m_inStep = true;
    try {
        what = entry.step(m_dialog);
    } catch (const std::exception& e) {
        what = e.what();
        if (what.empty()) what = "an exception";
    } catch (...) {
        what = "an exception";
    }
    m_inStep = false;
    if (!what.empty()) {
        m_failure = entry.name + ": " + what;
        CloseDialog();
        return;
    }
    ++m_next;
}

void ModalDriver::CloseDialog() {
    m_closing = true;
    PostMessageW(m_dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(m_dialog, IDCANCEL)));
}

}  // namespace desktop
