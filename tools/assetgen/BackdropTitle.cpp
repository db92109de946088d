/*
 * Paints a sunset valley from back to front on one canvas, then converts it to a picture. The
 * order of the calls decides what hides what: the moon and the ring add light to what is already
 * there, while the planet's disc, the ridges and the stalks cover it. Noise and random draws start
 * from kSeed plus fixed offsets, so changing the seed reshapes stars, ridges and stalks together.
 */
#include <algorithm>
#include <cmath>

#include "Backdrops.h"
#include "Paint.h"

namespace zf::assetgen {

namespace {

constexpr unsigned kSeed = 3141;
constexpr float kHorizon = 178.0f;

// The gas giant hanging over the valley, lit from the left, with a tilted ring.
constexpr float kGiantX = 238.0f;
constexpr float kGiantY = 66.0f;
constexpr float kGiantRadius = 42.0f;
constexpr float kRingTilt = 0.32f;  // minor over major axis of the ring's ellipse
// In radians, with y growing downwards: the negative angle makes the ring's long axis climb to the
// right by about 16 degrees.
constexpr float kRingAngle = -0.28f;

void PaintSky(Canvas& canvas) {
    for (int y = 0; y < canvas.height; ++y) {
        // Below row 178 the clamp holds the last colour. The cube keeps the purple near the
        // horizon: at row 89 t is 0.5 and only an eighth of it is mixed in.
        const float t = std::clamp(static_cast<float>(y) / kHorizon, 0.0f, 1.0f);
        const Colour sky = Mix(Rgb(6, 5, 20), Rgb(42, 14, 46), t * t * t);
        for (int x = 0; x < canvas.width; ++x) {
            canvas.At(x, y) = sky;
        }
    }
}

// Distance measure of a point from the ring's centre line, in the ring's own frame, and
// whether the point lies on the near half of the ring (in front of the planet).
struct RingPoint {
    float radius;
    bool nearSide;
};

RingPoint RingAt(float x, float y) {
    const float dx = x - kGiantX;
    const float dy = y - kGiantY;
    // Turns the offset into the ring's axes, then stretches the short one by 1 / 0.32. The ellipse
    // becomes a circle and one radius fits all round it: 21.44 pixels across count as 67, the same
    // as 67 pixels along.
    const float along = dx * std::cos(kRingAngle) + dy * std::sin(kRingAngle);
    const float across = (-dx * std::sin(kRingAngle) + dy * std::cos(kRingAngle)) / kRingTilt;
    return {std::sqrt(along * along + across * across), across > 0.0f};
}

Colour RingColour(float radius) {
    if (radius < 56.0f || radius > 78.0f) {
        return {};
    }
    const float bands = 0.6f + 0.4f * std::sin(radius * 1.7f);
    // A dark gap at radius 67: the factor is 0 there and back to 1 from 1.5 away.
    const float gap = Smoothstep(0.0f, 1.5f, std::abs(radius - 67.0f));
    return Rgb(70, 58, 62) * (bands * gap);
}

void PaintGiant(Canvas& canvas) {
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            const float dx = (fx - kGiantX) / kGiantRadius;
            const float dy = (fy - kGiantY) / kGiantRadius;
            const float r2 = dx * dx + dy * dy;
            const RingPoint ring = RingAt(fx, fy);
            Colour& pixel = canvas.At(x, y);
            // The far half is added only outside the disc, the near half after the disc and over
            // it. The ring's short radii, about 18 to 25 pixels, are less than the planet's 42, so
            // it does cross the face.
            if (!ring.nearSide) {
                pixel = pixel + RingColour(ring.radius) * (r2 < 1.0f ? 0.0f : 1.0f);
            }
            if (r2 < 1.0f) {
                // (dx, dy, dz) is the normal of a unit sphere, and r2 below 1 keeps the root real.
                // Where the clamp gives no light, the 0.06 share still shows the night side
                // faintly.
                const float dz = std::sqrt(1.0f - r2);
                const float light = std::clamp(-0.75f * dx - 0.35f * dy + 0.55f * dz, 0.0f, 1.0f);
                const float belts =
                    Fbm(kSeed + 1, dx * 1.5f + 0.4f * std::sin(dy * 9.0f), dy * 7.0f, 4);
                const Colour surface = Mix(Rgb(70, 34, 40), Rgb(96, 70, 58), belts);
                // The reversed edges give weight 0 at the rim and 1 from r2 = 0.96 inwards, less
                // than a pixel away, which softens the outline.
                pixel = Mix(pixel, surface * (0.06f + 0.6f * light), Smoothstep(1.0f, 0.96f, r2));
            }
            if (ring.nearSide) {
                pixel = pixel + RingColour(ring.radius);
            }
        }
    }
}

