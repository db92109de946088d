/*
 * Implements the shared part of the platform interface by passing calls to an image store, a
 * canvas, a sound bank, an input state and a random source. Assets are looked up by name among the
 * registered files, then decoded into handles. Input queries call PumpEvents first and then read
 * input_, so a game loop that merely polls still sees new presses. The overlay brackets a
 * presentation: PutOnOverlay, present, TakeOffOverlay, with the lines unchanged in between.
 */
#pragma once
// What the window and the headless platform share: built-in files, images, drawing,
// collision, screenshots, sound loading, polled input and Rand. Each build supplies the
// display, the flip, the event pump and where sounds go.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundDecode.h"
#include "platform/images/Collision.h"
#include "platform/images/ImageCodecs.h"
#include "platform/images/ImageStore.h"
#include "platform/input/InputState.h"
#include "platform/system/Random.h"
#include "platform/video/Canvas.h"
#include "platform/video/FontGlyphs.h"

namespace zf {

// Base is the interface being implemented. A derived class supplies PumpEvents and SoundRate, and
// whatever else of Base is not overridden here.
template <class Base>
class PlatformServices : public Base {
  public:
    void RegisterFile(const std::string& name, std::span<const std::uint8_t> bytes) override {
        // Just the span is stored, not the bytes, so the caller's data must outlive its use here.
        // Registering a name again replaces the earlier entry.
        files_[name] = bytes;
    }

    void SetLogicalCanvas(int width, int height) override { canvas_.SetLogical(width, height); }
    void ClearScreen() override { canvas_.Clear(); }

    Image LoadImage(const std::string& name, int flags) override {
        const auto file = files_.find(name);
        // An unregistered name gives a default Image and never reaches the decoder.
        return file == files_.end() ? Image{} : images_.Load(file->second, flags);
    }
    Image LoadAnimImage(const std::string& name, int cellWidth, int cellHeight, int firstCell,
                        int cellCount, int flags) override {
        const auto file = files_.find(name);
        return file == files_.end()
                   ? Image{}
                   : images_.Load(file->second, cellWidth, cellHeight, firstCell, cellCount, flags);
    }
    int ImageWidth(Image image) const override {
        const StoredImage* stored = images_.Find(image);
        // An image the store does not find measures 0, as it does for the height and the frame
        // count below.
        return stored == nullptr ? 0 : stored->width;
    }
    int ImageHeight(Image image) const override {
        const StoredImage* stored = images_.Find(image);
        return stored == nullptr ? 0 : stored->height;
    }
    int ImageFrames(Image image) const override {
        const StoredImage* stored = images_.Find(image);
        return stored == nullptr ? 0 : static_cast<int>(stored->frames.size());
    }
    Pixmap ImagePixels(Image image, int frame) const override {
        const Pixmap* pixels = images_.Frame(image, frame);
        // The caller gets a copy of the frame, or an empty Pixmap when there is none.
        return pixels == nullptr ? Pixmap{} : *pixels;
    }

    void DrawImage(Image image, float x, float y, int frame) override {
        const StoredImage* stored = images_.Find(image);
        // The stored size is needed to draw unscaled, so an image that is not found draws nothing.
        if (stored != nullptr) {
            canvas_.DrawImage(images_, image, frame, x, y, static_cast<float>(stored->width),
                              static_cast<float>(stored->height));
        }
    }
    void DrawImageRect(Image image, float x, float y, float width, float height,
                       int frame) override {
        canvas_.DrawImage(images_, image, frame, x, y, width, height);
    }
    void SetTint(int r, int g, int b) override {
        DrawState& state = canvas_.State();
        // Clamped before the cast, which would wrap: 300 becomes 255 here, where the bare cast
        // would give 44.
        state.red = static_cast<Uint8>(std::clamp(r, 0, 255));
        state.green = static_cast<Uint8>(std::clamp(g, 0, 255));
        state.blue = static_cast<Uint8>(std::clamp(b, 0, 255));
    }
    void SetAlpha(float alpha) override {
        // NaN is caught first because clamp compares, and each comparison with NaN is false, so it
        // would pass through.
        canvas_.State().alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
    }
    void SetBlendAlpha() override { canvas_.State().blend = true; }
    void SetLineWidth(float width) override { canvas_.State().lineWidth = width; }
    void DrawLine(float x1, float y1, float x2, float y2) override {
        canvas_.DrawLine(x1, y1, x2, y2);
    }
    void DrawText(const std::string& text, float x, float y) override {
        canvas_.DrawText(text, x, y);
    }
    int TextWidth(const std::string& text) const override {
        // Fixed-width glyphs, counted by byte: a character that takes two bytes counts twice.
        return static_cast<int>(text.size()) * kFontWidth;
    }

    bool ImagesCollide(Image a, int xA, int yA, int frameA, Image b, int xB, int yB,
                       int frameB) const override {
        const FrameMask* maskA = images_.Mask(a, frameA);
        const FrameMask* maskB = images_.Mask(b, frameB);
        // A missing image or frame has no mask and collides with nothing.
        return maskA != nullptr && maskB != nullptr && MasksCollide(*maskA, xA, yA, *maskB, xB, yB);
    }

    Pixmap GrabCanvas(int x, int y, int width, int height) override {
        return canvas_.Grab(x, y, width, height);
    }
    void KeepPicture() override {
        keptPicture_ = canvas_.Grab(0, 0, canvas_.Width(), canvas_.Height());
    }
    // The kept picture is given up, not copied, so one KeepPicture serves one RestorePicture.
    void RestorePicture() override { canvas_.Put(std::exchange(keptPicture_, {})); }
    bool SavePNG(const Pixmap& pixmap, const std::string& fileName, int level) override {
        return WritePng(pixmap, fileName, level);
    }
    bool SaveJPEG(const Pixmap& pixmap, const std::string& fileName, int quality) override {
        return WriteJpeg(pixmap, fileName, quality);
    }

