#include "play/Bunkers.h"

#include "play/ObjectList.h"

namespace zf {

namespace {

bool BlockTouches(PlayContext& play, const Shield& block, Image image, int x, int y, int frame) {
    return play.platform.ImagesCollide(play.shell.assets.block, static_cast<int>(block.ShieldX),
                                       static_cast<int>(block.ShieldY), 0, image, x, y, frame);
}

}  // namespace

// Most blocks lie far from the image: a box test inline spares them the pixel test, which
// could only say no, and keeps a low formation's walk over every block cheap.
bool EatBlocksCoveredBy(PlayContext& play, Image image, int x, int y, int frame) {
    const Platform& platform = play.platform;
    const Image blockImage = play.shell.assets.block;
    const int left = x - platform.ImageWidth(blockImage);
    const int right = x + platform.ImageWidth(image);
    const int top = y - platform.ImageHeight(blockImage);
    const int bottom = y + platform.ImageHeight(image);
    bool eaten = false;
    Walk(play.game.Shields, [&](const Shield& block) {
        const int blockX = static_cast<int>(block.ShieldX);
        const int blockY = static_cast<int>(block.ShieldY);
        if (blockX <= left || blockX >= right || blockY <= top || blockY >= bottom ||
            !BlockTouches(play, block, image, x, y, frame)) {
            return Visit::Keep;
        }
        eaten = true;
        return Visit::Remove;
    });
    return eaten;
}

// No invader higher up reaches the bunkers' top row at y 190 with its 18 rows, so the
// gate spares the walk without ever missing a block.
void EatBlocksUnder(PlayContext& play, const Invader& invader, Image sprite) {
    if (invader.intInvaderY > 170) {
        EatBlocksCoveredBy(play, sprite, static_cast<int>(invader.intInvaderX),
                           static_cast<int>(invader.intInvaderY), invader.frame);
    }
}

// The shot stays a candidate for the whole walk so that it bites out every block it
// overlaps; a block it removes is still drawn this once.
void BunkerPass(PlayContext& play) {
    GameState& game = play.game;
    const bool candidate = game.PlayerShotActive == 1 && game.PlayerShotY > 170;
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
