/*
 * Checks the frame clock that turns the present time into the next flip time, and the writing of
 * screenshots to disk. The clock tests hand made-up nanosecond times to NextDeadline, so nothing
 * sleeps and results can be compared exactly; the PaceState carries the schedule from call to
 * call. The screenshot tests share a fixture with a tiny picture and a folder of its own, save
 * through a headless platform and, where a file is expected, read it back with a decoder.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Fixtures.h"
#include "platform/ImageCodecs.h"
#include "platform/Pacer.h"

namespace zf::test {
namespace {

// A sixtieth of a second is no whole number of nanoseconds: 60 steps of 16,666,666 end 40 short of
// a second. The deadlines have to make up that fraction or they would drift.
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
    // The late call still gets the deadline one frame after the last, already past by then, so the
    // lost frames are made up. The 1 ns of slack is for rounding.
    EXPECT_LE(std::llabs(NextDeadline(state, late) - (deadline + kFrameNanos)), 1);
    // ...a stall of a second is not raced through.
    const std::int64_t stalled = deadline + 1'000'000'000;
    // The schedule starts afresh at the present time, and the call after it is one frame on again.
    EXPECT_EQ(NextDeadline(state, stalled), stalled);
    EXPECT_LE(std::llabs(NextDeadline(state, stalled) - (stalled + kFrameNanos)), 1);
}

class Screenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("zf-shots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir);
        picture.width = 3;
        // Six pixels of four bytes, row by row; 9, 8, 7 would show up a codec that rounds small
        // values.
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
    // The error handler has to be in place before jpeg_create_decompress, which reports its own
    // failures through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    ASSERT_EQ(jpeg_read_header(&info, TRUE), JPEG_HEADER_OK);
    EXPECT_EQ(info.image_width, 3u);
    EXPECT_EQ(info.image_height, 2u);
    // JPEG is lossy and has no alpha, so only the size and the three colour components are
    // compared.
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
    // Five bytes cannot hold 3 by 2 pixels, which take 24.
    torn.rgba.resize(5);
    EXPECT_FALSE(p->SaveJPEG(torn, (dir / "torn.jpg").string(), 90));
}

}  // namespace
}  // namespace zf::test
