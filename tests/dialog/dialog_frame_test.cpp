// The dialog's frame: the template and its texts, the lists and columns, the coefficient
// boxes, icons, the resizing rules, the keyboard, and the ways the dialog closes.
#include <stdexcept>

#include "dialog_fixture.h"
#include "modal_driver.h"
#include "real_input.h"

using namespace dialogtest;
using fixture::Level;

namespace {

using Steps = DialogTest::Steps;

// A channel 0 with two components of three levels each: "Этан" (model 0) and "Пропан"
// (model 1).
host::CalibTable TwoComponents() {
    return fixture::Table({fixture::Channel(
        0, {fixture::Component(L"Этан", 0, {Level(100, 1), Level(200, 2), Level(400, 4)}),
            fixture::Component(L"Пропан", 1, {Level(50, 1), Level(100, 2), Level(150, 3)})})});
}

int FocusedId(HWND hDialog) {
    const HWND hFocus = ::GetFocus();
    return hFocus && ::IsChild(hDialog, hFocus) ? ::GetDlgCtrlID(hFocus) : 0;
}

class FrameTest : public DialogTest {};

TEST_F(FrameTest, TemplateTextsListsAndColumns) {
    m_table = TwoComponents();
    m_host.settings[L"NumberFormat"] = 1;
    const INT_PTR nResult = RunDialog(0, {{"look", [](CalibDlg& dlg, HWND hDlg) {
        std::string wrong;
        wrong += Expect(WindowText(hDlg) == L"Градуировка", "caption");
        const DWORD style = static_cast<DWORD>(::GetWindowLongW(hDlg, GWL_STYLE));
        wrong += Expect((style & (WS_THICKFRAME | WS_SYSMENU | WS_CAPTION)) == (WS_THICKFRAME | WS_SYSMENU | WS_CAPTION) &&
                            !(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)),
                        "window style");
        wrong += Expect(::GetDlgItem(hDlg, IDCANCEL) == nullptr, "a Cancel button");
        wrong += Expect(ComboEntries(hDlg, IDC_MODEL) == std::vector<std::wstring>{L"Y=k1*X", L"Y=k1*X + k0"},
                        "model entries from the template");
        wrong += Expect(ComboEntries(hDlg, IDC_COMPONENT) == std::vector<std::wstring>{L"Этан", L"Пропан"},
                        "component entries in channel order");
        wrong += Expect(ComboSelection(hDlg, IDC_COMPONENT) == 0 && dlg.m_nComponent == 0, "first component selected");
        wrong += Expect(ComboSelection(hDlg, IDC_MODEL) == 0, "model of the first component");
        const std::pair<int, const wchar_t*> texts[] = {{IDC_CHROMATOGRAM, L"Хроматограмма"}, {IDC_TO_CLIPBOARD, L"В буфер"},
                                                        {IDOK, L"OK"}, {IDC_ADD_LEVEL, L"+"}, {IDC_REMOVE_LEVEL, L"-"},
                                                        {IDC_CLEAR_LEVELS, L"--"}};
        for (const auto& [nID, pszText] : texts) wrong += Expect(ItemText(hDlg, nID) == pszText, "text of " + std::to_string(nID));

        struct Heading {
            const wchar_t* text;
            int format;
            int width;
        };
        const Heading headings[] = {{L"#", LVCFMT_LEFT, 30},          {L"Исп.", LVCFMT_RIGHT, 40},
                                    {L"Время, мин", LVCFMT_RIGHT, 80}, {L"Высота, мВ", LVCFMT_RIGHT, 80},
                                    {L"Площадь", LVCFMT_RIGHT, 80},    {L"Градуир.коэфф", LVCFMT_RIGHT, 100},
                                    {L"Количество", LVCFMT_RIGHT, -1}};  // the room the others leave
        CRect rcTable;
        dlg.m_Grid.GetWindowRect(&rcTable);
        for (int i = 0; i < 7; ++i) {
            wchar_t text[64] = L"";
            LVCOLUMNW column = {};
            column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
            column.pszText = text;
            column.cchTextMax = 64;
            dlg.m_Grid.GetColumn(i, &column);
            wrong += Expect(std::wstring(text) == headings[i].text && (column.fmt & LVCFMT_JUSTIFYMASK) == headings[i].format &&
                                column.cx == (headings[i].width >= 0 ? headings[i].width : rcTable.Width() - 7 - 410),
                            "column " + std::to_string(i));
        }
        wrong += Expect(!dlg.m_Grid.GetHeaderCtrl() || dlg.m_Grid.GetHeaderCtrl()->GetItemCount() == 7, "seven columns");
        wrong += Expect(Rows(hDlg) == std::vector<std::vector<std::wstring>>{{L"1", L"Да", L"0", L"0.000", L"100.000", L"\t0.01", L"1.000"},
                                                                       {L"2", L"Да", L"0", L"0.000", L"200.000", L"\t0.01", L"2.000"},
                                                                       {L"3", L"Да", L"0", L"0.000", L"400.000", L"\t0.01", L"4.000"}},
                        "rows of the first component");
        return wrong;
    }}});
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(m_host.keysAsked, (std::vector<std::wstring>{L"NumberFormat", L"DecimalPlacesC", L"DecimalPlacesH",
                                                           L"DecimalPlacesS", L"DecimalPlacesT"}));
}

