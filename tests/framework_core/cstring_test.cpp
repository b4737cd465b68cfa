// CString: one pointer to NUL-terminated characters with the length stored before them.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <limits>
#include <string>

#include "afxstr.h"

namespace {

int StoredLength(const CString& s) {
    const wchar_t* chars = s.GetString();
    int header[2];
    std::memcpy(header, reinterpret_cast<const char*>(chars) - sizeof header, sizeof header);
    return header[0];
}

}  // namespace

TEST(CString, IsOnePointerToTerminatedCharactersWithTheLengthBefore) {
    static_assert(sizeof(CString) == 4);
    const CString s(L"Градуировка");
    const wchar_t* pointer;
    std::memcpy(&pointer, &s, sizeof pointer);
    EXPECT_EQ(pointer, s.GetString());
    EXPECT_STREQ(pointer, L"Градуировка");
    EXPECT_EQ(StoredLength(s), 11);
    EXPECT_EQ(StoredLength(CString()), 0);
}

TEST(CString, EditingOperations) {
    CString s;
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(s, L"");
    s = L"Метан";
    s += L' ';
    s += CString(L"и этан");
    EXPECT_STREQ(s, L"Метан и этан");
    EXPECT_EQ(s.GetLength(), 12);
    s += s;  // appending itself
    EXPECT_STREQ(s, L"Метан и этанМетан и этан");
    s = s.Mid(6, 1);
    EXPECT_STREQ(s, L"и");

    CString number;
    number.Format(L"%d: %.3f", 7, 2.5);
    EXPECT_STREQ(number, L"7: 2.500");
    number.AppendFormat(L" [%s]", L"длинный текст, который не поместится в начальный буфер");
    EXPECT_STREQ(number, L"7: 2.500 [длинный текст, который не поместится в начальный буфер]");
    EXPECT_EQ(number.Replace(L'.', L','), 1);
    EXPECT_EQ(number.Find(L','), 4);

    EXPECT_EQ(CString(L"МЕТАН").CompareNoCase(L"метан") == 0, _wcsicmp(L"МЕТАН", L"метан") == 0);
    EXPECT_LT(CString(L"a").Compare(L"b"), 0);
}

TEST(CString, BufferAccess) {
    CString s(L"abc");
    wchar_t* buffer = s.GetBuffer(100);
    wcscpy(buffer, L"строка подлиннее");
    s.ReleaseBuffer();
    EXPECT_STREQ(s, L"строка подлиннее");
    EXPECT_EQ(s.GetLength(), 16);
    s.GetBufferSetLength(3);
    EXPECT_STREQ(s, L"стр");
    CString empty;
    empty.GetBuffer(0)[0] = L'\0';
    empty.ReleaseBuffer();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CString, CopiesAndMovesOwnTheirCharacters) {
    CString a(L"первый");
    CString b = a;
    EXPECT_NE(a.GetString(), b.GetString());
    CString c = std::move(a);
    EXPECT_STREQ(c, L"первый");
    EXPECT_TRUE(a.IsEmpty());
    b = c;
    c.Empty();
    EXPECT_STREQ(b, L"первый");
    CString repeated(L'-', 3);
    EXPECT_STREQ(repeated, L"---");
}

