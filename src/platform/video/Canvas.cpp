#include "platform/video/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/video/FontGlyphs.h"
#include "platform/video/TintedBlend.h"

namespace zf {

namespace {

Pixmap GlyphAtlas() {
    Pixmap atlas;
    atlas.width = kGlyphCount * kFontWidth;
    atlas.height = kFontHeight;
    atlas.rgba.assign(static_cast<std::size_t>(atlas.width) * atlas.height * 4, 0);
    const auto& glyphs = FontGlyphs();
    for (int g = 0; g < kGlyphCount; ++g) {
        for (int row = 0; row < kFontHeight; ++row) {
            const unsigned bits =
                glyphs[static_cast<std::size_t>(g)][static_cast<std::size_t>(row)];
            for (int col = 0; col < kFontWidth; ++col) {
                if ((bits & (0x80u >> col)) != 0) {
                    const auto at =
                        (static_cast<std::size_t>(row) * atlas.width + g * kFontWidth + col) * 4;
                    std::fill_n(atlas.rgba.begin() + static_cast<std::ptrdiff_t>(at), 4, 255);
                }
            }
        }
    }
    return atlas;
}

bool IsOpaque(const Pixmap& pixels) {
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) {
        if (pixels.rgba[i] != 255) {
            return false;
        }
    }
    return true;
}

int Nearest(float v) {
    return static_cast<int>(std::clamp(std::floor(v + 0.5f), -1.0e8f, 1.0e8f));
}

Uint8 AlphaByte(float alpha) {
    return static_cast<Uint8>(std::lround(alpha * 255.0f));
}

}  // namespace

bool Canvas::Open(int width, int height) {
    drawn_ = true;
    Close();
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    scaleX_ = 1.0f;
    scaleY_ = 1.0f;
    state_ = DrawState{};
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_ == nullptr) {
        Close();
        return false;
    }
    Clear();
    return true;
}

bool Canvas::Reopen(int width, int height) {
    if (renderer_ == nullptr || width_ != std::max(1, width) || height_ != std::max(1, height)) {
        return Open(width, height);
    }
    scaleX_ = 1.0f;
    scaleY_ = 1.0f;
    state_ = DrawState{};
    return true;
}

