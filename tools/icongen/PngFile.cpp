/*
 * Encodes the whole icon in memory before opening the file, so an encoding failure leaves an
 * existing file untouched.
 */
#include "PngFile.h"

#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/images/PngWriter.h"

namespace zf::icongen {

namespace {

// zlib's own default.
constexpr int kLevel = 6;

}  // namespace

void WritePng(const RgbaImage& image, const std::filesystem::path& file) {
    const std::string name = file.string();
    const std::vector<std::uint8_t> png =
        EncodePng(image.rgba, image.size, image.size, PngPixels::Rgba8, kLevel);
    if (png.empty()) {
        throw std::runtime_error("cannot encode " + name);
    }
    std::ofstream out(file, std::ios::binary);
    if (!out) {
        throw std::runtime_error("cannot create " + name);
    }
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes what the stream still buffers, so a write that fails only then, on a full
    // disk for example, is caught by the check below.
    out.close();
    if (!out) {
        throw std::runtime_error("cannot write " + name);
    }
}

}  // namespace zf::icongen
