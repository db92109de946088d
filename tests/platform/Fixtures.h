/*
 * Builds test media in memory, so that tests need no asset files. MakePng and MakeOgg return
 * complete encoded files as bytes, and Bench registers such bytes under a name with a headless
 * platform whose canvas can then be grabbed. The bytes must outlive the platform, and Bench sees
 * to that by owning both.
 */
#pragma once
// Tiny pictures and sounds made on the spot, and a headless platform that knows them.

#include <png.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/PlatformFactory.h"
#include "support/Pixels.h"

namespace zf::test {

// A picture from rows of characters: '#' white, '.' black, 'r' red, 'g' grey 128.
inline std::vector<std::uint8_t> MakePng(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and all must be equally
    // long; the encoder reads width times height pixels from the buffer.
    const int width = static_cast<int>(rows.front().size());
    const int height = static_cast<int>(rows.size());
    std::vector<std::uint8_t> rgb;
    for (const std::string& row : rows) {
        for (const char c : row) {
            const std::uint8_t r = c == '#' || c == 'r' ? 255 : c == 'g' ? 128 : 0;
            const std::uint8_t g = c == '#' ? 255 : c == 'g' ? 128 : 0;
            const std::uint8_t b = c == '#' ? 255 : c == 'g' ? 128 : 0;
            rgb.insert(rgb.end(), {r, g, b});
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // With no memory given, this call only works out the size needed; the second call does the
    // writing.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    std::vector<std::uint8_t> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr);
    // The second call sets size to the bytes really written, so any excess is cut off.
    bytes.resize(size);
    return bytes;
}

// A mono Ogg Vorbis tone of `seconds` at `rate`.
inline std::vector<std::uint8_t> MakeOgg(int rate, float seconds) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, rate, 0.4f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::vector<std::uint8_t> bytes;
    ogg_page page;
    // A page only points into the stream's own buffers, which later calls reuse, so its bytes are
    // copied at once.
    auto append = [&bytes](const ogg_page& p) {
        bytes.insert(bytes.end(), p.header, p.header + p.header_len);
        bytes.insert(bytes.end(), p.body, p.body + p.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Flushing here closes the header pages, because Vorbis requires the audio to begin on a fresh
    // page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        append(page);
    }
    // The fraction is dropped: half a second at 11025 gives 5512 samples.
    const int total = static_cast<int>(static_cast<float>(rate) * seconds);
    float** buffer = vorbis_analysis_buffer(&dsp, total);
    for (int i = 0; i < total; ++i) {
        // The wave moves by 0.05 radians a sample, so its pitch follows the rate: about 88 Hz at
        // 11025.
        buffer[0][i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
    }
    vorbis_analysis_wrote(&dsp, total);
    // Writing 0 samples marks the end of the stream; without it the encoder would keep waiting for
    // more and hold back the last blocks.
    vorbis_analysis_wrote(&dsp, 0);
    ogg_packet packet;
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            // Pageout hands over a page only when enough has gathered; the flush after the loop
            // takes what remains.
            while (ogg_stream_pageout(&stream, &page) != 0) {
                append(page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) {
        append(page);
    }
    // The info is cleared last, since the encoder state and the block still refer to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

// A headless platform holding the given files (kept alive here) with a display open.
struct Bench {
    // Each file has its own allocation, so its bytes stay in place when this list grows. Being
    // declared before the platform, the list is also destroyed after it.
    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> files;
    std::unique_ptr<HeadlessPlatform> platform = MakeHeadlessPlatform(7, 320, 240);

    void Add(const std::string& name, std::vector<std::uint8_t> bytes) {
        files.push_back(std::make_unique<std::vector<std::uint8_t>>(std::move(bytes)));
        platform->RegisterFile(name, *files.back());
    }
    Pixmap Grab() {
        return platform->GrabCanvas(0, 0, platform->DisplayWidth(), platform->DisplayHeight());
    }
};

}  // namespace zf::test
