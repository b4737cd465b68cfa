#include "name_index.h"

#include <cwchar>
#include <cwctype>

wint_t ComponentNameIndex::FoldCache::Fold(wchar_t c) noexcept {
    std::uint32_t& entry = m_entry[static_cast<std::uint16_t>(c) & 0xFFu];
    if ((entry >> 16) == static_cast<std::uint16_t>(c)) return static_cast<wint_t>(entry & 0xFFFFu);
    const wint_t folded = towlower(c);
    entry = static_cast<std::uint32_t>(static_cast<std::uint16_t>(c)) << 16 | static_cast<std::uint16_t>(folded);
    return folded;
}

std::uint32_t ComponentNameIndex::FoldedHash(const wchar_t* name) noexcept {
    FoldCache fold;
    return FoldedHash(name, fold);
}

std::uint32_t ComponentNameIndex::FoldedHash(const wchar_t* name, FoldCache& fold) noexcept {
    // FNV-1a over the folded characters. _wcsicmp stops at the first character that folds
    // to NUL, so the hash stops there too.
    std::uint32_t h = 2166136261u;
    for (; *name; ++name) {
        const wint_t folded = fold.Fold(*name);
        if (folded == 0) break;
        h = (h ^ (folded & 0xFFu)) * 16777619u;
        h = (h ^ (folded >> 8)) * 16777619u;
    }
    return h;
}

ComponentNameIndex::ComponentNameIndex(host::CalibChannel& channel) : m_components(channel.components) {
    const std::size_t count = m_components.size();
    std::uint32_t buckets = 1;
    while (buckets < 2 * count) buckets <<= 1;
    m_mask = buckets - 1;
    m_head.assign(buckets, -1);
    m_hash.resize(count);
    m_next.resize(count);
    // Inserted from the back at the bucket heads, so every bucket lists its components in
    // ascending order and the first confirmed candidate is the first match.
    for (std::size_t i = count; i-- > 0;) {
        m_hash[i] = FoldedHash(m_components[i].name, m_fold);
        std::int32_t& head = m_head[m_hash[i] & m_mask];
        m_next[i] = head;
        head = static_cast<std::int32_t>(i);
    }
}

host::CalibComponent* ComponentNameIndex::Find(const wchar_t* name) const {
    const std::uint32_t h = FoldedHash(name, m_fold);
    for (std::int32_t i = m_head[h & m_mask]; i >= 0; i = m_next[i]) {
        host::CalibComponent& candidate = m_components[static_cast<std::size_t>(i)];
        if (m_hash[i] == h && _wcsicmp(candidate.name, name) == 0) return &candidate;
    }
    return nullptr;
}
