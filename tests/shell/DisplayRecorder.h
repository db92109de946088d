/*
 * Turns the recorded calls into short texts, added to one public list in the order they arrive, so
 * a test can compare the whole sequence with a list of strings. Calls that matter for other tests
 * do nothing or return a fixed, mostly empty value, so no window, sound device or input is needed.
 * The one answer a test chooses is the largest display mode. The list is not emptied here: a test
 * that wants just the later calls has to clear it first.
 */
#pragma once
// A platform that only writes down the display calls made on it, so the display manager's
// exact sequence of closing, opening, canvas mapping and mouse hiding can be checked.

#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace zf::test {

class DisplayRecorder : public Platform {
  public:
    // The name of the call and its arguments with single spaces between, such as "SetLogicalCanvas
    // 320 240".
    std::vector<std::string> calls;
    // Set by the test before the code under test asks for it. Left empty, it stands for a platform
    // that reports no mode.
    std::optional<DisplaySize> largestMode;

    void OpenDisplay(int width, int height, int depth, int refreshHz) override {
        calls.push_back("OpenDisplay " + std::to_string(width) + " " + std::to_string(height) +
                        " " + std::to_string(depth) + " " + std::to_string(refreshHz));
    }
    void CloseDisplay() override { calls.push_back("CloseDisplay"); }
    void SetLogicalCanvas(int width, int height) override {
        calls.push_back("SetLogicalCanvas " + std::to_string(width) + " " + std::to_string(height));
    }
    void HideMouse() override { calls.push_back("HideMouse"); }
    // Just a question, so it is answered without an entry in the list.
    std::optional<DisplaySize> LargestDisplayMode() override { return largestMode; }
    void SetWindowIcon(Image) override {}
    // Coordinates lose their fraction towards zero, so 12.75 is written as 12 and expected texts
    // need no decimals.
    void DrawText(const std::string& text, float x, float y) override {
        calls.push_back("DrawText " + text + " " + std::to_string(static_cast<int>(x)) + " " +
                        std::to_string(static_cast<int>(y)));
    }
    // A fixed 8 per byte makes layouts predictable without a font: a text of five letters is 40
    // wide, and centred on 160 it starts at 140.
    int TextWidth(const std::string& text) const override {
        return 8 * static_cast<int>(text.size());
    }

    void RegisterFile(const std::string&, std::span<const std::uint8_t>) override {}
    void ClearScreen() override {}
    void FlipFrame() override {}
    Image LoadImage(const std::string&, int) override { return {}; }
    Image LoadAnimImage(const std::string&, int, int, int, int, int) override { return {}; }
    int ImageWidth(Image) const override { return 0; }
    int ImageHeight(Image) const override { return 0; }
    int ImageFrames(Image) const override { return 0; }
    Pixmap ImagePixels(Image, int) const override { return {}; }
    void DrawImage(Image, float, float, int) override {}
    void DrawImageRect(Image, float, float, float, float, int) override {}
    void SetTint(int, int, int) override {}
    void SetAlpha(float) override {}
    void SetBlendAlpha() override {}
    void SetLineWidth(float) override {}
    void DrawLine(float, float, float, float) override {}
    bool ImagesCollide(Image, int, int, int, Image, int, int, int) const override { return false; }
    Pixmap GrabCanvas(int, int, int, int) override { return {}; }
    bool SavePNG(const Pixmap&, const std::string&, int) override { return false; }
    bool SaveJPEG(const Pixmap&, const std::string&, int) override { return false; }
    Sound LoadSound(const std::string&, bool) override { return {}; }
    void PlaySound(Sound) override {}
    Channel AllocChannel() override { return {}; }
    void PlaySound(Sound, Channel) override {}
    void StopChannel(Channel) override {}
    void StopAllSounds() override {}
    void SetSoundLevel(float) override {}
    int KeyHit(Key) override { return 0; }
    bool KeyDown(Key) override { return false; }
    void FlushKeys() override {}
    int JoyCount() override { return 0; }
    int JoyHit(int) override { return 0; }
    float JoyX() override { return 0; }
    float JoyY() override { return 0; }
    int WindowLeft() override { return 0; }
    // With the window reported as visible and the wait below returning at once, a caller is not
    // held up.
    bool WindowHidden() override { return false; }
    void WaitWhileHidden() override {}
    void SetOverlay(std::vector<OverlayLine>) override {}
    // Gives back the first bound, so code that draws random numbers behaves the same in each run.
    int Rand(int a, int) override { return a; }
    RandomState GetRandomState() const override { return {}; }
    void SetRandomState(RandomState) override {}
};

}  // namespace zf::test