// A part past either end keeps the characters that are there, and the stored length says so.
TEST(CString, LeftAndMidStopAtTheEnds) {
    const CString abc(L"abc");
    const struct {
        const char* name;
        CString part;
        const wchar_t* text;
    } cases[] = {
        {"Left past the end", abc.Left(10), L"abc"},
        {"Left of all", abc.Left(3), L"abc"},
        {"Left of some", abc.Left(2), L"ab"},
        {"Left negative", abc.Left(-1), L""},
        {"Left of empty", CString().Left(4), L""},
        {"Mid from past the end", abc.Mid(5), L""},
        {"Mid running past the end", abc.Mid(1, 10), L"bc"},
        {"Mid from before the start", abc.Mid(-2, 2), L"ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.part, c.text);
        EXPECT_EQ(c.part.GetLength(), static_cast<int>(wcslen(c.text)));
        EXPECT_EQ(StoredLength(c.part), static_cast<int>(wcslen(c.text)));
    }
}

// Appending a string to itself, or a part of itself, reads the characters before the
// storage they lie in is replaced (the heap-checked run sees a read of freed storage).
TEST(CString, AppendingItselfOrAPartOfItself) {
    CString s(L"Метан");
    for (int i = 0; i < 4; ++i) s += s;
    EXPECT_EQ(s.GetLength(), 5 * 16);
    EXPECT_EQ(std::wstring(s.GetString() + 75), L"Метан");
    CString t(L"abcdef");
    t += t.GetString() + 3;
    EXPECT_STREQ(t, L"abcdefdef");
    t.Append(t.GetString(), 2);
    EXPECT_STREQ(t, L"abcdefdefab");
}

// Every conversion as the C standard prints it, whatever the C runtime does: exponents of at
// least two digits, "inf" and "nan", and the system's wide-printf length modifiers.
const double kInf = std::numeric_limits<double>::infinity();

TEST(CStringFormat, WritesWhatTheCStandardPrints) {
    const struct {
        const wchar_t* expected;
        CString (*make)();
    } cases[] = {
#define CASE(expected, ...) {expected, [] { CString s; s.Format(__VA_ARGS__); return s; }}
        CASE(L"1.00000000e-01", L"%.8e", 0.1),
        CASE(L"-2.50000000E+07", L"%.8E", -2.5e7),
        CASE(L"1e-05", L"%.3g", 1e-5),
        CASE(L"1e+100", L"%.6g", 1e100),
        CASE(L"1.23e+05", L"%.3g", 123456.0),
        CASE(L"0.5000000", L"%.7f", 0.5),
        CASE(L"inf -INF nan", L"%g %E %f", kInf, -kInf, std::numeric_limits<double>::quiet_NaN()),
        CASE(L"+0002.50|2.50  |   2.500", L"%+08.2f|%-6.2f|%*.*f", 2.5, 2.5, 8, 3, 2.5),
        CASE(L"2.|0x1.4p+1", L"%#.0f|%a", 2.0, 2.5),
        // A negative '*' width left-justifies (also with '-' given); a negative '*' precision is none.
        CASE(L"[42   |   42|ab  |7 |2.500000]", L"[%*d|%*d|%*s|%-*d|%.*f]", -5, 42, 5, 42, -4, L"ab", -2, 7, -1, 2.5),
        CASE(L"1099511627776 -2199023255552 4294967295", L"%lld %I64d %lu", 1LL << 40, -(1LL << 41), 4294967295UL),
        CASE(L"7 8 44 4464 ff 0XFF 017", L"%zu %Iu %hhd %hd %x %#X %#o", size_t(7), size_t(8), 300, 70000, 255, 255, 15),
        CASE(L"[wide|ls|ws|narrow|S|   ab|Ж|a|b]", L"[%s|%ls|%ws|%hs|%S|%5.2s|%c|%hc|%C]", L"wide", L"ls", L"ws",
             "narrow", "S", L"abcdef", L'Ж', 'a', 'b'),
        CASE(L"100% of 7", L"100%% of %d", 7),
        CASE(L"", L"%d %n", 1, static_cast<int*>(nullptr)),  // never writes through an argument
        CASE(L"", L"%y", 1),
        CASE(L"", L"unfinished %", 1),
#undef CASE
    };
    for (const auto& c : cases) {
        const CString text = c.make();
        EXPECT_STREQ(text, c.expected);
        EXPECT_EQ(text.GetLength(), static_cast<int>(wcslen(c.expected))) << text.GetString();
    }
}

// Under a locale with a decimal comma, numbers still get the period; the comma of literal
// text and of string arguments stays.
TEST(CStringFormat, NumbersGetThePeriodUnderADecimalCommaLocale) {
    ASSERT_NE(setlocale(LC_NUMERIC, "rus"), nullptr);
    const wchar_t chPoint = AfxGetLocaleDecimalPoint();
    CString text;
    text.Format(L"%.3f; %s, %g; %.2e; %Lg", 2.5, L"1,5", 0.25, 1.0, 0.75L);
    setlocale(LC_NUMERIC, "C");
    ASSERT_EQ(chPoint, L',');
    EXPECT_STREQ(text, L"2.500; 1,5, 0.25; 1.00e+00; 0.75");
    EXPECT_EQ(AfxGetLocaleDecimalPoint(), L'.');
}

// The text is built apart, so an argument may be the string's own text; long texts fit.
TEST(CStringFormat, ArgumentsMayBeTheStringItselfAndTextsMayBeLong) {
    CString s(L"abc");
    s.Format(L"(%s)", s.GetString());
    EXPECT_STREQ(s, L"(abc)");
    s.AppendFormat(L"%s", s.GetString());
    EXPECT_STREQ(s, L"(abc)(abc)");
    s.Format(L"%.300f", 1.0 / 3.0);
    EXPECT_EQ(s.GetLength(), 302);
    EXPECT_EQ(std::wstring(s.GetString(), 6), L"0.3333");
    s.Format(L"%500d|", 5);
    EXPECT_EQ(s.GetLength(), 501);
    EXPECT_EQ(s[499], L'5');
}
