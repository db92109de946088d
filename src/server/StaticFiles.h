#pragma once
// Files served as they are, from one folder: the game's web build at /, the hall of fame's
// page at /hall/. A path that could reach outside its folder is refused before the disk is
// looked at, and once more after the folder's links are followed.

#include <optional>
#include <string>
#include <string_view>

#include "server/Message.h"

namespace zf::server {

struct StaticFolder {
    std::string root;     // the folder on disk
    std::string missing;  // the answer, one line, when the folder is not there
};

// The relative file path a request path (below the folder's prefix, query cut off,
// still percent-encoded) names; none for a path that is refused: ".." or "." parts, hidden
// names, backslashes, encoded slashes, NUL or a broken escape. A path ending in "/" names
// its index.html.
std::optional<std::string> StaticRelativePath(std::string_view path);

Response ServeStatic(const StaticFolder& folder, std::string_view path);

}  // namespace zf::server
