// The host's wide string, 24 bytes: up to 7 characters and the terminator in place at
// offset 0, or, with a capacity above 7, a pointer at offset 0 to the characters on the
// heap; offset 16 holds the length, offset 20 the capacity (without the terminator).
#pragma once
#include <cstddef>
#include <cstdint>

namespace host {

class HostWString {
public:
    static constexpr std::uint32_t kInPlaceCapacity = 7;

    HostWString() noexcept { m_storage.chars[0] = L'\0'; }
    HostWString(const wchar_t* text);
    HostWString(const wchar_t* text, std::size_t length);
    HostWString(const HostWString& other);
    HostWString(HostWString&& other) noexcept;
    HostWString& operator=(const HostWString& other);
    HostWString& operator=(HostWString&& other) noexcept;
    ~HostWString();

    void assign(const wchar_t* text, std::size_t length);
    const wchar_t* c_str() const noexcept { return IsOnHeap() ? m_storage.heap : m_storage.chars; }
    std::size_t size() const noexcept { return m_length; }
    std::size_t capacity() const noexcept { return m_capacity; }
    bool IsOnHeap() const noexcept { return m_capacity > kInPlaceCapacity; }

private:
    void Free() noexcept;

    union Storage {
        wchar_t chars[kInPlaceCapacity + 1];
        wchar_t* heap;
    } m_storage;
    std::uint32_t m_length = 0;
    std::uint32_t m_capacity = kInPlaceCapacity;
};

}  // namespace host
