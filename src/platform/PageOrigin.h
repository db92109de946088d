#pragma once
// Where the page the game runs in came from, "https://host" or "http://host:port": a page
// served by a hall of fame sends there unless the player names another. Empty on the
// desktop, and on a page with no such address (opened from a file, the runner under node).

#include <string>

namespace zf {

#ifdef __EMSCRIPTEN__
std::string PageOrigin();
#else
inline std::string PageOrigin() {
    return {};
}
#endif

}  // namespace zf
