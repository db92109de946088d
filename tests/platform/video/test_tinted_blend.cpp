// The canvas blends tinted and translucent pictures and copies plain ones itself; every pixel
// must come out as SDL's own blitter makes it, or the two ways would draw the same picture
// differently.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/video/ScaledPixels.h"
#include "platform/video/TintedBlend.h"

namespace zf {
namespace {

// Random colours, with alphas weighted towards the two that sprites mostly hold.
SurfacePtr RandomSurface(int width, int height, std::mt19937& random) {
    SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)};
    std::uniform_int_distribution<std::uint32_t> colour(0, 0xffffff);
    std::uniform_int_distribution<int> pick(0, 3);
    std::uniform_int_distribution<std::uint32_t> any(0, 255);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            const int kind = pick(random);
            const std::uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : any(random);
            row[x] = (alpha << 24) | colour(random);
        }
    }
    return surface;
}

std::vector<std::uint32_t> PixelsOf(const SDL_Surface& surface) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch);
        pixels.insert(pixels.end(), row, row + surface.w);
    }
    return pixels;
}

struct BlendCase {
    Tint tint;
    SDL_Rect part;  // of the 24 by 16 source
    int x;
    int y;
};

TEST(TintedBlend, MatchesSdlsBlitterPixelForPixel) {
    const BlendCase cases[] = {
        {{255, 255, 255, 204}, {0, 0, 24, 16}, 5, 3},   // the game's translucency
        {{255, 0, 0, 255}, {0, 0, 24, 16}, 0, 0},       // a tint at full strength
        {{0, 255, 128, 204}, {8, 0, 8, 16}, 30, 10},    // tint and translucency, one glyph
        {{255, 255, 255, 1}, {0, 0, 24, 16}, 2, 2},     // nearly invisible
        {{17, 200, 255, 128}, {3, 5, 20, 11}, -7, -4},  // over the top left corner
        {{255, 255, 255, 77}, {0, 0, 24, 16}, 28, 20},  // over the bottom right corner
        {{255, 255, 255, 0}, {0, 0, 24, 16}, 10, 10},   // invisible
        {{200, 100, 50, 204}, {0, 0, 24, 16}, 60, 60},  // wholly outside
    };
    std::mt19937 random(7);
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "tint " << int{c.tint.red} << "," << int{c.tint.green}
                                        << "," << int{c.tint.blue} << " alpha " << int{c.tint.alpha}
                                        << " at " << c.x << "," << c.y);
        const SurfacePtr source = RandomSurface(24, 16, random);
        const SurfacePtr bySdl = RandomSurface(40, 30, random);
        const SurfacePtr byUs{SDL_DuplicateSurface(bySdl.get())};

        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(source.get(), c.tint.red, c.tint.green, c.tint.blue);
        SDL_SetSurfaceAlphaMod(source.get(), c.tint.alpha);
        SDL_Rect part = c.part;
        SDL_Rect to{c.x, c.y, c.part.w, c.part.h};
        ASSERT_EQ(SDL_BlitSurface(source.get(), &part, bySdl.get(), &to), 0);
        BlendTinted(*source, c.part, *byUs, c.x, c.y, c.tint);

        EXPECT_EQ(PixelsOf(*byUs), PixelsOf(*bySdl));
    }
}

// The backdrop's plain copy, clipped as SDL clips it.
TEST(TintedBlend, CopiesAsSdlsBlitterDoes) {
    const struct {
        SDL_Rect part;  // of the 24 by 16 source
        int x;
        int y;
    } cases[] = {
        {{0, 0, 24, 16}, 5, 3},     // inside
        {{3, 5, 20, 11}, -7, -4},   // a part, over the top left corner
        {{0, 0, 24, 16}, 28, 20},   // over the bottom right corner
        {{8, 2, 8, 9}, 31, 0},      // a part, over the right edge
        {{0, 0, 24, 16}, 60, -40},  // wholly outside
    };
    std::mt19937 random(11);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
        const SurfacePtr source = RandomSurface(24, 16, random);
        const SurfacePtr bySdl = RandomSurface(40, 30, random);
        const SurfacePtr byUs{SDL_DuplicateSurface(bySdl.get())};

        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
        SDL_Rect part = c.part;
        SDL_Rect to{c.x, c.y, c.part.w, c.part.h};
        ASSERT_EQ(SDL_BlitSurface(source.get(), &part, bySdl.get(), &to), 0);
        CopyPixels(*source, c.part, *byUs, c.x, c.y);

        EXPECT_EQ(PixelsOf(*byUs), PixelsOf(*bySdl));
    }
}

}  // namespace
}  // namespace zf
