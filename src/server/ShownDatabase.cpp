/*
 * Masks the password in a database URL in two passes, first the user part and then the query
 * parameters; text without "://" comes back unchanged.
 */
#include "server/ShownDatabase.h"

#include <algorithm>

namespace zf::server {
namespace {

constexpr const char* kHidden = "***";

// The user part ends at the last '@' before the host's end, since a password may hold '@'.
std::string HideUserPassword(std::string url, std::size_t start) {
    const std::size_t end = std::min(url.find_first_of("/?", start), url.size());
    const std::size_t at = url.rfind('@', end);
    if (at == std::string::npos || at < start) {
        return url;
    }
    const std::size_t colon = url.find(':', start);
    // No colon before the '@' means a user name alone, with nothing to mask.
    if (colon == std::string::npos || colon > at) {
        return url;
    }
    return url.replace(colon + 1, at - colon - 1, kHidden);
}

std::string HidePasswordParameter(std::string url) {
    for (std::size_t at = url.find('?'); at != std::string::npos; at = url.find('&', at + 1)) {
        // Skips the '?' or '&' and the nine characters of "password=".
        const std::size_t value = at + 10;
        if (url.compare(at + 1, 9, "password=") == 0) {
            url.replace(value, std::min(url.find('&', value), url.size()) - value, kHidden);
        }
    }
    return url;
}

}  // namespace

std::string ShownDatabase(const std::string& where) {
    const std::size_t scheme = where.find("://");
    if (scheme == std::string::npos) {
        return where;
    }
    return HidePasswordParameter(HideUserPassword(where, scheme + 3));
}

}  // namespace zf::server
