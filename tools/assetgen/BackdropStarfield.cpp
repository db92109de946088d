#include <algorithm>
#include <cmath>

#include "Backdrops.h"
#include "Paint.h"

namespace zf::assetgen {

namespace {

constexpr unsigned kSeed = 1977;

// The planet fills the bottom of the picture: a huge circle whose top just clears the
// ground line, so its curved horizon frames the player's base.
constexpr float kPlanetX = 160.0f;
constexpr float kPlanetY = 760.0f;
constexpr float kPlanetRadius = 565.0f;

void PaintSky(Canvas& canvas) {
    for (int y = 0; y < canvas.height; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(canvas.height);
        const Colour sky = Mix(Rgb(5, 5, 16), Rgb(10, 16, 40), t * t);
        for (int x = 0; x < canvas.width; ++x) {
            // A faint band of distant stars across the sky, as seen edge-on.
            const float band = std::exp(-std::pow(
                (static_cast<float>(y) - 0.35f * static_cast<float>(x) - 30.0f) / 45.0f, 2.0f));
            const float haze =
                Fbm(kSeed, static_cast<float>(x) / 40.0f, static_cast<float>(y) / 40.0f, 5);
            canvas.At(x, y) = sky + Rgb(14, 12, 26) * (band * Smoothstep(0.35f, 0.8f, haze));
        }
    }
}

void PaintPlanet(Canvas& canvas) {
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kPlanetX;
            const float dy = static_cast<float>(y) + 0.5f - kPlanetY;
            const float depth = kPlanetRadius - std::sqrt(dx * dx + dy * dy);  // > 0 inside
            Colour& pixel = canvas.At(x, y);
            // Cloud belts stretched along the curve of the horizon.
            const float inside = std::max(depth, 0.0f);
            const float belts = Fbm(kSeed + 7, static_cast<float>(x) / 70.0f, inside / 7.0f, 5);
            const Colour ground = Mix(Rgb(8, 20, 26), Rgb(22, 44, 52), belts) *
                                  (1.0f - 0.6f * Smoothstep(0.0f, 40.0f, inside));
            pixel = Mix(pixel, ground, Smoothstep(-0.5f, 0.5f, depth));
            // The thin atmosphere glows on both sides of the horizon, brightest on it.
            const float glow = std::exp(depth > 0.0f ? -depth / 2.5f : depth / 5.0f);
            pixel = pixel + Rgb(26, 70, 96) * glow;
        }
    }
}

}  // namespace

RgbPicture PaintStarfieldBackdrop() {
    Canvas canvas(kBackdropWidth, kBackdropHeight);
    PaintSky(canvas);
    ScatterStars(canvas, kSeed, 420, 14, 0, kBackdropHeight);
    PaintPlanet(canvas);
    return ToPicture(canvas);
}

}  // namespace zf::assetgen
