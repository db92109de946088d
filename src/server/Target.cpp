/*
 * Splits a request target at its first '?' and decodes the query's pairs, leaving the path encoded
 * for whoever maps it to a name. PercentDecode does the decoding for both uses and refuses a bad
 * part whole. BoundedNumber then turns a decoded value into a checked integer.
 */
#include "server/Target.h"

#include <charconv>

namespace zf::server {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must be there: "%4" is refused, while "%41" gives 4 * 16 + 1 = 65, an 'A'.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        const char c = static_cast<char>(high * 16 + low);
        // Only the encoded forms are refused; a plain slash was copied above. A '+' is also copied
        // as it is, not turned into a space.
        if (c == '/' || c == '\\' || c == '\0') {
            return std::nullopt;
        }
        out.push_back(c);
        i += 2;
    }
    return out;
}

Target ParseTarget(std::string_view target) {
    Target parsed;
    const std::size_t mark = target.find('?');
    parsed.path = std::string(target.substr(0, mark));
    if (mark == std::string_view::npos) {
        return parsed;
    }
    std::string_view query = target.substr(mark + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // Only the first '=' splits, so "a=b=c" gives a the value "b=c"; "a" and "a=" both give an
        // empty value.
        const std::size_t equals = pair.find('=');
        const auto key = PercentDecode(pair.substr(0, equals));
        const auto value =
            PercentDecode(equals == std::string_view::npos ? "" : pair.substr(equals + 1));
        // A pair with a bad escape is dropped and the rest still count. emplace keeps the first of
        // two equal keys.
        if (key && value) {
            parsed.query.emplace(*key, *value);
        }
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    }
    return parsed;
}

std::optional<int> BoundedNumber(std::string_view text, int first, int most) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses "12x", and from_chars itself reports overflow, a leading '+' or a
    // leading space as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < first ||
        value > most) {
        return std::nullopt;
    }
    return value;
}

}  // namespace zf::server
