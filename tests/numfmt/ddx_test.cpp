// Data exchange with real controls in a real window: DDX_TextFormatted's texts, and the
// standard exchanges, including a text that is not a number.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "DdxFormatted.h"
#include "test_support.h"

using namespace testsupport;

namespace {

constexpr int kEditId = 1001;
constexpr int kComboId = 1002;

std::wstring WindowText(HWND hwnd) {
    wchar_t text[512] = L"";
    GetWindowTextW(hwnd, text, 512);
    return text;
}

class DataExchange : public ::testing::Test {
protected:
    void SetUp() override {
        m_edit = m_window.CreateChild(L"Edit", kEditId, {10, 10, 300, 34}, WS_BORDER | ES_AUTOHSCROLL);
        m_combo = m_window.CreateChild(L"ComboBox", kComboId, {10, 50, 300, 200}, CBS_DROPDOWNLIST);
        for (const wchar_t* item : {L"Y=k1*X", L"Y=k1*X + k0", L"third"})
            SendMessageW(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }

    CWnd* Dialog() const { return CWnd::FromHandle(m_window.Hwnd()); }

    // Loads a value with a format and gives back the edit box's text.
    std::wstring Loaded(double dValue, const wchar_t* pszFormat) {
        CDataExchange dx(Dialog(), FALSE);
        DDX_TextFormatted(&dx, kEditId, dValue, pszFormat);
        return WindowText(m_edit);
    }

    TestWindow m_window;
    HWND m_edit = nullptr;
    HWND m_combo = nullptr;
};

struct LoadCase {
    const wchar_t* pszFormat;
    double dValue;
    const wchar_t* pszExpected;
};

class DdxTextFormattedCase : public DataExchange, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(DdxTextFormattedCase, ShowsTheFormattedText) {
    const LoadCase& c = GetParam();
    EXPECT_EQ(Loaded(c.dValue, c.pszFormat), c.pszExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DdxTextFormattedCase,
    ::testing::Values(
        LoadCase{L"%.5g", -0.0, L"0"}, LoadCase{L"%.7f", -0.0, L"0.0000000"},
        LoadCase{L"%.7f", -1e-8, L"0.0000000"},  // rounds to a zero: no sign either
        LoadCase{L"%.7f", 0.5, L"0.5000000"}, LoadCase{L"%.5g", -1e-9, L"-1e-09"},
        LoadCase{L"%.5g", 0.00001234, L"1.234e-05"}, LoadCase{L"%.7f", 0.0001, L"0.0001000"},
        LoadCase{L"%.7f", 2.5, L"2.5000000"}, LoadCase{L"%.7f", -2.5, L"-2.5000000"},
        LoadCase{L"-", 1.0, L""},  // a lone minus is a zero's sign too
        LoadCase{L"%.7f", 1e300,
                 L"1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371"
                 L"3750804478640437044438328838781769425232353604305756447921847867069828483872009265758037"
                 L"3783023379478809005936895323497079994508111903896764088007465274278014249457925878882005"
                 L"6842838115669472196386865459400540160.0000000"}));

TEST_F(DataExchange, ThousandDecimalsFillTheBoxWithTheWholeText) {
    SendMessageW(m_edit, EM_SETLIMITTEXT, 0, 0);
    CDataExchange dx(Dialog(), FALSE);
    DDX_TextFormatted(&dx, kEditId, 1.0 / 3.0, L"%.1000f");
    const int nLength = GetWindowTextLengthW(m_edit);
    EXPECT_EQ(nLength, 1002);
}

TEST_F(DataExchange, TextFormattedLeavesTheBoxAloneWhenSaving) {
    SetWindowTextW(m_edit, L"typed");
    CDataExchange dx(Dialog(), TRUE);
    DDX_TextFormatted(&dx, kEditId, 2.5, L"%.7f");
    EXPECT_EQ(WindowText(m_edit), L"typed");
}

TEST_F(DataExchange, StandardExchangesLoadAndSave) {
    double dValue = 0.125;
    int nValue = -42;
    CString strValue = L"\u041c\u0435\u0442\u0430\u043d";
    int nIndex = 1;
    {
        CDataExchange dx(Dialog(), FALSE);
        DDX_Text(&dx, kEditId, dValue);
        EXPECT_EQ(WindowText(m_edit), L"0.125");
        DDX_Text(&dx, kEditId, nValue);
        EXPECT_EQ(WindowText(m_edit), L"-42");
        DDX_Text(&dx, kEditId, strValue);
        EXPECT_EQ(WindowText(m_edit), strValue.GetString());
        DDX_CBIndex(&dx, kComboId, nIndex);
        EXPECT_EQ(SendMessageW(m_combo, CB_GETCURSEL, 0, 0), 1);
    }
    CDataExchange dx(Dialog(), TRUE);
    SetWindowTextW(m_edit, L" 3e2 ");
    DDX_Text(&dx, kEditId, dValue);
    EXPECT_EQ(dValue, 300.0);
    SetWindowTextW(m_edit, L"17");
    DDX_Text(&dx, kEditId, nValue);
    EXPECT_EQ(nValue, 17);
    SetWindowTextW(m_edit, L"Y=k1*X");
    DDX_Text(&dx, kEditId, strValue);
    EXPECT_STREQ(strValue.GetString(), L"Y=k1*X");
    SendMessageW(m_combo, CB_SETCURSEL, 2, 0);
    DDX_CBIndex(&dx, kComboId, nIndex);
    EXPECT_EQ(nIndex, 2);
}

// The user's numeric locale, as a program may set it, with a decimal comma; the C locale again
// afterwards.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() : m_bSet(std::setlocale(LC_NUMERIC, "rus") != nullptr) {}
    ~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
    bool IsSet() const { return m_bSet && std::localeconv()->decimal_point[0] == ','; }

private:
    bool m_bSet;
};

// The loading side writes the period whatever the locale; saving reads it back under a
// decimal-comma locale, as it does under any other.
TEST_F(DataExchange, SavingUnderADecimalCommaLocaleReadsThePeriod) {
    const DecimalCommaLocale locale;
    ASSERT_TRUE(locale.IsSet());
    ModalAnswerer answerer(IDOK, [](const AnsweredDialog&) { return true; });
    struct Case {
        const wchar_t* pszText;
        double dExpected;
    } cases[] = {{L"2.5", 2.5}, {L" -0.125 ", -0.125}, {L"1.5e3", 1500.0}, {L".75", 0.75}, {L"7", 7.0}};
    for (const Case& c : cases) {
        SetWindowTextW(m_edit, c.pszText);
        double dValue = -99.0;
        CDataExchange dx(Dialog(), TRUE);
        EXPECT_NO_THROW(DDX_Text(&dx, kEditId, dValue)) << c.pszText;
        EXPECT_EQ(dValue, c.dExpected) << c.pszText;
    }
    for (double dValue : {1234.5678, -0.001953125, 6.02214076e23}) {
        double dLoaded = dValue, dSaved = -99.0;
        {
            CDataExchange dx(Dialog(), FALSE);
            DDX_Text(&dx, kEditId, dLoaded);
        }
        const std::wstring text = WindowText(m_edit);
        EXPECT_NE(text.find(L'.'), std::wstring::npos) << text;
        CDataExchange dx(Dialog(), TRUE);
        EXPECT_NO_THROW(DDX_Text(&dx, kEditId, dSaved)) << text;
        EXPECT_EQ(dSaved, dValue) << text;
    }
    EXPECT_EQ(answerer.Answered().size(), 0u) << "a message box was shown";
}

struct RejectCase {
    const wchar_t* pszText;
    bool bInteger;
    const wchar_t* pszMessage;
};

class DdxTextRejects : public DataExchange, public ::testing::WithParamInterface<RejectCase> {};

// The user is told, the box gets the focus with its text selected, the value stays, and the
// exchange ends with CUserException.
TEST_P(DdxTextRejects, TellsTheUserAndFails) {
    const RejectCase& c = GetParam();
    SetWindowTextW(m_edit, c.pszText);
    SetFocus(m_window.Hwnd());
    double dValue = 1.5;
    int nValue = 7;
    ModalAnswerer answerer(IDOK, [&c](const AnsweredDialog& box) { return box.text == c.pszMessage; });
    CDataExchange dx(Dialog(), TRUE);
    if (c.bInteger)
        EXPECT_THROW(DDX_Text(&dx, kEditId, nValue), CUserException);
    else
        EXPECT_THROW(DDX_Text(&dx, kEditId, dValue), CUserException);
    ASSERT_EQ(answerer.Answered().size(), 1u);
    EXPECT_EQ(answerer.Answered()[0].text, c.pszMessage);
    EXPECT_EQ(dValue, 1.5);
    EXPECT_EQ(nValue, 7);
    EXPECT_EQ(GetFocus(), m_edit);
    DWORD start = 0, end = 0;
    SendMessageW(m_edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, static_cast<DWORD>(wcslen(c.pszText)));
}

INSTANTIATE_TEST_SUITE_P(Texts, DdxTextRejects,
                         ::testing::Values(RejectCase{L"12abc", false, L"Please enter a number."},
                                           RejectCase{L"", false, L"Please enter a number."},
                                           RejectCase{L"4.5", true, L"Please enter an integer."}));

}  // namespace
