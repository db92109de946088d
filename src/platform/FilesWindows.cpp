// Files and directories on Windows: paths are UTF-8 in the game and UTF-16 at every
// system call; a save goes to a temporary file that then replaces the old one in one step.

#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/Files.h"
#include "platform/TextLines.h"
#include "platform/WideText.h"

namespace zf {

namespace {

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A read-only file or a directory in its place is not ours to write, even where the
// system would let an administrator (or Wine's root) open it for writing.
bool Unwritable(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0;
}

// ReplaceFileW keeps the old file's attributes and security; a first save has nothing
// to replace and is a plain move.
bool ReplaceWith(const std::wstring& target, const std::wstring& temporary) {
    if (Exists(target) && ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        return true;
    }
    return MoveFileExW(temporary.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace

// An open text file. A file being written goes to a temporary beside its target and
// replaces the target only when everything was stored.
class TextFile {
  public:
    TextFile(std::FILE* stream, std::wstring target, std::wstring temporary)
        : stream_(stream), target_(std::move(target)), temporary_(std::move(temporary)) {}
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // A file dropped without CloseFile is abandoned: the target keeps its old content.
    ~TextFile() {
        if (stream_ != nullptr) {
            std::fclose(stream_);
        }
        if (!temporary_.empty()) {
            DeleteFileW(temporary_.c_str());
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
        bool stored = !failed_ && std::fflush(stream) == 0 && _commit(_fileno(stream)) == 0;
        stored = std::fclose(stream) == 0 && stored;
        stored = stored && ReplaceWith(target_, temporary_);
        if (stored) {
            temporary_.clear();
        }
        return stored;
    }

  private:
    std::FILE* stream_;
    std::wstring target_;
    std::wstring temporary_;
    bool failed_ = false;
};

void TextFileDeleter::operator()(TextFile* file) const {
    delete file;
}

// USERPROFILE first, as HOME on Linux, so that a test can give the game a fresh profile.
std::string HomeDir() {
    if (const wchar_t* profile = _wgetenv(L"USERPROFILE"); profile != nullptr && *profile != 0) {
        return Narrow(profile);
    }
    PWSTR known = nullptr;
    std::string home;
    if (SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &known) == S_OK) {
        home = Narrow(known);
    }
    CoTaskMemFree(known);
    return home;
}

bool ChangeDir(const std::string& path) {
    return SetCurrentDirectoryW(Widen(path).c_str()) != 0;
}

bool CreateDir(const std::string& path) {
    const std::wstring wide = Widen(path);
    if (CreateDirectoryW(wide.c_str(), nullptr) != 0) {
        return true;
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

TextFilePtr OpenFile(const std::string& name) {
    // Asking for write access too: a file the game could not save back counts as missing.
    const std::wstring wide = Widen(name);
    std::FILE* stream = Unwritable(wide) ? nullptr : _wfopen(wide.c_str(), L"r+b");
    if (stream == nullptr) {
        return nullptr;
    }
    return TextFilePtr(new TextFile(stream, wide, std::wstring()));
}

namespace {

HANDLE CreateTemporary(const std::wstring& name, std::wstring& temporary) {
    const std::wstring stem = name + L".tmp-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + std::to_wstring(attempt);
        const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return handle;
        }
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

TextFilePtr WriteFile(const std::string& givenName) {
    const std::wstring name = Widen(givenName);
    if (Unwritable(name)) {
        return nullptr;
    }
    std::wstring temporary;
    const HANDLE handle = CreateTemporary(name, temporary);
    if (handle == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        DeleteFileW(temporary.c_str());
        return nullptr;
    }
    std::FILE* stream = _fdopen(fd, "wb");
    if (stream == nullptr) {
        _close(fd);
        DeleteFileW(temporary.c_str());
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
