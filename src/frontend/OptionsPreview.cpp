/*
 * Moves and draws the sample scene of the options screen. ResetPreview sets the start, the walk
 * and the march each advance FrontendState by one frame, and DrawPreview only reads it. Style,
 * colour mode and bunker count are taken from the shell at each drawing, so a changed setting
 * shows in the next picture.
 */
#include "frontend/OptionsPreview.h"

#include "play/BunkerLayout.h"
#include "play/Hud.h"
#include "play/Player.h"
#include "presentation/Presentation.h"

namespace zf {

namespace {

constexpr float kPreviewInvaderY = 40;
constexpr float kPreviewBaseY = 215;

void DrawPreviewInvaders(Platform& platform, const Shell& shell, const FrontendState& front,
                         const SpriteSet& sprites) {
    // The three stand 20 apart: with x at 150 they are drawn at 150, 170 and 190.
    const float x = front.PreviewInvaderX;
    const int frame = front.PreviewFrame;
    TintIfColour(platform, shell.settings, kGreen);
    platform.DrawImage(sprites.invader30, x, kPreviewInvaderY, frame);
    TintIfColour(platform, shell.settings, kCyan);
    platform.DrawImage(sprites.invader20, x + 20, kPreviewInvaderY, frame);
    TintIfColour(platform, shell.settings, kMagenta);
    platform.DrawImage(sprites.invader10, x + 40, kPreviewInvaderY, frame);
}

// The blocks a wave would build; pictures only, the game's bunker list is left alone. Where
// the previous wave left its bunkers changes only what a wave keeps, not where blocks go.
void DrawPreviewBunkers(Platform& platform, const Shell& shell) {
    TintIfColour(platform, shell.settings, kRed);
    // BuildBunkerBlocks takes these two by reference; they are locals here, so the preview keeps
    // nothing from one picture to the next.
    int left = 0;
    int gap = 0;
    BuildBunkerBlocks(shell.settings.BunkerCount, left, gap, [&platform, &shell](int x, int y) {
        platform.DrawImage(shell.assets.block, static_cast<float>(x), static_cast<float>(y), 0);
    });
}

}  // namespace

void ResetPreview(FrontendState& front) {
    front.PreviewBaseX = 150;
    front.PreviewBaseDir = 1;
    front.PreviewInvaderX = 150;
    front.PreviewInvaderStep = 0.5f;
    front.PreviewFrame = 1;
}

void WalkPreviewBase(Platform& platform, FrontendState& front) {
    // One roll a call serves both turns: 1 means left, 100 means right, and the other 98 keep the
    // direction. A roll for the way it already goes changes nothing, so a turn comes about once in
    // 100 calls.
    const int r = platform.Rand(1, 100);
    if (r == 1) {
        front.PreviewBaseDir = -1;
    }
    if (r == 100) {
        front.PreviewBaseDir = 1;
    }
    // At a stop the direction stays as it is and the base stands still until a roll sends it back.
    if (front.PreviewBaseDir < 0 && front.PreviewBaseX > kBaseLeftStop) {
        front.PreviewBaseX -= 1;
    }
    if (front.PreviewBaseDir > 0 && front.PreviewBaseX < kBaseRightStop) {
        front.PreviewBaseX += 1;
    }
}

void MarchPreviewInvaders(FrontendState& front) {
    // The test for equality needs a start on a half step between the ends: 210 steps of 0.5 lead
    // from 150 to 255, the sign flips there, and the next call gives 254.5.
    front.PreviewInvaderX += front.PreviewInvaderStep;
    // Half steps from 150 land exactly on both ends.
    if (front.PreviewInvaderX == 10.0f || front.PreviewInvaderX == 255.0f) {
        front.PreviewInvaderStep = -front.PreviewInvaderStep;
    }
    front.PreviewAnimTick += 1;
    if (front.PreviewAnimTick == 20) {
        front.PreviewAnimTick = 0;
        // The frame goes between 1 and 0, so a full cycle takes 40 calls.
        front.PreviewFrame = front.PreviewFrame == 1 ? 0 : 1;
    }
}

void DrawPreview(Platform& platform, const Shell& shell, const FrontendState& front) {
    const SpriteSet sprites = SpriteSetFor(shell.assets, shell.settings.Style);
    DrawPreviewInvaders(platform, shell, front, sprites);
    SetTint(platform, kWhite);
    DrawPreviewBunkers(platform, shell);
    TintIfColour(platform, shell.settings, kCyan);
    platform.DrawImage(sprites.base, static_cast<float>(front.PreviewBaseX), kPreviewBaseY, 0);
    platform.SetAlpha(shell.DrawAlpha);
    DrawGroundLine(platform);
}

}  // namespace zf
