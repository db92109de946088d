/*
 * Digests and secrets both leave through Hex as lowercase text. The string overload hands its
 * bytes to the span overload, and a failure in OpenSSL is thrown, so no caller is given a
 * half-filled result.
 */
#include "server/Digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace zf::server {
namespace {

// Two digits a byte, the high half first: 0x3f gives "3f".
std::string Hex(std::span<const unsigned char> bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const unsigned char byte : bytes) {
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 15]);
    }
    return text;
}

}  // namespace

std::string Sha256Hex(std::span<const std::uint8_t> bytes) {
    // Room for the largest digest OpenSSL makes; size then tells how much was filled, 32 bytes
    // here.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return Hex(std::span<const unsigned char>(digest.data(), size));
}

std::string Sha256Hex(const std::string& text) {
    return Sha256Hex(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string NewSecret() {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("the random generator failed");
    }
    return Hex(bytes);
}

}  // namespace zf::server
