/*
 * Packs each second into eight bytes, score first and then lives, lowest byte first whatever the
 * machine's own order.
 */
#include "server/SecondsBlob.h"

namespace zf::server {
namespace {

// Shifting an unsigned copy keeps negative values intact: 258 becomes the bytes 2, 1, 0, 0, and -1
// becomes four times 255.
void Put(std::vector<std::uint8_t>& out, int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

// Needs at least four bytes; the caller slices exactly that many.
int Get(std::span<const std::uint8_t> bytes) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        bits |= static_cast<std::uint32_t>(bytes[static_cast<std::size_t>(i)]) << (8 * i);
    }
    return static_cast<int>(bits);
}

}  // namespace

std::vector<std::uint8_t> EncodeSeconds(const std::vector<SecondOfPlay>& seconds) {
    std::vector<std::uint8_t> out;
    out.reserve(seconds.size() * 8);
    for (const SecondOfPlay& second : seconds) {
        Put(out, second.score);
        Put(out, second.lives);
    }
    return out;
}

std::vector<SecondOfPlay> DecodeSeconds(std::span<const std::uint8_t> bytes) {
    // The division drops an incomplete tail: 20 bytes give two seconds, and the last four are
    // ignored.
    std::vector<SecondOfPlay> seconds(bytes.size() / 8);
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        seconds[i] = {Get(bytes.subspan(i * 8, 4)), Get(bytes.subspan(i * 8 + 4, 4))};
    }
    return seconds;
}

}  // namespace zf::server
