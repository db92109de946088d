#pragma once
// Whether the player is with the window, from SDL's window events: it loses the keyboard
// focus when another window is clicked, and is hidden while minimised.

#include <SDL.h>

namespace zf {

struct WindowPresence {
    int left = 0;  // times the focus was lost or the window minimised, not yet asked for
    bool unfocused = false;
    bool hidden = false;

    bool Away() const { return unfocused || hidden; }
    void Take(const SDL_WindowEvent& event);
};

}  // namespace zf
