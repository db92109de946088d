#pragma once
// How the style, the colour mode and the backdrop decide image, tint and alpha.

#include "platform/Platform.h"
#include "shell/Shell.h"

namespace zf {

struct Tint {
    int r, g, b;
};
inline constexpr Tint kWhite{255, 255, 255};
inline constexpr Tint kRed{255, 0, 0};
inline constexpr Tint kGreen{0, 255, 0};
inline constexpr Tint kCyan{0, 255, 255};
inline constexpr Tint kMagenta{255, 0, 255};

// The images a style selects: style 1, style 2, anything else the third set.
struct SpriteSet {
    Image invader30;  // row 1
    Image invader20;  // rows 2 and 3
    Image invader10;  // rows 4 and 5
    Image base;
};
SpriteSet SpriteSetFor(const Assets& assets, int style);

// An invader row's sprite and its tint in full colour.
struct RowGroup {
    Image sprite;
    Tint tint;
};
RowGroup RowGroupFor(const SpriteSet& sprites, int invtype);

// Sets the tint only in full-colour mode; mono never tints.
void TintIfColour(Platform& platform, const GameSettings& settings, Tint tint);
void SetTint(Platform& platform, Tint tint);

// Draws backdrop picture n (1 to 3) at the top left in the current tint and alpha.
void DrawBackdrop(Platform& platform, const Assets& assets, int n);
// The background step every screen begins with: the chosen picture, or black.
void DrawBackground(Platform& platform, const Shell& shell);

}  // namespace zf
