/*
 * Writes seconds of play as score:lives pairs joined by commas, such as "120:3,150:2", and reads
 * them back strictly: text that doesn't fit throws a StoreError instead of giving part of a game.
 */
#include "server/SecondsText.h"

#include <charconv>

#include "server/Store.h"

namespace zf::server {
namespace {

[[noreturn]] void Damaged() {
    throw StoreError("A stored game's score by second is damaged.");
}

int ReadNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that doesn't belong, so "12x" is caught by stop, and
    // a number too large for int by error.
    if (text.empty() || error != std::errc() || stop != end) {
        Damaged();
    }
    return value;
}

SecondOfPlay ReadSecond(std::string_view piece) {
    const auto colon = piece.find(':');
    if (colon == std::string_view::npos) {
        Damaged();
    }
    // The split is at the first colon, so "5:3:1" fails when "3:1" is read as a number.
    return {ReadNumber(piece.substr(0, colon)), ReadNumber(piece.substr(colon + 1))};
}

}  // namespace

std::string SecondsToText(const std::vector<SecondOfPlay>& seconds) {
    std::string text;
    for (const auto& second : seconds) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(second.score) + ':' + std::to_string(second.lives);
    }
    return text;
}

std::vector<SecondOfPlay> SecondsFromText(std::string_view text) {
    std::vector<SecondOfPlay> seconds;
    while (!text.empty()) {
        const auto comma = text.find(',');
        seconds.push_back(ReadSecond(text.substr(0, comma)));
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // Without this, "5:3," would end the loop as if the trailing comma were not there.
        if (comma != std::string_view::npos && text.empty()) {
            Damaged();
        }
    }
    return seconds;
}

}  // namespace zf::server
