#include "shell/SaveLines.h"

#include <utility>

#include "platform/Files.h"

namespace zf {

bool SaveLines(const std::string& path, std::span<const std::string> lines) {
    TextFilePtr file = WriteFile(path);
    if (file == nullptr) {
        return false;
    }
    bool written = true;
    for (const std::string& line : lines) {
        written = written && WriteLine(*file, line);
    }
    // Closed even after a failed write, so that the temporary goes and the old file stays.
    return CloseFile(std::move(file)) && written;
}

}  // namespace zf
