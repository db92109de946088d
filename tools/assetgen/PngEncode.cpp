#include "PngEncode.h"

#include <png.h>

#include <stdexcept>

namespace zf::assetgen {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng reports errors by longjmp, so this function holds no objects with destructors
// of its own; the rows and the output belong to the caller.
bool WriteRows(std::vector<std::uint8_t>* out, const std::vector<png_bytep>& rows, int width,
               int height, int bitDepth, int colourType) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::vector<std::uint8_t> Encode(std::vector<std::vector<std::uint8_t>>& rowBytes, int width,
                                 int height, int bitDepth, int colourType) {
    std::vector<png_bytep> rows;
    for (auto& row : rowBytes) {
        rows.push_back(row.data());
    }
    std::vector<std::uint8_t> out;
    if (!WriteRows(&out, rows, width, height, bitDepth, colourType)) {
        throw std::runtime_error("PNG encoding failed");
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeSpritePng(const Bitmap& bitmap) {
    const std::size_t stride = static_cast<std::size_t>((bitmap.width + 7) / 8);
    std::vector<std::vector<std::uint8_t>> rowBytes(static_cast<std::size_t>(bitmap.height),
                                                    std::vector<std::uint8_t>(stride, 0));
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            if (bitmap.At(x, y)) {
                rowBytes[static_cast<std::size_t>(y)][static_cast<std::size_t>(x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    return Encode(rowBytes, bitmap.width, bitmap.height, 1, PNG_COLOR_TYPE_GRAY);
}

std::vector<std::uint8_t> EncodePicturePng(const RgbPicture& picture) {
    const std::size_t stride = static_cast<std::size_t>(picture.width) * 3;
    std::vector<std::vector<std::uint8_t>> rowBytes;
    for (int y = 0; y < picture.height; ++y) {
        auto begin = picture.rgb.begin() + static_cast<std::ptrdiff_t>(y * stride);
        rowBytes.emplace_back(begin, begin + static_cast<std::ptrdiff_t>(stride));
    }
    return Encode(rowBytes, picture.width, picture.height, 8, PNG_COLOR_TYPE_RGB);
}

}  // namespace zf::assetgen
