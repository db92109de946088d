// The runner that records the built-in game has none built in itself.

#include "replay/DemoGame.h"

namespace zf {

std::span<const std::uint8_t> BuiltinDemoGame() {
    return {};
}

}  // namespace zf
