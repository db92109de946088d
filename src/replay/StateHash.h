#pragma once
// The hash of a game's state that recorded games check once a second: every field the trace
// writes (VisitFields), numbers by their bits, lists by their length and records. The sound
// channel a saucer holds is left out: its number depends on what the program played before.

#include <cstdint>

#include "play/GameState.h"

namespace zf {

std::uint32_t StateHash(const GameState& game);

}  // namespace zf
