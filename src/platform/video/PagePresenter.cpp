#include "platform/video/PagePresenter.h"

#include <emscripten.h>

namespace zf {

namespace {

// The body is JavaScript, which the C++ formatter would take apart.
// clang-format off
// The image data is a view on the game's memory, made again only when that memory moved
// (it grew) or the picture changed size; the canvas is opaque, so the browser blends nothing,
// and desynchronized, so the browser may show each picture without waiting for the rest of
// the page to be composited.
EM_JS(void, PutPagePicture, (const void* rgba, int width, int height), {
    let picture = Module.zfPicture;
    if (!picture || picture.data.buffer !== HEAPU8.buffer || picture.data.byteOffset !== rgba ||
        picture.width !== width || picture.height !== height) {
        picture = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4),
                                width, height);
        Module.zfPicture = picture;
    }
    if (!Module.zfPictureContext || Module.zfPictureContext.canvas !== Module.canvas) {
        Module.zfPictureContext =
            Module.canvas.getContext('2d', {alpha: false, desynchronized: true});
    }
    Module.zfPictureContext.putImageData(picture, 0, 0);
});
// clang-format on

// ARGB8888 as the canvas holds it (blue the lowest byte) to the browser's RGBA bytes,
// always opaque.
std::uint32_t BrowserPixel(std::uint32_t argb) {
    return 0xff000000u | (argb & 0x0000ff00u) | ((argb >> 16) & 0xffu) | ((argb & 0xffu) << 16);
}

}  // namespace

void PagePresenter::Attach(int width, int height) {
    width_ = width;
    height_ = height;
    rgba_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

void PagePresenter::Detach() {
    rgba_.clear();
    width_ = 0;
    height_ = 0;
}

void PagePresenter::Present(const SDL_Surface& picture) {
    if (rgba_.empty() || picture.w != width_ || picture.h != height_) {
        return;
    }
    std::uint32_t* to = rgba_.data();
    for (int row = 0; row < height_; ++row) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(picture.pixels) +
            static_cast<std::ptrdiff_t>(row) * picture.pitch);
        for (int column = 0; column < width_; ++column) {
            *to++ = BrowserPixel(from[column]);
        }
    }
    PutPagePicture(rgba_.data(), width_, height_);
}

}  // namespace zf