TEST_F(FrameTest, IconsOfTheDialogAndTheLevelButtons) {
    m_table = TwoComponents();
    RunDialog(0, {{"icons", [](CalibDlg&, HWND hDlg) {
        const HICON hBig = reinterpret_cast<HICON>(::SendMessageW(hDlg, WM_GETICON, ICON_BIG, 0));
        const HICON hSmall = reinterpret_cast<HICON>(::SendMessageW(hDlg, WM_GETICON, ICON_SMALL, 0));
        std::string wrong = Expect(hBig && hBig == hSmall, "one application icon for both sizes");
        const std::pair<int, SIZE> buttons[] = {{IDC_ADD_LEVEL, {16, 16}}, {IDC_REMOVE_LEVEL, {16, 16}}, {IDC_CLEAR_LEVELS, {32, 16}}};
        for (const auto& [nID, size] : buttons) {
            const HWND hButton = ::GetDlgItem(hDlg, nID);
            const HICON hIcon = reinterpret_cast<HICON>(::SendMessageW(hButton, BM_GETIMAGE, IMAGE_ICON, 0));
            ICONINFO info = {};
            BITMAP bm = {};
            if (hIcon && ::GetIconInfo(hIcon, &info)) {
                ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
                if (info.hbmColor) ::DeleteObject(info.hbmColor);
                if (info.hbmMask) ::DeleteObject(info.hbmMask);
            }
            wrong += Expect(hIcon && bm.bmWidth == size.cx && bm.bmHeight == size.cy &&
                                (::GetWindowLongW(hButton, GWL_STYLE) & BS_ICON),
                            "icon of button " + std::to_string(nID));
        }
        return wrong;
    }}});
}

struct CoefficientCase {
    double dArea, dAmount;     // one level: k1 = amount / area
    const wchar_t* pszK1;
};

// Both boxes share the rule: "%.5g" below 0.0001, "%.7f" otherwise; K1 shows it here since
// the calculation stores k0 as 0.
TEST_F(FrameTest, CoefficientBoxesFormatByMagnitude) {
    const CoefficientCase cases[] = {{1e6, 12.34, L"1.234e-05"}, {1e4, 1, L"0.0001000"}, {2, 5, L"2.5000000"},
                                     {100, -50, L"-0.5000000"}, {100, 0, L"0"}};
    host::CalibChannel channel = fixture::Channel(0);
    for (const CoefficientCase& c : cases) channel.components.push_back(fixture::Component(L"К", 0, {Level(c.dArea, c.dAmount)}));
    m_table = fixture::Table({channel});
    Steps steps;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        steps.push_back({"select " + std::to_string(i), [i](CalibDlg&, HWND hDlg) {
            return PickEntry(hDlg, IDC_COMPONENT, i);
        }});
        steps.push_back({"K1 of " + std::to_string(i), [c = cases[i]](CalibDlg&, HWND hDlg) {
            const std::wstring k1 = ItemText(hDlg, IDC_K1);
            return Expect(k1 == c.pszK1, "K1 shows " + std::string(k1.begin(), k1.end())) +
                   Expect(ItemText(hDlg, IDC_K0) == L"0", "K0");
        }});
    }
    RunDialog(0, steps);
}

