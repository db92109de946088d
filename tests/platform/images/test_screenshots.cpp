/*
 * Saves a tiny picture as PNG and JPEG through the headless platform and reads the files back.
 * Each test gets its own temporary folder and the same 3 by 2 picture from the fixture. PNG must
 * return the exact bytes, while for JPEG, which is lossy, only the header is compared.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "platform/images/ImageCodecs.h"

namespace zf::test {
namespace {

class Screenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        // Everything a test writes must stay below this folder, because TearDown removes the whole
        // tree.
        dir = std::filesystem::temp_directory_path() /
              ("zf-shots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir);
        picture.width = 3;
        picture.height = 2;
        // Four bytes a pixel, alpha last and fully opaque: 3 * 2 * 4 = 24 bytes.
        picture.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0,   0,   255, 255,
                        9,   8, 7, 255, 0, 0,   0, 255, 255, 255, 255, 255};
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    Pixmap picture;
};

TEST_F(Screenshots, PngIsWrittenLosslesslyAtEveryLevel) {
    auto p = MakeHeadlessPlatform(1, 320, 240);
    // Each level writes over the same file, so the save must also replace an existing one. The
    // level may change the file's size but not the decoded pixels.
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
    // The error handler has to be in place before jpeg_create_decompress, which may already report
    // through it.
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
    // The parent folders are not created, so opening the file fails.
    const std::string nowhere = (dir / "no" / "such" / "dir" / "shot").string();
    EXPECT_FALSE(p->SavePNG(picture, nowhere + ".png", 6));
    EXPECT_FALSE(p->SaveJPEG(picture, nowhere + ".jpg", 90));
    EXPECT_FALSE(p->SavePNG(Pixmap{}, (dir / "empty.png").string(), 6));
    Pixmap torn = picture;
    // Five bytes cannot fill the 3 by 2 picture that width and height still promise.
    torn.rgba.resize(5);
    EXPECT_FALSE(p->SaveJPEG(torn, (dir / "torn.jpg").string(), 90));
}

}  // namespace
}  // namespace zf::test
