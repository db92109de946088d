#pragma once
// The small painting kit the backdrops are made with: a float colour canvas, a seeded
// random source, smooth value noise, and the conversion to 24-bit pixels.

#include <cstdint>
#include <vector>

#include "PngEncode.h"

namespace zf::assetgen {

struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

Colour operator+(Colour a, Colour b);
Colour operator*(Colour c, float k);
Colour Mix(Colour a, Colour b, float t);  // a at t 0, b at t 1
// Colour from 8-bit channels, for readable palettes.
Colour Rgb(int r, int g, int b);

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;

    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h)) {}
    Colour& At(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Adds a soft round glow (a star, a light) whose brightness falls off with distance.
void AddGlow(Canvas& canvas, float cx, float cy, float radius, Colour colour);

// Deterministic random numbers from a fixed seed (splitmix64).
struct Rng {
    std::uint64_t state;
    explicit Rng(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next();
    float Uniform();  // 0 <= u < 1
    float Range(float low, float high);
};

// Smooth value noise in about 0..1; Fbm sums `octaves` layers, each twice as fine.
float ValueNoise(std::uint32_t seed, float x, float y);
float Fbm(std::uint32_t seed, float x, float y, int octaves);

float Smoothstep(float edge0, float edge1, float x);

// Stars scattered over the canvas rows [top, bottom): mostly faint, slightly warm or cool,
// the first `bright` of them with a soft halo.
void ScatterStars(Canvas& canvas, unsigned seed, int count, int bright, int top, int bottom);

// Rounds to 8 bits with a small ordered dither (against banding in the dark gradients)
// and keeps every pixel off pure black, which the game would treat as transparent.
RgbPicture ToPicture(const Canvas& canvas);

}  // namespace zf::assetgen
