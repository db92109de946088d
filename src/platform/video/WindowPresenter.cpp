#include "platform/video/WindowPresenter.h"

#include "platform/video/FullScreen.h"

namespace zf {

bool WindowPresenter::Attach(SDL_Renderer* renderer, int width, int height) {
    Detach();
    renderer_ = renderer;
    width_ = width;
    height_ = height;
    if (!MakeTexture()) {
        renderer_ = nullptr;
        return false;
    }
    return true;
}

void WindowPresenter::Detach() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    renderer_ = nullptr;
}

bool WindowPresenter::Rebuild() {
    if (renderer_ == nullptr) {
        return false;
    }
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    return MakeTexture();
}

// The canvas's own format, so the upload is a plain copy of its rows.
bool WindowPresenter::MakeTexture() {
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width_, height_);
    if (texture_ == nullptr) {
        return false;
    }
    // The picture is copied to the window as it is, never blended.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    return true;
}

void WindowPresenter::Present(const SDL_Surface& picture) {
    if (texture_ == nullptr || picture.w != width_ || picture.h != height_) {
        return;
    }
    SDL_UpdateTexture(texture_, nullptr, picture.pixels, picture.pitch);
    int outputWidth = width_;
    int outputHeight = height_;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const SDL_Rect to = FitPicture(width_, height_, outputWidth, outputHeight);
    // A window or a full-screen mode of the picture's own size is covered by the copy and
    // needs no clearing; a window the player resized, and the desktop's full screen, show it
    // between black bars, enlarged pixel for pixel by a whole number, else smoothly so that
    // no column is doubled.
    if (to.w != width_ || to.h != height_) {
        const bool whole = to.w % width_ == 0 && to.h % height_ == 0;
        SDL_SetTextureScaleMode(texture_, whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    if (to.w != outputWidth || to.h != outputHeight) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    SDL_RenderPresent(renderer_);
}

}  // namespace zf
