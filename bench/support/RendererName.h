#pragma once
// The name of the SDL renderer of the program's window, to print beside its figures.

#include <SDL.h>

namespace zf::bench {

inline const char* RendererName() {
    for (Uint32 id = 1; id < 16; ++id) {
        SDL_Window* window = SDL_GetWindowFromID(id);
        SDL_Renderer* renderer = window != nullptr ? SDL_GetRenderer(window) : nullptr;
        SDL_RendererInfo info{};
        if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
            return info.name;
        }
    }
    return "?";
}

}  // namespace zf::bench
