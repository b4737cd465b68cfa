// SHA-256 through the system's cryptography provider, fed block by block.
#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

namespace calibhost {

class Sha256 {
public:
    // Throws std::runtime_error when the system offers no SHA-256.
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Add(const void* data, std::size_t size);
    // The digest of everything added, as 64 lower-case hexadecimal digits; nothing may be
    // added afterwards.
    std::string HexDigest();

private:
    void Release() noexcept;

    void* m_algorithm = nullptr;
    void* m_hash = nullptr;
};

}  // namespace calibhost
