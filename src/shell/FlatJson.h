#pragma once
// The little JSON the game reads and writes: the hall of fame's answers are one object whose
// fields the game wants are strings and numbers, or one list of such objects (a board's
// entries). Anything else nested is stepped over whole.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zf {

// The top-level fields of a JSON object: a string's value unescaped (in UTF-8), a number,
// true, false or null as written; an object or array field is left out. None when the text
// is not one whole JSON object.
std::optional<std::map<std::string, std::string>> ReadFlatJson(std::string_view text);

using JsonList = std::vector<std::map<std::string, std::string>>;

// The objects of one array field of a JSON object, each read as ReadFlatJson reads a whole
// object; empty when the field is missing. None when the text is not one whole JSON object
// or the field holds anything but objects.
std::optional<JsonList> ReadJsonList(std::string_view text, std::string_view field);

// A JSON string holding the text: quoted, with quotes, backslashes and control characters
// escaped.
std::string JsonString(std::string_view text);

}  // namespace zf
