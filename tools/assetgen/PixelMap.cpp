/*
 * Turns a text pixel map into a Bitmap, one line at a time. Each line is reduced to ones and zeros
 * and appended to one flat array; the first line that holds pixels sets the width, and later ones
 * must match it.
 */
#include "PixelMap.h"

#include <sstream>
#include <stdexcept>

namespace zf::assetgen {

namespace {

std::vector<std::uint8_t> ParseRow(const std::string& line, const std::string& what, int row) {
    std::vector<std::uint8_t> pixels;
    for (char c : line) {
        // A '\r' is dropped along with spaces, so text with Windows line ends gives the same
        // pixels.
        if (c == '#' || c == '.') {
            pixels.push_back(c == '#' ? 1 : 0);
        } else if (c != ' ' && c != '\r') {
            throw std::runtime_error(what + ": row " + std::to_string(row + 1) +
                                     " has a character other than '#', '.' or space");
        }
    }
    return pixels;
}

}  // namespace

Bitmap ParsePixelMap(const std::string& text, const std::string& what) {
    Bitmap bitmap;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::uint8_t> row = ParseRow(line, what, bitmap.height);
        // Blank lines don't raise the height, so row numbers in errors count pixel rows, not lines
        // of text.
        if (row.empty()) {
            continue;
        }
        if (bitmap.height == 0) {
            bitmap.width = static_cast<int>(row.size());
        } else if (static_cast<int>(row.size()) != bitmap.width) {
            throw std::runtime_error(what + ": row " + std::to_string(bitmap.height + 1) +
                                     " is not as wide as the first");
        }
        bitmap.solid.insert(bitmap.solid.end(), row.begin(), row.end());
        ++bitmap.height;
    }
    if (bitmap.height == 0) {
        throw std::runtime_error(what + ": no pixel rows");
    }
    return bitmap;
}

}  // namespace zf::assetgen
