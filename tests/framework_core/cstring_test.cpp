// CString: one pointer to NUL-terminated characters with the length stored before them.
#include <gtest/gtest.h>

#include <cstring>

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
    EXPECT_EQ(CString(L"abc").Left(10), L"abc");
    EXPECT_EQ(CString(L"abc").Mid(5), L"");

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
