#pragma once
// The game the title screen shows when no game is kept: a scripted player's game, recorded
// when the program was built and built into it (tools/demo).

#include <cstdint>
#include <span>

namespace zf {

// The bytes of its replay file; none in the runner that records it.
std::span<const std::uint8_t> BuiltinDemoGame();

}  // namespace zf
