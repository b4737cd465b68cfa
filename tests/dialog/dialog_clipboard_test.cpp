// "В буфер" and "Хроматограмма": the clipboard text of the table and the coefficients, a
// clipboard left as it was when the export cannot be made, and the host asked to open a
// chromatogram only for a selected level with a path.
#include <thread>

#include "dialog_fixture.h"

using namespace dialogtest;
using fixture::Level;

namespace {

using Steps = DialogTest::Steps;

void PutOnClipboard(const std::wstring& text) {
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    HGLOBAL hMemory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    std::memcpy(::GlobalLock(hMemory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(hMemory);
    ::SetClipboardData(CF_UNICODETEXT, hMemory);
    ::CloseClipboard();
}

std::wstring ClipboardText() {
    std::wstring text = L"<no text>";
    if (!::OpenClipboard(nullptr)) return L"<busy>";
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(::GlobalLock(hData));
        ::GlobalUnlock(hData);
    }
    ::CloseClipboard();
    return text;
}

class ClipboardTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_host.settings[L"NumberFormat"] = 1;  // fixed notation, three decimals
    }
    // One step: click "В буфер"; the next compares the clipboard.
    Steps CopyAndExpect(const std::wstring& expected) {
        return {{"copy", [](CalibDlg&, HWND hDlg) { return ClickControl(hDlg, IDC_TO_CLIPBOARD); }},
                {"clipboard", [expected](CalibDlg&, HWND) {
                     const std::wstring text = ClipboardText();
                     return Expect(text == expected, "clipboard holds \"" + std::string(text.begin(), text.end()) + "\"");
                 }}};
    }
};

TEST_F(ClipboardTest, RowsAndCoefficientsWithDecimalCommas) {
    host::CalibLevel used = Level(100, 10);
    used.time = 1.23;
    used.height = 5;
    host::CalibLevel unused = Level(50, 2, 0, false);
    m_table = fixture::Table({fixture::Channel(0, {fixture::Component(L"Этан", 0, {used, unused})})});
    RunDialog(0, CopyAndExpect(L"1\tДа\t1,23\t5,000\t100,000\t\t0,1\t10,000\t\r\n"
                               L"2\tНет\t0\t0,000\t50,000\t\t0\t2,000\t\r\n"
                               L"\r\nk3\tk2\tk1\tk0\r\n"
                               L"0,00000000e+00\t0,00000000e+00\t1,00000000e-01\t0,00000000e+00\r\n"));
}

TEST_F(ClipboardTest, EmptyTableAndNegativeCoefficient) {
    m_table = fixture::Table({fixture::Channel(0, {fixture::Component(L"Этан", 0)})});
    RunDialog(0, CopyAndExpect(L"\r\nk3\tk2\tk1\tk0\r\n0,00000000e+00\t0,00000000e+00\t0,00000000e+00\t0,00000000e+00\r\n"));
    m_table = fixture::Table({fixture::Channel(0, {fixture::Component(L"Этан", 0, {Level(100, -50)})})});
    RunDialog(0, CopyAndExpect(L"1\tДа\t0\t0,000\t100,000\t\t-0,5\t-50,000\t\r\n\r\nk3\tk2\tk1\tk0\r\n"
                               L"0,00000000e+00\t0,00000000e+00\t-5,00000000e-01\t0,00000000e+00\r\n"));
}

// A cell text longer than any first guess of its size goes to the clipboard whole: an amount
// of 1e300 in fixed notation is 301 digits, a decimal comma and three decimals.
TEST_F(ClipboardTest, ACellOfThreeHundredAndFiveCharactersIsCopiedWhole) {
    m_table = fixture::Table({fixture::Channel(0, {fixture::Component(L"Этан", 0, {Level(100, 1e300)})})});
    RunDialog(0, {{"copy", [](CalibDlg&, HWND hDlg) { return ClickControl(hDlg, IDC_TO_CLIPBOARD); }},
                  {"clipboard", [](CalibDlg&, HWND) {
                       const std::wstring text = ClipboardText();
                       std::vector<std::wstring> cells;
                       for (std::size_t start = 0, tab; cells.size() < 8; start = tab + 1) {
                           tab = text.find(L'\t', start);
                           if (tab == std::wstring::npos) break;
                           cells.push_back(text.substr(start, tab - start));
                       }
                       if (cells.size() < 8) return std::string("the row has fewer than 8 cells");
                       const std::wstring& amount = cells[7];
                       if (amount.size() != 305) return "the amount has " + std::to_string(amount.size()) + " characters";
                       return Expect(amount.rfind(L"10000000000000000", 0) == 0 && amount.substr(301) == L",000",
                                     "the amount is not 1e300 with three decimals");
                   }}});
}

