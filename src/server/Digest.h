#pragma once
// SHA-256 digests and the secrets players send games with, through OpenSSL's libcrypto.

#include <cstdint>
#include <span>
#include <string>

namespace zf::server {

// The SHA-256 of bytes, 64 lowercase hex digits.
std::string Sha256Hex(std::span<const std::uint8_t> bytes);
std::string Sha256Hex(const std::string& text);

// A new secret: 32 bytes from the system's random generator, in hex. Throws when the
// generator fails, rather than hand out a guessable secret.
std::string NewSecret();

}  // namespace zf::server