void Canvas::Close() {
    frameCopies_.clear();
    glyphs_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

void Canvas::SetLogical(int width, int height) {
    scaleX_ = static_cast<float>(width_) / static_cast<float>(std::max(1, width));
    scaleY_ = static_cast<float>(height_) / static_cast<float>(std::max(1, height));
}

// Filled bands: edges land on the device pixel whose centre they cover, as a rasteriser
// sampling pixel centres places them; snapping here gives both renderers the same integer
// rectangles.
SDL_Rect Canvas::ToDevice(float x, float y, float width, float height) const {
    const float left = std::floor(x * scaleX_ + 0.5f);
    const float top = std::floor(y * scaleY_ + 0.5f);
    const float right = std::floor((x + width) * scaleX_ + 0.5f);
    const float bottom = std::floor((y + height) * scaleY_ + 0.5f);
    auto clampToInt = [](float v) { return static_cast<int>(std::clamp(v, -1.0e8f, 1.0e8f)); };
    return SDL_Rect{clampToInt(left), clampToInt(top), clampToInt(right - left),
                    clampToInt(bottom - top)};
}

// A sprite's device size follows from its size and the scale alone, rounded once, and only
// its corner is rounded to the nearest pixel: a sprite keeps its width wherever it stands.
// The small allowance keeps whole products whole (320 x 3.2 is 1024.00002 in single
// precision).
SDL_Rect Canvas::PictureRect(float x, float y, float width, float height) const {
    auto up = [](float v) {
        return static_cast<int>(std::clamp(std::ceil(v - 0.001f), -1.0e8f, 1.0e8f));
    };
    return SDL_Rect{Nearest(x * scaleX_), Nearest(y * scaleY_), up(width * scaleX_),
                    up(height * scaleY_)};
}

// A tile (a bunker's block) never moves: each of its edges lands where its logical edge
// falls, rounded once, so tiles laid at their own pitch share their edges with neither gap
// nor overlap at any scale (a block is 6 or 7 device pixels wide at 3.2, on a 6.4 pitch).
// Translucent tiles that overlapped would show a grid where they are blended twice.
SDL_Rect Canvas::TileRect(float x, float y, float width, float height) const {
    const int left = Nearest(x * scaleX_);
    const int top = Nearest(y * scaleY_);
    return SDL_Rect{left, top, Nearest((x + width) * scaleX_) - left,
                    Nearest((y + height) * scaleY_) - top};
}

// Without blending, images are still drawn through their mask: transparent pixels are
// skipped and every other pixel is copied at full strength. An opaque image at full
// strength (a backdrop behind the title or the game) is copied outright. A tinted or
// translucent blend goes through BlendTinted, a plain copy through CopyPixels; SDL's blitter
// keeps the rest, for which it has fast ways of its own.
void Canvas::Blit(SDL_Surface& from, const SDL_Rect& part, const SDL_Rect& to, bool opaque) {
    drawn_ = true;
    SDL_RenderFlush(renderer_);  // fills and lines drawn before land first
    const Tint tint{state_.red, state_.green, state_.blue,
                    state_.blend ? AlphaByte(state_.alpha) : Uint8{255}};
    const bool copied = opaque && tint.alpha == 255;
    const bool tinted = (tint.red & tint.green & tint.blue) != 255 || tint.alpha != 255;
    const bool natural = part.w == to.w && part.h == to.h;
    if (natural && tinted && !copied) {
        BlendTinted(from, part, *surface_, to.x, to.y, tint);
        return;
    }
    if (natural && copied && !tinted) {
        CopyPixels(from, part, *surface_, to.x, to.y);
        return;
    }
    SDL_SetSurfaceBlendMode(&from, copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceColorMod(&from, tint.red, tint.green, tint.blue);
    SDL_SetSurfaceAlphaMod(&from, tint.alpha);
    SDL_Rect source = part;
    SDL_Rect target = to;
    if (natural) {
        SDL_BlitSurface(&from, &source, surface_, &target);
    } else {
        SDL_BlitScaled(&from, &source, surface_, &target);
    }
}

void Canvas::PrepareFill() const {
    SDL_SetRenderDrawBlendMode(renderer_, state_.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, state_.red, state_.green, state_.blue,
                           state_.blend ? AlphaByte(state_.alpha) : 255);
}

void Canvas::Clear() {
    drawn_ = true;
    if (renderer_ == nullptr) {
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

Canvas::FrameCopies* Canvas::FrameEntry(const ImageStore& images, Image image, int frame) {
    const StoredImage* stored = images.Find(image);
    const Pixmap* pixels = images.Frame(image, frame);
    if (stored == nullptr || pixels == nullptr) {
        return nullptr;
    }
    if (frameCopies_.size() < images.Count()) {
        frameCopies_.resize(images.Count());
    }
    auto& frames = frameCopies_[static_cast<std::size_t>(image.id)];
    if (frames.size() < stored->frames.size()) {
        frames.resize(stored->frames.size());
    }
    FrameCopies& entry = frames[static_cast<std::size_t>(frame)];
    if (entry.natural == nullptr) {
        entry.natural = ArgbSurface(*pixels);
        entry.smooth = stored->smooth;
        entry.tile = stored->tile;
        entry.opaque = IsOpaque(*pixels);
    }
    return entry.natural != nullptr ? &entry : nullptr;
}

// Every frame is drawn pixel for pixel from a copy made at its device size by SDL's own
// stretchers (sharp for sprites, smooth for backdrops): the software renderer never builds a
// scaled copy of its own on each draw. A frame has one device size per display size, so its
// copies are made once; the few kept are for DrawImageRect's other sizes.
SDL_Surface* Canvas::SizedCopy(FrameCopies& entry, int width, int height) {
    const long long area = static_cast<long long>(width) * height;
    const long long largest = 4LL * width_ * height_;
    if ((width == entry.natural->w && height == entry.natural->h) || width <= 0 || height <= 0 ||
        area > largest) {
        return entry.natural.get();
    }
    for (const ScaledCopy& copy : entry.scaled) {
        if (copy.width == width && copy.height == height) {
            return copy.pixels.get();
        }
    }
    SurfacePtr copy = Stretched(entry.natural.get(), width, height, entry.smooth);
    if (copy == nullptr) {
        return entry.natural.get();
    }
    constexpr std::size_t kSizesKept = 4;
    if (entry.scaled.size() == kSizesKept) {
        entry.scaled.erase(entry.scaled.begin());
    }
    entry.scaled.push_back(ScaledCopy{width, height, std::move(copy)});
    return entry.scaled.back().pixels.get();
}

// The font at one glyph size, each glyph stretched on its own.
SDL_Surface* Canvas::GlyphStrip(int width, int height) {
    if (glyphs_ != nullptr && glyphWidth_ == width && glyphHeight_ == height) {
        return glyphs_.get();
    }
    glyphs_.reset();
    SurfacePtr atlas = ArgbSurface(GlyphAtlas());
    if (atlas == nullptr || width <= 0 || height <= 0) {
        return nullptr;
    }
    const bool natural = width == kFontWidth && height == kFontHeight;
    glyphs_ =
        natural ? std::move(atlas)
                : StretchedCells(atlas.get(), kFontWidth, kFontHeight, kGlyphCount, width, height);
    glyphWidth_ = width;
    glyphHeight_ = height;
    return glyphs_.get();
}

void Canvas::DrawImage(const ImageStore& images, Image image, int frame, float x, float y,
                       float width, float height) {
    if (renderer_ == nullptr) {
        return;
    }
    FrameCopies* entry = FrameEntry(images, image, frame);
    if (entry == nullptr) {
        return;
    }
    const SDL_Rect to =
        entry->tile ? TileRect(x, y, width, height) : PictureRect(x, y, width, height);
    SDL_Surface* copy = SizedCopy(*entry, to.w, to.h);
    Blit(*copy, SDL_Rect{0, 0, copy->w, copy->h}, to, entry->opaque);
}

// A line is a filled band `lineWidth` thick that starts on the line and extends to its
// right-hand side in screen terms: below a horizontal line, right of a vertical one. So the
// ground line from (10, 226) to (310, 226) at width 2 covers rows 226 and 227, columns
// 10 to 309.
void Canvas::DrawLine(float x1, float y1, float x2, float y2) {
    drawn_ = true;
    if (renderer_ == nullptr) {
        return;
    }
    PrepareFill();
    const float width = state_.lineWidth;
    if (y1 == y2 || x1 == x2) {
        const float left = std::min(x1, x2);
        const float top = std::min(y1, y2);
        const float w = y1 == y2 ? std::abs(x2 - x1) : width;
        const float h = y1 == y2 ? width : std::abs(y2 - y1);
        const SDL_Rect band = ToDevice(left, top, w, h);
        SDL_RenderFillRect(renderer_, &band);
        return;
    }
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    float nx = -dy / length * width;
    float ny = dx / length * width;
    if (ny < 0.0f) {
        nx = -nx;
        ny = -ny;
    }
    SDL_Color colour{};
    SDL_GetRenderDrawColor(renderer_, &colour.r, &colour.g, &colour.b, &colour.a);
    auto vertex = [&](float x, float y) {
        return SDL_Vertex{SDL_FPoint{x * scaleX_, y * scaleY_}, colour, SDL_FPoint{0.0f, 0.0f}};
    };
    const SDL_Vertex quad[4] = {vertex(x1, y1), vertex(x2, y2), vertex(x2 + nx, y2 + ny),
                                vertex(x1 + nx, y1 + ny)};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, quad, 4, order, 6);
}

void Canvas::DrawText(const std::string& text, float x, float y) {
    if (renderer_ == nullptr || text.empty()) {
        return;
    }
    const SDL_Rect cell = PictureRect(0.0f, 0.0f, kFontWidth, kFontHeight);
    SDL_Surface* glyphs = GlyphStrip(cell.w, cell.h);
    if (glyphs == nullptr) {
        return;
    }
    float penX = x;
    for (const char c : text) {
        if (c >= kFirstGlyph && c <= kLastGlyph) {
            const SDL_Rect from{(c - kFirstGlyph) * cell.w, 0, cell.w, cell.h};
            const SDL_Rect to = PictureRect(penX, y, kFontWidth, kFontHeight);
            Blit(*glyphs, from, to, false);
        }
        penX += static_cast<float>(kFontWidth);
    }
}

Pixmap Canvas::Grab(int x, int y, int width, int height) {
    Pixmap grab;
    grab.width = std::max(0, width);
    grab.height = std::max(0, height);
    grab.rgba.resize(static_cast<std::size_t>(grab.width) * grab.height * 4);
    for (std::size_t i = 0; i < grab.rgba.size(); i += 4) {
        grab.rgba[i + 3] = 255;
    }
    if (renderer_ == nullptr) {
        return grab;
    }
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + grab.width, width_);
    const int bottom = std::min(y + grab.height, height_);
    if (left >= right || top >= bottom) {
        return grab;
    }
    const SDL_Rect area{left, top, right - left, bottom - top};
    std::vector<std::uint8_t> read(static_cast<std::size_t>(area.w) * area.h * 4);
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, read.data(), area.w * 4) !=
        0) {
        return grab;
    }
    for (int row = 0; row < area.h; ++row) {
        for (int col = 0; col < area.w; ++col) {
            const auto from = (static_cast<std::size_t>(row) * area.w + col) * 4;
            const auto to =
                (static_cast<std::size_t>(top - y + row) * grab.width + (left - x + col)) * 4;
            std::copy_n(read.begin() + static_cast<std::ptrdiff_t>(from), 3,
                        grab.rgba.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
    return grab;
}

const SDL_Surface* Canvas::Picture() {
    if (renderer_ == nullptr) {
        return nullptr;
    }
    SDL_RenderFlush(renderer_);
    return surface_;
}

void Canvas::Keep(float top, float bottom) {
    kept_.clear();
    keptState_ = state_;
    if (Picture() == nullptr) {
        return;
    }
    const SDL_Rect band = PictureRect(0.0f, top, 0.0f, bottom - top);
    keptRow_ = std::clamp(band.y, 0, height_);
    const int endRow = std::clamp(band.y + band.h, keptRow_, height_);
    const auto* pixels = static_cast<const Uint8*>(surface_->pixels);
    kept_.assign(pixels + static_cast<std::ptrdiff_t>(keptRow_) * surface_->pitch,
                 pixels + static_cast<std::ptrdiff_t>(endRow) * surface_->pitch);
}

void Canvas::Restore() {
    state_ = keptState_;
    if (Picture() == nullptr) {
        return;
    }
    auto* pixels = static_cast<Uint8*>(surface_->pixels);
    std::copy(kept_.begin(), kept_.end(),
              pixels + static_cast<std::ptrdiff_t>(keptRow_) * surface_->pitch);
    kept_.clear();
}

}  // namespace zf
