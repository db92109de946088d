#pragma once
// What the play tests share: fixtures over a headless world and probes of the presented
// picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "play/WaveSetup.h"
#include "support/HeadlessWorld.h"

namespace zf::test {

// Odds so long that no invader fires.
inline constexpr int kInvadersHoldFire = 1'000'000'000;

// Whether the pixel at (x, y) is lit; nothing outside the picture is.
inline bool Lit(const Pixmap& pixels, int x, int y) {
    if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) {
        return false;
    }
    const std::size_t i = static_cast<std::size_t>((y * pixels.width + x) * 4);
    return pixels.rgba[i] != 0 || pixels.rgba[i + 1] != 0 || pixels.rgba[i + 2] != 0;
}

// Whether any pixel of a block of the picture is lit.
inline bool AnyLit(const Pixmap& pixels, int x, int y, int width, int height) {
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            if (Lit(pixels, column, row)) {
                return true;
            }
        }
    }
    return false;
}

// Brightest channel in a block of the picture.
inline int Brightest(const Pixmap& canvas, int x, int y, int width, int height) {
    int brightest = 0;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            const std::size_t i = static_cast<std::size_t>((row * canvas.width + column) * 4);
            for (std::size_t channel = 0; channel < 3; ++channel) {
                brightest = std::max(brightest, static_cast<int>(canvas.rgba[i + channel]));
            }
        }
    }
    return brightest;
}

// A headless world with the play context over it; each test sets up the game it needs.
class PlayTest : public testing::Test {
  protected:
    HeadlessWorld hw;
    PlayContext play = hw.Play();
    GameState& game = hw.world.game;
};

// A new game at the start of its first wave on a black backdrop, with nothing in the sound
// log yet.
class NewGamePlayTest : public PlayTest {
  protected:
    void SetUp() override {
        hw.world.shell.settings.Backdrop = 0;
        NewGame(game);
        RestartPlay(game, hw.world.shell.settings);
        hw.platform->TakeSoundLog();
    }
};

}  // namespace zf::test