// A crescent moon low over the mountains on the left.
void PaintMoon(Canvas& canvas) {
    for (int y = 20; y < 80; ++y) {
        for (int x = 20; x < 80; ++x) {
            const float fx = static_cast<float>(x) + 0.5f;
            const float fy = static_cast<float>(y) + 0.5f;
            // The crescent is a disc of radius 11 round (52, 48) less a second circle round (57,
            // 45), so its lower left stays bright. The loop bounds only have to enclose the first
            // disc.
            const float lit = std::hypot(fx - 52.0f, fy - 48.0f);
            const float shadow = std::hypot(fx - 57.0f, fy - 45.0f);
            if (lit < 11.0f) {
                const float edge = Smoothstep(11.0f, 10.0f, lit) * Smoothstep(10.0f, 11.5f, shadow);
                canvas.At(x, y) = canvas.At(x, y) + Rgb(90, 88, 104) * edge;
            }
        }
    }
}

// Height of a mountain ridge above the bottom of the picture at column x.
float RidgeHeight(unsigned seed, float x, float base, float rise, float scale) {
    return base + rise * Fbm(seed, x / scale, 0.5f, 5);
}

void PaintRidges(Canvas& canvas) {
    struct Ridge {
        unsigned seed;
        float base, rise, scale;
        Colour colour;
    };
    // Far to near, since each ridge fills its columns to the bottom and the next overwrites it.
    // PaintFlora repeats the last row's seed and numbers; change both together or the stalks leave
    // the ground.
    const Ridge ridges[] = {
        {kSeed + 10, 58.0f, 70.0f, 60.0f, Rgb(30, 14, 40)},
        {kSeed + 11, 40.0f, 56.0f, 45.0f, Rgb(18, 9, 28)},
        {kSeed + 12, 16.0f, 30.0f, 70.0f, Rgb(9, 5, 16)},
    };
    for (const Ridge& ridge : ridges) {
        for (int x = 0; x < canvas.width; ++x) {
            const float top =
                static_cast<float>(canvas.height) -
                RidgeHeight(ridge.seed, static_cast<float>(x), ridge.base, ridge.rise, ridge.scale);
            for (int y = std::max(0, static_cast<int>(top)); y < canvas.height; ++y) {
                // The sunset glow lingers on the far slopes and fades with depth.
                const float fade = Smoothstep(top + 30.0f, top, static_cast<float>(y));
                canvas.At(x, y) = ridge.colour + Rgb(22, 8, 18) * (fade * 0.5f);
            }
        }
    }
}

// Tall flowering stalks on the nearest ridge, with faintly glowing pods.
void PaintFlora(Canvas& canvas) {
    Rng rng(kSeed);
    for (int i = 0; i < 9; ++i) {
        const float rootX = rng.Range(6.0f, 314.0f);
        const float rootY = static_cast<float>(canvas.height) -
                            RidgeHeight(kSeed + 12, rootX, 16.0f, 30.0f, 70.0f) + 2.0f;
        const float height = rng.Range(22.0f, 52.0f);
        const float lean = rng.Range(-12.0f, 12.0f);
        // Declared outside the loop because they hold the tip afterwards, where the pod glows.
        float x = rootX;
        float y = rootY;
        // Even a stalk of 52 pixels rises only about half a pixel per step, so no row is skipped.
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            x = rootX + lean * t * t;
            y = rootY - height * t;
            const int width = t < 0.6f ? 2 : 1;
            for (int w = 0; w < width; ++w) {
                const int px = static_cast<int>(x) + w;
                const int py = static_cast<int>(y);
                if (px >= 0 && px < canvas.width && py >= 0 && py < canvas.height) {
                    canvas.At(px, py) = Rgb(7, 4, 13);
                }
            }
        }
        AddGlow(canvas, x, y - 1.0f, 2.2f, Rgb(20, 60, 58));
    }
}

}  // namespace

RgbPicture PaintTitleBackdrop() {
    Canvas canvas(kBackdropWidth, kBackdropHeight);
    PaintSky(canvas);
    ScatterStars(canvas, kSeed, 260, 10, 0, static_cast<int>(kHorizon) - 20);
    PaintMoon(canvas);
    PaintGiant(canvas);
    PaintRidges(canvas);
    PaintFlora(canvas);
    return ToPicture(canvas);
}

}  // namespace zf::assetgen
