// The level table and what the user does with it: the level buttons and keys, the use flag,
// typed values, the component and model lists, and the component list kept in step with a
// channel whose components the calculation erased.
#include "dialog_fixture.h"
#include "real_input.h"

using namespace dialogtest;
using testsupport::ContainsInOrder;
using testsupport::MessageRecorder;
using fixture::Level;

namespace {

using Steps = DialogTest::Steps;
using Rows_ = std::vector<std::vector<std::wstring>>;

class LevelsTest : public DialogTest {
protected:
    // Channel 0: "Этан" with three levels of areas 100, 200, 400 and "Пропан" with one.
    void SetUp() override {
        DialogTest::SetUp();
        m_table = fixture::Table({fixture::Channel(
            0, {fixture::Component(L"Этан", 0, {Level(100, 1), Level(200, 2), Level(400, 4)}),
                fixture::Component(L"Пропан", 0, {Level(50, 1)})})});
    }
    std::vector<double> Areas(int nComponent) {
        std::vector<double> areas;
        for (const host::CalibLevel& level : ComponentAt(0, nComponent).levels) areas.push_back(level.area);
        return areas;
    }
};

std::string ButtonsEnabled(HWND hDlg, bool bAdd, bool bRemove, bool bClear) {
    return Expect(ItemEnabled(hDlg, IDC_ADD_LEVEL) == bAdd, "\"+\" enabled: " + std::to_string(!bAdd)) +
           Expect(ItemEnabled(hDlg, IDC_REMOVE_LEVEL) == bRemove, "\"-\" enabled: " + std::to_string(!bRemove)) +
           Expect(ItemEnabled(hDlg, IDC_CLEAR_LEVELS) == bClear, "\"--\" enabled: " + std::to_string(!bClear));
}

TEST_F(LevelsTest, PlusOnAComponentWithoutLevelsGivesEveryComponentANewLevel) {
    m_table = fixture::Table({fixture::Channel(0, {fixture::Component(L"Этан", 0), fixture::Component(L"Пропан", 0, {Level(50, 1)})})});
    RunDialog(0, {{"empty", [](CalibDlg&, HWND hDlg) {
                      return Expect(Rows(hDlg).empty(), "rows") + ButtonsEnabled(hDlg, true, false, false) +
                             ClickControl(hDlg, IDC_ADD_LEVEL);
                  }},
                  {"one row", [](CalibDlg&, HWND hDlg) {
                      return Expect(Rows(hDlg) == Rows_{{L"1", L"Да", L"0", L"0.000", L"0.000", L"\t0", L"0.000"}}, "row") +
                             ButtonsEnabled(hDlg, true, true, true);
                  }}});
    ASSERT_EQ(ComponentAt(0, 0).levels.size(), 1u);
    ASSERT_EQ(ComponentAt(0, 1).levels.size(), 2u);
    for (const host::CalibLevel* pLevel : {&LevelAt(0, 0, 0), &LevelAt(0, 1, 1)}) {
        EXPECT_EQ(pLevel->used, 1);
        EXPECT_EQ(pLevel->runId, 0);
        EXPECT_EQ(pLevel->time + pLevel->height + pLevel->area + pLevel->amount, 0.0);
        EXPECT_EQ(pLevel->hostValue, 100.0);
        EXPECT_TRUE(pLevel->assayPath.IsEmpty());
    }
}

TEST_F(LevelsTest, MinusRemovesTheSelectedRowFromEveryComponentThatHasIt) {
    RunDialog(0, {{"nothing selected", [](CalibDlg&, HWND hDlg) { return ClickControl(hDlg, IDC_REMOVE_LEVEL); }},
                  {"select the second row", [](CalibDlg&, HWND hDlg) {
                      return Expect(Rows(hDlg).size() == 3, "\"-\" without a selection removed a row") + ClickCell(hDlg, 1, 0);
                  }},
                  {"-", [](CalibDlg&, HWND hDlg) {
                      return Expect(SelectedRow(hDlg) == 1, "row 1 not selected") + ClickControl(hDlg, IDC_REMOVE_LEVEL);
                  }},
                  {"after", [](CalibDlg&, HWND hDlg) {
                      const Rows_ rows = Rows(hDlg);
                      return Expect(rows.size() == 2 && rows[0][0] == L"1" && rows[1][0] == L"2" && rows[1][4] == L"400.000",
                                    "rows") +
                             Expect(SelectedRow(hDlg) == -1, "a row stays selected");
                  }}});
    EXPECT_EQ(Areas(0), (std::vector<double>{100, 400}));
    EXPECT_EQ(Areas(1), (std::vector<double>{50})) << "a component with one level keeps it";
}

TEST_F(LevelsTest, ClearRemovesEveryLevelWithoutAsking) {
    RunDialog(0, {{"--", [](CalibDlg&, HWND hDlg) { return ClickControl(hDlg, IDC_CLEAR_LEVELS); }},
                  {"after", [](CalibDlg&, HWND hDlg) { return Expect(Rows(hDlg).empty(), "rows") + ButtonsEnabled(hDlg, true, false, false); }}});
    EXPECT_TRUE(ComponentAt(0, 0).levels.empty());
    EXPECT_TRUE(ComponentAt(0, 1).levels.empty());
}

// Shift+Insert and Shift+Delete in the table act as "+" and "-"; without Shift, or without a
// selected row, nothing happens.
TEST_F(LevelsTest, ShiftInsertAndShiftDeleteInTheTable) {
    RunDialog(0, {{"focus the table", [](CalibDlg&, HWND hDlg) {
                      ::SetFocus(::GetDlgItem(hDlg, IDC_LEVELS));
                      return PressKey(VK_DELETE, desktop::kInputShift);
                  }},
                  {"Delete", [](CalibDlg&, HWND hDlg) {
                      return Expect(Rows(hDlg).size() == 3, "Shift+Delete without a selection removed a row") +
                             ClickCell(hDlg, 0, 0) + PressKey(VK_DELETE);
                  }},
                  {"Shift+Delete", [](CalibDlg&, HWND hDlg) {
                      return Expect(Rows(hDlg).size() == 3, "Delete alone removed a row") + PressKey(VK_DELETE, desktop::kInputShift);
                  }},
                  {"Shift+Insert", [](CalibDlg&, HWND hDlg) {
                      return Expect(Rows(hDlg).size() == 2, "Shift+Delete did nothing") + PressKey(VK_INSERT, desktop::kInputShift);
                  }},
                  {"Insert", [](CalibDlg&, HWND hDlg) {
                      return Expect(Rows(hDlg).size() == 3, "Shift+Insert did nothing") + PressKey(VK_INSERT);
                  }},
                  {"after", [](CalibDlg&, HWND hDlg) { return Expect(Rows(hDlg).size() == 3, "Insert alone added a row"); }}});
    EXPECT_EQ(Areas(0), (std::vector<double>{200, 400, 0}));
    EXPECT_EQ(Areas(1), (std::vector<double>{0}));
}

// A double-click on the "Исп." cell switches the level in or out of use: the grid asks to
// edit the cell, the dialog inverts the flag, rebuilds everything and refuses the edit box.
TEST_F(LevelsTest, DoubleClickOnTheUseCellTogglesTheLevel) {
    MessageRecorder rec;
    rec.SetFilter([](const std::string&, UINT message, WPARAM, LPARAM lParam) {
        if (message != WM_NOTIFY) return false;
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        return code >= GCN_ENDEDIT && code <= GCN_DBLCLK;
    });
    std::wstring k1Before;
    RunDialog(0, {{"focus row 1", [&](CalibDlg&, HWND hDlg) {
                      rec.Watch(hDlg, "dialog");
                      k1Before = ItemText(hDlg, IDC_K1);
                      return ClickCell(hDlg, 1, 0);
                  }},
                  {"double-click", [&](CalibDlg&, HWND hDlg) {
                      rec.Clear();
                      return DoubleClickCell(hDlg, 1, 1);
                  }},
                  {"switched off", [&](CalibDlg&, HWND hDlg) {
                      const Rows_ rows = Rows(hDlg);
                      return Expect(rows[1][1] == L"Нет" && rows[1][5] == L"\t0", "row 1 shows the level in use") +
                             Expect(rows[0][5] == L"\t0.01", "row 0 changed") +
                             Expect(!::GetDlgItem(::GetDlgItem(hDlg, IDC_LEVELS), IDC_GRID_EDITCELL), "an edit box opened") +
                             Expect(ItemText(hDlg, IDC_K1) == k1Before, "k1 of equal ratios changed") +
                             ClickCell(hDlg, 1, 0);
                  }},
                  {"again", [&](CalibDlg&, HWND hDlg) { return DoubleClickCell(hDlg, 1, 1); }},
                  {"switched on", [&](CalibDlg&, HWND hDlg) { return Expect(Rows(hDlg)[1][1] == L"Да", "row 1 not back in use"); }}});
    EXPECT_EQ(LevelAt(0, 0, 1).used, 1);
    EXPECT_EQ(LevelAt(0, 1, 0).used, 1) << "only the selected component's level changes";
    EXPECT_TRUE(ContainsInOrder({"dialog WM_NOTIFY id=1002 GCN_DBLCLK item=1 sub=1", "dialog WM_NOTIFY id=1002 GCN_BEGINEDIT item=1 sub=1",
                                 "dialog WM_NOTIFY id=1002 GCN_DBLCLK item=1 sub=1", "dialog WM_NOTIFY id=1002 GCN_BEGINEDIT item=1 sub=1"},
                                rec.Entries()));
}

TEST_F(LevelsTest, AnUnusedLevelLeavesTheStatisticsAndTheFitButKeepsItsRow) {
    LevelAt(0, 0, 2).used = 0;
    LevelAt(0, 0, 2).amount = 40;  // would change k1 if it counted
    RunDialog(0, {{"look", [](CalibDlg&, HWND hDlg) {
        const Rows_ rows = Rows(hDlg);
        return Expect(rows.size() == 3 && rows[2][1] == L"Нет" && rows[2][5] == L"\t0" && rows[2][6] == L"40.000", "row 2") +
               Expect(ItemText(hDlg, IDC_K1) == L"0.0100000", "K1");
    }}});
    EXPECT_EQ(ComponentAt(0, 0).k1, 0.01);
}

struct TypedCase {
    int nColumn;
    const wchar_t* pszTyped;
    const wchar_t* pszShown;   // the cell afterwards
    bool bRefused;             // the text is no number: a beep, and the record keeps its value
};

// The beeps the dialog gave, through the test program's import of MessageBeep.
int g_nBeeps = 0;
UINT g_uBeepType = 0;
BOOL WINAPI CountBeep(UINT uType) {
    ++g_nBeeps;
    g_uBeepType = uType;
    return TRUE;
}

// Typing into a cell: the value is read in double precision, loses its sign, lands in the
// field of the column and is shown in the column's format; an unreadable text (two decimal
// separators, a number beyond single precision) is answered with a beep, leaves the record
// alone and brings the old text back.
TEST_F(LevelsTest, TypedValuesGoIntoTheLevel) {
    const TypedCase cases[] = {{LEVEL_COL_AREA, L"-5", L"5.000", false},   {LEVEL_COL_HEIGHT, L"1e3", L"1000.000", false},
                               {LEVEL_COL_AMOUNT, L"0.1", L"0.100", false}, {LEVEL_COL_TIME, L"2,5", L"2.5", false},
                               {LEVEL_COL_AREA, L"abc", L"5.000", true},  // unreadable: the old text comes back
                               {LEVEL_COL_AREA, L"12,345.6", L"5.000", true},  // two decimal separators: likewise
                               {LEVEL_COL_AREA, L"1.2.3", L"5.000", true},
                               {LEVEL_COL_AMOUNT, L"1e999", L"0.100", true}};  // beyond single precision: likewise
    g_nBeeps = 0;
    const testsupport::ImportHook beep("user32.dll", "MessageBeep", reinterpret_cast<const void*>(&CountBeep));
    ASSERT_TRUE(beep.Installed());
    Steps steps;
    int nBeepsBefore = 0;
    for (const TypedCase& c : cases) {
        steps.push_back({"focus row 1", [&nBeepsBefore](CalibDlg&, HWND hDlg) {
            nBeepsBefore = g_nBeeps;
            return ClickCell(hDlg, 1, 0);
        }});
        steps.push_back({"open the edit box", [c](CalibDlg&, HWND hDlg) { return DoubleClickCell(hDlg, 1, c.nColumn); }});
        steps.push_back({"type", [c](CalibDlg&, HWND hDlg) {
            const HWND hEdit = ::GetDlgItem(::GetDlgItem(hDlg, IDC_LEVELS), IDC_GRID_EDITCELL);
            const std::string wrong =
                Expect(hEdit != nullptr, "no edit box") +
                Expect(::SendMessageW(hEdit, EM_GETLIMITTEXT, 0, 0) == LEVEL_CELL_MAX_TEXT, "the edit box's limit");
            return wrong + TypeText(c.pszTyped);
        }});
        // Enter as a step of its own: Wine hands the keys on before the characters that the
        // keys before them made.
        steps.push_back({"enter", [](CalibDlg&, HWND) { return PressKey(VK_RETURN); }});
        steps.push_back({"shown", [c, &nBeepsBefore](CalibDlg& dlg, HWND hDlg) {
            const std::wstring text = Rows(hDlg)[1][c.nColumn];
            return Expect(text == c.pszShown, "cell shows " + std::string(text.begin(), text.end())) +
                   Expect(g_nBeeps - nBeepsBefore == (c.bRefused ? 1 : 0),
                          std::to_string(g_nBeeps - nBeepsBefore) + " beeps") +
                   Expect(!c.bRefused || g_uBeepType == MB_ICONEXCLAMATION, "the beep's sound") +
                   Expect(SelectedRow(hDlg) == 1, "the edited row is not selected") +
                   Expect(dlg.m_Chart.m_Series[2].m_nCount == 1 && *dlg.m_Chart.m_Series[2].m_pX == static_cast<float>(dlg.m_pTable->channels.begin()->components.begin()->levels.begin()[1].area),
                          "the edited level is not highlighted");
        }});
    }
    RunDialog(0, steps);
    const host::CalibLevel& level = LevelAt(0, 0, 1);
    EXPECT_EQ(level.area, 5.0);
    EXPECT_EQ(level.height, 1000.0);
    EXPECT_EQ(level.amount, 0.1) << "read in double precision";
    EXPECT_EQ(level.time, 2.5);
    EXPECT_EQ(LevelAt(0, 1, 0).area, 50.0) << "another component changed";
}

// The grid tells the dialog of the edit while it is still ending it, and the dialog's
// selection of the edited row comes back as a nested selection change.
TEST_F(LevelsTest, CellEditNotificationsAndTheNestedSelectionChange) {
    MessageRecorder rec;
    rec.SetFilter([](const std::string&, UINT message, WPARAM, LPARAM lParam) {
        if (message != WM_NOTIFY) return false;
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        return (code >= GCN_ENDEDIT && code <= GCN_DBLCLK) || code == LVN_ENDLABELEDITW;
    });
    RunDialog(0, {{"focus", [&](CalibDlg&, HWND hDlg) { return ClickCell(hDlg, 2, 0); }},
                  {"open", [&](CalibDlg&, HWND hDlg) {
                      rec.Watch(hDlg, "dialog");
                      rec.Watch(::GetDlgItem(hDlg, IDC_LEVELS), "grid");
                      rec.Clear();
                      return DoubleClickCell(hDlg, 2, LEVEL_COL_AMOUNT);
                  }},
                  {"type", [&](CalibDlg&, HWND) { return TypeText(L"8"); }},
                  {"enter", [&](CalibDlg&, HWND) { return PressKey(VK_RETURN); }}});
    EXPECT_SEQUENCE(rec.Entries(), {"dialog WM_NOTIFY id=1002 GCN_DBLCLK item=2 sub=6",
                                    "dialog WM_NOTIFY id=1002 GCN_BEGINEDIT item=2 sub=6",
                                    "grid WM_NOTIFY id=9801 LVN_ENDLABELEDITW item=2 sub=6 text=\"8\"",
                                    "dialog WM_NOTIFY id=1002 GCN_ENDEDIT item=2 sub=6",
                                    "dialog WM_NOTIFY id=1002 GCN_SELCHANGED item=2 sub=0"});
    EXPECT_EQ(LevelAt(0, 0, 2).amount, 8.0);
}

// Columns "#", "Исп." and the factor never open an edit box; a header click leaves the rows
// in level order.
TEST_F(LevelsTest, ComputedColumnsAreNotTypedAndHeadersDoNotSort) {
    Steps steps;
    for (int nColumn : {LEVEL_COL_INDEX, LEVEL_COL_FACTOR}) {
        steps.push_back({"focus", [](CalibDlg&, HWND hDlg) { return ClickCell(hDlg, 0, 0); }});
        steps.push_back({"double-click", [nColumn](CalibDlg&, HWND hDlg) { return DoubleClickCell(hDlg, 0, nColumn); }});
        steps.push_back({"no edit box", [](CalibDlg&, HWND hDlg) {
            return Expect(!::GetDlgItem(::GetDlgItem(hDlg, IDC_LEVELS), IDC_GRID_EDITCELL), "an edit box opened");
        }});
    }
    steps.push_back({"header click", [](CalibDlg& dlg, HWND) {
        const HWND hHeader = dlg.m_Grid.GetHeaderCtrl()->m_hWnd;
        RECT rc = {};
        ::SendMessageW(hHeader, HDM_GETITEMRECT, LEVEL_COL_AREA, reinterpret_cast<LPARAM>(&rc));
        const bool bSent = desktop::SendClick(hHeader, {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        desktop::ParkCursor();
        return Expect(bSent, "click");
    }});
    steps.push_back({"twice", [](CalibDlg& dlg, HWND) {
        const HWND hHeader = dlg.m_Grid.GetHeaderCtrl()->m_hWnd;
        RECT rc = {};
        ::SendMessageW(hHeader, HDM_GETITEMRECT, LEVEL_COL_AREA, reinterpret_cast<LPARAM>(&rc));
        const bool bSent = desktop::SendClick(hHeader, {(rc.left + rc.right) / 2 + 3, (rc.top + rc.bottom) / 2});
        desktop::ParkCursor();
        return Expect(bSent, "click");
    }});
    steps.push_back({"order", [](CalibDlg&, HWND hDlg) {
        const Rows_ rows = Rows(hDlg);
        return Expect(rows[0][4] == L"100.000" && rows[1][4] == L"200.000" && rows[2][4] == L"400.000", "rows reordered");
    }});
    RunDialog(0, steps);
}

// Choosing a component writes the boxes' coefficients and the model into the one left, with
// k2, k3 and the extra value cleared, then shows the new one; choosing the same one writes
// but refreshes nothing.
TEST_F(LevelsTest, ComponentListWritesTheOneLeftAndShowsTheNew) {
    RunDialog(0, {{"select a row", [](CalibDlg&, HWND hDlg) { return ClickCell(hDlg, 2, 0); }},
                  {"same component", [this](CalibDlg&, HWND hDlg) {
                      ComponentAt(0, 0).k2 = ComponentAt(0, 0).k3 = ComponentAt(0, 0).extra = 7.0;
                      return PickEntry(hDlg, IDC_COMPONENT, 0);
                  }},
                  {"nothing refreshed", [this](CalibDlg&, HWND hDlg) {
                      const host::CalibComponent& c = ComponentAt(0, 0);
                      return Expect(SelectedRow(hDlg) == 2, "the table was rebuilt") +
                             Expect(c.k2 == 0 && c.k3 == 0 && c.extra == 0 && c.k1 == 0.01 && c.model == 0, "component 0");
                  }},
                  {"other component", [this](CalibDlg&, HWND hDlg) {
                      ComponentAt(0, 0).k2 = 7.0;
                      return PickEntry(hDlg, IDC_COMPONENT, 1);
                  }},
                  {"shows it", [this](CalibDlg& dlg, HWND hDlg) {
                      return Expect(dlg.m_nComponent == 1, "m_nComponent") +
                             Expect(Rows(hDlg) == Rows_{{L"1", L"Да", L"0", L"0.000", L"50.000", L"\t0.02", L"1.000"}}, "rows") +
                             Expect(ItemText(hDlg, IDC_K1) == L"0.0200000", "K1") +
                             Expect(ComponentAt(0, 0).k2 == 0.0, "the one left keeps its k2");
                  }}});
}

// The boxes show coefficients cut to a few digits: choosing the same entry again (which
// recalculates nothing) leaves the component's exact value when the person did not change
// the box, and stores the box's value when they did.
TEST_F(LevelsTest, UntouchedBoxesKeepTheExactCoefficients) {
    ComponentAt(0, 0).levels.begin()[2].amount = 1;  // k1 = 900 / 210000
    ComponentAt(0, 0).model = 1;
    double dExact = 0;
    RunDialog(0, {{"untouched", [&](CalibDlg&, HWND hDlg) {
                      dExact = ComponentAt(0, 0).k1;
                      const std::string wrong =
                          Expect(ItemText(hDlg, IDC_K1) == L"0.0042857" && dExact != 0.0042857, "K1 box");
                      return wrong + PickEntry(hDlg, IDC_COMPONENT, 0);
                  }},
                  {"typed K0", [&](CalibDlg&, HWND hDlg) {
                      const std::string wrong = Expect(ComponentAt(0, 0).k1 == dExact, "k1 cut to the box's digits");
                      ::SetDlgItemTextW(hDlg, IDC_K0, L"0.25");
                      return wrong + PickEntry(hDlg, IDC_COMPONENT, 0);
                  }},
                  {"stored", [&](CalibDlg&, HWND) {
                      return Expect(ComponentAt(0, 0).k1 == dExact, "k1 cut to the box's digits") +
                             Expect(ComponentAt(0, 0).k0 == 0.25, "the changed K0 box was not stored");
                  }}});
}

// Another component's rows are shown from the first, wherever the table was scrolled.
TEST_F(LevelsTest, AnotherComponentShowsItsFirstRow) {
    std::vector<host::CalibLevel> levels;
    for (int i = 0; i < 40; ++i) levels.push_back(Level(100.0 * (i + 1), i + 1));
    m_table = fixture::Table({fixture::Channel(0, {fixture::Component(L"Бензол", 0, levels),
                                                   fixture::Component(L"Толуол", 0, levels)})});
    const auto firstRowTop = [](CalibDlg& dlg) {
        CRect rc;
        dlg.m_Grid.GetItemRect(0, &rc, LVIR_BOUNDS);
        return static_cast<int>(rc.top);
    };
    RunDialog(0, {{"scroll to the last row", [](CalibDlg& dlg, HWND) {
                      dlg.m_Grid.EnsureVisible(39, FALSE);
                      return std::string();
                  }},
                  {"another component", [&](CalibDlg& dlg, HWND hDlg) {
                      const std::string wrong = Expect(firstRowTop(dlg) < 0, "not scrolled");
                      return wrong + PickEntry(hDlg, IDC_COMPONENT, 1);
                  }},
                  {"its first row", [&](CalibDlg& dlg, HWND) {
                      return Expect(dlg.m_nComponent == 1, "component") +
                             Expect(firstRowTop(dlg) >= 0, "first row at " + std::to_string(firstRowTop(dlg)));
                  }}});
}

TEST_F(LevelsTest, ModelListSetsTheModelAndRecalculates) {
    ComponentAt(0, 0).levels.begin()[2].amount = 5;  // ratios 0.01, 0.01, 0.0125
    RunDialog(0, {{"mean of ratios", [](CalibDlg&, HWND hDlg) {
                      const std::string wrong = Expect(ItemText(hDlg, IDC_K1) == L"0.0108333", "K1 of model 0");
                      return wrong + PickEntry(hDlg, IDC_MODEL, 1);
                  }},
                  {"least squares", [](CalibDlg&, HWND hDlg) {
                      // sum(xy) / sum(xx) = (100 + 400 + 2000) / (10000 + 40000 + 160000)
                      return Expect(ItemText(hDlg, IDC_K1) == L"0.0119048", "K1 of model 1") +
                             Expect(ItemEnabled(hDlg, IDC_K0), "K0 box");
                  }}});
    EXPECT_EQ(ComponentAt(0, 0).model, 1);
}

// --- the component list after the calculation erased components ---

// Channel 0 with two methane components: the first refresh pools methane and erases the
// second; the list follows, so that picking the last entry picks the last component.
TEST_F(LevelsTest, ListFollowsErasedMethaneComponents) {
    m_table = fixture::Table({fixture::Channel(
        0, {fixture::Component(L"Метан", 0, {Level(100, 1, 1)}), fixture::Component(L"Этан", 0, {Level(100, 2)}),
            fixture::Component(L"метан", 0, {Level(300, 3, 1)}), fixture::Component(L"Пропан", 0, {Level(100, 4)})})});
    RunDialog(0, {{"three entries", [](CalibDlg&, HWND hDlg) {
                      const std::string wrong =
                          Expect(ComboEntries(hDlg, IDC_COMPONENT) == std::vector<std::wstring>{L"Метан", L"Этан", L"Пропан"},
                                 "entries") +
                          Expect(ComboSelection(hDlg, IDC_COMPONENT) == 0, "selection");
                      return wrong + PickEntry(hDlg, IDC_COMPONENT, 2);
                  }},
                  {"Пропан", [](CalibDlg& dlg, HWND hDlg) {
                      return Expect(dlg.m_nComponent == 2, "m_nComponent") +
                             Expect(Rows(hDlg).size() == 1 && Rows(hDlg)[0][6] == L"4.000", "rows of Пропан") +
                             Expect(ItemText(hDlg, IDC_K1) == L"0.0400000", "K1");
                  }}});
    EXPECT_EQ(m_table.channels.begin()->components.size(), 3u);
}

// The selected component itself erased (the kept methane component is another channel's):
// the first one left is shown.
TEST_F(LevelsTest, ErasedSelectedComponentGivesWayToTheFirst) {
    m_table = fixture::Table({fixture::Channel(1, {fixture::Component(L"метан", 0, {Level(10, 1, 1)})}),
                              fixture::Channel(0, {fixture::Component(L"Метан", 0, {Level(100, 1, 1)}),
                                                   fixture::Component(L"Этан", 0, {Level(100, 2), Level(300, 6)})})});
    RunDialog(0, {{"Этан", [](CalibDlg& dlg, HWND hDlg) {
        return Expect(ComboEntries(hDlg, IDC_COMPONENT) == std::vector<std::wstring>{L"Этан"}, "entries") +
               Expect(ComboSelection(hDlg, IDC_COMPONENT) == 0 && dlg.m_nComponent == 0, "selection") +
               Expect(Rows(hDlg).size() == 2, "rows of Этан") + Expect(ItemText(hDlg, IDC_K1) == L"0.0200000", "K1");
    }}});
}

// Components changed under the dialog (the host should not, but the dialog stays sound): the
// component the user had selected stays selected by its name.
TEST_F(LevelsTest, SelectionIsKeptByNameWhenComponentsMove) {
    RunDialog(0, {{"Пропан", [](CalibDlg&, HWND hDlg) { return PickEntry(hDlg, IDC_COMPONENT, 1); }},
                  {"two methane in front", [this](CalibDlg&, HWND hDlg) {
                      host::HostVector<host::CalibComponent>& components = m_table.channels.begin()->components;
                      components.insert(components.begin(), fixture::Component(L"метан", 0, {Level(30, 3, 1)}));
                      components.insert(components.begin(), fixture::Component(L"Метан", 0, {Level(10, 1, 1)}));
                      return ClickControl(hDlg, IDC_ADD_LEVEL);
                  }},
                  {"still Пропан", [](CalibDlg& dlg, HWND hDlg) {
                      const Rows_ rows = Rows(hDlg);
                      return Expect(ComboEntries(hDlg, IDC_COMPONENT) == std::vector<std::wstring>{L"Метан", L"Этан", L"Пропан"},
                                    "entries") +
                             Expect(dlg.m_nComponent == 2 && ComboSelection(hDlg, IDC_COMPONENT) == 2, "selection") +
                             Expect(rows.size() == 2 && rows[0][4] == L"50.000", "rows of Пропан");
                  }}});
}

// A channel whose only component was erased: empty list and table, no level button, and the
// dialog still closes with OK and with Esc.
TEST_F(LevelsTest, AChannelLeftWithoutComponentsStaysUsable) {
    const auto table = [] {
        return fixture::Table({fixture::Channel(1, {fixture::Component(L"метан", 0, {Level(10, 1, 1)})}),
                               fixture::Channel(0, {fixture::Component(L"Метан", 0, {Level(100, 1, 1)})})});
    };
    const DialogTest::Step empty = [](CalibDlg& dlg, HWND hDlg) {
        return Expect(ComboEntries(hDlg, IDC_COMPONENT).empty() && ComboSelection(hDlg, IDC_COMPONENT) == -1, "list") +
               Expect(dlg.m_nComponent == -1, "m_nComponent") + Expect(Rows(hDlg).empty(), "rows") +
               ButtonsEnabled(hDlg, false, false, false) + Expect(!ItemEnabled(hDlg, IDC_K0), "K0 box") +
               Expect(ItemText(hDlg, IDC_K1) == L"0", "K1");
    };
    m_table = table();
    EXPECT_EQ(RunDialog(0, {{"empty", empty},
                            {"keys and lists", [](CalibDlg&, HWND hDlg) {
                                ::SetFocus(::GetDlgItem(hDlg, IDC_LEVELS));
                                return PressKey(VK_INSERT, desktop::kInputShift) + PickEntry(hDlg, IDC_MODEL, 1) +
                                       ClickControl(hDlg, IDC_TO_CLIPBOARD) + ClickControl(hDlg, IDC_CHROMATOGRAM);
                            }},
                            {"still empty", empty},
                            {"OK", [](CalibDlg&, HWND hDlg) { return ClickControl(hDlg, IDOK); }}}),
              IDOK);
    EXPECT_TRUE(m_table.channels.begin()[1].components.empty());
    m_table = table();
    EXPECT_EQ(RunDialog(0, {{"Esc", [](CalibDlg&, HWND) { return PressKey(VK_ESCAPE); }}}), IDCANCEL);
}

}  // namespace
