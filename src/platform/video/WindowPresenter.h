#pragma once
// Shows the canvas's picture in the window: uploaded into one texture of the window's
// renderer and copied onto the output, as large as fits with its shape kept, centred
// between black bars where the output's shape differs. Only the rows that changed since the
// last upload are uploaded again: a frame of play changes about a quarter of them, and
// software drawing spends most of a frame's work on the upload.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace zf {

class WindowPresenter {
  public:
    WindowPresenter() = default;
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;
    ~WindowPresenter() { Detach(); }

    // Presents width by height pictures with `renderer` (not owned). False with SDL's error
    // when its texture cannot be made.
    bool Attach(SDL_Renderer* renderer, int width, int height);
    void Detach();
    // After SDL reports a lost device: the texture is made again.
    bool Rebuild();
    // Uploads the picture and draws it onto the output, which Show then presents. With
    // `finish` it returns only when the drawing is done (OpenGL's glFinish), so that the time
    // a frame's picture takes is known before a present that waits for the vertical blank.
    // False when there is nothing to show.
    bool Draw(const SDL_Surface& picture, bool finish);
    void Show();

  private:
    using FinishDrawing = void (*)();
    bool MakeTexture();
    void Upload(const SDL_Surface& picture);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    FinishDrawing finish_ = nullptr;  // null where the renderer is not OpenGL
    int width_ = 0;
    int height_ = 0;
    // The rows the texture holds, width_ pixels each; empty when it holds nothing known.
    std::vector<std::uint8_t> uploaded_;
};

}  // namespace zf
