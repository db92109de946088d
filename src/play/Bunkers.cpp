#include "play/Bunkers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "play/BunkerLayout.h"
#include "play/ObjectList.h"

namespace zf {

namespace {

bool BlockTouches(PlayContext& play, const Shield& block, Image image, int x, int y, int frame) {
    return play.platform.ImagesCollide(play.shell.assets.block, static_cast<int>(block.ShieldX),
                                       static_cast<int>(block.ShieldY), 0, image, x, y, frame);
}

// Where a block's top-left corner must lie for the block to share a pixel with the image.
struct ReachBox {
    int left, right, top, bottom;  // exclusive
};

bool Within(const Shield& block, const ReachBox& box) {
    const int blockX = static_cast<int>(block.ShieldX);
    const int blockY = static_cast<int>(block.ShieldY);
    return (blockX > box.left) & (blockX < box.right) & (blockY > box.top) & (blockY < box.bottom);
}

}  // namespace

// A low formation looks past every block of every bunker for each of its low invaders in
// every frame, and nearly every block is out of reach. So the box test runs first over a run
// of blocks as a plain loop the compiler can vectorise, its answers are skipped eight at a
// time, and only blocks within reach get the pixel test. A block the image covers is removed at
// once: later blocks move down one place.
bool EatBlocksCoveredBy(PlayContext& play, Image image, int x, int y, int frame) {
    const Platform& platform = play.platform;
    const Image blockImage = play.shell.assets.block;
    const ReachBox box{x - platform.ImageWidth(blockImage), x + platform.ImageWidth(image),
                       y - platform.ImageHeight(blockImage), y + platform.ImageHeight(image)};
    std::vector<Shield>& blocks = play.game.Shields;
    const std::size_t count = blocks.size();
    std::size_t removed = 0;
    constexpr std::size_t kRun = 64;
    std::array<std::uint8_t, kRun> within{};  // bytes, so that eight are read as one word
    for (std::size_t start = 0; start < count; start += kRun) {
        const std::size_t length = std::min(kRun, count - start);
        const Shield* run = blocks.data() + (start - removed);
        for (std::size_t k = 0; k < length; ++k) {
            within[k] = Within(run[k], box) ? 1 : 0;
        }
        for (std::size_t group = 0; group < length; group += 8) {
            std::uint64_t anyWithin = 0;
            std::memcpy(&anyWithin, &within[group], sizeof anyWithin);
            if (anyWithin == 0) {
                continue;
            }
            for (std::size_t k = group; k < std::min(group + 8, length); ++k) {
                const std::size_t at = start + k - removed;
                if (within[k] != 0 && BlockTouches(play, blocks[at], image, x, y, frame)) {
                    blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(at));
                    ++removed;
                }
            }
        }
    }
    return removed > 0;
}

// The reach spares the walk without ever missing a block.
void EatBlocksUnder(PlayContext& play, const Invader& invader, Image sprite) {
    if (invader.intInvaderY > kBunkerReach) {
        EatBlocksCoveredBy(play, sprite, static_cast<int>(invader.intInvaderX),
                           static_cast<int>(invader.intInvaderY), invader.frame);
    }
}

// The shot stays a candidate for the whole walk so that it bites out every block it
// overlaps; a block it removes is still drawn this once.
void BunkerPass(PlayContext& play) {
    GameState& game = play.game;
    const bool candidate = game.PlayerShotActive == 1 && game.PlayerShotY > kBunkerReach;
    const Image shot = play.shell.assets.shot;
    Walk(game.Shields, [&](const Shield& block) {
        const bool hit =
            candidate && BlockTouches(play, block, shot, game.PlayerShotX, game.PlayerShotY, 0);
        if (hit) {
            game.PlayerShotActive = 0;
        }
        play.platform.DrawImage(play.shell.assets.block, block.ShieldX, block.ShieldY, 0);
        return hit ? Visit::Remove : Visit::Keep;
    });
}

}  // namespace zf