    Sound LoadSound(const std::string& name, bool loop) override {
        const auto file = files_.find(name);
        if (file == files_.end()) {
            return {};
        }
        // Decoded in full at load time, at the output's own rate. An unknown name and a failed
        // decode both return a default Sound.
        std::optional<DecodedSound> decoded = DecodeOgg(file->second, SoundRate());
        if (!decoded) {
            return {};
        }
        return sounds_.Add(StoredSound{
            name, loop, std::make_shared<const std::vector<float>>(std::move(decoded->samples))});
    }
    Channel AllocChannel() override { return sounds_.AllocChannel(); }

    int KeyHit(Key key) override {
        PumpEvents();
        return input_.TakeHit(key);
    }
    bool KeyDown(Key key) override {
        PumpEvents();
        return input_.Down(key);
    }
    void FlushKeys() override {
        // Pumped before the flush, so that presses still waiting in the queue are forgotten too
        // instead of turning up as hits afterwards.
        PumpEvents();
        input_.Flush();
    }
    int JoyHit(int button) override {
        PumpEvents();
        return input_.TakeJoyHit(button);
    }
    void SetControls(const Controls& controls) override { input_.SetControls(controls); }
    void ListenForPress() override {
        // Presses made before this call are handed to the game first, so the listener does not
        // hear them.
        PumpEvents();
        input_.Listen();
    }
    std::optional<PhysicalPress> TakeHeardPress() override {
        PumpEvents();
        return input_.TakeHeard();
    }

    int AnyHit() override {
        PumpEvents();
        return input_.TakeAnyHit();
    }
    std::string TakeDroppedFile() override {
        PumpEvents();
        // Each dropped file is reported once; an empty string means there is none.
        return std::exchange(dropped_, {});
    }

    int Rand(int a, int b) override { return random_.Next(a, b); }
    RandomState GetRandomState() const override { return random_.State(); }
    void SetRandomState(RandomState state) override { random_.SetState(state); }

    void SetOverlay(std::vector<OverlayLine> lines) override {
        // Compared before the move below overwrites the old lines. The flag is kept if already
        // set, so changing the lines and changing them back still reports a change.
        overlayChanged_ = overlayChanged_ || lines != overlay_;
        overlay_ = std::move(lines);
    }

  protected:
    explicit PlatformServices(std::uint32_t seed) : random_(seed) {}

    // Draws the overlay on the picture just before it is presented; TakeOffOverlay, right
    // after, puts back what lay under it, so the game finds its picture as it left it.
    // Each line sits on a black panel, readable over any backdrop in either colour mode.
    void PutOnOverlay() {
        if (overlay_.empty()) {
            return;
        }
        // Finds the highest and lowest line, in whatever order they come, starting from the first;
        // the list is known not to be empty here.
        float top = overlay_.front().y;
        float bottom = top;
        for (const OverlayLine& line : overlay_) {
            top = std::min(top, line.y);
            bottom = std::max(bottom, line.y);
        }
        // Must come before the drawing, as this is what TakeOffOverlay puts back. With lines at y
        // 10 and 30, the strip runs from 8 to 32 plus the font height.
        canvas_.Keep(top - kPanelMargin, bottom + static_cast<float>(kFontHeight) + kPanelMargin);
        DrawState& state = canvas_.State();
        // A reference into the canvas: assigning to it replaces the tint, alpha and line width the
        // game had set, so they do not affect the panel.
        state = DrawState{0, 0, 0};
        state.lineWidth = static_cast<float>(kFontHeight) + 2.0f * kPanelMargin;
        for (const OverlayLine& line : overlay_) {
            const float width = static_cast<float>(TextWidth(line.text));
            // The panel is one thick line, reaching two margins past the text at each end: text 80
            // wide at x 10 gets a panel from 6 to 94.
            canvas_.DrawLine(line.x - 2.0f * kPanelMargin, line.y - kPanelMargin,
                             line.x + width + 2.0f * kPanelMargin, line.y - kPanelMargin);
        }
        state = DrawState{};
        // A second pass, so that the panel of one line cannot cover the text of a neighbour.
        for (const OverlayLine& line : overlay_) {
            canvas_.DrawText(line.text, line.x, line.y);
        }
    }
    // Asking clears the flag, so a change is reported once.
    bool TakeOverlayChanged() { return std::exchange(overlayChanged_, false); }
    void TakeOffOverlay() {
        // The same test as in PutOnOverlay, which keeps nothing for an empty overlay. Calling
        // SetOverlay between the two could break that pairing.
        if (!overlay_.empty()) {
            canvas_.Restore();
        }
    }

    // Brings the input state up to date.
    virtual void PumpEvents() = 0;
    // The rate every sound is decoded to.
    virtual int SoundRate() const = 0;

    // The spans point at memory owned by whoever registered the files.
    std::map<std::string, std::span<const std::uint8_t>> files_;
    ImageStore images_;
    Canvas canvas_;
    SoundBank sounds_;
    InputState input_;
    std::string dropped_;  // the last file dropped, until asked for
    RandomSource random_;
    std::vector<OverlayLine> overlay_;
    // Empty until KeepPicture, and again after RestorePicture.
    Pixmap keptPicture_;
    bool overlayChanged_ = false;  // since the last TakeOverlayChanged

  private:
    static constexpr float kPanelMargin = 2.0f;
};

}  // namespace zf
