#include "PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace zf::icongen {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void WritePng(const RgbaImage& image, const std::filesystem::path& file) {
    const std::string name = file.string();
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(name.c_str(), "wb"));
    if (!out) {
        throw std::runtime_error("cannot create " + name);
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("out of memory writing " + name);
    }
    // libpng reports errors by long jump; nothing with a destructor lives in this frame after it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("cannot write " + name);
    }
    png_init_io(png, out.get());
    const auto size = static_cast<png_uint_32>(image.size);
    png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.size; ++y) {
        png_write_row(png, &image.rgba[static_cast<std::size_t>(y * image.size * 4)]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fflush(out.get()) != 0) {
        throw std::runtime_error("cannot write " + name);
    }
}

}  // namespace zf::icongen