// A dialog whose memory block for the clipboard cannot be had.
class CNoMemoryDlg : public CalibDlg {
public:
    using CalibDlg::CalibDlg;

protected:
    HGLOBAL AllocClipboardText(const CString&) override { return nullptr; }
};

// The export makes its memory block before it empties the clipboard: without one, the
// user's clipboard keeps what it held; so it does when another program has it open.
TEST_F(ClipboardTest, AFailedExportLeavesTheClipboardAsItWas) {
    m_table = fixture::Table({fixture::Channel(0, {fixture::Component(L"Этан", 0, {Level(100, 10)})})});
    PutOnClipboard(L"the user's text");
    CNoMemoryDlg dlg(&m_table, 0, nullptr);
    RunDialog(dlg, CopyAndExpect(L"the user's text"));

    // Another thread holds the clipboard open while the dialog tries.
    HANDLE hOpened = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE hRelease = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        const HWND hOwner = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, HWND_MESSAGE, nullptr, nullptr, nullptr);
        const BOOL bOpen = ::OpenClipboard(hOwner);
        ::SetEvent(hOpened);
        ::WaitForSingleObject(hRelease, 10000);
        if (bOpen) ::CloseClipboard();
        ::DestroyWindow(hOwner);
    });
    ::WaitForSingleObject(hOpened, 10000);
    RunDialog(0, {{"copy while busy", [](CalibDlg&, HWND hDlg) { return ClickControl(hDlg, IDC_TO_CLIPBOARD); }}});
    ::SetEvent(hRelease);
    holder.join();
    ::CloseHandle(hOpened);
    ::CloseHandle(hRelease);
    EXPECT_EQ(ClipboardText(), L"the user's text");
}

// --- the chromatogram ---

class ChromatogramTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        host::CalibLevel withPath = Level(100, 10);
        withPath.assayPath = L"C:\\runs\\калибровка-01.chr";
        m_table = fixture::Table({fixture::Channel(0, {fixture::Component(L"Этан", 0, {withPath, Level(200, 20)})})});
    }
};

TEST_F(ChromatogramTest, TheHostOpensOnlyASelectedLevelsPath) {
    RunDialog(0, {{"no selection", [](CalibDlg&, HWND hDlg) { return ClickControl(hDlg, IDC_CHROMATOGRAM); }},
                  {"select a level without a path", [this](CalibDlg&, HWND hDlg) {
                      const std::string wrong = Expect(m_host.opened.empty(), "opened without a selection");
                      return wrong + ClickCell(hDlg, 1, 0);
                  }},
                  {"no path", [](CalibDlg&, HWND hDlg) { return ClickControl(hDlg, IDC_CHROMATOGRAM); }},
                  {"select the level with a path", [this](CalibDlg&, HWND hDlg) {
                      const std::string wrong = Expect(m_host.opened.empty(), "opened without a path");
                      return wrong + ClickCell(hDlg, 0, 0);
                  }},
                  {"open", [](CalibDlg&, HWND hDlg) { return ClickControl(hDlg, IDC_CHROMATOGRAM); }},
                  {"opened", [this](CalibDlg&, HWND hDlg) {
                      return Expect(m_host.opened == std::vector<std::wstring>{L"C:\\runs\\калибровка-01.chr"}, "paths opened") +
                             Expect(::IsWindowVisible(hDlg) && Rows(hDlg).size() == 2, "the dialog changed");
                  }}});
}

TEST_F(ChromatogramTest, AHostWithoutTheServiceIsNotAsked) {
    m_host.bOpenAssayFile = false;
    RunDialog(0, {{"select", [](CalibDlg&, HWND hDlg) { return ClickCell(hDlg, 0, 0); }},
                  {"open", [](CalibDlg&, HWND hDlg) { return ClickControl(hDlg, IDC_CHROMATOGRAM); }}});
    EXPECT_TRUE(m_host.opened.empty());
}

}  // namespace
