#include "shell/SettingsLikeFile.h"

#include <utility>

#include "platform/Files.h"
#include "platform/Platform.h"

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

void SaveSettingsLikeFile(const std::string& path, const std::vector<std::string>& lines,
                          const std::string& failure) {
    if (!SaveLines(path, lines)) {
        RuntimeError(failure);
    }
}

}  // namespace zf
