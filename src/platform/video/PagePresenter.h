#pragma once
// Shows the canvas's picture on the page's canvas element, in a browser, without SDL's
// renderer: one pass turns its pixels into the byte order the browser takes, and one
// putImageData hands them over. The page's style sheet scales the element to fit
// (src/platform/web/shell.html), so nothing here knows the size it is shown at.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace zf {

class PagePresenter {
  public:
    // Presents width by height pictures; the canvas element is already of that size.
    void Attach(int width, int height);
    void Detach();
    void Present(const SDL_Surface& picture);

  private:
    std::vector<std::uint32_t> rgba_;  // the browser's order: red, green, blue, alpha bytes
    int width_ = 0;
    int height_ = 0;
};

}  // namespace zf
