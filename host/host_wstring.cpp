#include "host_wstring.h"
#include "host_vector.h"

#include <cstddef>
#include <cwchar>
#include <utility>

namespace host {

void* AllocateBlock(std::size_t bytes) { return ::operator new(bytes); }
void ReleaseBlock(void* p) noexcept { ::operator delete(p); }

static_assert(sizeof(HostWString) == 24, "host wide string is 24 bytes");
static_assert(sizeof(HostVector<int>) == 12, "host vector is three pointers");

HostWString::HostWString(const wchar_t* text) : HostWString() { assign(text, text ? wcslen(text) : 0); }
HostWString::HostWString(const wchar_t* text, std::size_t length) : HostWString() { assign(text, length); }
HostWString::HostWString(const HostWString& other) : HostWString() { assign(other.c_str(), other.size()); }

HostWString::HostWString(HostWString&& other) noexcept
    : m_storage(other.m_storage), m_length(other.m_length), m_capacity(other.m_capacity) {
    other.m_storage.chars[0] = L'\0';
    other.m_length = 0;
    other.m_capacity = kInPlaceCapacity;
}

HostWString& HostWString::operator=(const HostWString& other) {
    if (this != &other) assign(other.c_str(), other.size());
    return *this;
}

HostWString& HostWString::operator=(HostWString&& other) noexcept {
    if (this != &other) {
        Free();
        m_storage = other.m_storage;
        m_length = other.m_length;
        m_capacity = other.m_capacity;
        other.m_storage.chars[0] = L'\0';
        other.m_length = 0;
        other.m_capacity = kInPlaceCapacity;
    }
    return *this;
}

HostWString::~HostWString() {
    Free();
    static_assert(offsetof(HostWString, m_length) == 16, "length at offset 16");
    static_assert(offsetof(HostWString, m_capacity) == 20, "capacity at offset 20");
}

void HostWString::assign(const wchar_t* text, std::size_t length) {
    if (!text) length = 0;
    if (length <= m_capacity) {
        wchar_t* chars = IsOnHeap() ? m_storage.heap : m_storage.chars;
        if (length) wmemmove(chars, text, length);
        chars[length] = L'\0';
        m_length = static_cast<std::uint32_t>(length);
        return;
    }
    auto* chars = static_cast<wchar_t*>(AllocateBlock((length + 1) * sizeof(wchar_t)));
    wmemcpy(chars, text, length);
    chars[length] = L'\0';
    Free();
    m_storage.heap = chars;
    m_length = static_cast<std::uint32_t>(length);
    m_capacity = static_cast<std::uint32_t>(length);
}

void HostWString::Free() noexcept {
    if (IsOnHeap()) ReleaseBlock(m_storage.heap);
    m_storage.chars[0] = L'\0';
    m_length = 0;
    m_capacity = kInPlaceCapacity;
}

}  // namespace host
