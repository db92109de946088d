/*
 * Turns PNG bytes into RGBA pixels and writes RGBA pixels out as PNG or JPEG files. Both writers
 * first check that the buffer matches its stated size, then clamp their setting and report failure
 * as false. PNG is encoded wholly in memory before the file is created, while JPEG rows are
 * compressed straight into the open file.
 */
#include "platform/images/ImageCodecs.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Files.h"
#include "platform/images/PngWriter.h"

namespace zf {

namespace {

// A 2 by 3 picture must hold exactly 24 bytes. The writers index by width and height alone, so
// this check is what keeps them inside the buffer.
bool PixmapIsWhole(const Pixmap& pixmap) {
    return pixmap.width > 0 && pixmap.height > 0 &&
           pixmap.rgba.size() ==
               static_cast<std::size_t>(pixmap.width) * static_cast<std::size_t>(pixmap.height) * 4;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// manager must stay the first member: libjpeg hands back only a pointer to it, and JpegErrorExit
// casts that to the whole struct.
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
    error.manager.error_exit = JpegErrorExit;
    // Set before the first libjpeg call that can fail, so each error lands here and the compressor
    // is released.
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
    // The defaults depend on the colour space set above, and they include a quality, so
    // jpeg_set_quality has to follow.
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
    // PNG_IMAGE_SIZE is worked out from the format, so it is set before the buffer is sized.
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
    const std::vector<std::uint8_t> png = EncodePng(pixmap.rgba, pixmap.width, pixmap.height,
                                                    PngPixels::Rgba8, std::clamp(level, 0, 9));
    if (png.empty()) {
        return false;
    }
    FilePtr file(CreateBinaryFile(fileName));
    if (!file) {
        return false;
    }
    // The file is closed by hand because buffered bytes may fail only at the close. release()
    // keeps the deleter from closing it again, and fclose stands first so that it runs even after
    // a short write.
    const bool written = std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
    return std::fclose(file.release()) == 0 && written;
}

bool WriteJpeg(const Pixmap& pixmap, const std::string& fileName, int quality) {
    if (!PixmapIsWhole(pixmap)) {
        return false;
    }
    std::vector<std::uint8_t> rgb(pixmap.rgba.size() / 4 * 3);
    // Alpha is dropped, not blended: pixel 2 is read from byte 8 and written to byte 6.
    for (std::size_t i = 0, o = 0; i < pixmap.rgba.size(); i += 4, o += 3) {
        std::copy_n(pixmap.rgba.begin() + static_cast<std::ptrdiff_t>(i), 3,
                    rgb.begin() + static_cast<std::ptrdiff_t>(o));
    }
    std::vector<JSAMPROW> rows(static_cast<std::size_t>(pixmap.height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // Rows are packed without padding: at a width of 10, row 2 starts at byte 60.
        rows[y] = rgb.data() + y * 3 * pixmap.width;
    }
    FilePtr file(CreateBinaryFile(fileName));
    if (!file) {
        return false;
    }
    const bool written = WriteJpegRows(file.get(), rows.data(), pixmap.width, pixmap.height,
                                       std::clamp(quality, 0, 100));
    return std::fclose(file.release()) == 0 && written;
}

}  // namespace zf
