#pragma once
// The shape every bunker is built from, and where the bunkers stand.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

namespace zf {

inline constexpr int kBunkerRows = 8;
inline constexpr int kBunkerColumns = 10;
inline constexpr int kBunkerTop = 190;
inline constexpr int kMaxBunkers = 4;
// Only an invader or a player's shot lower than this (a greater y) can touch a block: no
// invader higher up reaches the top row at y 190 with its 18 rows.
inline constexpr int kBunkerReach = 170;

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

// Visits the top-left corner (x, y) of every block of count bunkers, the first with its left
// edge at left and each next one gap further on, bunker by bunker and row by row. Returns
// the left edge one gap past the last bunker: where a further bunker would go.
template <class Visit>
int ForEachBunkerBlock(int left, int gap, int count, Visit&& visit) {
    for (int bunker = 0; bunker < count; ++bunker) {
        for (int row = 0; row < kBunkerRows; ++row) {
            for (int column = 0; column < kBunkerColumns; ++column) {
                if (BunkerPattern[static_cast<std::size_t>(row)]
                                 [static_cast<std::size_t>(column)] == 1) {
                    visit(left + 2 * column, kBunkerTop + 2 * row);
                }
            }
        }
        left += gap;
    }
    return left;
}

// Visits every block of the bunkers a wave builds for bunkerCount, and leaves left and gap
// (BunkerLeft and BunkerGap) as the wave does. A count outside 0 to 4 can only come from a
// hand-edited zf.cfg: rather than build from whatever layout the previous wave left, the
// nearest count the playfield has room for is built, none below and four above.
template <class Visit>
void BuildBunkerBlocks(int bunkerCount, int& left, int& gap, Visit&& visit) {
    const int count = std::clamp(bunkerCount, 0, kMaxBunkers);
    const BunkerPlacement placement = BunkerPlacementFor(count);
    if (placement.left) {
        left = *placement.left;
    }
    if (placement.gap) {
        gap = *placement.gap;
    }
    left = ForEachBunkerBlock(left, gap, count, visit);
}

}  // namespace zf
