// Running the calibration dialog in this process on records built by a test, with a host
// service table of the test's own, driven from inside the dialog's modal loop.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CalibDlg.h"
#include "records_fixture.h"
#include "test_support.h"

namespace dialogtest {

// The host's side: the settings "Cfg/GetInteger" answers, whether "Main/OpenAssayFile" is
// offered, and the paths it was asked to open.
struct FakeHost {
    std::map<std::wstring, int> settings = {{L"NumberFormat", 0},   {L"DecimalPlacesC", 3}, {L"DecimalPlacesH", 3},
                                            {L"DecimalPlacesS", 3}, {L"DecimalPlacesT", 3}};
    bool bOpenAssayFile = true;
    std::vector<std::wstring> keysAsked;
    std::vector<std::wstring> opened;
};

// The texts of a window and of the dialog's controls.
std::wstring WindowText(HWND hWnd);
std::wstring ItemText(HWND hDialog, int nID);
bool ItemEnabled(HWND hDialog, int nID);
std::vector<std::wstring> ComboEntries(HWND hDialog, int nID);
int ComboSelection(HWND hDialog, int nID);
// The table's rows, each its 7 cell texts.
std::vector<std::vector<std::wstring>> Rows(HWND hDialog);
int SelectedRow(HWND hDialog);
// A control's rectangle in the dialog's client coordinates.
CRect ControlRect(HWND hDialog, int nID);
// The middle of a cell of the level table, in the table's client coordinates.
POINT CellPoint(HWND hDialog, int nRow, int nColumn);
// What the chart's last paint left.
AUTOPAINTSTATE ChartPaint(HWND hDialog);

// A step's check: empty when bOk, else what went wrong (with a separator).
std::string Expect(bool bOk, const std::string& what);
std::string PostCommand(HWND hDialog, int nID);
// Selects entry n of a drop-down list and lets it tell the dialog, as the list does when a
// person picks the entry.
std::string PickEntry(HWND hDialog, int nID, int n);

// Input as a person gives it (SendInput); mouse input parks the cursor afterwards. Each
// returns an empty text, or what went wrong.
std::string ClickControl(HWND hDialog, int nID);
std::string ClickCell(HWND hDialog, int nRow, int nColumn);
std::string DoubleClickCell(HWND hDialog, int nRow, int nColumn);
std::string PressKey(UINT vk, unsigned modifiers = 0);
std::string TypeText(const std::wstring& text);

class DialogTest : public ::testing::Test {
public:
    using Step = std::function<std::string(CalibDlg& dlg, HWND hDialog)>;
    using Steps = std::vector<std::pair<std::string, Step>>;

protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the dialog on m_table's channel with the steps run inside it, one at a time
    // once the input and messages of the step before were handled; returns DoModal's result.
    // Every step must succeed (the dialog is closed with Cancel after the last one).
    // after, when given, sees the dialog object once DoModal returned.
    INT_PTR RunDialog(std::int32_t nChannelId, const std::vector<std::pair<std::string, Step>>& steps,
                      const std::function<void(CalibDlg&)>& after = {});
    // The same with a dialog object of the test's own (a derived class, say).
    INT_PTR RunDialog(CalibDlg& dlg, const std::vector<std::pair<std::string, Step>>& steps);

    host::CalibLevel& LevelAt(int nChannel, int nComponent, int nLevel) {
        return m_table.channels.begin()[nChannel].components.begin()[nComponent].levels.begin()[nLevel];
    }
    host::CalibComponent& ComponentAt(int nChannel, int nComponent) {
        return m_table.channels.begin()[nChannel].components.begin()[nComponent];
    }

    host::CalibTable m_table;
    FakeHost m_host;
    std::string m_failure;  // of the last RunDialog
};

}  // namespace dialogtest
