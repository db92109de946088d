#pragma once
// The one way tests read a picture: the colour and alpha of a pixel, and what follows from
// them over a block. Nothing outside the picture is lit.

#include <algorithm>
#include <cstddef>
#include <ostream>

#include "platform/Platform.h"

namespace zf::test {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

inline bool Inside(const Pixmap& pixels, int x, int y) {
    return x >= 0 && y >= 0 && x < pixels.width && y < pixels.height;
}

inline std::size_t Offset(const Pixmap& pixels, int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) +
            static_cast<std::size_t>(x)) *
           4;
}

// Black outside the picture.
inline Rgb PixelAt(const Pixmap& pixels, int x, int y) {
    if (!Inside(pixels, x, y)) {
        return {0, 0, 0};
    }
    const std::size_t i = Offset(pixels, x, y);
    return {pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2]};
}

// Transparent outside the picture.
inline int AlphaAt(const Pixmap& pixels, int x, int y) {
    return Inside(pixels, x, y) ? pixels.rgba[Offset(pixels, x, y) + 3] : 0;
}

inline bool Lit(const Pixmap& pixels, int x, int y) {
    return PixelAt(pixels, x, y) != Rgb{0, 0, 0};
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
inline int Brightest(const Pixmap& pixels, int x, int y, int width, int height) {
    int brightest = 0;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) {
            const Rgb c = PixelAt(pixels, column, row);
            brightest = std::max({brightest, c.r, c.g, c.b});
        }
    }
    return brightest;
}

}  // namespace zf::test
