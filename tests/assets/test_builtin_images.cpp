// Every built-in file is where the game looks for it, and every image loads through the
// game's own loaders with the size, frames and opaque extents that play depends on: the
// collision tests see exactly these pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/BuiltinFiles.h"
#include "support/HeadlessWorld.h"
#include "support/Pixels.h"

namespace zf {
namespace {

TEST(BuiltinFiles, AreRegisteredByNameInLoadingOrder) {
    const std::vector<std::string> expected = {
        "gfx/base.png",      "gfx/baseb.png",     "gfx/basec.png",     "gfx/shot.png",
        "gfx/invader1.png",  "gfx/invader2.png",  "gfx/invader3.png",  "gfx/invader1b.png",
        "gfx/invader2b.png", "gfx/invader3b.png", "gfx/invader1c.png", "gfx/invader2c.png",
        "gfx/invader3c.png", "gfx/backdrop.png",  "gfx/backdrop2.png", "gfx/backdrop3.png",
        "gfx/block.png",     "gfx/ufo.png",       "sfx/shoot.ogg",     "sfx/invshot.ogg",
        "sfx/boom.ogg",      "sfx/bonuslife.ogg", "sfx/1.ogg",         "sfx/2.ogg",
        "sfx/3.ogg",         "sfx/4.ogg",         "sfx/ufo.ogg",       "sfx/ufoshot.ogg",
        "gfx/icon.png"};
    std::vector<std::string> names;
    for (const BuiltinFile& file : BuiltinFiles()) {
        names.emplace_back(file.name);
        EXPECT_FALSE(file.bytes.empty()) << file.name;
    }
    EXPECT_EQ(names, expected);
}

// The smallest rectangle holding every opaque pixel of a frame.
struct Extent {
    int left, right, top, bottom;
    bool operator==(const Extent&) const = default;
};

void PrintTo(const Extent& e, std::ostream* os) {
    *os << "x " << e.left << " to " << e.right << ", y " << e.top << " to " << e.bottom;
}

bool Opaque(const Pixmap& pixels, int x, int y) {
    return test::AlphaAt(pixels, x, y) != 0;
}

Extent OpaqueExtent(const Pixmap& pixels) {
    Extent e{pixels.width, -1, pixels.height, -1};
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (Opaque(pixels, x, y)) {
                e = {std::min(e.left, x), std::max(e.right, x), std::min(e.top, y),
                     std::max(e.bottom, y)};
            }
        }
    }
    return e;
}

// Solid pixels are drawn in the current tint, so they must be pure white.
int NonWhiteOpaquePixels(const Pixmap& pixels) {
    int count = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const bool white = test::PixelAt(pixels, x, y) == test::Rgb{255, 255, 255};
            count += Opaque(pixels, x, y) && !white ? 1 : 0;
        }
    }
    return count;
}

struct SpriteCase {
    const char* name;
    Image Assets::*image;
    int width, height, frames;  // width and height of one frame
    Extent opaque;
};

const SpriteCase kSprites[] = {
    {"gfx/base.png", &Assets::base, 14, 9, 1, {1, 12, 1, 7}},
    {"gfx/baseb.png", &Assets::baseb, 14, 9, 1, {0, 12, 0, 7}},
    {"gfx/basec.png", &Assets::basec, 14, 11, 1, {0, 13, 0, 9}},
    {"gfx/shot.png", &Assets::shot, 4, 6, 1, {1, 2, 1, 4}},
    {"gfx/invader1.png", &Assets::invader1, 16, 18, 2, {0, 15, 2, 14}},
    {"gfx/invader2.png", &Assets::invader2, 16, 18, 2, {0, 15, 1, 16}},
    {"gfx/invader3.png", &Assets::invader3, 16, 18, 2, {0, 15, 3, 15}},
    {"gfx/invader1b.png", &Assets::invader1b, 16, 18, 2, {2, 13, 5, 12}},
    {"gfx/invader2b.png", &Assets::invader2b, 16, 18, 2, {4, 11, 5, 12}},
    {"gfx/invader3b.png", &Assets::invader3b, 16, 18, 2, {2, 12, 5, 12}},
    {"gfx/invader1c.png", &Assets::invader1c, 16, 18, 2, {0, 15, 4, 13}},
    {"gfx/invader2c.png", &Assets::invader2c, 16, 18, 2, {0, 15, 4, 13}},
    {"gfx/invader3c.png", &Assets::invader3c, 16, 18, 2, {0, 15, 5, 13}},
    {"gfx/block.png", &Assets::block, 2, 2, 1, {0, 1, 0, 1}},
    {"gfx/ufo.png", &Assets::ufo, 32, 13, 1, {0, 31, 1, 11}},
};

