/*
 * Encodes mono float samples to Ogg Vorbis bytes and decodes such bytes again, all in memory.
 * Encoding has a fixed order: the Encoder's set-up, the headers, a Drain after each chunk of
 * samples, an end mark with one more Drain, and a final Flush. Decoding hands vorbisfile a
 * MemoryReader as its source and gathers frames until none are left.
 */
#include "OggCodec.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zf::assetgen {

namespace {

// High enough that the quantisation noise stays far below the short sounds themselves.
constexpr float kQuality = 0.6f;

void AppendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Owns the library's state for one stream. The dsp state keeps a pointer to info and the block one
// to dsp, so copying is disabled and the destructor clears everything in the reverse order of
// set-up.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};

    explicit Encoder(int rate) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, 1, rate, kQuality) != 0) {
            // The destructor does not run when a constructor throws, so info, the only part set up
            // so far, is released by hand.
            vorbis_info_clear(&info);
            throw std::runtime_error("Vorbis cannot encode at " + std::to_string(rate) + " Hz");
        }
        vorbis_comment_init(&comment);
        vorbis_comment_add_tag(&comment, "ENCODER", "zentaflorix assetgen");
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        // A constant serial number keeps the output the same for the same samples.
        ogg_stream_init(&stream, 1);
    }
    ~Encoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    void WriteHeaders(std::vector<std::uint8_t>& out) {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream, &identification);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        ogg_page page;
        // Flushing forces out pages that are not yet full, so that the audio starts on a page of
        // its own, as Ogg Vorbis requires.
        while (ogg_stream_flush(&stream, &page) != 0) {
            AppendPage(out, page);
        }
    }

    // Moves every block the library can form so far through analysis and bitrate management into
    // packets, and appends the pages that are ready. Unfinished pages stay in the stream for a
    // later Drain or for Flush.
    void Drain(std::vector<std::uint8_t>& out) {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage(out, page);
                }
            }
        }
    }

    void Flush(std::vector<std::uint8_t>& out) {
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) {
            AppendPage(out, page);
        }
    }
};

struct MemoryReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t position = 0;
};

// Follows fread: it copies what is left when less remains than was asked for, and a return of 0
// tells vorbisfile that the data has ended.
std::size_t ReadMemory(void* destination, std::size_t size, std::size_t count, void* source) {
    auto* reader = static_cast<MemoryReader*>(source);
    const std::size_t wanted = size * count;
    const std::size_t left = reader->bytes->size() - reader->position;
    const std::size_t taken = std::min(wanted, left);
    std::memcpy(destination, reader->bytes->data() + reader->position, taken);
    reader->position += taken;
    return size == 0 ? 0 : taken / size;
}

}  // namespace

std::vector<std::uint8_t> EncodeOgg(const std::vector<float>& samples, int rate) {
    Encoder encoder(rate);
    std::vector<std::uint8_t> out;
    encoder.WriteHeaders(out);
    constexpr std::size_t kChunk = 1024;
    for (std::size_t at = 0; at < samples.size(); at += kChunk) {
        // The last chunk may be short: 2500 samples go in as 1024, 1024 and 452.
        const std::size_t count = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), count, buffer[0]);
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
        encoder.Drain(out);
    }
    // A count of zero marks the end of the input. The library then releases the blocks it was
    // holding back, so Drain has to run once more before Flush.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    encoder.Drain(out);
    encoder.Flush(out);
    return out;
}

DecodedSound DecodeOgg(const std::vector<std::uint8_t>& bytes) {
    MemoryReader reader{&bytes};
    // Without a seek callback the source is read strictly forwards, and without a close callback
    // the bytes remain the caller's to release.
    const ov_callbacks callbacks{ReadMemory, nullptr, nullptr, nullptr};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        throw std::runtime_error("not an Ogg Vorbis stream");
    }
    const vorbis_info* info = ov_info(&file, -1);
    DecodedSound sound{info->channels, info->rate, {}};
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // A call may return fewer than 4096 frames before the end, so only the count it gives can
        // be relied on.
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames <= 0) {
            break;
        }
        for (long i = 0; i < frames; ++i) {
            // The library keeps one array per channel; this order interleaves them, so stereo
            // comes out as left, right, left, right.
            for (int c = 0; c < sound.channels; ++c) {
                sound.samples.push_back(pcm[c][i]);
            }
        }
    }
    ov_clear(&file);
    return sound;
}

}  // namespace zf::assetgen
