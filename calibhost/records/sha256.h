// SHA-256 through the system's cryptography provider, fed block by block.
#pragma once
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include "json_writer.h"

namespace calibhost {

// Also a sink, so that a text can be hashed as a JSON writer makes it.
class Sha256 : public ByteSink {
public:
    // Throws std::runtime_error when the system offers no SHA-256.
    Sha256();
    ~Sha256() override;
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Add(const void* data, std::size_t size);
    void Write(const char* data, std::size_t size) override { Add(data, size); }
    // A hash of the same bytes so far, to be fed and finished apart from this one.
    std::unique_ptr<Sha256> Copy() const;
    // The digest of everything added, as 64 lower-case hexadecimal digits; nothing may be
    // added afterwards.
    std::string HexDigest();

private:
    Sha256(void* algorithm, void* hash) : m_algorithm(algorithm), m_hash(hash) {}
    void Release() noexcept;

    void* m_algorithm = nullptr;
    void* m_hash = nullptr;
};

}  // namespace calibhost
