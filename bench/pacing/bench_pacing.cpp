// Frame pacing of the game's window platform: a frame like a busy game frame (backdrop,
// a formation of sprites, texts, the ground line) presented through FlipFrame, or with
// "empty" an empty frame, which is what the baseline does.
// Usage: bench_pacing [FRAMES] [empty]

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FrameStats.h"
#include "RendererName.h"
#include "platform/PlatformFactory.h"
#include "platform/images/ImageCodecs.h"

namespace {

// Paints an opaque RGBA test picture, encodes it as a PNG through a temporary file and returns the
// encoded bytes, which main registers under a name and then loads like any image file.
std::vector<std::uint8_t> PictureBytes(int width, int height, bool sprite) {
    zf::Pixmap pixels{width, height,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto* p = &pixels.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // Every third diagonal turns black; the other sprite pixels keep the white of the
            // fill, and alpha stays 255 throughout.
            if (sprite && (x + y) % 3 == 0) {
                p[0] = p[1] = p[2] = 0;
            } else if (!sprite) {
                // The cast wraps past 255, so the red ramp restarts on a 320-wide picture: x = 300
                // gives 44.
                p[0] = static_cast<std::uint8_t>(x);
                p[1] = static_cast<std::uint8_t>(y);
                p[2] = 90;
            }
        }
    }
    const char* name = "/tmp/zf-bench-pacing.png";
    zf::WritePng(pixels, name, 1);
    std::FILE* file = std::fopen(name, "rb");
    std::vector<std::uint8_t> bytes;
    // c stays an int so that a 0xFF byte is not mistaken for EOF.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    std::fclose(file);
    std::remove(name);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1200;
    // Recognised only as the second argument, so a frame count must come before it.
    const bool empty = argc > 2 && std::string(argv[2]) == "empty";
    try {
        auto platform = zf::MakeWindowPlatform();
        const auto backdrop = PictureBytes(320, 240, false);
        const auto sprite = PictureBytes(32, 18, true);
        platform->RegisterFile("backdrop", backdrop);
        platform->RegisterFile("sprite", sprite);
        const zf::Image back = platform->LoadImage("backdrop", zf::kImageDefault);
        // Two 16-pixel cells fill the 32-pixel-wide sprite, giving cells 0 and 1.
        const zf::Image strip = platform->LoadAnimImage("sprite", 16, 18, 0, 2, zf::kImageMasked);
        platform->OpenDisplay(640, 480, 0, 60);
        platform->SetLogicalCanvas(320, 240);
        platform->SetBlendAlpha();
        platform->SetLineWidth(2);

        zf::bench::FrameStats stats;
        // Negative frames are the warm-up: Flipped ignores them until Begin runs at frame 0, so N
        // frames give N intervals.
        for (long frame = -zf::bench::kWarmUpFrames; frame < frames; ++frame) {
            if (frame == 0) {
                stats.Begin();
            }
            if (empty) {
                platform->FlipFrame();
                stats.Flipped();
                continue;
            }
            platform->ClearScreen();
            platform->SetAlpha(0.5f);
            platform->DrawImage(back, 0, 0, 0);
            platform->SetAlpha(0.8f);
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 10; ++col) {
                    // The formation slides right one pixel per frame and jumps back after 40. The
                    // cell changes every 30 frames (frame 45 draws cell 1, frame 60 cell 0); in
                    // warm-up, -10 / 30 truncates to 0, so the index is never negative.
                    platform->DrawImage(strip, static_cast<float>(20 + col * 24 + frame % 40),
                                        static_cast<float>(40 + row * 20),
                                        static_cast<int>(frame / 30 % 2));
                }
            }
            platform->DrawText("SCORE 000000  HI-SCORE 000000", 10, 4);
            platform->DrawLine(10, 226, 310, 226);
            platform->KeyHit(zf::Key::Escape);
            platform->FlipFrame();
            stats.Flipped();
        }
        // RendererName searches SDL's live windows, so the report is made while platform still
        // exists.
        stats.Report(empty ? "platform0" : "platform", zf::bench::RendererName());
    } catch (const zf::FatalError& error) {
        std::fprintf(stderr, "bench_pacing: %s\n", error.what());
        return 1;
    } catch (const zf::QuitRequest&) {
        // Quitting early counts as success, but prints no figures.
        return 0;
    }
    return 0;
}
