#include "PixelArt.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zf::icongen {

namespace {

std::vector<std::uint8_t> ParseRow(std::string_view line, int row) {
    std::vector<std::uint8_t> pixels;
    for (char c : line) {
        if (c == '#' || c == '.') {
            pixels.push_back(c == '#' ? 1 : 0);
        } else if (c != ' ' && c != '\r' && c != '\t') {
            throw std::runtime_error("pixel map row " + std::to_string(row + 1) +
                                     " holds a character other than '#', '.' or space");
        }
    }
    return pixels;
}

}  // namespace

PixelArt ReadFrame(std::string_view map, int frames, int frame) {
    if (frames < 1 || frame < 0 || frame >= frames) {
        throw std::runtime_error("frame " + std::to_string(frame) + " of " +
                                 std::to_string(frames) + " does not exist");
    }
    std::vector<std::vector<std::uint8_t>> rows;
    while (!map.empty()) {
        const std::size_t end = std::min(map.find('\n'), map.size());
        std::vector<std::uint8_t> row = ParseRow(map.substr(0, end), static_cast<int>(rows.size()));
        map.remove_prefix(std::min(end + 1, map.size()));
        if (row.empty()) {
            continue;
        }
        if (!rows.empty() && row.size() != rows.front().size()) {
            throw std::runtime_error("pixel map row " + std::to_string(rows.size() + 1) +
                                     " is not as wide as the first");
        }
        rows.push_back(std::move(row));
    }
    if (rows.empty()) {
        throw std::runtime_error("pixel map has no rows");
    }
    const int stripWidth = static_cast<int>(rows.front().size());
    if (stripWidth % frames != 0) {
        throw std::runtime_error("pixel map " + std::to_string(stripWidth) +
                                 " pixels wide does not split into " + std::to_string(frames) +
                                 " frames");
    }

    PixelArt art;
    art.width = stripWidth / frames;
    art.height = static_cast<int>(rows.size());
    for (const std::vector<std::uint8_t>& row : rows) {
        const auto first = row.begin() + frame * art.width;
        art.solid.insert(art.solid.end(), first, first + art.width);
    }
    return art;
}

PixelArt TrimToSolid(const PixelArt& art) {
    int left = art.width;
    int right = -1;
    int top = art.height;
    int bottom = -1;
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            if (art.At(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        throw std::runtime_error("the frame has no solid pixel");
    }

    PixelArt trimmed;
    trimmed.width = right - left + 1;
    trimmed.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            trimmed.solid.push_back(art.At(x, y) ? 1 : 0);
        }
    }
    return trimmed;
}

}  // namespace zf::icongen
