#pragma once
// The shape every bunker is built from, and where the bunkers stand.

#include <array>
#include <optional>

namespace zf {

inline constexpr int kBunkerRows = 8;
inline constexpr int kBunkerColumns = 10;
inline constexpr int kBunkerTop = 190;

// Row 0 is the top; 1 places a 2 by 2 block.
inline constexpr std::array<std::array<int, kBunkerColumns>, kBunkerRows> BunkerPattern{{
    {0, 0, 1, 1, 1, 1, 1, 1, 0, 0},
    {0, 1, 1, 1, 1, 1, 1, 1, 1, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 0, 0, 0, 0, 0, 0, 1, 1},
    {1, 0, 0, 0, 0, 0, 0, 0, 0, 1},
}};

struct BunkerPlacement {
    std::optional<int> left;  // BunkerLeft, when the count sets it
    std::optional<int> gap;   // BunkerGap, when the count sets it
};

// The left edge of the first bunker and the distance between neighbours for 0 to 4
// bunkers; a count that sets neither leaves the previous values.
inline BunkerPlacement BunkerPlacementFor(int bunkerCount) {
    switch (bunkerCount) {
        case 1:
            return {150, std::nullopt};
        case 2:
            return {75, 140};
        case 3:
            return {50, 100};
        case 4:
            return {50, 70};
        default:
            return {};
    }
}

}  // namespace zf
