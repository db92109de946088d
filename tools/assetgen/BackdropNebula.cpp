#include <algorithm>
#include <cmath>

#include "Backdrops.h"
#include "Paint.h"

namespace zf::assetgen {

namespace {

constexpr unsigned kSeed = 2085;

// Gas clouds: warped noise picks where the gas is and how it mixes from violet through
// teal to a faint warm core, and darker dust lanes cut across it.
Colour NebulaAt(float x, float y) {
    const float warpX = Fbm(kSeed + 1, x / 90.0f, y / 90.0f, 4) - 0.5f;
    const float warpY = Fbm(kSeed + 2, x / 90.0f + 5.0f, y / 90.0f, 4) - 0.5f;
    const float u = x / 110.0f + 1.6f * warpX;
    const float v = y / 110.0f + 1.6f * warpY;
    const float density = Smoothstep(0.38f, 0.78f, Fbm(kSeed + 3, u, v, 6));
    const float hue = Smoothstep(0.3f, 0.7f, Fbm(kSeed + 4, u * 0.7f, v * 0.7f, 3));
    const Colour gas = hue < 0.5f ? Mix(Rgb(66, 14, 84), Rgb(12, 46, 70), hue * 2.0f)
                                  : Mix(Rgb(12, 46, 70), Rgb(84, 32, 36), (hue - 0.5f) * 2.0f);
    const float dust = Smoothstep(0.5f, 0.72f, Fbm(kSeed + 5, u * 2.3f, v * 2.3f, 4));
    // The cloud is thickest along a diagonal sweep through the picture.
    const float sweep = std::exp(-std::pow((y - 0.55f * x - 40.0f) / 90.0f, 2.0f));
    return gas * (1.5f * density * (0.35f + 0.65f * sweep) * (1.0f - 0.75f * dust));
}

}  // namespace

RgbPicture PaintNebulaBackdrop() {
    Canvas canvas(kBackdropWidth, kBackdropHeight);
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const float fy = static_cast<float>(y) / static_cast<float>(canvas.height);
            canvas.At(x, y) = Mix(Rgb(6, 4, 16), Rgb(4, 6, 14), fy) +
                              NebulaAt(static_cast<float>(x), static_cast<float>(y));
        }
    }
    ScatterStars(canvas, kSeed, 520, 22, 0, kBackdropHeight);
    // A few young stars lighting the gas from inside.
    AddGlow(canvas, 212.0f, 118.0f, 14.0f, Rgb(26, 22, 34));
    AddGlow(canvas, 212.0f, 118.0f, 1.6f, Rgb(120, 118, 140));
    AddGlow(canvas, 96.0f, 62.0f, 10.0f, Rgb(18, 24, 34));
    AddGlow(canvas, 96.0f, 62.0f, 1.3f, Rgb(100, 110, 130));
    return ToPicture(canvas);
}

}  // namespace zf::assetgen