// The K0 box is enabled for the model with k0 only, after opening and after each change.
TEST_F(FrameTest, K0BoxEnabledByModel) {
    m_table = TwoComponents();
    RunDialog(0, {{"model 0", [](CalibDlg&, HWND hDlg) { return Expect(!ItemEnabled(hDlg, IDC_K0), "K0 enabled for model 0"); }},
                  {"to Пропан", [](CalibDlg&, HWND hDlg) {
                       return PickEntry(hDlg, IDC_COMPONENT, 1);
                   }},
                  {"model 1", [](CalibDlg&, HWND hDlg) {
                       return Expect(ItemEnabled(hDlg, IDC_K0), "K0 disabled for model 1") +
                              Expect(ComboSelection(hDlg, IDC_MODEL) == 1, "model list");
                   }},
                  {"choose model 0", [](CalibDlg&, HWND hDlg) {
                       PickEntry(hDlg, IDC_MODEL, 0);
                       return Expect(!ItemEnabled(hDlg, IDC_K0), "K0 still enabled");
                   }}});
    EXPECT_EQ(ComponentAt(0, 1).model, 0);
}

TEST_F(FrameTest, OpenedOnAComponentWithModelOneTheK0BoxIsEnabled) {
    m_table = fixture::Table({fixture::Channel(7, {fixture::Component(L"Пропан", 1, {Level(50, 1)})})});
    RunDialog(7, {{"one entry", [](CalibDlg&, HWND hDlg) {
        return Expect(ItemEnabled(hDlg, IDC_K0), "K0 disabled") +
               Expect(ComboEntries(hDlg, IDC_COMPONENT) == std::vector<std::wstring>{L"Пропан"}, "entries") +
               Expect(ComboSelection(hDlg, IDC_COMPONENT) == 0, "selection");
    }}});
}

