#include <gtest/gtest.h>
#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Fixtures.h"
#include "platform/images/ImageCodecs.h"
#include "platform/video/Pacer.h"

namespace zf::test {
namespace {

TEST(Pacer, SixtyFramesTakeExactlyOneSecond) {
    PaceState state;
    const std::int64_t start = 5'000'000'000;
    std::int64_t deadline = 0;
    for (int frame = 1; frame <= 600; ++frame) {
        // The caller wakes on time and works a little before the next flip.
        deadline = NextDeadline(state, frame == 1 ? start : deadline + 1000);
        if (frame % 60 == 0) {
            EXPECT_EQ(deadline - start, frame / 60 * std::int64_t{1'000'000'000});
        }
    }
    EXPECT_EQ(NextDeadline(state, deadline) - deadline, kFrameNanos) << "next frame";
}

TEST(Pacer, ResynchronisesAfterALongStall) {
    PaceState state;
    std::int64_t deadline = NextDeadline(state, 0);
    deadline = NextDeadline(state, deadline);
    // A stall of two frames is caught up...
    const std::int64_t late = deadline + 2 * kFrameNanos;
    EXPECT_LE(std::llabs(NextDeadline(state, late) - (deadline + kFrameNanos)), 1);
    // ...a stall of a second is not raced through.
    const std::int64_t stalled = deadline + 1'000'000'000;
    EXPECT_EQ(NextDeadline(state, stalled), stalled);
    EXPECT_LE(std::llabs(NextDeadline(state, stalled) - (stalled + kFrameNanos)), 1);
}

TEST(Pacer, WaitsForTheVerticalBlankOnlyAtSixtyHertz) {
    const struct {
        int refreshHz;
        bool vsync;
    } cases[] = {{60, true},  {59, true},  {61, true},   {58, false},
                 {62, false}, {75, false}, {144, false}, {0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(PacesByVerticalBlank(c.refreshHz), c.vsync) << c.refreshHz << " Hz";
    }
}

// Presenting with vsync, a frame's present returns at `returned`; the pacer may hold it
// back, and the frame is shown when the pacer lets it go. Gives when that is.
std::int64_t ShownAt(PaceState& state, std::int64_t returned) {
    return std::max(returned, NextDeadline(state, returned));
}

TEST(Pacer, HoldsPresentsThatDoNotWaitToSixtyFrames) {
    PaceState state{true};
    std::int64_t shown = ShownAt(state, 0);
    shown = ShownAt(state, shown + 1'000'000);
    const std::int64_t first = shown;
    for (int frame = 1; frame <= 600; ++frame) {
        // The present came back at once, 1 ms of work after the previous frame.
        const std::int64_t next = ShownAt(state, shown + 1'000'000);
        EXPECT_GE(next - shown, kFrameNanos) << "frame " << frame;
        shown = next;
    }
    EXPECT_LE(std::llabs(shown - first - 10'000'000'000), 1) << "600 frames take 10 s";
}

TEST(Pacer, NeverHoldsBackAFrameThatWaitedForItsBlank) {
    // Displays a little faster and slower than 60 Hz, whose blanks drift against the
    // clock, with a jitter of a few tenths of a millisecond: every blank is a frame until
    // the drift reaches the slack (a faster display then repeats a frame now and then,
    // which keeps the game at 60).
    for (const std::int64_t blank : {kFrameNanos - 20'000, kFrameNanos + 20'000}) {
        PaceState state{true};
        int held = 0;
        for (int frame = 1; frame <= 150; ++frame) {
            const std::int64_t returned = frame * blank + (frame % 3) * 200'000;
            held += ShownAt(state, returned) > returned ? 1 : 0;
        }
        EXPECT_EQ(held, 0) << "blank every " << blank << " ns";
    }
}

TEST(Pacer, NoBurstWhenPresentsStopWaiting) {
    // A 59 Hz display leaves the schedule behind; then the window is hidden and presents
    // return at once: the next frames still come no faster than 60 per second.
    PaceState state{true};
    const std::int64_t blank = 1'000'000'000 / 59;
    std::int64_t shown = 0;
    for (int frame = 0; frame <= 100; ++frame) {
        shown = ShownAt(state, frame * blank);
    }
    for (int frame = 1; frame <= 10; ++frame) {
        const std::int64_t next = ShownAt(state, shown + 500'000);
        EXPECT_GE(next - shown, kFrameNanos - kVsyncSlackNanos) << "frame " << frame;
        shown = next;
    }
}

class Screenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("zf-shots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir);
        picture.width = 3;
        picture.height = 2;
        picture.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0,   0,   255, 255,
                        9,   8, 7, 255, 0, 0,   0, 255, 255, 255, 255, 255};
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    Pixmap picture;
};

TEST_F(Screenshots, PngIsWrittenLosslesslyAtEveryLevel) {
    auto p = MakeHeadlessPlatform(1, 320, 240);
    for (int level : {0, 6, 9}) {
        const std::string name = (dir / "shot.png").string();
        ASSERT_TRUE(p->SavePNG(picture, name, level));
        std::ifstream in(name, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        const auto decoded = DecodePng(bytes);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->width, 3);
        EXPECT_EQ(decoded->rgba, picture.rgba);
    }
}

TEST_F(Screenshots, JpegIsReadable) {
    auto p = MakeHeadlessPlatform(1, 320, 240);
    const std::string name = (dir / "shot.jpg").string();
    ASSERT_TRUE(p->SaveJPEG(picture, name, 90));
    std::FILE* file = std::fopen(name.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
    EXPECT_EQ(info.image_width, 3u);
    EXPECT_EQ(info.image_height, 2u);
    EXPECT_EQ(info.num_components, 3);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
}

TEST_F(Screenshots, FailuresAreReportedNotFatal) {
    auto p = MakeHeadlessPlatform(1, 320, 240);
    const std::string nowhere = (dir / "no" / "such" / "dir" / "shot").string();
    EXPECT_FALSE(p->SavePNG(picture, nowhere + ".png", 6));
    EXPECT_FALSE(p->SaveJPEG(picture, nowhere + ".jpg", 90));
    EXPECT_FALSE(p->SavePNG(Pixmap{}, (dir / "empty.png").string(), 6));
    Pixmap torn = picture;
    torn.rgba.resize(5);
    EXPECT_FALSE(p->SaveJPEG(torn, (dir / "torn.jpg").string(), 90));
}

}  // namespace
}  // namespace zf::test
