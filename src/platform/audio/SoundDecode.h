#pragma once
// Decodes a built-in Ogg Vorbis file once, to mono float samples at the device's rate.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zf {

struct DecodedSound {
    int sourceRate = 0;
    int sourceChannels = 0;
    std::vector<float> samples;  // mono, at the requested rate
};

std::optional<DecodedSound> DecodeOgg(std::span<const std::uint8_t> bytes, int rate);

// Linear resampling of mono samples from one rate to another.
std::vector<float> Resample(const std::vector<float>& samples, int fromRate, int toRate);

}  // namespace zf
