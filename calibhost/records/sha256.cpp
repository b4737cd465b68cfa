#include "sha256.h"

#include <windows.h>
#include <bcrypt.h>

namespace calibhost {

Sha256::Sha256() {
    if (!BCRYPT_SUCCESS(::BCryptOpenAlgorithmProvider(&m_algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
        !BCRYPT_SUCCESS(::BCryptCreateHash(m_algorithm, &m_hash, nullptr, 0, nullptr, 0, 0))) {
        Release();
        throw std::runtime_error("the system offers no SHA-256");
    }
}

Sha256::~Sha256() { Release(); }

void Sha256::Release() noexcept {
    if (m_hash) ::BCryptDestroyHash(m_hash);
    if (m_algorithm) ::BCryptCloseAlgorithmProvider(m_algorithm, 0);
    m_hash = m_algorithm = nullptr;
}

void Sha256::Add(const void* data, std::size_t size) {
    auto* bytes = static_cast<UCHAR*>(const_cast<void*>(data));
    while (size > 0) {
        const ULONG chunk = size > 0x40000000u ? 0x40000000u : static_cast<ULONG>(size);
        if (!BCRYPT_SUCCESS(::BCryptHashData(m_hash, bytes, chunk, 0))) throw std::runtime_error("SHA-256 failed");
        bytes += chunk;
        size -= chunk;
    }
}

std::unique_ptr<Sha256> Sha256::Copy() const {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    if (!BCRYPT_SUCCESS(::BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
        throw std::runtime_error("the system offers no SHA-256");
    if (!BCRYPT_SUCCESS(::BCryptDuplicateHash(m_hash, &hash, nullptr, 0, 0))) {
        ::BCryptCloseAlgorithmProvider(algorithm, 0);
        throw std::runtime_error("SHA-256 failed");
    }
    return std::unique_ptr<Sha256>(new Sha256(algorithm, hash));
}

std::string Sha256::HexDigest() {
    unsigned char digest[32];
    if (!BCRYPT_SUCCESS(::BCryptFinishHash(m_hash, digest, sizeof digest, 0))) throw std::runtime_error("SHA-256 failed");
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : digest) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

}  // namespace calibhost