TEST(BuiltinImages, SpritesHaveTheirSizeFramesAndOpaqueExtent) {
    test::HeadlessWorld w;
    const Platform& platform = *w.platform;
    for (const SpriteCase& sprite : kSprites) {
        SCOPED_TRACE(sprite.name);
        const Image image = w.world.shell.assets.*sprite.image;
        ASSERT_TRUE(image.valid());
        EXPECT_EQ(platform.ImageWidth(image), sprite.width);
        EXPECT_EQ(platform.ImageHeight(image), sprite.height);
        ASSERT_EQ(platform.ImageFrames(image), sprite.frames);
        for (int frame = 0; frame < sprite.frames; ++frame) {
            const Pixmap pixels = platform.ImagePixels(image, frame);
            EXPECT_EQ(OpaqueExtent(pixels), sprite.opaque) << "frame " << frame;
            EXPECT_EQ(NonWhiteOpaquePixels(pixels), 0) << "frame " << frame;
        }
        if (sprite.frames == 2) {
            // The march animation: the same extent, a different shape.
            EXPECT_NE(platform.ImagePixels(image, 0).rgba, platform.ImagePixels(image, 1).rgba);
        }
    }
}

// A bounding box is never enough for the game's collisions: the invaders have gaps
// inside their extent that a shot can pass through.
TEST(BuiltinImages, InvadersHaveTransparentGapsInsideTheirExtent) {
    test::HeadlessWorld w;
    for (const SpriteCase& sprite : kSprites) {
        if (sprite.frames != 2) {
            continue;
        }
        for (int frame = 0; frame < 2; ++frame) {
            const Pixmap pixels =
                w.platform->ImagePixels(w.world.shell.assets.*sprite.image, frame);
            int gaps = 0;
            for (int y = sprite.opaque.top; y <= sprite.opaque.bottom; ++y) {
                for (int x = sprite.opaque.left; x <= sprite.opaque.right; ++x) {
                    gaps += Opaque(pixels, x, y) ? 0 : 1;
                }
            }
            EXPECT_GT(gaps, 0) << sprite.name << " frame " << frame;
        }
    }
}

// Backdrops cover the whole canvas (black would be see-through), and stay dark enough
// that white sprites and texts at 80 percent read on them everywhere.
TEST(BuiltinImages, BackdropsAreWholeDarkPicturesWithoutPureBlack) {
    test::HeadlessWorld w;
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE("backdrop " + std::to_string(n + 1));
        const Image image = w.world.shell.assets.backdrops[static_cast<std::size_t>(n)];
        ASSERT_TRUE(image.valid());
        EXPECT_EQ(w.platform->ImageWidth(image), 320);
        EXPECT_EQ(w.platform->ImageHeight(image), 240);
        EXPECT_EQ(w.platform->ImageFrames(image), 1);
        const Pixmap pixels = w.platform->ImagePixels(image, 0);
        int seeThrough = 0;
        std::vector<int> luma;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                const test::Rgb pixel = test::PixelAt(pixels, x, y);
                const bool black = pixel == test::Rgb{0, 0, 0};
                seeThrough += black || test::AlphaAt(pixels, x, y) != 255 ? 1 : 0;
                luma.push_back((299 * pixel.r + 587 * pixel.g + 114 * pixel.b) / 1000);
            }
        }
        EXPECT_EQ(seeThrough, 0);
        std::sort(luma.begin(), luma.end());
        EXPECT_LT(luma[luma.size() * 99 / 100], 100) << "the brightest percent is too bright";
    }
}

// The window's icon is the desktop icon's tile at 64 pixels: transparent outside its rounded
// corners, the invader in the game's green in the middle.
TEST(BuiltinImages, WindowIconIsTheInvaderOnARoundedTile) {
    test::HeadlessWorld w;
    const Image icon = w.world.shell.assets.icon;
    ASSERT_TRUE(icon.valid());
    ASSERT_EQ(w.platform->ImageWidth(icon), 64);
    ASSERT_EQ(w.platform->ImageHeight(icon), 64);
    const Pixmap pixels = w.platform->ImagePixels(icon, 0);
    const auto at = [&pixels](int x, int y) {
        return &pixels.rgba[static_cast<std::size_t>((y * 64 + x) * 4)];
    };
    EXPECT_EQ(at(0, 0)[3], 0) << "the corner is outside the tile";
    EXPECT_EQ(at(63, 63)[3], 0);
    int green = 0;
    for (int y = 16; y < 48; ++y) {
        for (int x = 16; x < 48; ++x) {
            const std::uint8_t* p = at(x, y);
            green += p[0] == 0 && p[1] == 255 && p[2] == 0 && p[3] == 255 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 200) << "the invader fills much of the middle";
}

}  // namespace
}  // namespace zf
