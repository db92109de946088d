#pragma once
// Mono Ogg Vorbis in memory: encoding the rendered sounds, and decoding them back to
// measure what the game will hear.

#include <cstdint>
#include <vector>

namespace zf::assetgen {

std::vector<std::uint8_t> EncodeOgg(const std::vector<float>& samples, int rate);

struct DecodedSound {
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;  // interleaved when channels > 1
};

// Throws std::runtime_error when the bytes are not a readable Ogg Vorbis stream.
DecodedSound DecodeOgg(const std::vector<std::uint8_t>& bytes);

}  // namespace zf::assetgen
