// A per-call index of the component names of one channel, so that finding a peak's
// component does not walk all components. Names are hashed after folding each character
// with towlower under the current character-type locale, the folding _wcsicmp applies, and
// every candidate is confirmed with _wcsicmp itself.
#pragma once
#include <cstdint>
#include <cwchar>
#include <vector>

#include "records.h"

class ComponentNameIndex {
public:
    explicit ComponentNameIndex(host::CalibChannel& channel);

    // The first component whose name equals name under _wcsicmp, or null: exactly the
    // component a walk over the components in order would find.
    host::CalibComponent* Find(const wchar_t* name) const;

    // Hash of the name as _wcsicmp sees it; names that compare equal hash equally.
    static std::uint32_t FoldedHash(const wchar_t* name) noexcept;

private:
    // The folding of the characters met in this call, so that towlower (a call into the C
    // runtime) runs once per distinct character rather than once per character of every
    // name. Direct-mapped by the low byte; an entry is key << 16 | folded, 0 when empty
    // (NUL is never looked up).
    class FoldCache {
    public:
        wint_t Fold(wchar_t c) noexcept;

    private:
        std::uint32_t m_entry[256] = {};
    };

    static std::uint32_t FoldedHash(const wchar_t* name, FoldCache& fold) noexcept;

    host::HostVector<host::CalibComponent>& m_components;
    std::vector<std::uint32_t> m_hash;  // per component
    std::vector<std::int32_t> m_next;   // per component: next one in its bucket, or -1
    std::vector<std::int32_t> m_head;   // per bucket: first component, or -1
    std::uint32_t m_mask = 0;
    mutable FoldCache m_fold;
};