// Growth shared as the rules say: the chart and the table take half of the height each, the
// right-hand column follows the right edge (the coefficient boxes at the top, the rest at the
// bottom). An odd growth rounds the half once: the table still ends where the buttons do.
TEST_F(FrameTest, ResizingMovesAndSizesByTheLayoutRules) {
    const int ids[] = {IDC_CHART, IDC_LEVELS, IDC_ADD_LEVEL, IDC_CLEAR_LEVELS, IDC_CHROMATOGRAM, IDC_TO_CLIPBOARD,
                       IDOK, IDC_STATS, IDC_K0, IDC_K1, IDC_COMPONENT, IDC_MODEL};
    for (const CSize growth : {CSize(120, 200), CSize(121, 201)}) {
        SCOPED_TRACE(std::to_string(growth.cx) + " x " + std::to_string(growth.cy));
        m_table = TwoComponents();
        const int dx = growth.cx, dy = growth.cy, half = ::MulDiv(dy, 50, 100);
        std::vector<CRect> before;
        RunDialog(0, {{"grow", [&](CalibDlg&, HWND hDlg) {
                          for (int nID : ids) before.push_back(ControlRect(hDlg, nID));
                          CRect rc;
                          ::GetWindowRect(hDlg, &rc);
                          ::SetWindowPos(hDlg, nullptr, 0, 0, rc.Width() + dx, rc.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
                          return std::string();
                      }},
                      {"check", [&](CalibDlg&, HWND hDlg) {
                          // change of left, top, right, bottom
                          const CRect expected[] = {{0, 0, dx, half},   {0, half, dx, dy},  {dx, dy, dx, dy},
                                                    {dx, dy, dx, dy},   {dx, dy, dx, dy},   {dx, dy, dx, dy},
                                                    {dx, dy, dx, dy},   {dx, dy, dx, dy},   {dx, 0, dx, 0},
                                                    {dx, 0, dx, 0},     {0, 0, 0, 0},       {0, 0, 0, 0}};
                          std::string wrong;
                          for (size_t i = 0; i < std::size(ids); ++i) {
                              const CRect now = ControlRect(hDlg, ids[i]);
                              const CRect delta(now.left - before[i].left, now.top - before[i].top,
                                                now.right - before[i].right, now.bottom - before[i].bottom);
                              wrong += Expect(delta == expected[i], "control " + std::to_string(ids[i]) + " moved by (" +
                                                                        std::to_string(delta.left) + "," +
                                                                        std::to_string(delta.top) + "," +
                                                                        std::to_string(delta.right) + "," +
                                                                        std::to_string(delta.bottom) + ")");
                          }
                          return wrong;
                      }}});
    }
}

// A channel 0 with one component of n levels of distinct amounts 0.001, 0.002, ... and
// the first amount measured twice.
host::CalibTable ManyLevels(int n) {
    std::vector<host::CalibLevel> levels;
    for (int i = 0; i < n; ++i) levels.push_back(Level(1000.0 * (i + 1), 0.001 * (i + 1)));
    levels.push_back(Level(1010.0, 0.001));
    return fixture::Table({fixture::Channel(0, {fixture::Component(L"Бензол", 0, levels)})});
}

// The amount column ends inside the table, with or without a vertical scroll bar, at the
// template size and grown: no amount is cut at the right edge, and none needs a horizontal
// scroll bar.
TEST_F(FrameTest, TheAmountColumnIsWholeAtEverySize) {
    for (const int nLevels : {2, 40}) {
        for (const CSize growth : {CSize(0, 0), CSize(601, 401)}) {
            SCOPED_TRACE(std::to_string(nLevels) + " levels, grown by " + std::to_string(growth.cx));
            m_table = ManyLevels(nLevels);
            RunDialog(0, {{"grow", [&](CalibDlg&, HWND hDlg) {
                              CRect rc;
                              ::GetWindowRect(hDlg, &rc);
                              ::SetWindowPos(hDlg, nullptr, 0, 0, rc.Width() + growth.cx, rc.Height() + growth.cy,
                                             SWP_NOMOVE | SWP_NOZORDER);
                              return std::string();
                          }},
                          {"check", [&](CalibDlg& dlg, HWND) {
                              CRect client;
                              dlg.m_Grid.GetClientRect(&client);
                              int nRight = 0;
                              for (int i = 0; i < LEVEL_COLUMN_COUNT; ++i) nRight += dlg.m_Grid.GetColumnWidth(i);
                              const int nAmount = dlg.m_Grid.GetColumnWidth(LEVEL_COL_AMOUNT);
                              const int nText = static_cast<int>(dlg.m_Grid.SendMessage(
                                  LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(L"Количество")));
                              const bool bScrolls = (dlg.m_Grid.GetStyle() & WS_VSCROLL) != 0;
                              return Expect(bScrolls == (nLevels > 20), "vertical scroll bar") +
                                     Expect(nRight <= client.right, "columns end at " + std::to_string(nRight) +
                                                                        " beyond the client's " +
                                                                        std::to_string(client.right)) +
                                     Expect((dlg.m_Grid.GetStyle() & WS_HSCROLL) == 0, "horizontal scroll bar") +
                                     Expect(nAmount >= nText + 20, "amount column " + std::to_string(nAmount) +
                                                                       " for a heading of " + std::to_string(nText));
                          }}});
        }
    }
}

// Every statistics line can be read: the text is in a read-only box that scrolls to its
// last group, at the template size and grown; a text that fits shows no scroll bar.
TEST_F(FrameTest, EveryStatisticsGroupCanBeScrolledTo) {
    m_table = fixture::Table({fixture::Channel(
        0, {fixture::Component(L"Бензол", 0, {Level(5.1, 0.001), Level(5.2, 0.001), Level(5400, 1000), Level(5300, 1000)})})});
    RunDialog(0, {{"two groups", [](CalibDlg&, HWND hDlg) {
        const HWND hStats = ::GetDlgItem(hDlg, IDC_STATS);
        return Expect(::SendMessageW(hStats, EM_GETLINECOUNT, 0, 0) == 4, "lines") +
               Expect((::GetWindowLongW(hStats, GWL_STYLE) & WS_VSCROLL) == 0, "a scroll bar");
    }}});
    std::vector<host::CalibLevel> levels;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 2; ++j) levels.push_back(Level(1000.0 * (i + 1) + 10 * j, 0.5 * (i + 1)));
    for (const int nGrowth : {0, 401}) {
        SCOPED_TRACE(nGrowth);
        m_table = fixture::Table({fixture::Channel(0, {fixture::Component(L"Бензол", 0, levels)})});
        RunDialog(0, {{"grow", [&](CalibDlg&, HWND hDlg) {
                          CRect rc;
                          ::GetWindowRect(hDlg, &rc);
                          ::SetWindowPos(hDlg, nullptr, 0, 0, rc.Width() + nGrowth, rc.Height() + nGrowth,
                                         SWP_NOMOVE | SWP_NOZORDER);
                          return std::string();
                      }},
                      {"scroll to the end", [](CalibDlg&, HWND hDlg) {
                          const HWND hStats = ::GetDlgItem(hDlg, IDC_STATS);
                          const LONG style = ::GetWindowLongW(hStats, GWL_STYLE);
                          const std::string wrong =
                              Expect((style & (ES_MULTILINE | ES_READONLY | WS_VSCROLL)) ==
                                         (ES_MULTILINE | ES_READONLY | WS_VSCROLL),
                                     "not a read-only box that scrolls") +
                              Expect(::SendMessageW(hStats, EM_GETLINECOUNT, 0, 0) >= 22, "lines");
                          ::SendMessageW(hStats, WM_VSCROLL, SB_BOTTOM, 0);
                          return wrong;
                      }},
                      {"the last group shows", [](CalibDlg&, HWND hDlg) {
                          const HWND hStats = ::GetDlgItem(hDlg, IDC_STATS);
                          const int nFirst = static_cast<int>(::SendMessageW(hStats, EM_GETFIRSTVISIBLELINE, 0, 0));
                          CRect rc;
                          ::GetClientRect(hStats, &rc);
                          // The character at the start of the last line lies inside the box.
                          const int nLast = static_cast<int>(::SendMessageW(hStats, EM_LINEINDEX, 21, 0));
                          const LRESULT pos = ::SendMessageW(hStats, EM_POSFROMCHAR, nLast, 0);
                          const int y = static_cast<short>(HIWORD(pos));
                          return Expect(nFirst > 0, "the box did not scroll") +
                                 Expect(y >= 0 && y < rc.bottom, "last line at " + std::to_string(y));
                      }}});
    }
}

