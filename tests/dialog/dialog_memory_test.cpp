// The dialog when the memory runs out in the middle of a handler: the records stay as they
// were, every component keeps as many levels as the others, and the dialog stays open.
#include <cstring>

#include "allocation_count.h"
#include "dialog_fixture.h"

using namespace dialogtest;
using fixture::Level;

namespace {

class MemoryTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        MakeTable();
    }
    void MakeTable() {
        m_table = fixture::Table({fixture::Channel(
            0, {fixture::Component(L"Этан", 1, {Level(100, 1.5), Level(200, 3.25), Level(400, 7)}),
                fixture::Component(L"Пропан", 0, {Level(50, 1), Level(75, 2), Level(125, 4)})})});
    }
};

// Every bit of the records a handler may change.
std::vector<unsigned char> Bytes(const host::CalibTable& table) {
    std::vector<unsigned char> bytes;
    const auto add = [&bytes](const auto& value) {
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof value);
    };
    for (const host::CalibChannel& channel : table.channels) {
        add(channel.components.size());
        for (const host::CalibComponent& c : channel.components) {
            for (double k : {c.k0, c.k1, c.k2, c.k3, c.extra}) add(k);
            add(c.model);
            add(c.levels.size());
            for (const host::CalibLevel& level : c.levels)
                for (double v : {level.time, level.height, level.area, level.amount, level.hostValue}) add(v), add(level.used);
        }
    }
    return bytes;
}

// Runs action with the nth allocation failing, for n = 1, 2, ... until the records change.
// With a `refresh`, every allocation after the nth fails too, so that the dialog cannot show the
// records again; refresh does that after each failure's check, as the next action would.
// A failure must leave the records as they were with the action refused (answer 0), unless
// bLateFailureKeeps: then a failure after the change is complete (in what the dialog shows of
// it) may keep the change, which the action's answer (nonzero) must then say. No failure may
// close the dialog or leave an exception waiting to leave it. nFailures counts the refused
// runs; the caller checks the change.
std::string EveryFailureLeavesTheRecords(host::CalibTable& table, HWND hDlg, const std::function<LRESULT()>& action,
                                         bool bLateFailureKeeps, int& nFailures,
                                         const std::function<void()>& refresh = {}) {
    nFailures = 0;
    for (long n = 1; n < 2000; ++n) {
        const std::vector<unsigned char> before = Bytes(table);
        bool bFailed = false;
        LRESULT lAnswer = 0;
        {
            testsupport::FailingAllocation failing(n, bool(refresh));
            lAnswer = action();
            bFailed = failing.Failed();
        }
        const std::string at =
            " after allocation " + std::to_string(n) + (refresh ? " and every one after it" : "") + " failed";
        std::string wrong = Expect(::IsWindow(hDlg) && ::IsWindowVisible(hDlg), "the dialog closed" + at) +
                            Expect(!AfxHasPendingException(), "an exception leaves the dialog" + at);
        if (!wrong.empty()) return wrong;
        if (Bytes(table) != before) {
            if (bFailed && !(bLateFailureKeeps && lAnswer != 0)) return "records changed" + at;
            return {};
        }
        if (!bFailed) return "the action changed nothing";
        ++nFailures;
        if (lAnswer != 0) return "the answer is not 0" + at;
        if (refresh) refresh();
    }
    return "the action never ran through";
}

TEST_F(MemoryTest, AddingALevelAddsItEverywhereOrNowhere) {
    RunDialog(0, {{"add", [this](CalibDlg&, HWND hDlg) {
        int nFailures = 0;
        const HWND hButton = ::GetDlgItem(hDlg, IDC_ADD_LEVEL);
        std::string wrong = EveryFailureLeavesTheRecords(m_table, hDlg, [&] {
            ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDC_ADD_LEVEL, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
            return LRESULT(0);
        }, false, nFailures);
        wrong += Expect(nFailures > 0, "no allocation failed");
        wrong += Expect(ComponentAt(0, 0).levels.size() == 4 && ComponentAt(0, 1).levels.size() == 4, "levels");
        return wrong + Expect(Rows(hDlg).size() == 4, "rows");
    }}});
}

TEST_F(MemoryTest, AnEditedCellTakesItsValueOrKeepsTheOld) {
    RunDialog(0, {{"edit", [this](CalibDlg& dlg, HWND hDlg) {
        int nFailures = 0;
        std::string wrong = EveryFailureLeavesTheRecords(m_table, hDlg, [&] {
            dlg.m_Grid.SetItemText(1, LEVEL_COL_AREA, L"250");  // as the grid does before it asks
            NMGRIDCELL nm = {};
            nm.hdr.hwndFrom = dlg.m_Grid.m_hWnd;
            nm.hdr.idFrom = IDC_LEVELS;
            nm.hdr.code = GCN_ENDEDIT;
            nm.iItem = 1;
            nm.iSubItem = LEVEL_COL_AREA;
            return ::SendMessageW(hDlg, WM_NOTIFY, IDC_LEVELS, reinterpret_cast<LPARAM>(&nm));
        }, true, nFailures);
        wrong += Expect(nFailures > 0, "no allocation failed");
        wrong += Expect(LevelAt(0, 0, 1).area == 250.0, "area");
        return wrong + Expect(Rows(hDlg).at(1).at(LEVEL_COL_AREA) == L"250.000", "cell");
    }}});
}

// The memory gone for good in the middle of a change, so that not even the dialog's refresh
// after the failure runs: the change is taken back whole, with the coefficients the
// recalculation had already stored. Этан's third level, out of use, is switched into use (one
// chart point more, made after the recalculation), or the second level's area is edited: each
// gives another slope.
TEST_F(MemoryTest, MemoryGoneForGoodTakesTheCoefficientsBackWithTheLevels) {
    const struct {
        const char* what;
        UINT code;
        int row, column;
    } cases[] = {{"switched into use", GCN_BEGINEDIT, 2, LEVEL_COL_USED}, {"area edited", GCN_ENDEDIT, 1, LEVEL_COL_AREA}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeTable();
        LevelAt(0, 0, 2).used = 0;
        RunDialog(0, {{c.what, [&](CalibDlg& dlg, HWND hDlg) {
            const double k1 = ComponentAt(0, 0).k1;
            int nFailures = 0;
            std::string wrong = EveryFailureLeavesTheRecords(m_table, hDlg, [&] {
                if (c.code == GCN_ENDEDIT) dlg.m_Grid.SetItemText(c.row, c.column, L"250");
                NMGRIDCELL nm = {};
                nm.hdr.hwndFrom = dlg.m_Grid.m_hWnd;
                nm.hdr.idFrom = IDC_LEVELS;
                nm.hdr.code = c.code;
                nm.iItem = c.row;
                nm.iSubItem = c.column;
                return ::SendMessageW(hDlg, WM_NOTIFY, IDC_LEVELS, reinterpret_cast<LPARAM>(&nm));
            }, true, nFailures, [&dlg] { dlg.RefreshAll(); });
            wrong += Expect(nFailures > 0, "no allocation failed");
            wrong += Expect(c.code == GCN_ENDEDIT ? LevelAt(0, 0, 1).area == 250.0 : LevelAt(0, 0, 2).used != 0, "the change");
            return wrong + Expect(ComponentAt(0, 0).k1 != k1, "the slope did not change");
        }}});
    }
}

}  // namespace
