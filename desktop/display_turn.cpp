#include "display_turn.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string_view>

#include "plain_number.h"

namespace desktop {
namespace {

constexpr wchar_t kTurnName[] = L"abscalib-display-turn";
// The record of the holder, and the mutex that guards it: it is written and read only while
// that mutex is held, so nobody reads half a record.
constexpr wchar_t kHolderName[] = L"abscalib-display-holder-record";
constexpr wchar_t kHolderLockName[] = L"abscalib-display-holder-lock";
// Handed to the processes a holder starts, so that they know the turn is theirs too: the
// holder's process id and the time its process started ("PID:START", decimal), so that the
// claim of a child whose holder has ended, or of a process whose holder's id was given to
// another process since, does not hold.
constexpr wchar_t kHolderVariable[] = L"ABSCALIB_DISPLAY_HOLDER";
constexpr wchar_t kWaitVariable[] = L"ABSCALIB_DISPLAY_WAIT";

// A process as the turn knows it: its id and when it started (100-ns units since 1601).
struct ProcessMark {
    DWORD id = 0;
    std::int64_t started = 0;
    bool operator==(const ProcessMark& other) const { return id == other.id && started == other.started; }
};

// Who holds the turn, as the holder wrote it; all zero while nobody does.
struct HolderRecord {
    ProcessMark process;
    SYSTEMTIME since;
    char what[240];
};

struct Turn {
    HANDLE mutex = nullptr;
    HANDLE lock = nullptr;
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
    if (!turn.lock) turn.lock = CreateMutexW(nullptr, FALSE, kHolderLockName);
    if (!turn.mapping)
        turn.mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(HolderRecord),
                                          kHolderName);
    if (turn.mapping && !turn.record)
        turn.record = static_cast<HolderRecord*>(MapViewOfFile(turn.mapping, FILE_MAP_WRITE, 0, 0, sizeof(HolderRecord)));
    return turn.mutex && turn.lock && turn.record;
}

// The record, read or written while its mutex is held (a holder of it that was killed
// meanwhile leaves it abandoned: it is ours then, and what the record says is checked anyway).
class RecordAccess {
public:
    explicit RecordAccess(Turn& turn) : m_turn(turn) {
        const DWORD outcome = WaitForSingleObject(turn.lock, 10000);
        m_locked = outcome == WAIT_OBJECT_0 || outcome == WAIT_ABANDONED;
    }
    ~RecordAccess() {
        if (m_locked) ReleaseMutex(m_turn.lock);
    }
    RecordAccess(const RecordAccess&) = delete;
    RecordAccess& operator=(const RecordAccess&) = delete;
    HolderRecord& Record() const { return *m_turn.record; }

private:
    Turn& m_turn;
    bool m_locked = false;
};

std::int64_t StartOf(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime);
}

ProcessMark ThisProcess() { return {GetCurrentProcessId(), StartOf(GetCurrentProcess())}; }

// Whether the process still runs: the same id, started at the same time, not ended.
bool IsRunning(const ProcessMark& mark) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, mark.id);
    if (!process) return false;
    const bool running = StartOf(process) == mark.started && WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

std::string Describe(const HolderRecord& record) {
    if (!record.process.id) return {};
    char text[400];
    std::snprintf(text, sizeof text, "%.*s (Windows process %lu) since %02u:%02u:%02u",
                  static_cast<int>(sizeof record.what), record.what, static_cast<unsigned long>(record.process.id),
                  record.since.wHour, record.since.wMinute, record.since.wSecond);
    return text;
}

// The holder the run that started this one was, from the variable it handed on.
std::optional<ProcessMark> HolderVariable() {
    const std::optional<std::wstring> text = EnvironmentValue(kHolderVariable);
    const std::size_t colon = text ? text->find(L':') : std::wstring::npos;
    if (colon == std::wstring::npos) return std::nullopt;
    const std::wstring_view value = *text;
    const std::optional<std::int64_t> id = ReadWholeNumber(value.substr(0, colon), 1, 0xFFFFFFFF);
    const std::optional<std::int64_t> started = ReadWholeNumber(value.substr(colon + 1), 1, INT64_MAX);
    if (!id || !started) return std::nullopt;
    return ProcessMark{static_cast<DWORD>(*id), *started};
}

// The turn is the holder's that started this run (or started the run that started it): the
// holder named in the record, still running.
bool HeldByTheStartingRun(Turn& turn) {
    const std::optional<ProcessMark> starter = HolderVariable();
    if (!starter) return false;
    const RecordAccess access(turn);
    return access.Record().process == *starter && IsRunning(*starter);
}

void BecomeHolder(Turn& turn, const std::string& what) {
    turn.held = true;
    HolderRecord record{};
    record.process = ThisProcess();
    GetLocalTime(&record.since);
    std::strncpy(record.what, what.c_str(), sizeof record.what - 1);
    {
        const RecordAccess access(turn);
        access.Record() = record;
    }
    const std::wstring mark = std::to_wstring(record.process.id) + L":" + std::to_wstring(record.process.started);
    SetEnvironmentVariableW(kHolderVariable, mark.c_str());
}

std::string CurrentHolder(Turn& turn) {
    const RecordAccess access(turn);
    return Describe(access.Record());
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
        if (HeldByTheStartingRun(turn)) return {};
        const DisplayWait wait = DisplayWaitSetting();
        if (!wait.problem.empty()) return wait.problem;
        const int seconds = wait.seconds;
        if (waiting && seconds > 0) waiting(CurrentHolder(turn));
        outcome = WaitForSingleObject(turn.mutex, static_cast<DWORD>(seconds) * 1000);
        if (outcome == WAIT_TIMEOUT) {
            const std::string holder = CurrentHolder(turn);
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
    {
        const RecordAccess access(turn);
        access.Record() = HolderRecord{};
    }
    SetEnvironmentVariableW(kHolderVariable, nullptr);
    turn.held = false;
    ReleaseMutex(turn.mutex);
}

bool HoldsDisplay() { return TheTurn().held; }

std::string DisplayHolder() {
    Turn& turn = TheTurn();
    if (!Open(turn)) return {};
    return CurrentHolder(turn);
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
