// The host's dynamic array: three pointers (first element, one past the last element, one
// past the allocated storage), 12 bytes. Host and plug-in both change these arrays through
// this one implementation, and its storage comes from the shared C++ runtime DLL, so a block
// allocated on one side is released on the other.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace host {

void* AllocateBlock(std::size_t bytes);
void ReleaseBlock(void* p) noexcept;

template <class T>
class HostVector {
public:
    HostVector() noexcept = default;
    HostVector(const HostVector& other) { AppendCopies(other.m_first, other.m_last); }
    HostVector(HostVector&& other) noexcept
        : m_first(other.m_first), m_last(other.m_last), m_end(other.m_end) {
        other.m_first = other.m_last = other.m_end = nullptr;
    }
    HostVector& operator=(const HostVector& other) {
        if (this != &other) {
            HostVector copy(other);
            swap(copy);
        }
        return *this;
    }
    HostVector& operator=(HostVector&& other) noexcept {
        if (this != &other) {
            HostVector moved(std::move(other));
            swap(moved);
        }
        return *this;
    }
    ~HostVector() { Free(); }

    std::size_t size() const noexcept { return static_cast<std::size_t>(m_last - m_first); }
    std::size_t capacity() const noexcept { return static_cast<std::size_t>(m_end - m_first); }
    bool empty() const noexcept { return m_first == m_last; }
    T* begin() noexcept { return m_first; }
    T* end() noexcept { return m_last; }
    const T* begin() const noexcept { return m_first; }
    const T* end() const noexcept { return m_last; }
    T* data() noexcept { return m_first; }
    const T* data() const noexcept { return m_first; }
    T& operator[](std::size_t i) noexcept { return m_first[i]; }
    const T& operator[](std::size_t i) const noexcept { return m_first[i]; }
    T& back() noexcept { return m_last[-1]; }

    void swap(HostVector& other) noexcept {
        std::swap(m_first, other.m_first);
        std::swap(m_last, other.m_last);
        std::swap(m_end, other.m_end);
    }

    void reserve(std::size_t n) {
        if (n > capacity()) Reallocate(n);
    }

    void push_back(const T& value) { insert(m_last, value); }
    void push_back(T&& value) { insert(m_last, std::move(value)); }

    // Inserts one element before pos; every element keeps all its bytes.
    T* insert(T* pos, const T& value) {
        T copy(value);  // value may be an element of this vector
        return insert(pos, std::move(copy));
    }
    T* insert(T* pos, T&& value) {
        const std::size_t index = static_cast<std::size_t>(pos - m_first);
        if (m_last == m_end) Reallocate(GrownCapacity(size() + 1));
        pos = m_first + index;
        if (pos == m_last) {
            new (m_last) T(std::move(value));
        } else {
            new (m_last) T(std::move(m_last[-1]));
            for (T* p = m_last - 1; p != pos; --p) *p = std::move(p[-1]);
            *pos = std::move(value);
        }
        ++m_last;
        return pos;
    }

    // Erases one element: the following elements move down one place, the last slot is
    // destroyed with all its members.
    T* erase(T* pos) {
        for (T* p = pos; p + 1 != m_last; ++p) *p = std::move(p[1]);
        --m_last;
        m_last->~T();
        return pos;
    }

    // Destroys all elements and keeps the storage.
    void clear() noexcept {
        for (T* p = m_first; p != m_last; ++p) p->~T();
        m_last = m_first;
    }

private:
    std::size_t GrownCapacity(std::size_t needed) const noexcept {
        const std::size_t grown = capacity() + capacity() / 2;
        return grown < needed ? needed : grown;
    }

    void Reallocate(std::size_t n) {
        T* first = static_cast<T*>(AllocateBlock(n * sizeof(T)));
        T* last = first;
        for (T* p = m_first; p != m_last; ++p, ++last) new (last) T(std::move(*p));
        Free();
        m_first = first;
        m_last = last;
        m_end = first + n;
    }

    void AppendCopies(const T* from, const T* to) {
        reserve(size() + static_cast<std::size_t>(to - from));
        for (; from != to; ++from, ++m_last) new (m_last) T(*from);
    }

    void Free() noexcept {
        clear();
        if (m_first) ReleaseBlock(m_first);
        m_first = m_last = m_end = nullptr;
    }

    T* m_first = nullptr;
    T* m_last = nullptr;
    T* m_end = nullptr;
};

}  // namespace host
