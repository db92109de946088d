// The least an SDL program can do per frame and still show a picture the way the game does:
// the same window, renderer and hints, a canvas texture of the window's size that nothing
// is drawn on, copied to the window and presented every frame, and a sleep to an absolute
// 60 Hz deadline. The game's frames are compared against this.
// Usage: bench_pacing_baseline [FRAMES] [WIDTH HEIGHT]   (default 1200 frames, 640 480)

#include <SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include "FrameStats.h"

int main(int argc, char** argv) {
    const std::int64_t start = zf::bench::NowNanos();
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1200;
    const int width = argc > 3 ? std::atoi(argv[2]) : 640;
    const int height = argc > 3 ? std::atoi(argv[3]) : 480;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "baseline: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Zentaflorix", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    SDL_Texture* canvas = renderer != nullptr
                              ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                  SDL_TEXTUREACCESS_TARGET, width, height)
                              : nullptr;
    if (canvas == nullptr || SDL_SetRenderTarget(renderer, canvas) != 0) {
        std::fprintf(stderr, "baseline: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);

    zf::bench::FrameStats stats;
    std::int64_t deadline = zf::bench::NowNanos();
    int thirds = 0;
    for (long frame = -zf::bench::kWarmUpFrames; frame < frames; ++frame) {
        if (frame == 0) {
            stats.Begin();
        }
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        SDL_SetRenderTarget(renderer, canvas);
        if (frame == -zf::bench::kWarmUpFrames) {
            // What any SDL program pays before its first picture: the reference for the
            // game's start-up.
            std::printf("baseline first frame presented %.1f ms\n",
                        static_cast<double>(zf::bench::NowNanos() - start) / 1e6);
        }
        deadline += 16'666'666;
        thirds += 2;
        if (thirds >= 3) {
            thirds -= 3;
            deadline += 1;
        }
        const timespec wake{static_cast<time_t>(deadline / 1'000'000'000),
                            static_cast<long>(deadline % 1'000'000'000)};
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr);
        stats.Flipped();
    }
    stats.Report("baseline", info.name);
    SDL_DestroyTexture(canvas);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
