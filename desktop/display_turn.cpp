#include "display_turn.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "plain_number.h"

namespace desktop {
namespace {

constexpr wchar_t kTurnName[] = L"abscalib-display-turn";
constexpr wchar_t kHolderName[] = L"abscalib-display-holder";
// Handed to the processes a holder starts, so that they know the turn is theirs too.
constexpr wchar_t kHolderVariable[] = L"ABSCALIB_DISPLAY_HOLDER";
constexpr wchar_t kWaitVariable[] = L"ABSCALIB_DISPLAY_WAIT";

// Who holds the turn, as the holder wrote it; all zero while nobody does.
struct HolderRecord {
    DWORD process;
    SYSTEMTIME since;
    char what[240];
};

struct Turn {
    HANDLE mutex = nullptr;
    HANDLE mapping = nullptr;
    HolderRecord* record = nullptr;
    bool held = false;
};

Turn& TheTurn() {
    static Turn turn;
    return turn;
}

bool Open(Turn& turn) {
    if (!turn.mutex) turn.mutex = CreateMutexW(nullptr, FALSE, kTurnName);
    if (!turn.mapping)
        turn.mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(HolderRecord),
                                          kHolderName);
    if (turn.mapping && !turn.record)
        turn.record = static_cast<HolderRecord*>(MapViewOfFile(turn.mapping, FILE_MAP_WRITE, 0, 0, sizeof(HolderRecord)));
    return turn.mutex && turn.record;
}

std::string Describe(const HolderRecord& record) {
    if (!record.process) return {};
    char text[400];
    std::snprintf(text, sizeof text, "%.*s (Windows process %lu) since %02u:%02u:%02u",
                  static_cast<int>(sizeof record.what), record.what, static_cast<unsigned long>(record.process),
                  record.since.wHour, record.since.wMinute, record.since.wSecond);
    return text;
}

DWORD HolderVariable() {
    wchar_t text[16] = L"";
    if (!GetEnvironmentVariableW(kHolderVariable, text, 16)) return 0;
    return static_cast<DWORD>(std::wcstoul(text, nullptr, 16));
}

void BecomeHolder(Turn& turn, const std::string& what) {
    turn.held = true;
    HolderRecord record{};
    record.process = GetCurrentProcessId();
    GetLocalTime(&record.since);
    std::strncpy(record.what, what.c_str(), sizeof record.what - 1);
    *turn.record = record;
    wchar_t id[16];
    swprintf(id, 16, L"%lx", static_cast<unsigned long>(record.process));
    SetEnvironmentVariableW(kHolderVariable, id);
}

}  // namespace

DisplayWait DisplayWaitSetting() {
    DisplayWait wait;
    const std::optional<std::wstring> text = EnvironmentValue(kWaitVariable);
    if (!text) return wait;
    const std::optional<std::int64_t> seconds = ReadWholeNumber(*text, 0, kLongestDisplayWait);
    if (seconds)
        wait.seconds = static_cast<int>(*seconds);
    else
        wait.problem = "ABSCALIB_DISPLAY_WAIT must be a whole number of seconds from 0 to " +
                       std::to_string(kLongestDisplayWait) + " (0: no wait)";
    return wait;
}

std::string HoldDisplay(const std::string& what, const std::function<void(const std::string& holder)>& waiting) {
    Turn& turn = TheTurn();
    if (turn.held) return {};
    if (!Open(turn)) return "cannot open the turn on the display (system error " + std::to_string(GetLastError()) + ")";
    DWORD outcome = WaitForSingleObject(turn.mutex, 0);
    if (outcome == WAIT_TIMEOUT) {
        // The run that started this one holds the turn for both.
        const DWORD parent = HolderVariable();
        if (parent && turn.record->process == parent) return {};
        const DisplayWait wait = DisplayWaitSetting();
        if (!wait.problem.empty()) return wait.problem;
        const int seconds = wait.seconds;
        if (waiting && seconds > 0) waiting(Describe(*turn.record));
        outcome = WaitForSingleObject(turn.mutex, static_cast<DWORD>(seconds) * 1000);
        if (outcome == WAIT_TIMEOUT) {
            const std::string holder = Describe(*turn.record);
            return "the display is held by " + (holder.empty() ? std::string("another run") : holder) +
                   "; waited " + std::to_string(seconds) + " s for it (ABSCALIB_DISPLAY_WAIT sets the wait)";
        }
    }
    // An abandoned turn (its holder ended without giving it back) is ours as well.
    if (outcome != WAIT_OBJECT_0 && outcome != WAIT_ABANDONED)
        return "cannot wait for the display (system error " + std::to_string(GetLastError()) + ")";
    BecomeHolder(turn, what);
    return {};
}

void ReleaseDisplay() {
    Turn& turn = TheTurn();
    if (!turn.held) return;
    *turn.record = HolderRecord{};
    SetEnvironmentVariableW(kHolderVariable, nullptr);
    turn.held = false;
    ReleaseMutex(turn.mutex);
}

bool HoldsDisplay() { return TheTurn().held; }

std::string DisplayHolder() {
    Turn& turn = TheTurn();
    if (!Open(turn)) return {};
    return Describe(*turn.record);
}

namespace {

thread_local std::string* t_pWhat = nullptr;

// Message-only windows (COM's apartment window, for one) have the message root as their
// parent, which the hook sees as a window of the class "Message".
bool IsMessageOnlyParent(HWND parent) {
    if (parent == HWND_MESSAGE) return true;
    wchar_t name[16] = L"";
    return parent && GetClassNameW(parent, name, 16) && std::wcscmp(name, L"Message") == 0;
}

void WriteToStandardError(const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

LRESULT CALLBACK OnWindowCreated(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && t_pWhat && !HoldsDisplay()) {
        const CREATESTRUCTW* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs;
        if (!(create->style & WS_CHILD) && !IsMessageOnlyParent(create->hwndParent)) {
            const std::string problem = HoldDisplay(*t_pWhat, [](const std::string& holder) {
                WriteToStandardError(*t_pWhat + ": waiting for the display, held by " + holder + "\n");
            });
            if (!problem.empty()) {
                WriteToStandardError(*t_pWhat + ": " + problem + "\n");
                ExitProcess(2);
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

DisplayTurnOnFirstWindow::DisplayTurnOnFirstWindow(std::string what)
    : m_hook(SetWindowsHookExW(WH_CBT, &OnWindowCreated, nullptr, GetCurrentThreadId())) {
    t_pWhat = new std::string(std::move(what));
}

DisplayTurnOnFirstWindow::~DisplayTurnOnFirstWindow() {
    if (m_hook) UnhookWindowsHookEx(static_cast<HHOOK>(m_hook));
    delete t_pWhat;
    t_pWhat = nullptr;
}

}  // namespace desktop
