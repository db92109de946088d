#include "shell/SettingsLikeFile.h"

#include <utility>

#include "platform/Files.h"
#include "platform/Platform.h"

namespace zf {

void SaveSettingsLikeFile(const std::string& path, const std::vector<std::string>& lines,
                          const std::string& failure) {
    TextFilePtr file = WriteFile(path);
    if (file == nullptr) {
        RuntimeError(failure);
    }
    bool written = true;
    for (const std::string& line : lines) {
        written = written && WriteLine(*file, line);
    }
    if (!CloseFile(std::move(file)) || !written) {
        RuntimeError(failure);
    }
}

}  // namespace zf
