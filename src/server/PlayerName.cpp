/*
 * Checks a name in steps and returns the first fault as a sentence. The test for an empty name
 * comes first, since front and back need a character.
 */
#include "server/PlayerName.h"

namespace zf::server {
namespace {

// Plain ASCII ranges, independent of locale: the bytes of an accented letter in UTF-8 all fail.
bool Drawn(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '.' || c == '-' || c == '_';
}

}  // namespace

std::optional<std::string> NameFault(const std::string& name) {
    if (name.empty()) {
        return "a name needs at least one character";
    }
    if (name.size() > kMostNameLength) {
        return "a name has at most " + std::to_string(kMostNameLength) + " characters";
    }
    for (const char c : name) {
        if (!Drawn(c)) {
            return "a name holds only letters, digits, spaces and . - _";
        }
    }
    // "BOB " would pass for "BOB" on the board.
    if (name.front() == ' ' || name.back() == ' ') {
        return "a name does not begin or end with a space";
    }
    return std::nullopt;
}

}  // namespace zf::server
