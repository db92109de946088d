#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "play/BunkerLayout.h"
#include "play/Bunkers.h"
#include "presentation/Presentation.h"
#include "support/PlayFixtures.h"

namespace zf {
namespace {

using test::Lit;

bool HasBlockAt(const std::vector<Shield>& blocks, float x, float y) {
    for (const Shield& block : blocks) {
        if (block.ShieldX == x && block.ShieldY == y) {
            return true;
        }
    }
    return false;
}

class BunkersTest : public test::PlayTest {
  protected:
    // A solid 6 by 4 patch of blocks with its top-left block at (x, y).
    void Patch(float x, float y) {
        for (float row = 0; row < 4; ++row) {
            for (float column = 0; column < 6; ++column) {
                game.Shields.push_back({x + 2 * column, y + 2 * row});
            }
        }
    }

    Pixmap DrawnPass() {
        hw.platform->ClearScreen();
        BunkerPass(play);
        hw.platform->FlipFrame();
        return hw.platform->PresentedCanvas();
    }
};

// A whole bunker as the bunker pass draws it, red and translucent, on a display of each size
// the game offers (and one it does not): its solid middle rows are one colour from edge to
// edge, without the seams or grid lines of blocks that miss or overlap their neighbours.
TEST_F(BunkersTest, AnUntouchedBunkerIsOneColourAtEveryScale) {
    for (const int width : {640, 800, 1024, 900}) {
        SCOPED_TRACE(width);
        const int height = width * 3 / 4;
        hw.platform->OpenDisplay(width, height, 0, 60);
        hw.platform->SetLogicalCanvas(320, 240);
        SetDrawingState(*hw.platform, hw.world.shell.DrawAlpha);
        game.Shields.clear();
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 10; ++column) {
                if (BunkerPattern[static_cast<std::size_t>(row)]
                                 [static_cast<std::size_t>(column)]) {
                    game.Shields.push_back(
                        {static_cast<float>(51 + 2 * column), static_cast<float>(190 + 2 * row)});
                }
            }
        }
        hw.platform->ClearScreen();
        hw.platform->SetTint(255, 0, 0);
        BunkerPass(play);
        // Rows 2 to 5 of the pattern are solid across all ten columns: x 51 to 71, y 194 to 202.
        const float scale = static_cast<float>(width) / 320.0f;
        auto device = [scale](float v) { return static_cast<int>(std::floor(v * scale + 0.5f)); };
        const int left = device(51), top = device(194);
        const Pixmap solid =
            hw.platform->GrabCanvas(left, top, device(71) - left, device(202) - top);
        const test::Rgb colour = test::PixelAt(solid, 0, 0);
        EXPECT_EQ(colour, (test::Rgb{204, 0, 0}));
        int off = 0;
        for (int y = 0; y < solid.height; ++y) {
            for (int x = 0; x < solid.width; ++x) {
                off += test::PixelAt(solid, x, y) != colour;
            }
        }
        EXPECT_EQ(off, 0) << "of " << solid.width * solid.height << " pixels";
    }
}

struct ShotCase {
    int active;
    int shotY;
    bool bites;
};

// The bar spans columns 100 and 101 and the block's two rows in every case.
TEST_F(BunkersTest, OnlyAShotInFlightBelowOneHundredAndSeventyBites) {
    const ShotCase cases[] = {{1, 171, true}, {1, 170, false}, {0, 190, false}};
    for (const ShotCase& c : cases) {
        game.Shields = {{100, static_cast<float>(c.shotY + 2)}};
        game.PlayerShotActive = c.active;
        game.PlayerShotX = 99;
        game.PlayerShotY = c.shotY;
        BunkerPass(play);
        EXPECT_EQ(game.Shields.empty(), c.bites) << "shot at y " << c.shotY;
        EXPECT_EQ(game.PlayerShotActive, c.bites ? 0 : c.active) << "shot at y " << c.shotY;
    }
}

// The bar straddles two block columns and reaches two block rows: four blocks go, and
// they still show in the frame of the hit.
TEST_F(BunkersTest, TheShotBitesEveryBlockItOverlapsAndTheyShowOnceMore) {
    Patch(100, 190);
    game.PlayerShotActive = 1;
    game.PlayerShotX = 100;
    game.PlayerShotY = 189;
    const Pixmap hitFrame = DrawnPass();
    EXPECT_EQ(game.PlayerShotActive, 0);
    EXPECT_EQ(game.Shields.size(), 20u);
    for (const auto& [x, y] : {std::pair{100, 190}, {102, 190}, {100, 192}, {102, 192}}) {
        EXPECT_FALSE(HasBlockAt(game.Shields, static_cast<float>(x), static_cast<float>(y)))
            << x << "," << y;
        EXPECT_TRUE(Lit(hitFrame, x, y)) << x << "," << y;
    }

    const Pixmap nextFrame = DrawnPass();
    EXPECT_FALSE(Lit(nextFrame, 100, 190));
    EXPECT_FALSE(Lit(nextFrame, 103, 193));
    EXPECT_TRUE(Lit(nextFrame, 104, 190));
    EXPECT_EQ(game.Shields.size(), 20u) << "an ended shot bites nothing";
}

TEST_F(BunkersTest, WithNoBlocksNothingStopsTheShot) {
    game.PlayerShotActive = 1;
    game.PlayerShotX = 100;
    game.PlayerShotY = 195;
    BunkerPass(play);
    EXPECT_EQ(game.PlayerShotActive, 1);
}

// Every block under an opaque pixel of the invader's frame goes, and no other; the sprite's
// own pixels decide, at the invader's position truncated toward zero.
TEST_F(BunkersTest, ALowInvaderEatsExactlyTheBlocksItsPixelsCover) {
    const Image sprite = SpriteSetFor(hw.world.shell.assets, 1).invader10;
    const Invader invader{100.9f, 181.7f, 1, 5, 0, 0};
    const Pixmap frame = hw.platform->ImagePixels(sprite, invader.frame);
    Patch(94, 176);
    Patch(106, 176);
    Patch(94, 184);
    Patch(106, 184);
    Patch(94, 192);
    Patch(106, 192);
    const std::vector<Shield> before = game.Shields;

    EatBlocksUnder(play, invader, sprite);

    int eaten = 0;
    for (const Shield& block : before) {
        bool covered = false;
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
                covered = covered || Lit(frame, static_cast<int>(block.ShieldX) + dx - 100,
                                         static_cast<int>(block.ShieldY) + dy - 181);
            }
        }
        eaten += covered ? 1 : 0;
        EXPECT_EQ(HasBlockAt(game.Shields, block.ShieldX, block.ShieldY), !covered)
            << block.ShieldX << "," << block.ShieldY;
    }
    EXPECT_GT(eaten, 4);
}

TEST_F(BunkersTest, AnInvaderNoLowerThanOneHundredAndSeventyEatsNothing) {
    const Image sprite = SpriteSetFor(hw.world.shell.assets, 1).invader10;
    Patch(100, 174);
    Patch(112, 174);
    EatBlocksUnder(play, {100, 170, 0, 5, 0, 0}, sprite);
    EXPECT_EQ(game.Shields.size(), 48u);
}

}  // namespace
}  // namespace zf
