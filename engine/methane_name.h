// The methane predicate with a cheap first test. _wcsicmp(name, "Метан") is 0 only for a
// name of exactly five characters, since no character folds to NUL; a name whose sixth
// character is not the terminator is rejected without folding any character.
#pragma once
#include <cstddef>

#include "records.h"

inline bool HasFiveCharacters(const wchar_t* text, std::size_t storedLength) noexcept {
    // Index 5 lies within the text or is its terminator once the stored length is 5 or more.
    return storedLength >= 5 && text[5] == L'\0';
}

inline bool IsMethaneName(const CString& name) noexcept {
    return HasFiveCharacters(name, static_cast<std::size_t>(name.GetLength())) && host::IsMethane(name);
}

inline bool IsMethaneName(const host::HostWString& name) noexcept {
    return HasFiveCharacters(name.c_str(), name.size()) && host::IsMethane(name.c_str());
}