HHOOK s_hHook = nullptr;

// Refuses the creation of the chart window, as a system short of window resources does.
LRESULT CALLBACK RefuseTheChart(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_CREATEWND) {
        const CREATESTRUCTW* pCreate = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        if ((pCreate->style & WS_CHILD) && reinterpret_cast<UINT_PTR>(pCreate->hMenu) == IDC_CHART) return 1;
    }
    return ::CallNextHookEx(s_hHook, nCode, wParam, lParam);
}

// When the chart window cannot be made the dialog does not open, and the screen's window
// lock, held by another window, stays with it.
TEST_F(FrameTest, WithoutItsChartTheDialogDoesNotOpen) {
    m_table = TwoComponents();
    s_hHook = ::SetWindowsHookExW(WH_CBT, &RefuseTheChart, nullptr, ::GetCurrentThreadId());
    ASSERT_TRUE(s_hHook);
    testsupport::TestWindow other(200, 100);
    const HWND hSecond = other.CreateChild(L"Static", 5, {0, 0, 50, 20}, WS_CHILD | WS_VISIBLE);
    ASSERT_TRUE(::LockWindowUpdate(other.Hwnd()));
    CalibDlg dlg(&m_table, 0, nullptr);
    INT_PTR nResult = 0;
    {
        desktop::ModalDriver driver;  // closes a dialog that opens after all
        driver.Add("opened", [](HWND) { return std::string("shown"); });
        nResult = dlg.DoModal();
        EXPECT_EQ(driver.Dialog(), nullptr) << "the dialog was shown without its chart";
    }
    ::UnhookWindowsHookEx(s_hHook);
    EXPECT_EQ(nResult, -1);
    EXPECT_FALSE(::LockWindowUpdate(hSecond)) << "the other window's lock was released";
    ::LockWindowUpdate(nullptr);
}

