#include "replay/Deflate.h"

// zlib's input pointers are const with this.
#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <new>

namespace zf {

namespace {

constexpr int kRawStream = -15;  // window bits: the largest window, no zlib header
constexpr int kMemoryLevel = 8;
constexpr std::size_t kInflateStep = 64 * 1024;

// zlib counts in 32-bit units; the files it packs here are far smaller.
uInt ZlibSize(std::size_t size) {
    return static_cast<uInt>(size);
}

}  // namespace

std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, kRawStream, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();  // its only failure with these settings
    }
    std::vector<std::uint8_t> packed(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = bytes.data();
    stream.avail_in = ZlibSize(bytes.size());
    stream.next_out = packed.data();
    stream.avail_out = ZlibSize(packed.size());
    // deflateBound's room takes the whole stream in one call.
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> packed,
                                                 std::size_t size) {
    z_stream stream{};
    if (inflateInit2(&stream, kRawStream) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = packed.data();
    stream.avail_in = ZlibSize(packed.size());
    std::vector<std::uint8_t> bytes;
    int status = Z_OK;
    // One byte beyond size, so that a stream that gives more than it says is caught.
    while (status == Z_OK && bytes.size() <= size) {
        const std::size_t done = bytes.size();
        bytes.resize(std::min(done + kInflateStep, size + 1));
        stream.next_out = bytes.data() + done;
        stream.avail_out = ZlibSize(bytes.size() - done);
        status = inflate(&stream, Z_NO_FLUSH);
        bytes.resize(bytes.size() - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            break;  // the stream stops short of its end
        }
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || bytes.size() != size || stream.avail_in != 0) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace zf
