/*
 * Turns the style, colour and backdrop settings into images and platform calls. The style picks a
 * whole sprite set first, and RowGroupFor then takes a row's sprite from that set and pairs it
 * with a tint.
 */
#include "presentation/Presentation.h"

namespace zf {

SpriteSet SpriteSetFor(const Assets& assets, int style) {
    if (style == 1) {
        // The order follows the fields of SpriteSet, so invader2 is the image of row 1 and
        // invader1 that of rows 4 and 5.
        return {assets.invader2, assets.invader3, assets.invader1, assets.base};
    }
    if (style == 2) {
        return {assets.invader2b, assets.invader3b, assets.invader1b, assets.baseb};
    }
    return {assets.invader2c, assets.invader3c, assets.invader1c, assets.basec};
}

RowGroup RowGroupFor(const SpriteSet& sprites, int invtype) {
    if (invtype == 1) {
        return {sprites.invader30, kGreen};
    }
    if (invtype == 2 || invtype == 3) {
        return {sprites.invader20, kCyan};
    }
    return {sprites.invader10, kMagenta};
}

void SetTint(Platform& platform, Tint tint) {
    platform.SetTint(tint.r, tint.g, tint.b);
}

void TintIfColour(Platform& platform, const GameSettings& settings, Tint tint) {
    if (settings.FullColour != 0) {
        SetTint(platform, tint);
    }
}

void DrawBackdrop(Platform& platform, const Assets& assets, int n) {
    // Any other n draws nothing, which keeps the index within 0 to 2.
    if (n >= 1 && n <= 3) {
        platform.DrawImage(assets.backdrops[static_cast<std::size_t>(n - 1)], 0, 0, 0);
    }
}

void DrawBackground(Platform& platform, const Shell& shell) {
    if (shell.settings.Backdrop > 0) {
        DrawBackdrop(platform, shell.assets, shell.settings.Backdrop);
    } else {
        platform.ClearScreen();
    }
}

}  // namespace zf
