/*
 * Converts between Pixmap and image files: PNG bytes in memory are decoded to RGBA, and a Pixmap
 * is written out as PNG or JPEG. Both writers check the pixmap, build a table of row pointers,
 * open the file and pass it to a helper that talks to the library. The libraries report errors by
 * longjmp, so the helpers hold only plain data while the vectors and the file handle stay in the
 * callers, out of the jump's way.
 */
#include "platform/ImageCodecs.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace zf {

namespace {

// The row pointers built later rely on this check to stay inside the buffer: a 2 by 3 pixmap must
// hold exactly 2 * 3 * 4 = 24 bytes. The sides are widened before multiplying so that the product
// is not computed in int.
bool PixmapIsWhole(const Pixmap& pixmap) {
    return pixmap.width > 0 && pixmap.height > 0 &&
           pixmap.rgba.size() ==
               static_cast<std::size_t>(pixmap.width) * static_cast<std::size_t>(pixmap.height) * 4;
}

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Writes through libpng's classic interface; the simplified one cannot set the level.
// Kept free of objects with destructors because libpng reports errors by longjmp.
bool WritePngRows(std::FILE* file, png_bytepp rows, int width, int height, int level) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first; an error in a later libpng call comes back here with a non-zero
    // value and frees both structs. Neither pointer changes after setjmp, so their values are
    // still defined after the jump.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The manager must stay the first member: libjpeg hands back a pointer to it, which JpegErrorExit
// casts to the whole struct to find the jump buffer.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

// libjpeg would end the process on an error; its handler jumps back here instead.
bool WriteJpegRows(std::FILE* file, JSAMPROW* rows, int width, int height, int quality) {
    jpeg_compress_struct cinfo{};
    JpegError error{};
    cinfo.err = jpeg_std_error(&error.manager);
    // Set after jpeg_std_error, which fills in the default handlers and would overwrite this one.
    error.manager.error_exit = JpegErrorExit;
    // Armed before jpeg_create_compress because that call can fail too. The zeroed cinfo makes
    // jpeg_destroy_compress harmless even then.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so it is set before them; they also reset the
    // quality, so that comes after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    jpeg_write_scanlines(&cinfo, rows, static_cast<JDIMENSION>(height));
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

std::optional<Pixmap> DecodePng(std::span<const std::uint8_t> bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        return std::nullopt;
    }
    // Chosen between the two read calls, this makes libpng convert whatever the PNG holds to 8-bit
    // RGBA. PNG_IMAGE_SIZE depends on it as well, so the buffer is sized afterwards.
    image.format = PNG_FORMAT_RGBA;
    Pixmap pixmap;
    pixmap.width = static_cast<int>(image.width);
    pixmap.height = static_cast<int>(image.height);
    pixmap.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixmap.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return pixmap;
}

bool WritePng(const Pixmap& pixmap, const std::string& fileName, int level) {
    if (!PixmapIsWhole(pixmap)) {
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(pixmap.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // libpng wants non-const rows but only reads them when writing. At width 10, row 2 starts
        // at byte 2 * 4 * 10 = 80.
        rows[y] = const_cast<png_bytep>(pixmap.rgba.data() + y * 4 * pixmap.width);
    }
    FilePtr file(std::fopen(fileName.c_str(), "wb"));
    if (!file) {
        return false;
    }
    const bool written =
        WritePngRows(file.get(), rows.data(), pixmap.width, pixmap.height, std::clamp(level, 0, 9));
    // release() keeps the deleter from closing the file a second time. fclose stands first so that
    // it runs even after a failed write, and its result counts because buffered data may only
    // reach the disk then.
    return std::fclose(file.release()) == 0 && written;
}

bool WriteJpeg(const Pixmap& pixmap, const std::string& fileName, int quality) {
    if (!PixmapIsWhole(pixmap)) {
        return false;
    }
    // Drops the alpha byte of each pixel, as JPEG has no alpha: two pixels shrink from 8 bytes to
    // 6, the second copied from offset 4 to offset 3.
    std::vector<std::uint8_t> rgb(pixmap.rgba.size() / 4 * 3);
    for (std::size_t i = 0, o = 0; i < pixmap.rgba.size(); i += 4, o += 3) {
        std::copy_n(pixmap.rgba.begin() + static_cast<std::ptrdiff_t>(i), 3,
                    rgb.begin() + static_cast<std::ptrdiff_t>(o));
    }
    std::vector<JSAMPROW> rows(static_cast<std::size_t>(pixmap.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        rows[y] = rgb.data() + y * 3 * pixmap.width;
    }
    FilePtr file(std::fopen(fileName.c_str(), "wb"));
    if (!file) {
        return false;
    }
    const bool written = WriteJpegRows(file.get(), rows.data(), pixmap.width, pixmap.height,
                                       std::clamp(quality, 0, 100));
    return std::fclose(file.release()) == 0 && written;
}

}  // namespace zf
