#include "afxstr.h"
#include "afxstate.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

namespace {

// Bookkeeping header that precedes the characters of every non-empty string.
struct CStringData {
    int nDataLength;   // characters in use, without the terminator
    int nAllocLength;  // characters that fit, without the terminator
    wchar_t* data() { return reinterpret_cast<wchar_t*>(this + 1); }
};

// The empty string shares one static block, so default construction allocates nothing.
struct EmptyBlock {
    CStringData header{0, 0};
    wchar_t nul = L'\0';
};
EmptyBlock g_empty;

wchar_t* EmptyData() { return g_empty.header.data(); }
CStringData* HeaderOf(const wchar_t* psz) {
    return reinterpret_cast<CStringData*>(const_cast<wchar_t*>(psz)) - 1;
}
bool IsShared(const wchar_t* psz) { return psz == EmptyData(); }

wchar_t* Allocate(int nCapacity) {
    const size_t bytes = sizeof(CStringData) + (static_cast<size_t>(nCapacity) + 1) * sizeof(wchar_t);
    auto* header = static_cast<CStringData*>(std::malloc(bytes));
    if (!header) throw std::bad_alloc();
    header->nDataLength = 0;
    header->nAllocLength = nCapacity;
    header->data()[0] = L'\0';
    return header->data();
}

void Release(wchar_t* psz) {
    if (!IsShared(psz)) std::free(HeaderOf(psz));
}

int SafeLength(const wchar_t* psz) { return psz ? static_cast<int>(wcslen(psz)) : 0; }

}  // namespace

CString::CString() noexcept : m_pszData(EmptyData()) {}
CString::CString(const wchar_t* psz) : m_pszData(EmptyData()) { AssignCopy(psz, SafeLength(psz)); }
CString::CString(const wchar_t* pch, int nLength) : m_pszData(EmptyData()) { AssignCopy(pch, nLength); }
CString::CString(wchar_t ch, int nRepeat) : m_pszData(EmptyData()) {
    if (nRepeat <= 0) return;
    Reserve(nRepeat);
    for (int i = 0; i < nRepeat; ++i) m_pszData[i] = ch;
    SetLength(nRepeat);
}
CString::CString(const CString& other) : m_pszData(EmptyData()) { AssignCopy(other.m_pszData, other.GetLength()); }
CString::CString(CString&& other) noexcept : m_pszData(other.m_pszData) { other.m_pszData = EmptyData(); }
CString::~CString() { Release(m_pszData); }

CString& CString::operator=(const CString& other) {
    if (this != &other) AssignCopy(other.m_pszData, other.GetLength());
    return *this;
}
CString& CString::operator=(CString&& other) noexcept {
    if (this != &other) {
        Release(m_pszData);
        m_pszData = other.m_pszData;
        other.m_pszData = EmptyData();
    }
    return *this;
}
CString& CString::operator=(const wchar_t* psz) {
    AssignCopy(psz, SafeLength(psz));
    return *this;
}

int CString::GetLength() const noexcept { return HeaderOf(m_pszData)->nDataLength; }
int CString::Capacity() const noexcept { return HeaderOf(m_pszData)->nAllocLength; }

void CString::Empty() noexcept {
    Release(m_pszData);
    m_pszData = EmptyData();
}

void CString::SetLength(int nLength) noexcept {
    if (IsShared(m_pszData)) return;
    HeaderOf(m_pszData)->nDataLength = nLength;
    m_pszData[nLength] = L'\0';
}

// Makes room for nCapacity characters, keeping the current text.
void CString::Reserve(int nCapacity) {
    if (nCapacity <= Capacity()) return;
    const int nOld = GetLength();
    int nNew = Capacity() + Capacity() / 2;
    if (nNew < nCapacity) nNew = nCapacity;
    wchar_t* pNew = Allocate(nNew);
    std::wmemcpy(pNew, m_pszData, static_cast<size_t>(nOld) + 1);
    HeaderOf(pNew)->nDataLength = nOld;
    Release(m_pszData);
    m_pszData = pNew;
}

