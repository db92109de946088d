#include "shell/SettingsLikeFile.h"

#include <utility>

#include "platform/Files.h"
#include "platform/Platform.h"

namespace zf {

namespace {

// Opens path for a replacing write, lets write fill it, and closes it even after a failed
// write, so that the temporary goes and the old file stays.
template <class Write>
bool Save(const std::string& path, Write&& write) {
    TextFilePtr file = WriteFile(path);
    if (file == nullptr) {
        return false;
    }
    const bool written = write(*file);
    return CloseFile(std::move(file)) && written;
}

}  // namespace

bool SaveLines(const std::string& path, std::span<const std::string> lines) {
    return Save(path, [lines](TextFile& file) {
        bool written = true;
        for (const std::string& line : lines) {
            written = written && WriteLine(file, line);
        }
        return written;
    });
}

bool SaveBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    return Save(path, [bytes](TextFile& file) { return WriteBytes(file, bytes); });
}

void SaveSettingsLikeFile(const std::string& path, const std::vector<std::string>& lines,
                          const std::string& failure) {
    if (!SaveLines(path, lines)) {
        RuntimeError(failure);
    }
}

}  // namespace zf
