#include "platform/window/WindowPresence.h"

namespace zf {

// A window that never had the focus (no window manager to give it) is not away: only
// losing it counts.
void WindowPresence::Take(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            unfocused = true;
            ++left;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            unfocused = false;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            hidden = true;
            ++left;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            hidden = false;
            break;
        default:
            break;
    }
}

}  // namespace zf
