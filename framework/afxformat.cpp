// CString's printf formatting: the text that the C standard's wide printf writes, whatever
// the C runtime in use prints. Each conversion is written on its own by mingw's printf
// family, which writes exponents of two digits or more ("1.00000000e-01", where msvcrt
// writes "1.00000000e-001"); the decimal separator of a number is the period even under a
// numeric locale with another one, while literal text and string arguments stay as they are.
// The length modifiers are those of the system's wide printf: %s, %ls and %ws are wide
// strings, %hs and %S narrow ones (converted by the C runtime's character-type locale); %c
// is a wide character, %hc and %C narrow; I64, I32 and I are integer sizes as well as ll, l
// and z. %n is refused, so that no format can write through an argument.
#include "afxstr.h"

#include <clocale>
#include <climits>
#include <cstdint>
#include <cwchar>
#include <string>

namespace {

// The arguments, read in order; a struct so that helpers can share one va_list.
struct Arguments {
    va_list ap;
};

enum class Kind { Signed, Unsigned, Floating, LongFloating, WideChar, NarrowChar, WideString, NarrowString, Pointer };

// Integer sizes, from the length modifier.
enum class Size { Char, Short, Int, Long, LongLong, Pointer };

// One conversion of the format: its flags, width and precision (resolved from '*'), the
// length modifier and the conversion character.
struct Conversion {
    std::wstring flags;
    int nWidth = -1;
    int nPrecision = -1;
    Size size = Size::Int;
    bool bNarrow = false;  // h on c, s; S and C without l or w
    bool bWide = false;    // l or w on c, s
    bool bLongDouble = false;
    wchar_t chType = 0;
};

// Reads digits into a non-negative int; false on overflow.
bool ReadNumber(const wchar_t*& p, int& nValue) {
    long long n = 0;
    while (*p >= L'0' && *p <= L'9') {
        n = n * 10 + (*p++ - L'0');
        if (n > INT_MAX) return false;
    }
    nValue = static_cast<int>(n);
    return true;
}

// Parses the conversion after '%' (p is just past it), taking '*' widths and precisions from
// the arguments. False for a format this routine does not write.
bool ParseConversion(const wchar_t*& p, Arguments& args, Conversion& c) {
    while (*p && std::wcschr(L"-+ #0", *p)) c.flags += *p++;
    if (*p == L'*') {
        ++p;
        const int n = va_arg(args.ap, int);
        if (n == INT_MIN) return false;
        if (n < 0) c.flags += L'-';
        c.nWidth = n < 0 ? -n : n;
    } else if (*p >= L'0' && *p <= L'9') {
        if (!ReadNumber(p, c.nWidth)) return false;
    }
    if (*p == L'.') {
        ++p;
        if (*p == L'*') {
            ++p;
            const int n = va_arg(args.ap, int);
            c.nPrecision = n < 0 ? -1 : n;  // a negative precision counts as none
        } else if (!ReadNumber(p, c.nPrecision)) {
            return false;
        }
    }
    if (p[0] == L'h' && p[1] == L'h') { c.size = Size::Char; p += 2; }
    else if (*p == L'h') { c.size = Size::Short; c.bNarrow = true; ++p; }
    else if (p[0] == L'l' && p[1] == L'l') { c.size = Size::LongLong; p += 2; }
    else if (*p == L'l' || *p == L'w') { c.size = Size::Long; c.bWide = true; ++p; }
    else if (*p == L'L') { c.bLongDouble = true; ++p; }
    else if (*p == L'q' || *p == L'j') { c.size = Size::LongLong; ++p; }
    else if (*p == L'z' || *p == L't') { c.size = Size::Pointer; ++p; }
    else if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') { c.size = Size::LongLong; p += 3; }
    else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') { c.size = Size::Int; p += 3; }
    else if (*p == L'I') { c.size = Size::Pointer; ++p; }
    c.chType = *p;
    if (!*p) return false;
    ++p;
    return true;
}

bool KindOf(const Conversion& c, Kind& kind) {
    switch (c.chType) {
    case L'd': case L'i': kind = Kind::Signed; return true;
    case L'o': case L'u': case L'x': case L'X': kind = Kind::Unsigned; return true;
    case L'e': case L'E': case L'f': case L'F': case L'g': case L'G': case L'a': case L'A':
        kind = c.bLongDouble ? Kind::LongFloating : Kind::Floating;
        return true;
    case L'c': kind = c.bNarrow ? Kind::NarrowChar : Kind::WideChar; return true;
    case L'C': kind = c.bWide ? Kind::WideChar : Kind::NarrowChar; return true;
    case L's': kind = c.bNarrow ? Kind::NarrowString : Kind::WideString; return true;
    case L'S': kind = c.bWide ? Kind::WideString : Kind::NarrowString; return true;
    case L'p': kind = Kind::Pointer; return true;
    default: return false;  // %n among them
    }
}

// The conversion in the C standard's spelling for one argument of the kind.
std::wstring StandardConversion(const Conversion& c, Kind kind) {
    std::wstring conversion = L"%" + c.flags;
    if (c.nWidth >= 0) conversion += std::to_wstring(c.nWidth);
    if (c.nPrecision >= 0) conversion += L"." + std::to_wstring(c.nPrecision);
    switch (kind) {
    case Kind::Signed:
    case Kind::Unsigned:
        // Arguments of every size arrive here widened to long long, except char and short,
        // which are cut to their size by the conversion.
        conversion += c.size == Size::Char ? L"hh" : c.size == Size::Short ? L"h" : L"ll";
        conversion += c.chType;
        break;
    case Kind::Floating: conversion += c.chType; break;
    case Kind::LongFloating: conversion += L'L'; conversion += c.chType; break;
    case Kind::WideChar: conversion += L"lc"; break;
    case Kind::NarrowChar: conversion += L"c"; break;
    case Kind::WideString: conversion += L"ls"; break;
    case Kind::NarrowString: conversion += L"s"; break;
    case Kind::Pointer: conversion += L"p"; break;
    }
    return conversion;
}

// Appends one conversion of one value; false when printf refuses it.
template <class T>
bool AppendOne(std::wstring& out, const std::wstring& conversion, T value) {
    wchar_t szShort[128];
    const int nLength = __mingw_snwprintf(szShort, 128, conversion.c_str(), value);
    if (nLength < 0) return false;
    if (nLength < 128) {
        out.append(szShort, static_cast<size_t>(nLength));
        return true;
    }
    const size_t nAt = out.size();
    out.resize(nAt + static_cast<size_t>(nLength) + 1);
    __mingw_snwprintf(&out[nAt], static_cast<size_t>(nLength) + 1, conversion.c_str(), value);
    out.resize(nAt + static_cast<size_t>(nLength));
    return true;
}

long long SignedArgument(Size size, Arguments& args) {
    switch (size) {
    case Size::Long: return va_arg(args.ap, long);
    case Size::LongLong: return va_arg(args.ap, long long);
    case Size::Pointer: return va_arg(args.ap, std::intptr_t);
    default: return va_arg(args.ap, int);  // char and short arrive as int
    }
}

unsigned long long UnsignedArgument(Size size, Arguments& args) {
    switch (size) {
    case Size::Long: return va_arg(args.ap, unsigned long);
    case Size::LongLong: return va_arg(args.ap, unsigned long long);
    case Size::Pointer: return va_arg(args.ap, std::uintptr_t);
    default: return va_arg(args.ap, unsigned int);
    }
}

// A number written under a locale with another decimal separator gets the period.
void UsePeriod(std::wstring& out, size_t nFrom) {
    const wchar_t chPoint = AfxGetLocaleDecimalPoint();
    if (chPoint == L'.') return;
    const size_t nAt = out.find(chPoint, nFrom);
    if (nAt != std::wstring::npos) out[nAt] = L'.';
}

bool AppendConversion(std::wstring& out, const Conversion& c, Kind kind, Arguments& args) {
    const std::wstring conversion = StandardConversion(c, kind);
    const size_t nFrom = out.size();
    switch (kind) {
    case Kind::Signed: return AppendOne(out, conversion, SignedArgument(c.size, args));
    case Kind::Unsigned: return AppendOne(out, conversion, UnsignedArgument(c.size, args));
    case Kind::Floating:
        if (!AppendOne(out, conversion, va_arg(args.ap, double))) return false;
        UsePeriod(out, nFrom);
        return true;
    case Kind::LongFloating:
        if (!AppendOne(out, conversion, va_arg(args.ap, long double))) return false;
        UsePeriod(out, nFrom);
        return true;
    case Kind::WideChar: return AppendOne(out, conversion, static_cast<wint_t>(va_arg(args.ap, int)));
    case Kind::NarrowChar: return AppendOne(out, conversion, va_arg(args.ap, int));
    case Kind::WideString: return AppendOne(out, conversion, va_arg(args.ap, const wchar_t*));
    case Kind::NarrowString: return AppendOne(out, conversion, va_arg(args.ap, const char*));
    case Kind::Pointer: return AppendOne(out, conversion, va_arg(args.ap, void*));
    }
    return false;
}

// The whole text, or false for a format this routine does not write.
bool FormatText(const wchar_t* pszFormat, Arguments& args, std::wstring& out) {
    if (!pszFormat) return false;
    out.reserve(std::wcslen(pszFormat) + 16);
    for (const wchar_t* p = pszFormat; *p;) {
        const wchar_t* pPercent = std::wcschr(p, L'%');
        if (!pPercent) {
            out.append(p);
            break;
        }
        out.append(p, static_cast<size_t>(pPercent - p));
        p = pPercent + 1;
        if (*p == L'%') {
            out += L'%';
            ++p;
            continue;
        }
        Conversion c;
        Kind kind;
        if (!ParseConversion(p, args, c) || !KindOf(c, kind) || !AppendConversion(out, c, kind, args)) return false;
    }
    return true;
}

}  // namespace

wchar_t AfxGetLocaleDecimalPoint() {
    const lconv* pConventions = std::localeconv();
    const char* pszPoint = pConventions ? pConventions->decimal_point : nullptr;
    return pszPoint && pszPoint[0] && !pszPoint[1] ? static_cast<wchar_t>(static_cast<unsigned char>(pszPoint[0]))
                                                   : L'.';
}

// The text is made apart from this string, so an argument may be this string's own text.
void CString::FormatV(const wchar_t* pszFormat, va_list args) {
    Arguments arguments;
    va_copy(arguments.ap, args);
    std::wstring text;
    const bool bOk = FormatText(pszFormat, arguments, text);
    va_end(arguments.ap);
    if (bOk)
        AssignCopy(text.data(), static_cast<int>(text.size()));
    else
        Empty();
}
