#pragma once
// An entry's seconds of play as the store keeps them: each second's score and lives as two
// 32-bit little-endian numbers, the same bytes in every back-end.

#include <cstdint>
#include <span>
#include <vector>

#include "replay/ReplayVerifier.h"

namespace zf::server {

std::vector<std::uint8_t> EncodeSeconds(const std::vector<SecondOfPlay>& seconds);
// A blob of another length than a whole number of seconds gives as many as it holds.
std::vector<SecondOfPlay> DecodeSeconds(std::span<const std::uint8_t> bytes);

}  // namespace zf::server
