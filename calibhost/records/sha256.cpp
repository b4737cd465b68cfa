#include "sha256.h"

#include <windows.h>
#include <bcrypt.h>

#include <limits>

#include "records_json.h"

namespace calibhost {
namespace {

[[noreturn]] void Failed() { throw InputError("the system's SHA-256 failed"); }

}  // namespace

Sha256::Sha256() {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (!BCRYPT_SUCCESS(::BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
        throw InputError("the system offers no SHA-256");
    m_algorithm = algorithm;
    if (!BCRYPT_SUCCESS(::BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0))) {
        ::BCryptCloseAlgorithmProvider(algorithm, 0);
        throw InputError("the system offers no SHA-256");
    }
    m_hash = hash;
}

// Closes what the cryptography provider opened, in the reverse order.
Sha256::~Sha256() {
    if (m_hash) ::BCryptDestroyHash(static_cast<BCRYPT_HASH_HANDLE>(m_hash));
    ::BCryptCloseAlgorithmProvider(static_cast<BCRYPT_ALG_HANDLE>(m_algorithm), 0);
}

void Sha256::Write(const char* data, std::size_t size) {
    while (size > 0) {
        const ULONG piece = size > std::numeric_limits<ULONG>::max() ? std::numeric_limits<ULONG>::max()
                                                                    : static_cast<ULONG>(size);
        if (!BCRYPT_SUCCESS(::BCryptHashData(static_cast<BCRYPT_HASH_HANDLE>(m_hash),
                                             reinterpret_cast<PUCHAR>(const_cast<char*>(data)), piece, 0)))
            Failed();
        data += piece;
        size -= piece;
    }
}

std::string Sha256::HexDigest() {
    unsigned char digest[32];
    if (!BCRYPT_SUCCESS(::BCryptFinishHash(static_cast<BCRYPT_HASH_HANDLE>(m_hash), digest, sizeof digest, 0)))
        Failed();
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : digest) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

std::string Sha256Hex(const char* data, std::size_t size) {
    Sha256 sha;
    sha.Write(data, size);
    return sha.HexDigest();
}

}  // namespace calibhost
