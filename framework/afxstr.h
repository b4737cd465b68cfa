// CString: a wide string that is one pointer to NUL-terminated UTF-16 characters, with its
// bookkeeping header (length and capacity) stored just before the characters. All storage
// is allocated and released inside the framework DLL, so strings may be created on one side
// of a module boundary and destroyed on the other.
#pragma once
#include "afxapi.h"
#include <cstdarg>

class AFX_API CString {
public:
    CString() noexcept;
    CString(const wchar_t* psz);
    CString(const wchar_t* pch, int nLength);
    CString(wchar_t ch, int nRepeat = 1);
    CString(const CString& other);
    CString(CString&& other) noexcept;
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const wchar_t* psz);

    int GetLength() const noexcept;
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    void Empty() noexcept;
    const wchar_t* GetString() const noexcept { return m_pszData; }
    operator const wchar_t*() const noexcept { return m_pszData; }
    wchar_t GetAt(int nIndex) const noexcept { return m_pszData[nIndex]; }
    wchar_t operator[](int nIndex) const noexcept { return m_pszData[nIndex]; }

    int Compare(const wchar_t* psz) const noexcept;
    int CompareNoCase(const wchar_t* psz) const noexcept;

    CString& operator+=(const wchar_t* psz);
    CString& operator+=(const CString& str);
    CString& operator+=(wchar_t ch);
    void Append(const wchar_t* pch, int nLength);

    // printf formatting as the C standard prints (afxformat.cpp): exponents of at least two
    // digits and the period as the decimal separator under any locale; %s is a wide string
    // as in the system's wide printf. A format it cannot write gives an empty string.
    void Format(const wchar_t* pszFormat, ...);
    void AppendFormat(const wchar_t* pszFormat, ...);
    void FormatV(const wchar_t* pszFormat, va_list args);

    int Replace(wchar_t chOld, wchar_t chNew) noexcept;
    int Find(wchar_t ch, int nStart = 0) const noexcept;
    CString Left(int nCount) const;
    CString Mid(int nFirst, int nCount = -1) const;

    // Gives writable storage for at least nMinBufLength characters; ReleaseBuffer fixes the
    // length afterwards (-1: up to the first NUL).
    wchar_t* GetBuffer(int nMinBufLength = 0);
    wchar_t* GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1) noexcept;

    // Loads a string resource from the current module's resources.
    BOOL LoadString(UINT nID);

private:
    void AssignCopy(const wchar_t* pch, int nLength);
    void Reserve(int nCapacity);
    void SetLength(int nLength) noexcept;
    int Capacity() const noexcept;

    wchar_t* m_pszData;
};
static_assert(sizeof(CString) == 4, "CString is one pointer in the host's records");

// The C runtime's decimal separator under its current numeric locale (the period when the
// locale's is not one character).
AFX_API wchar_t AfxGetLocaleDecimalPoint();

AFX_API CString operator+(const CString& a, const CString& b);
AFX_API CString operator+(const CString& a, const wchar_t* b);
AFX_API CString operator+(const wchar_t* a, const CString& b);
inline bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
inline bool operator!=(const CString& a, const wchar_t* b) { return a.Compare(b) != 0; }