// The chart fills the free area above the table and left of the right-hand column without
// covering either, whatever the template font measures here.
TEST_F(FrameTest, ChartLiesBetweenTheListsAndTheTable) {
    m_table = TwoComponents();
    RunDialog(0, {{"chart", [](CalibDlg&, HWND hDlg) {
        const CRect chart = ControlRect(hDlg, IDC_CHART);
        const CRect table = ControlRect(hDlg, IDC_LEVELS);
        const CRect lists = ControlRect(hDlg, IDC_COMPONENT);
        const CRect stats = ControlRect(hDlg, IDC_STATS);
        return Expect(chart.top >= lists.bottom && chart.bottom <= table.top, "overlaps vertically") +
               Expect(chart.right <= stats.left && chart.left >= 0, "overlaps horizontally") +
               Expect(std::abs(chart.right - table.right) <= 2 && std::abs(chart.left - table.left) <= 3,
                      "chart and table not aligned");
    }}});
}

// Tab visits the controls in template order, skipping what is disabled; Enter is OK.
TEST_F(FrameTest, TabWalksTheTemplateOrderAndEnterIsOk) {
    m_table = TwoComponents();
    ComponentAt(0, 0).model = 1;  // so that the K0 box takes part
    std::vector<int> visited;
    Steps steps = {{"focus the component list", [](CalibDlg&, HWND hDlg) {
        ::SetFocus(::GetDlgItem(hDlg, IDC_COMPONENT));
        return std::string();
    }}};
    for (int i = 0; i < 11; ++i)
        steps.push_back({"tab " + std::to_string(i), [&visited](CalibDlg&, HWND hDlg) {
            visited.push_back(FocusedId(hDlg));
            return PressKey(VK_TAB);
        }});
    steps.push_back({"back to the start", [&visited](CalibDlg&, HWND hDlg) {
        visited.push_back(FocusedId(hDlg));
        return PressKey(VK_RETURN);
    }});
    EXPECT_EQ(RunDialog(0, steps), IDOK);
    EXPECT_EQ(visited, (std::vector<int>{IDC_COMPONENT, IDC_LEVELS, IDC_ADD_LEVEL, IDC_REMOVE_LEVEL, IDC_CLEAR_LEVELS,
                                         IDC_CHROMATOGRAM, IDC_TO_CLIPBOARD, IDOK, IDC_MODEL, IDC_K0, IDC_K1, IDC_COMPONENT}));
}

// Esc after changes: the result says Cancel, and the records keep every change.
TEST_F(FrameTest, EscapeAfterEditsKeepsThemWithCancel) {
    m_table = TwoComponents();
    const INT_PTR nResult = RunDialog(0, {{"+", [](CalibDlg&, HWND hDlg) {
                                               return ClickControl(hDlg, IDC_ADD_LEVEL);
                                           }},
                                           {"Esc", [](CalibDlg&, HWND hDlg) {
                                               return Expect(Rows(hDlg).size() == 4, "no row added") + PressKey(VK_ESCAPE);
                                           }}});
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(ComponentAt(0, 0).levels.size(), 4u);
    EXPECT_EQ(ComponentAt(0, 1).levels.size(), 4u);
}

TEST_F(FrameTest, TheCloseBoxIsCancelAndOkReadsTheControlsBack) {
    m_table = TwoComponents();
    EXPECT_EQ(RunDialog(0, {{"close box", [](CalibDlg&, HWND hDlg) {
                  ::PostMessageW(hDlg, WM_SYSCOMMAND, SC_CLOSE, 0);
                  return std::string();
              }}}),
              IDCANCEL);
    int nModelRead = -1;
    EXPECT_EQ(RunDialog(0,
                        {{"OK", [](CalibDlg& dlg, HWND hDlg) {
                              dlg.m_nModel = 5;  // OK must read the model list back over it
                              return PostCommand(hDlg, IDOK);
                          }}},
                        [&](CalibDlg& dlg) { nModelRead = dlg.m_nModel; }),
              IDOK);
    EXPECT_EQ(nModelRead, 0);
    EXPECT_EQ(ComponentAt(0, 0).model, 0) << "OK writes nothing into the records";
}

TEST_F(FrameTest, AnUnknownChannelEndsTheDialogWithTheHostsException) {
    m_table = TwoComponents();
    CalibDlg dlg(&m_table, 42, nullptr);
    desktop::ModalDriver driver;
    try {
        dlg.DoModal();
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid channel id");
    }
    EXPECT_EQ(driver.Dialog(), nullptr) << "the dialog was shown";
}

}  // namespace
