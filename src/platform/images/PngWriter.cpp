/*
 * Packs rows of pixels into a PNG held in memory. EncodePng checks the size and builds the row
 * pointers, WriteRows drives libpng, and libpng hands the finished bytes to AppendBytes piece by
 * piece. The split matters: what owns memory stays in EncodePng, out of reach of libpng's error
 * jumps.
 */
#include "platform/images/PngWriter.h"

#include <png.h>

namespace zf {

namespace {

struct Format {
    int bitDepth;
    int colourType;
};

Format FormatOf(PngPixels pixels) {
    switch (pixels) {
        case PngPixels::Grey1:
            return {1, PNG_COLOR_TYPE_GRAY};
        case PngPixels::Rgb8:
            return {8, PNG_COLOR_TYPE_RGB};
        case PngPixels::Rgba8:
            break;
    }
    return {8, PNG_COLOR_TYPE_RGBA};
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    // The pointer is the vector given to png_set_write_fn in WriteRows.
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Given in place of null, for which libpng would use its own flush and treat the output pointer as
// a FILE.
void NoFlush(png_structp) {}

// Through libpng's classic interface, as the simplified one cannot set the level. libpng
// reports errors by longjmp, so this function holds no objects with destructors; the rows
// and the output belong to the caller.
bool WriteRows(std::vector<std::uint8_t>* out, png_bytepp rows, int width, int height,
               Format format, int level) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // libpng errors from here on return to this line. png and info got their values before setjmp
    // and are not reassigned after it, so both can still be destroyed after a jump.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                 format.bitDepth, format.colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::size_t PngRowBytes(int width, PngPixels pixels) {
    const auto w = static_cast<std::size_t>(width);
    switch (pixels) {
        case PngPixels::Grey1:
            // Rounded up to whole bytes: 10 grey pixels take (10 + 7) / 8 = 2 bytes.
            return (w + 7) / 8;
        case PngPixels::Rgb8:
            return w * 3;
        case PngPixels::Rgba8:
            break;
    }
    return w * 4;
}

std::vector<std::uint8_t> EncodePng(std::span<const std::uint8_t> packed, int width, int height,
                                    PngPixels pixels, int level) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    const std::size_t stride = PngRowBytes(width, pixels);
    // The size must match exactly, as libpng reads through bare row pointers: a 10 by 4 grey
    // picture needs 8 bytes.
    if (packed.size() != stride * static_cast<std::size_t>(height)) {
        return {};
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // libpng only reads the rows it writes out.
        rows[y] = const_cast<png_bytep>(packed.data() + y * stride);
    }
    std::vector<std::uint8_t> out;
    if (!WriteRows(&out, rows.data(), width, height, FormatOf(pixels), level)) {
        // Bytes written before an error are thrown away, so the caller gets a whole file or
        // nothing.
        return {};
    }
    return out;
}

}  // namespace zf
