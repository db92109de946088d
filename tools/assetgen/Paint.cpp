/*
 * Does the arithmetic of painting in float colour: blending, glows, seeded randomness, layered
 * noise and the final reduction to bytes. Colours are not clamped while painting, so overlapping
 * lights add up, and ToPicture brings them into range at the end. Random numbers and noise depend
 * only on their seeds and arguments, so the same calls paint the same picture.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace zf::assetgen {

Colour operator+(Colour a, Colour b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Colour operator*(Colour c, float k) {
    return {c.r * k, c.g * k, c.b * k};
}
Colour Mix(Colour a, Colour b, float t) {
    return a * (1.0f - t) + b * t;
}
Colour Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f};
}

void AddGlow(Canvas& canvas, float cx, float cy, float radius, Colour colour) {
    // At three radii the falloff is exp(-9), about 0.0001, far below one 8-bit step for ordinary
    // colours, so the cut-off leaves no visible edge. The bounds are also clipped to the canvas,
    // so a glow may hang over its border.
    const int reach = static_cast<int>(std::ceil(radius * 3.0f));
    const int x0 = std::max(0, static_cast<int>(cx) - reach);
    const int x1 = std::min(canvas.width - 1, static_cast<int>(cx) + reach);
    const int y0 = std::max(0, static_cast<int>(cy) - reach);
    const int y1 = std::min(canvas.height - 1, static_cast<int>(cy) + reach);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx;
            const float dy = static_cast<float>(y) + 0.5f - cy;
            const float falloff = std::exp(-(dx * dx + dy * dy) / (radius * radius));
            canvas.At(x, y) = canvas.At(x, y) + colour * falloff;
        }
    }
}

// The state steps by an odd constant and so passes through all 64-bit values before repeating; any
// seed works, zero included.
std::uint64_t Rng::Next() {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float Rng::Uniform() {
    // The top 24 bits fit a float exactly, so the largest result is 1 - 1/2^24 and rounding cannot
    // reach 1.
    return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24);
}

float Rng::Range(float low, float high) {
    return low + (high - low) * Uniform();
}

namespace {

// A hash rather than a draw from Rng: neighbouring cells must get the same value for the corner
// they share, in whatever order they are asked. Negative coordinates wrap to unsigned, which is
// well defined.
float LatticeValue(std::uint32_t seed, int x, int y) {
    std::uint32_t h = seed * 0x27D4EB2Du ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^
                      static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / static_cast<float>(1 << 24);
}

// The slope is zero at 0 and at 1, so neighbouring noise cells join without a crease.
float Fade(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float ValueNoise(std::uint32_t seed, float x, float y) {
    // Floor, unlike a cast, keeps the fraction within 0..1 for negative positions: -0.25 lies in
    // cell -1 at 0.75.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Fade(x - fx);
    const float ty = Fade(y - fy);
    const float top =
        LatticeValue(seed, ix, iy) * (1.0f - tx) + LatticeValue(seed, ix + 1, iy) * tx;
    const float bottom =
        LatticeValue(seed, ix, iy + 1) * (1.0f - tx) + LatticeValue(seed, ix + 1, iy + 1) * tx;
    return top * (1.0f - ty) + bottom * ty;
}

float Fbm(std::uint32_t seed, float x, float y, int octaves) {
    float sum = 0.0f;
    float weight = 0.5f;
    float total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        // Each octave has its own seed, so the layers do not repeat one pattern at different
        // scales.
        sum += weight * ValueNoise(seed + static_cast<std::uint32_t>(i) * 101u, x, y);
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        weight *= 0.5f;
    }
    // Dividing by the weights used keeps the range whatever the octave count: three give 0.5 +
    // 0.25 + 0.125 = 0.875. At least one octave is needed, or this is zero over zero.
    return sum / total;
}

float Smoothstep(float edge0, float edge1, float x) {
    // The edges must differ, but may be given in falling order for a ramp that goes down as x
    // rises.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return Fade(t);
}

RgbPicture ToPicture(const Canvas& canvas) {
    static constexpr float kBayer[4][4] = {{0.0f, 8.0f, 2.0f, 10.0f},
                                           {12.0f, 4.0f, 14.0f, 6.0f},
                                           {3.0f, 11.0f, 1.0f, 9.0f},
                                           {15.0f, 7.0f, 13.0f, 5.0f}};
    RgbPicture picture{canvas.width, canvas.height, {}};
    picture.rgb.reserve(canvas.pixels.size() * 3);
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const Colour c = canvas.pixels[static_cast<std::size_t>(y * canvas.width + x)];
            // Offsets run from 1/32 to 31/32. A level of 10.3 becomes 11 in 5 of each 16 cells and
            // 10 in the rest, averaging about 10.3.
            const float dither = (kBayer[y % 4][x % 4] + 0.5f) / 16.0f;
            std::uint8_t channels[3];
            int i = 0;
            for (float v : {c.r, c.g, c.b}) {
                const float level = std::floor(std::clamp(v, 0.0f, 1.0f) * 255.0f + dither);
                channels[i++] = static_cast<std::uint8_t>(std::clamp(level, 0.0f, 255.0f));
            }
            if (channels[0] == 0 && channels[1] == 0 && channels[2] == 0) {
                channels[2] = 1;
            }
            picture.rgb.insert(picture.rgb.end(), channels, channels + 3);
        }
    }
    return picture;
}

void ScatterStars(Canvas& canvas, unsigned seed, int count, int bright, int top, int bottom) {
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const float x = rng.Range(0.0f, static_cast<float>(canvas.width));
        const float y = rng.Range(static_cast<float>(top), static_cast<float>(bottom));
        // Most stars are faint; brightness falls off steeply.
        const float u = rng.Uniform();
        // Cubing favours faint stars: u = 0.5 gives about 0.13, while the top is just under 0.5.
        const float level = 0.08f + 0.42f * u * u * u;
        const float warmth = rng.Range(-1.0f, 1.0f);
        const Colour tint{1.0f + 0.15f * warmth, 1.0f, 1.0f - 0.15f * warmth};
        // Each star takes the same four random draws either way, so changing `bright` moves no
        // star.
        if (i < bright) {
            AddGlow(canvas, x, y, 1.1f, tint * (level + 0.12f));
        } else {
            // At checks no bounds, so the rows from top to bottom must lie on the canvas.
            Colour& pixel = canvas.At(static_cast<int>(x), static_cast<int>(y));
            pixel = pixel + tint * level;
        }
    }
}

}  // namespace zf::assetgen
