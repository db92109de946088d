#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/system/StreamBytes.h"
#include "platform/system/TemporaryName.h"
#include "platform/system/TextFile.h"
#include "platform/system/TextLines.h"
#include "platform/web/BrowserPage.h"

namespace zf {

namespace {

// A page keeps its files by flushing its storage after each save (KeepSavedFiles); its fsync
// would flush all of that storage and wait for it, in the middle of a frame.
bool SyncToStorage(int fd) {
    return PageKeepsFiles() || fsync(fd) == 0;
}

// The calls a TextFile makes of a POSIX system, on paths as the game holds them.
struct PosixCalls {
    using Path = std::string;
    using Handle = int;
    static constexpr Handle kNoHandle = -1;

    static void Remove(const Path& path) { unlink(path.c_str()); }

    static bool SyncStream(std::FILE* stream) { return SyncToStorage(fileno(stream)); }

    static bool Replace(const Path& target, const Path& temporary) {
        if (std::rename(temporary.c_str(), target.c_str()) != 0) {
            return false;
        }
        SyncDirectory(target);
        KeepSavedFiles();
        return true;
    }

    // The new content is written over the old before the file is cut to its length: the
    // blocks the old content holds are reused, so a full disk cannot fail a file that does
    // not grow.
    static bool WriteOver(Handle fd, const std::string& content) {
        std::size_t done = 0;
        while (done < content.size()) {
            const ssize_t wrote =
                pwrite(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
            if (wrote <= 0) {
                break;
            }
            done += static_cast<std::size_t>(wrote);
        }
        const bool stored = done == content.size() &&
                            ftruncate(fd, static_cast<off_t>(content.size())) == 0 &&
                            SyncToStorage(fd);
        if (stored) {
            KeepSavedFiles();
        }
        return stored;
    }

    static bool Close(Handle fd) { return close(fd) == 0; }

  private:
    // Makes the rename itself durable; a failure here cannot lose the new content.
    static void SyncDirectory(const Path& target) {
        if (PageKeepsFiles()) {
            return;
        }
        const std::string::size_type slash = target.rfind('/');
        const std::string directory =
            slash == std::string::npos ? "." : target.substr(0, slash + 1);
        const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) {
            fsync(fd);
            close(fd);
        }
    }
};

}  // namespace

// A class of its own, not an alias, so that Files.h can declare it without the system's types.
class TextFile : public BasicTextFile<PosixCalls> {
  public:
    using BasicTextFile::BasicTextFile;
};

void TextFileDeleter::operator()(TextFile* file) const {
    delete file;
}

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return {};
}

bool CreateDir(const std::string& path) {
    if (mkdir(path.c_str(), 0777) == 0) {
        return true;
    }
    struct stat info {};
    return errno == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CanEnterDir(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

std::string PathInDir(const std::string& directory, const std::string& name) {
    if (directory.empty()) {
        return name;
    }
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

TextFilePtr OpenFile(const std::string& path) {
    // Asking for write access too: a file the game could not save back counts as missing.
    std::FILE* stream = std::fopen(path.c_str(), "r+b");
    if (stream == nullptr) {
        return nullptr;
    }
    return TextFilePtr(new TextFile(stream, path, std::string()));
}

namespace {

// The permissions the new file gets: those of the file it replaces, or the usual ones
// (0666 less the umask, applied by open) for a new file.
bool ExistingMode(const std::string& path, mode_t& mode) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return false;
    }
    mode = info.st_mode & 07777;
    return true;
}

// A settings file kept elsewhere through a symbolic link stays a link: the file it points
// to is the one replaced.
std::string LinkTarget(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return path;
    }
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        return path;
    }
    std::string target = resolved;
    std::free(resolved);
    return target;
}

// The widest mode a file may have: any an old file had, or the player's alone. A new file
// is created with the read and write bits of it, less the umask.
constexpr mode_t kAnyMode = 07777;
constexpr mode_t kPrivateMode = 0600;
constexpr mode_t kNewFileMode = 0666;

