#pragma once
// The verdict on a sent game, as the board takes it: play's own figures when the file
// verifies and play ended the game, a reason otherwise.

#include <cstdint>
#include <span>

#include "replay/ReplayVerifier.h"
#include "server/Store.h"

namespace zf::server {

inline constexpr const char* kCutShort = "the game was cut short: only finished games are listed";

GameOutcome Judge(ReplayVerifier& verifier, std::span<const std::uint8_t> bytes);

}  // namespace zf::server
