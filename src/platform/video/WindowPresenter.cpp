#include "platform/video/WindowPresenter.h"

#include <cstring>
#include <string_view>

#include "platform/video/FullScreen.h"

namespace zf {

namespace {

// SDL's OpenGL renderers hand their drawing to the driver when flushed; glFinish then waits
// until the driver has drawn it. Other renderers have no such call.
void (*GlFinishOf(SDL_Renderer* renderer))() {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string_view(info.name).substr(0, 6) != "opengl") {
        return nullptr;
    }
    return reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
}

}  // namespace

bool WindowPresenter::Attach(SDL_Renderer* renderer, int width, int height) {
    Detach();
    renderer_ = renderer;
    width_ = width;
    height_ = height;
    finish_ = GlFinishOf(renderer);
    if (!MakeTexture()) {
        renderer_ = nullptr;
        return false;
    }
    return true;
}

void WindowPresenter::Detach() {
    uploaded_.clear();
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
    uploaded_.clear();
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width_, height_);
    if (texture_ == nullptr) {
        return false;
    }
    // The picture is copied to the window as it is, never blended.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    return true;
}

bool WindowPresenter::Draw(const SDL_Surface& picture, bool finish) {
    if (texture_ == nullptr || picture.w != width_ || picture.h != height_) {
        return false;
    }
    Upload(picture);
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
    if (finish) {
        SDL_RenderFlush(renderer_);
        if (finish_ != nullptr) {
            finish_();
        }
    }
    return true;
}

// Each run of rows that differs from what the texture holds goes up as one rectangle.
void WindowPresenter::Upload(const SDL_Surface& picture) {
    const auto rowBytes = static_cast<std::size_t>(width_) * 4;
    const auto rowOf = [&](int y) {
        return static_cast<const std::uint8_t*>(picture.pixels) +
               static_cast<std::ptrdiff_t>(y) * picture.pitch;
    };
    const auto held = [&](int y) {
        return uploaded_.data() + static_cast<std::size_t>(y) * rowBytes;
    };
    if (uploaded_.empty()) {
        SDL_UpdateTexture(texture_, nullptr, picture.pixels, picture.pitch);
        uploaded_.resize(rowBytes * static_cast<std::size_t>(height_));
        for (int y = 0; y < height_; ++y) {
            std::memcpy(held(y), rowOf(y), rowBytes);
        }
        return;
    }
    const auto changed = [&](int y) { return std::memcmp(rowOf(y), held(y), rowBytes) != 0; };
    for (int y = 0; y < height_; ++y) {
        if (!changed(y)) {
            continue;
        }
        const int first = y;
        for (; y < height_ && changed(y); ++y) {
            std::memcpy(held(y), rowOf(y), rowBytes);
        }
        const SDL_Rect rows{0, first, width_, y - first};
        SDL_UpdateTexture(texture_, &rows, rowOf(first), picture.pitch);
    }
}

void WindowPresenter::Show() {
    SDL_RenderPresent(renderer_);
}

}  // namespace zf