int CreateTemporary(const std::string& path, std::string& temporary, mode_t createMode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = TemporaryName(path, static_cast<std::uint32_t>(getpid()), attempt);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

TextFilePtr ReplacingWriter(const std::string& path, int fd, const std::string& temporary,
                            const mode_t* mode) {
    if (mode != nullptr) {
        fchmod(fd, *mode);
    }
    std::FILE* stream = fdopen(fd, "wb");
    if (stream == nullptr) {
        close(fd);
        unlink(temporary.c_str());
        return nullptr;
    }
    return TextFilePtr(new TextFile(stream, path, temporary));
}

TextFilePtr InPlaceWriter(const std::string& path, mode_t createMode) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, createMode);
    return fd < 0 ? nullptr : TextFilePtr(new TextFile(fd));
}

bool IsRunning(pid_t pid) {
    return pid != getpid() && (kill(pid, 0) == 0 || errno == EPERM);
}

// The replacement keeps the old file's mode, narrowed to the widest allowed.
TextFilePtr WriteFileAtMost(const std::string& givenPath, mode_t widest) {
    const mode_t createMode = kNewFileMode & widest;
    const std::string path = LinkTarget(givenPath);
    mode_t mode = 0;
    const bool exists = ExistingMode(path, mode);
    if (exists) {
        // A read-only file or a directory in its place is not ours to replace.
        const int probe = open(path.c_str(), O_WRONLY | O_CLOEXEC);
        if (probe < 0) {
            return nullptr;
        }
        close(probe);
        mode &= widest;
    }
    std::string temporary;
    const int fd = CreateTemporary(path, temporary, createMode);
    if (fd < 0) {
        return InPlaceWriter(path, createMode);
    }
    return ReplacingWriter(path, fd, temporary, exists ? &mode : nullptr);
}

}  // namespace

TextFilePtr WriteFile(const std::string& givenPath) {
    return WriteFileAtMost(givenPath, kAnyMode);
}

TextFilePtr WritePrivateFile(const std::string& givenPath) {
    return WriteFileAtMost(givenPath, kPrivateMode);
}

std::string ReadLine(TextFile& file) {
    return ReadTextLine(file.stream());
}

bool WriteLine(TextFile& file, const std::string& text) {
    return file.Write(text) && file.Write("\r\n");
}

bool WriteBytes(TextFile& file, std::span<const std::uint8_t> bytes) {
    return file.Write(std::string(bytes.begin(), bytes.end()));
}

bool CloseFile(TextFilePtr file) {
    return file != nullptr && file->Close();
}

void RemoveStaleTemporaries(const std::string& givenPath) {
    const std::string path = LinkTarget(givenPath);
    const std::string::size_type slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* listing = opendir(directory.c_str());
    if (listing == nullptr) {
        return;
    }
    while (const dirent* entry = readdir(listing)) {
        const std::uint32_t owner = TemporaryOwner(entry->d_name, base);
        if (owner != 0 && !IsRunning(static_cast<pid_t>(owner))) {
            unlinkat(dirfd(listing), entry->d_name, 0);
        }
    }
    closedir(listing);
}

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    return ReadStreamBytes(std::fopen(path.c_str(), "rb"), maxBytes);
}

std::vector<std::string> ListFiles(const std::string& directory) {
    std::vector<std::string> names;
    DIR* listing = opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(listing)) {
        struct stat info {};
        if (fstatat(dirfd(listing), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode)) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(listing);
    return names;
}

bool RemoveFile(const std::string& path) {
    const bool removed = unlink(path.c_str()) == 0 || errno == ENOENT;
    if (removed) {
        KeepSavedFiles();
    }
    return removed;
}

std::FILE* CreateBinaryFile(const std::string& path) {
    return std::fopen(path.c_str(), "wb");
}

}  // namespace zf