// Copies nLength characters; the source may lie inside this string.
void CString::AssignCopy(const wchar_t* pch, int nLength) {
    if (!pch || nLength <= 0) {
        Empty();
        return;
    }
    if (nLength > Capacity()) {
        wchar_t* pNew = Allocate(nLength);
        std::wmemcpy(pNew, pch, static_cast<size_t>(nLength));
        Release(m_pszData);
        m_pszData = pNew;
    } else {
        std::wmemmove(m_pszData, pch, static_cast<size_t>(nLength));
    }
    SetLength(nLength);
}

int CString::Compare(const wchar_t* psz) const noexcept { return wcscmp(m_pszData, psz ? psz : L""); }
int CString::CompareNoCase(const wchar_t* psz) const noexcept { return _wcsicmp(m_pszData, psz ? psz : L""); }

void CString::Append(const wchar_t* pch, int nLength) {
    if (!pch || nLength <= 0) return;
    const int nOld = GetLength();
    if (pch >= m_pszData && pch <= m_pszData + nOld) {  // appending a part of itself
        CString copy(pch, nLength);
        Append(copy.m_pszData, nLength);
        return;
    }
    Reserve(nOld + nLength);
    std::wmemcpy(m_pszData + nOld, pch, static_cast<size_t>(nLength));
    SetLength(nOld + nLength);
}
CString& CString::operator+=(const wchar_t* psz) { Append(psz, SafeLength(psz)); return *this; }
CString& CString::operator+=(const CString& str) { Append(str.m_pszData, str.GetLength()); return *this; }
CString& CString::operator+=(wchar_t ch) { Append(&ch, 1); return *this; }

void CString::Format(const wchar_t* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}
void CString::AppendFormat(const wchar_t* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    CString tail;
    tail.FormatV(pszFormat, args);
    va_end(args);
    *this += tail;
}

int CString::Replace(wchar_t chOld, wchar_t chNew) noexcept {
    int nCount = 0;
    for (int i = 0, n = GetLength(); i < n; ++i) {
        if (m_pszData[i] == chOld) {
            m_pszData[i] = chNew;
            ++nCount;
        }
    }
    return nCount;
}

int CString::Find(wchar_t ch, int nStart) const noexcept {
    for (int i = nStart < 0 ? 0 : nStart, n = GetLength(); i < n; ++i)
        if (m_pszData[i] == ch) return i;
    return -1;
}

CString CString::Left(int nCount) const {
    if (nCount < 0) nCount = 0;
    if (nCount > GetLength()) nCount = GetLength();
    return CString(m_pszData, nCount);
}
CString CString::Mid(int nFirst, int nCount) const {
    const int n = GetLength();
    if (nFirst < 0) nFirst = 0;
    if (nFirst > n) nFirst = n;
    if (nCount < 0 || nFirst + nCount > n) nCount = n - nFirst;
    return CString(m_pszData + nFirst, nCount);
}

wchar_t* CString::GetBuffer(int nMinBufLength) {
    if (nMinBufLength < GetLength()) nMinBufLength = GetLength();
    if (nMinBufLength == 0) nMinBufLength = 1;  // always own, writable storage
    if (IsShared(m_pszData)) {
        m_pszData = Allocate(nMinBufLength);
    } else {
        Reserve(nMinBufLength);
    }
    return m_pszData;
}
wchar_t* CString::GetBufferSetLength(int nLength) {
    GetBuffer(nLength);
    SetLength(nLength);
    return m_pszData;
}
void CString::ReleaseBuffer(int nNewLength) noexcept {
    if (IsShared(m_pszData)) return;
    if (nNewLength < 0) nNewLength = static_cast<int>(wcsnlen(m_pszData, static_cast<size_t>(Capacity()) + 1));
    if (nNewLength > Capacity()) nNewLength = Capacity();
    SetLength(nNewLength);
}

BOOL CString::LoadString(UINT nID) {
    // A string resource holds its text without terminator; length 0 means "not found".
    const wchar_t* pch = nullptr;
    const int nLength = ::LoadStringW(AfxGetResourceHandle(), nID, reinterpret_cast<LPWSTR>(&pch), 0);
    if (nLength <= 0 || !pch) {
        Empty();
        return FALSE;
    }
    AssignCopy(pch, nLength);
    return TRUE;
}

CString operator+(const CString& a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, const wchar_t* b) { CString r(a); r += b; return r; }
CString operator+(const wchar_t* a, const CString& b) { CString r(a); r += b; return r; }
