// The dialog's frame: template, lists, columns, coefficient boxes, icons, layout and the
// ways it closes.
#include "dialog_fixture.h"

using namespace dialogtest;
using fixture::Level;

namespace {

class FrameTest : public DialogTest {};

TEST_F(FrameTest, OpensOnTheChannel) {
    m_table = fixture::Table({fixture::Channel(3, {fixture::Component(L"Этан", 0, {Level(100, 10), Level(200, 20)})})});
    const INT_PTR nResult = RunDialog(3, {{"look", [](CalibDlg&, HWND hDlg) {
        return Expect(WindowText(hDlg) == L"Градуировка", "caption") +
               Expect(ComboEntries(hDlg, IDC_COMPONENT) == std::vector<std::wstring>{L"Этан"}, "components") +
               Expect(Rows(hDlg).size() == 2, "rows");
    }}});
    EXPECT_EQ(nResult, IDCANCEL);
}

}  // namespace
