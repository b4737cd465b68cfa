// The calibration dialog's speed: RefreshAll against filling the same table with the same
// texts directly, and opening the dialog through the plug-in's edit callback with many
// levels against few.
#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "CalibDlg.h"
#include "bench_support.h"
#include "modal_driver.h"
#include "plugin_abi.h"

namespace bench {
namespace {

constexpr int kManyLevels = 500;
constexpr int kFewLevels = 5;

host::CalibTable LevelTable(int nLevels) {
    host::CalibComponent component;
    component.name = L"Этан";
    for (int i = 0; i < nLevels; ++i) {
        host::CalibLevel level;
        level.used = i % 7 != 6 ? 1 : 0;
        level.runId = 1000 + i;
        level.time = 2.1 + 0.001 * i;
        level.height = 8.0 + 0.5 * i;
        level.area = 1200.0 + 37.5 * i;
        level.amount = 1.0 + 0.25 * (i % 40);  // repeated amounts give the statistics groups
        level.hostValue = 100.0;
        level.assayPath.Format(L"C:\\runs\\cal-%04d.chr", i);
        component.levels.push_back(level);
    }
    host::CalibChannel channel;
    channel.components.push_back(component);
    host::CalibTable table;
    table.channels.push_back(channel);
    return table;
}

// --- refresh-all ---

// The texts RefreshAll put into the table, row by row.
std::vector<std::vector<CString>> TableTexts(const CListCtrl& list) {
    std::vector<std::vector<CString>> rows(static_cast<std::size_t>(list.GetItemCount()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < LEVEL_COLUMN_COUNT; ++c) rows[r].push_back(list.GetItemText(static_cast<int>(r), c));
    return rows;
}

// What any rebuild of the table costs: the rows emptied and the same texts put in again,
// with drawing paused meanwhile, as a careful fill does.
void FillDirectly(HWND hList, const std::vector<std::vector<CString>>& rows) {
    ::SendMessageW(hList, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(hList, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        LVITEMW item = {};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(r);
        item.pszText = const_cast<LPWSTR>(rows[r][0].GetString());
        const int nItem = static_cast<int>(::SendMessageW(hList, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        for (int c = 1; c < LEVEL_COLUMN_COUNT; ++c) {
            LVITEMW cell = {};
            cell.iSubItem = c;
            cell.pszText = const_cast<LPWSTR>(rows[r][static_cast<std::size_t>(c)].GetString());
            ::SendMessageW(hList, LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&cell));
        }
    }
    ::SendMessageW(hList, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(hList, nullptr, TRUE);
}

void RefreshAllBench() {
    host::CalibTable table = LevelTable(kManyLevels);
    CalibDlg dlg(&table, 0, nullptr);
    std::vector<double> medians;
    desktop::ModalDriver driver;
    driver.Add("measure", [&](HWND) {
        const std::vector<std::vector<CString>> rows = TableTexts(dlg.m_Grid);
        medians = InterleavedMedians({[&] { dlg.RefreshAll(); }, [&] { FillDirectly(dlg.m_Grid.m_hWnd, rows); }}, 15);
        dlg.RefreshAll();  // the dialog's own rows and records back for its end
        return std::string();
    });
    dlg.DoModal();
    if (medians.size() != 2) {
        std::printf("refresh-all: the dialog could not be run (%s)\n", driver.Failure().c_str());
        return;
    }
    PrintMedian("refresh-all RefreshAll of 500 levels", medians[0], kManyLevels, "level");
    PrintMedian("refresh-all the same texts filled directly", medians[1], kManyLevels, "level");
    PrintRatio("refresh-all", medians[0] / medians[1], 1.5);
}

// --- open-dialog-scaling ---

// The plug-in DLL as a host loads it: exports, a service table, the registration event.
class LoadedPlugin {
public:
    LoadedPlugin() {
        wchar_t path[MAX_PATH] = L"";
        ::GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring folder = path;
        folder.erase(folder.find_last_of(L"\\/") + 1);
        m_hModule = ::LoadLibraryW((folder + L"abscalib.dll").c_str());
        if (!m_hModule) return;
        const auto getInfo = reinterpret_cast<host::GetPluginInfoFn>(
            reinterpret_cast<void*>(::GetProcAddress(m_hModule, "GetPluginInfo")));
        const auto load = reinterpret_cast<host::LoadFn>(reinterpret_cast<void*>(::GetProcAddress(m_hModule, "Load")));
        m_unload = reinterpret_cast<host::UnloadFn>(reinterpret_cast<void*>(::GetProcAddress(m_hModule, "Unload")));
        if (!getInfo || !load || !m_unload || !getInfo(host::kMinimumHostVersion)) return;
        s_pSelf = this;
        m_services.subscribe = &Subscribe;
        m_services.unsubscribe = &Unsubscribe;
        m_services.callService = &CallService;
        m_services.hasService = &HasService;
        load(&m_services);
        if (m_handler) m_handler(0, 0);  // "System/ModulesLoaded"
    }
    ~LoadedPlugin() {
        if (m_unload && m_pMethod) m_unload();
        if (m_hModule) ::FreeLibrary(m_hModule);
        s_pSelf = nullptr;
    }
    const host::CalibMethodDescriptor* Method() const { return m_pMethod; }

private:
    static void* __cdecl Subscribe(const char*, host::EventHandler handler) {
        s_pSelf->m_handler = handler;
        return s_pSelf;
    }
    static void __cdecl Unsubscribe(void*) {}
    static std::int32_t __cdecl CallService(const char* name, std::intptr_t arg1, std::intptr_t arg2) {
        const std::string service = name;
        if (service == host::kServiceRegistration) s_pSelf->m_pMethod = reinterpret_cast<const host::CalibMethodDescriptor*>(arg2);
        if (service == host::kServiceGetInteger) {
            const std::wstring key = reinterpret_cast<const wchar_t*>(arg1);
            return key == L"NumberFormat" ? 0 : 3;
        }
        return 0;
    }
    static std::int32_t __cdecl HasService(const char* name) { return std::string(name) == host::kServiceGetInteger; }

    static LoadedPlugin* s_pSelf;
    HMODULE m_hModule = nullptr;
    host::UnloadFn m_unload = nullptr;
    host::ServiceTable m_services = {};
    host::EventHandler m_handler = nullptr;
    const host::CalibMethodDescriptor* m_pMethod = nullptr;
};
LoadedPlugin* LoadedPlugin::s_pSelf = nullptr;

using Clock = std::chrono::steady_clock;

// The moment the thread last finished handling a WM_PAINT: the next message retrieval after
// one (a message hook sees every retrieval).
thread_local bool t_bInPaint = false;
thread_local Clock::time_point t_lastPaintDone;
LRESULT CALLBACK OnGetMessage(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HC_ACTION) {
        if (t_bInPaint) t_lastPaintDone = Clock::now();
        t_bInPaint = wParam == PM_REMOVE && reinterpret_cast<const MSG*>(lParam)->message == WM_PAINT;
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// Seconds from the edit callback's call to the end of the last paint before the dialog fell
// quiet (all its windows drawn once), or a negative value when it could not be opened.
double OpenOnce(const host::CalibMethodDescriptor& method, int nLevels) {
    host::CalibTable table = LevelTable(nLevels);
    double seconds = -1.0;
    Clock::time_point start;
    desktop::ModalDriver driver;
    driver.Add("painted", [&](HWND hDialog) {
        seconds = std::chrono::duration<double>(t_lastPaintDone - start).count();
        ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return std::string();
    });
    HHOOK hHook = ::SetWindowsHookExW(WH_GETMESSAGE, &OnGetMessage, nullptr, ::GetCurrentThreadId());
    t_bInPaint = false;
    start = Clock::now();
    t_lastPaintDone = start;
    method.edit(&table, 0, nullptr);
    ::UnhookWindowsHookEx(hHook);
    return seconds;
}

void OpenDialogScaling() {
    LoadedPlugin plugin;
    if (!plugin.Method()) {
        std::printf("open-dialog-scaling: the plug-in could not be loaded\n");
        return;
    }
    constexpr int kRounds = 9;
    std::vector<double> many, few;
    OpenOnce(*plugin.Method(), kFewLevels);  // loads what the first dialog needs
    for (int round = 0; round < kRounds; ++round) {
        many.push_back(OpenOnce(*plugin.Method(), kManyLevels));
        few.push_back(OpenOnce(*plugin.Method(), kFewLevels));
    }
    const double dMany = Median(many);
    const double dFew = Median(few);
    std::printf("median open-dialog-scaling %d levels %.1f ms, %d levels %.1f ms\n", kManyLevels, dMany * 1e3, kFewLevels,
                dFew * 1e3);
    PrintRatio("open-dialog-scaling", dMany / dFew, 2.0);
}

const Registration refreshAll{"refresh-all", RefreshAllBench};
const Registration openDialogScaling{"open-dialog-scaling", OpenDialogScaling};

}  // namespace
}  // namespace bench
