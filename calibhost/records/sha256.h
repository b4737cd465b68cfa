// SHA-256 through the system's cryptography provider: of files for the report's identity, of
// the records and the audit trail's entries.
#pragma once
#include <cstddef>
#include <string>

#include "json_writer.h"

namespace calibhost {

// Hashes the bytes written to it. Throws InputError when the system offers no SHA-256.
class Sha256 : public ByteSink {
public:
    Sha256();
    ~Sha256() override;
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Write(const char* data, std::size_t size) override;
    // The digest of everything written, as 64 lower-case hexadecimal digits; ends the hash.
    std::string HexDigest();

private:
    void* m_algorithm = nullptr;
    void* m_hash = nullptr;
};

// The SHA-256 of the bytes, as 64 lower-case hexadecimal digits.
std::string Sha256Hex(const char* data, std::size_t size);
inline std::string Sha256Hex(const std::string& bytes) { return Sha256Hex(bytes.data(), bytes.size()); }

}  // namespace calibhost
