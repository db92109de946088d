#include "platform/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/TextLines.h"

namespace zf {

// An open text file. A file being written goes to a temporary beside its target and
// replaces the target only when everything was stored.
class TextFile {
  public:
    TextFile(std::FILE* stream, std::string target, std::string temporary)
        : stream_(stream), target_(std::move(target)), temporary_(std::move(temporary)) {}
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // A file dropped without CloseFile is abandoned: the target keeps its old content.
    ~TextFile() {
        if (stream_ != nullptr) {
            std::fclose(stream_);
        }
        if (!temporary_.empty()) {
            unlink(temporary_.c_str());
        }
    }

    std::FILE* stream() const { return stream_; }
    bool writing() const { return !temporary_.empty(); }
    void MarkFailed() { failed_ = true; }

    bool Close() {
        std::FILE* stream = stream_;
        stream_ = nullptr;
        if (!writing()) {
            return std::fclose(stream) == 0;
        }
        bool stored = !failed_ && std::fflush(stream) == 0 && fsync(fileno(stream)) == 0;
        stored = std::fclose(stream) == 0 && stored;
        stored = stored && std::rename(temporary_.c_str(), target_.c_str()) == 0;
        if (stored) {
            temporary_.clear();
            SyncDirectory();
        }
        return stored;
    }

  private:
    // Makes the rename itself durable; a failure here cannot lose the new content.
    void SyncDirectory() const {
        const std::string::size_type slash = target_.rfind('/');
        const std::string directory =
            slash == std::string::npos ? "." : target_.substr(0, slash + 1);
        const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd >= 0) {
            fsync(fd);
            close(fd);
        }
    }

    std::FILE* stream_;
    std::string target_;
    std::string temporary_;
    bool failed_ = false;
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

bool ChangeDir(const std::string& path) {
    return chdir(path.c_str()) == 0;
}

bool CreateDir(const std::string& path) {
    if (mkdir(path.c_str(), 0777) == 0) {
        return true;
    }
    struct stat info {};
    return errno == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TextFilePtr OpenFile(const std::string& name) {
    // Asking for write access too: a file the game could not save back counts as missing.
    std::FILE* stream = std::fopen(name.c_str(), "r+b");
    if (stream == nullptr) {
        return nullptr;
    }
    return TextFilePtr(new TextFile(stream, name, std::string()));
}

namespace {

// The permissions the new file gets: those of the file it replaces, or the usual ones
// (0666 less the umask, applied by open) for a new file.
bool ExistingMode(const std::string& name, mode_t& mode) {
    struct stat info {};
    if (stat(name.c_str(), &info) != 0) {
        return false;
    }
    mode = info.st_mode & 07777;
    return true;
}

// A settings file kept elsewhere through a symbolic link stays a link: the file it points
// to is the one replaced.
std::string LinkTarget(const std::string& name) {
    struct stat info {};
    if (lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        return name;
    }
    char* resolved = realpath(name.c_str(), nullptr);
    if (resolved == nullptr) {
        return name;
    }
    std::string target = resolved;
    std::free(resolved);
    return target;
}

int CreateTemporary(const std::string& name, std::string& temporary) {
    const std::string stem = name + ".tmp-" + std::to_string(getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + std::to_string(attempt);
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

}  // namespace

TextFilePtr WriteFile(const std::string& givenName) {
    const std::string name = LinkTarget(givenName);
    mode_t mode = 0;
    const bool exists = ExistingMode(name, mode);
    if (exists) {
        // A read-only file or a directory in its place is not ours to replace.
        const int probe = open(name.c_str(), O_WRONLY | O_CLOEXEC);
        if (probe < 0) {
            return nullptr;
        }
        close(probe);
    }
    std::string temporary;
    const int fd = CreateTemporary(name, temporary);
    if (fd < 0) {
        return nullptr;
    }
    if (exists) {
        fchmod(fd, mode);
    }
    std::FILE* stream = fdopen(fd, "wb");
    if (stream == nullptr) {
        close(fd);
        unlink(temporary.c_str());
        return nullptr;
    }
    return TextFilePtr(new TextFile(stream, name, temporary));
}

std::string ReadLine(TextFile& file) {
    return ReadTextLine(file.stream());
}

bool WriteLine(TextFile& file, const std::string& text) {
    const bool written = WriteTextLine(file.stream(), text);
    if (!written) {
        file.MarkFailed();
    }
    return written;
}

bool CloseFile(TextFilePtr file) {
    return file != nullptr && file->Close();
}

}  // namespace zf
