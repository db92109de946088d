#pragma once
// A request's target taken apart: the path as sent, and the query's parameters decoded.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zf::server {

struct Target {
    std::string path;  // still percent-encoded
    std::map<std::string, std::string> query;
};

Target ParseTarget(std::string_view target);

// The text a percent-encoded part stands for; none for a broken escape, or for an encoded
// slash, backslash or NUL, which would change what the part names.
std::optional<std::string> PercentDecode(std::string_view text);

// A whole decimal number from first to most; none for anything else.
std::optional<int> BoundedNumber(std::string_view text, int first, int most);

}  // namespace zf::server
