/*
 * Turns a request path into a file's bytes or a short plain-text error. StaticRelativePath checks
 * the text of the path alone; ServeStatic then resolves that name under the folder's real root,
 * checks where it landed and what it is, and reads it whole into the response. TypeOf picks the
 * content type from the file's name. No state is kept between calls, so each request sees the
 * folder as it is then.
 */
#include "server/StaticFiles.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "server/Target.h"

namespace zf::server {
namespace {

// The web build's largest file, its WebAssembly, is a few megabytes.
constexpr std::uintmax_t kMostFileBytes = 64u << 20;

std::string TypeOf(const std::filesystem::path& file) {
    // Keys match exactly, with the dot and in lower case: "app.js" is JavaScript, while "APP.JS"
    // falls through to application/octet-stream.
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".webmanifest", "application/manifest+json"},
        {".wasm", "application/wasm"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
        {".md", "text/markdown; charset=utf-8"},
    };
    auto found = types.find(file.extension().string());
    return found != types.end() ? found->second : "application/octet-stream";
}

Response Text(int status, const std::string& text) {
    return {status, "text/plain; charset=utf-8", text + "\n", {}};
}

}  // namespace

std::optional<std::string> StaticRelativePath(std::string_view path) {
    if (path.empty() || path.front() != '/') {
        return std::nullopt;
    }
    // Decoding comes before the checks on parts, so "%2e%2e" is seen as ".." below.
    std::optional<std::string> decoded = PercentDecode(path.substr(1));
    if (!decoded) {
        return std::nullopt;
    }
    std::string relative = *decoded;
    if (relative.empty() || relative.back() == '/') {
        relative += "index.html";
    }
    // "a/b" gives the parts [0,1) and [2,3), then start becomes 4 and the loop ends. A doubled
    // slash gives an empty part, which is refused.
    std::size_t start = 0;
    while (start <= relative.size()) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view part(relative.data() + start, end - start);
        // Also keeps out ".." and "." and files such as .htpasswd.
        if (part.empty() || part.front() == '.' || part.find('\\') != std::string_view::npos ||
            part.find('\0') != std::string_view::npos) {
            return std::nullopt;
        }
        start = end + 1;
    }
    return relative;
}

Response ServeStatic(const StaticFolder& folder, std::string_view path) {
    namespace fs = std::filesystem;
    const std::optional<std::string> relative = StaticRelativePath(path);
    if (!relative) {
        return Text(400, "that path is not served");
    }
    std::error_code error;
    const fs::path root = fs::canonical(folder.root, error);
    if (error || !fs::is_directory(root, error)) {
        return Text(404, folder.missing);
    }
    // weakly_canonical accepts a name that does not exist, so a missing file reaches the 404
    // below.
    const fs::path file = fs::weakly_canonical(root / *relative, error);
    // The closing slash matters: without it a root of /srv/web would also match /srv/web-old/x.
    const std::string inside = root.string() + "/";
    if (error || !file.string().starts_with(inside) || !fs::is_regular_file(file, error)) {
        return Text(404, "no such file");
    }
    // The size is checked before reading because the whole file is held in memory as the body.
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > kMostFileBytes) {
        return Text(404, "no such file");
    }
    std::ifstream in(file, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        return Text(500, "the file could not be read");
    }
    return {200, TypeOf(file), std::move(body), {}};
}

}  // namespace zf::server
