// The window build, under a private X server on software OpenGL, draws the built-in art
// exactly as the headless build does, at every scale the options offer.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/PlatformFactory.h"
#include "shell/Assets.h"
#include "support/Pixels.h"
#include "support/Xvfb.h"

namespace zf::test {
namespace {

// A game-like frame from the built-in art: a backdrop, sprites at fractional positions in
// tint and alpha, a bunker's blocks, the faded title picture, text and the ground line.
void DrawScene(Platform& p, const Assets& art, int width, int height) {
    p.CloseDisplay();
    p.OpenDisplay(width, height, 0, 60);
    p.SetLogicalCanvas(320, 240);
    p.SetBlendAlpha();
    p.SetLineWidth(2);
    p.SetAlpha(1);
    p.DrawImage(art.backdrops[0], 0, 0, 0);
    p.SetAlpha(0.3f);
    p.DrawImageRect(art.invader1, 80, 60, 160, 160, 0);
    p.SetAlpha(0.8f);
    p.SetTint(0, 255, 0);
    for (int step = 0; step < 8; ++step) {
        p.DrawImage(art.invader2, 20.0f + 18.125f * static_cast<float>(step),
                    30.0f + 2.5f * static_cast<float>(step), step % 2);
    }
    p.SetTint(255, 0, 0);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 8; ++col) {
            p.DrawImage(art.block, static_cast<float>(52 + 2 * col),
                        static_cast<float>(190 + 2 * row), 0);
        }
    }
    p.SetTint(255, 255, 255);
    p.DrawText("SCORE <1> 000120", 10, 0);
    p.DrawText("*", 40.5f, 100.25f);
    p.DrawImage(art.base, 151.375f, 215, 0);
    p.DrawLine(10, 226, 310, 226);
}

// Both builds draw the same picture at every scale of the options screen, up to the last
// bit of blending arithmetic.
TEST(Window, DrawsWhatTheHeadlessBuildDraws) {
    Xvfb server;
    if (!DrawOn(server)) {
        GTEST_SKIP() << "Xvfb could not be started";
    }
    auto window = MakeWindowPlatform();
    auto headless = MakeHeadlessPlatform(7, 320, 240);
    RegisterBuiltinFiles(*window);
    RegisterBuiltinFiles(*headless);
    const Assets windowArt = LoadAssets(*window);
    const Assets headlessArt = LoadAssets(*headless);
    for (const float scale : {1.0f, 2.0f, 2.5f, 3.2f}) {
        SCOPED_TRACE(scale);
        const int width = static_cast<int>(320.0f * scale);
        const int height = static_cast<int>(240.0f * scale);
        DrawScene(*window, windowArt, width, height);
        DrawScene(*headless, headlessArt, width, height);
        const Pixmap seen = window->GrabCanvas(0, 0, width, height);
        const Pixmap expected = headless->GrabCanvas(0, 0, width, height);
        int differing = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Rgb a = PixelAt(seen, x, y);
                const Rgb b = PixelAt(expected, x, y);
                if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) {
                    if (differing++ == 0) {
                        ADD_FAILURE() << "first difference at " << x << "," << y << ": window "
                                      << testing::PrintToString(a) << ", headless "
                                      << testing::PrintToString(b);
                    }
                }
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace zf::test
