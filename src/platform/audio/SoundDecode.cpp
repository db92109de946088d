/*
 * Decodes an Ogg Vorbis file held in memory into mono float samples at the rate asked for.
 * DecodeOgg lets vorbisfile pull the bytes through callbacks over a MemoryReader, averages the
 * channels of each frame and passes the result to Resample. The callbacks share the reader's
 * position, which stays between 0 and the size of the data.
 */
#include "platform/audio/SoundDecode.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zf {

namespace {

struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

// Works like fread: the count returned is of whole items, though the position moves by every byte
// copied. With 10 bytes left, 3 items of 4 bytes copy 10 and return 2. At the end of the data it
// returns 0.
std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
    auto* reader = static_cast<MemoryReader*>(source);
    const std::size_t wanted = size * count;
    const std::size_t left = reader->bytes.size() - reader->position;
    const std::size_t taken = std::min(wanted, left);
    std::memcpy(out, reader->bytes.data() + reader->position, taken);
    reader->position += taken;
    return size == 0 ? 0 : taken / size;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<MemoryReader*>(source);
    const auto size = static_cast<ogg_int64_t>(reader->bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<ogg_int64_t>(reader->position);
    } else if (whence == SEEK_END) {
        base = size;
    }
    const ogg_int64_t target = base + offset;
    // The position just past the last byte is allowed, since vorbisfile seeks to the end to learn
    // the length. A refused seek leaves the position as it was.
    if (target < 0 || target > size) {
        return -1;
    }
    reader->position = static_cast<std::size_t>(target);
    return 0;
}

long TellMemory(void* source) {
    return static_cast<long>(static_cast<MemoryReader*>(source)->position);
}

}  // namespace

// Interpolates linearly between the two nearest source samples. From 22050 to 44100 Hz, 3 samples
// become 6, read at 0, 0.5, 1 and so on to 2.5.
std::vector<float> Resample(const std::vector<float>& samples, int fromRate, int toRate) {
    if (fromRate == toRate || samples.empty() || fromRate <= 0 || toRate <= 0) {
        return samples;
    }
    // Multiplied in 64 bits before dividing, so a long sound does not overflow and the fraction is
    // dropped only once.
    const auto outCount =
        static_cast<std::size_t>(static_cast<std::int64_t>(samples.size()) * toRate / fromRate);
    std::vector<float> out(outCount);
    const double step = static_cast<double>(fromRate) / toRate;
    for (std::size_t i = 0; i < outCount; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto index = static_cast<std::size_t>(at);
        const auto fraction = static_cast<float>(at - static_cast<double>(index));
        const float a = samples[std::min(index, samples.size() - 1)];
        // Past the last sample there is no neighbour, so the last one is blended with itself and
        // simply held.
        const float b = samples[std::min(index + 1, samples.size() - 1)];
        out[i] = a + (b - a) * fraction;
    }
    return out;
}

std::optional<DecodedSound> DecodeOgg(std::span<const std::uint8_t> bytes, int rate) {
    MemoryReader reader{bytes, 0};
    OggVorbis_File file;
    // No close callback: the bytes belong to the caller, and ov_clear has no source to close.
    const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        return std::nullopt;
    }
    // The info belongs to the open file, so the rate and channel count are copied out before
    // ov_clear.
    const vorbis_info* info = ov_info(&file, -1);
    DecodedSound sound;
    sound.sourceRate = static_cast<int>(info->rate);
    sound.sourceChannels = info->channels;
    std::vector<float> mono;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        // A hole is a gap in the data, after which decoding can go on. Zero is the end, and any
        // other negative result also stops the loop, keeping what was decoded so far.
        if (frames == OV_HOLE) {
            continue;
        }
        if (frames <= 0) {
            break;
        }
        // Asked for on each block, because a chained stream can change its channel count from one
        // section to the next.
        const int channels = ov_info(&file, section)->channels;
        for (long i = 0; i < frames; ++i) {
            float sum = 0.0f;
            for (int c = 0; c < channels; ++c) {
                sum += pcm[c][i];
            }
            // The average, not the sum, keeps the level in range: 0.8 and 0.4 give 0.6.
            mono.push_back(sum / static_cast<float>(channels));
        }
    }
    ov_clear(&file);
    sound.samples = Resample(mono, sound.sourceRate, rate);
    return sound;
}

}  // namespace zf
