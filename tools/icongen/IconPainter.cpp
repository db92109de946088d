#include "IconPainter.h"

#include <algorithm>

namespace zf::icongen {

namespace {

constexpr int kSubsamples = 4;  // per axis, to smooth the tile's rounded corners

// How many of the kSubsamples by kSubsamples samples of pixel (x, y) fall inside a square of
// side `size` inset by `inset` with its corners rounded to `radius`.
int TileCoverage(int x, int y, int size, int inset, int radius) {
    const int low = inset * kSubsamples;
    const int high = (size - inset) * kSubsamples;
    const int r = radius * kSubsamples;
    int covered = 0;
    for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
            // Sample centres on a grid of quarter pixels, doubled to stay in whole numbers.
            const int px = 2 * (x * kSubsamples + sx) + 1;
            const int py = 2 * (y * kSubsamples + sy) + 1;
            if (px < 2 * low || px > 2 * high || py < 2 * low || py > 2 * high) {
                continue;
            }
            const int cx = std::clamp(px, 2 * (low + r), 2 * (high - r));
            const int cy = std::clamp(py, 2 * (low + r), 2 * (high - r));
            const int dx = px - cx;
            const int dy = py - cy;
            if (dx * dx + dy * dy <= 4 * r * r) {
                ++covered;
            }
        }
    }
    return covered;
}

std::uint8_t Mix(int top, int bottom, int y, int size) {
    return static_cast<std::uint8_t>(top + (bottom - top) * y / std::max(1, size - 1));
}

}  // namespace

RgbaImage PaintIcon(const PixelArt& invader, int size) {
    RgbaImage icon;
    icon.size = size;
    icon.rgba.assign(static_cast<std::size_t>(size * size * 4), 0);

    const int inset = size / 16;
    const int radius = size * 3 / 16;
    const int samples = kSubsamples * kSubsamples;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* pixel = &icon.rgba[static_cast<std::size_t>((y * size + x) * 4)];
            pixel[0] = Mix(36, 12, y, size);
            pixel[1] = Mix(40, 14, y, size);
            pixel[2] = Mix(66, 28, y, size);
            pixel[3] =
                static_cast<std::uint8_t>(TileCoverage(x, y, size, inset, radius) * 255 / samples);
        }
    }

    // The largest whole enlargement that keeps the invader within three quarters of the icon,
    // and never less than one pixel per pixel.
    const int scale = std::max(1, size * 3 / (4 * std::max(invader.width, invader.height)));
    const int left = (size - invader.width * scale) / 2;
    const int top = (size - invader.height * scale) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int artX = x - left;
            const int artY = y - top;
            if (artX < 0 || artY < 0 || artX >= invader.width * scale ||
                artY >= invader.height * scale || !invader.At(artX / scale, artY / scale)) {
                continue;
            }
            std::uint8_t* pixel = &icon.rgba[static_cast<std::size_t>((y * size + x) * 4)];
            std::copy(std::begin(kInvaderRgb), std::end(kInvaderRgb), pixel);
            pixel[3] = 255;
        }
    }
    return icon;
}

}  // namespace zf::icongen
