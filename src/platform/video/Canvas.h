#pragma once
// The drawing core both builds share: everything the game draws lands, through SDL's software
// renderer and blitters, on a device-size picture in memory that persists across flips. Headless
// reads it as it is; the window uploads it once a frame (WindowPresenter). Drawing on the CPU is
// what makes the game fast where OpenGL is itself software: the driver then copies one
// full-screen texture a frame instead of drawing every sprite, backdrop and glyph.

#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "platform/images/ImageStore.h"
#include "platform/video/ScaledPixels.h"

namespace zf {

// The drawing state a new display starts with: white tint, alpha 1, no blending, width 1.
struct DrawState {
    Uint8 red = 255;
    Uint8 green = 255;
    Uint8 blue = 255;
    float alpha = 1.0f;
    bool blend = false;
    float lineWidth = 1.0f;
};

class Canvas {
  public:
    Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() { Close(); }

    // Starts drawing on a black width by height picture, with the drawing state and the
    // logical mapping reset. False with SDL's error when there is no memory for it.
    bool Open(int width, int height);
    // As Open, but a picture already of that size is kept: a display switched between
    // window and full screen shows what was drawn before.
    bool Reopen(int width, int height);
    void Close();
    bool IsOpen() const { return renderer_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Logical (x, y) lands at (x * Width / width, y * Height / height).
    void SetLogical(int width, int height);
    float ScaleX() const { return scaleX_; }
    float ScaleY() const { return scaleY_; }
    DrawState& State() { return state_; }

    void Clear();
    void DrawImage(const ImageStore& images, Image image, int frame, float x, float y, float width,
                   float height);
    // A band lineWidth thick starting on the line and lying on its lower side (right of a
    // vertical line): from (10, 20) to (310, 20) at width 2 it covers rows 20 and 21 and
    // columns 10 to 309, at every scale.
    void DrawLine(float x1, float y1, float x2, float y2);
    void DrawText(const std::string& text, float x, float y);

    // Device pixels of the picture, clipped to it; what lies outside reads opaque black.
    Pixmap Grab(int x, int y, int width, int height);
    // A whole picture Grab took, put back; black when it is not of the picture's size.
    void Put(const Pixmap& pixmap);
    // The picture with every draw so far finished on it; null when closed.
    const SDL_Surface* Picture();
    // Whether anything was drawn since the previous ask (a new picture counts): a picture
    // that is already on the screen need not be presented again.
    bool TakeDrawn() { return std::exchange(drawn_, false); }
    // Keeps the band of the picture between logical rows top and bottom, and the drawing
    // state, for Restore to put back: what is drawn there in between lasts one present.
    void Keep(float top, float bottom);
    void Restore();

  private:
    // One frame of an image, with copies already scaled to the device sizes it is drawn at.
    struct ScaledCopy {
        int width = 0;
        int height = 0;
        SurfacePtr pixels;
    };
    struct FrameCopies {
        SurfacePtr natural;
        bool smooth = false;
        bool tile = false;
        bool opaque = false;             // no transparent pixel
        std::vector<ScaledCopy> scaled;  // oldest first
    };

    FrameCopies* FrameEntry(const ImageStore& images, Image image, int frame);
    SDL_Surface* SizedCopy(FrameCopies& entry, int width, int height);
    SDL_Surface* GlyphStrip(int width, int height);
    void Blit(SDL_Surface& from, const SDL_Rect& part, const SDL_Rect& to, bool opaque);
    SDL_Rect ToDevice(float x, float y, float width, float height) const;
    SDL_Rect PictureRect(float x, float y, float width, float height) const;
    SDL_Rect TileRect(float x, float y, float width, float height) const;
    void PrepareFill() const;

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // SDL's software renderer, drawing on surface_
    int width_ = 0;
    int height_ = 0;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    DrawState state_;
    std::vector<std::vector<FrameCopies>> frameCopies_;  // by image id, then frame
    SurfacePtr glyphs_;                                  // the font at one glyph size
    int glyphWidth_ = 0;
    int glyphHeight_ = 0;
    bool drawn_ = true;
    std::vector<Uint8> kept_;  // whole rows of the band Keep took
    int keptRow_ = 0;
    DrawState keptState_;
};

}  // namespace zf
