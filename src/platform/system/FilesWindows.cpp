// Files and directories on Windows: paths are UTF-8 in the game and UTF-16 at every
// system call; a save goes to a temporary file that then replaces the old one in one step.

#include <fcntl.h>
#include <io.h>
#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "platform/Files.h"
#include "platform/system/StreamBytes.h"
#include "platform/system/TemporaryName.h"
#include "platform/system/TextFile.h"
#include "platform/system/TextLines.h"
#include "platform/system/WideText.h"

namespace zf {

namespace {

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsDirectory(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A read-only file or a directory in its place is not ours to write, even where the
// system would let an administrator (or Wine's root) open it for writing.
bool Unwritable(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0;
}

// The calls a TextFile makes of Windows, on paths in UTF-16.
struct WindowsCalls {
    using Path = std::wstring;
    using Handle = HANDLE;
    static inline const Handle kNoHandle = INVALID_HANDLE_VALUE;

    static void Remove(const Path& path) { DeleteFileW(path.c_str()); }

    static bool SyncStream(std::FILE* stream) { return _commit(_fileno(stream)) == 0; }

    // ReplaceFileW keeps the old file's attributes and security; a first save has nothing
    // to replace and is a plain move.
    static bool Replace(const Path& target, const Path& temporary) {
        if (Exists(target) && ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
            return true;
        }
        return MoveFileExW(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }

    // The new content is written over the old before the file is cut to its length: the
    // clusters the old content holds are reused, so a full disk cannot fail a file that
    // does not grow.
    static bool WriteOver(Handle handle, const std::string& content) {
        const DWORD size = static_cast<DWORD>(content.size());
        DWORD wrote = 0;
        const bool written =
            content.empty() || (::WriteFile(handle, content.data(), size, &wrote, nullptr) != 0 &&
                                wrote == content.size());
        return written && SetEndOfFile(handle) != 0 && FlushFileBuffers(handle) != 0;
    }

    static bool Close(Handle handle) { return CloseHandle(handle) != 0; }
};

}  // namespace

// A class of its own, not an alias, so that Files.h can declare it without the system's types.
class TextFile : public BasicTextFile<WindowsCalls> {
  public:
    using BasicTextFile::BasicTextFile;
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

bool CreateDir(const std::string& path) {
    const std::wstring wide = Widen(path);
    return CreateDirectoryW(wide.c_str(), nullptr) != 0 || IsDirectory(wide);
}

// Windows has no permission to enter a directory apart from reading it: any directory will
// do.
bool CanEnterDir(const std::string& path) {
    return IsDirectory(Widen(path));
}

// Windows takes both slashes; the game writes the backslash of its own paths.
std::string PathInDir(const std::string& directory, const std::string& name) {
    if (directory.empty()) {
        return name;
    }
    const char last = directory.back();
    return last == '\\' || last == '/' ? directory + name : directory + "\\" + name;
}

TextFilePtr OpenFile(const std::string& path) {
    // Asking for write access too: a file the game could not save back counts as missing.
    const std::wstring wide = Widen(path);
    std::FILE* stream = Unwritable(wide) ? nullptr : _wfopen(wide.c_str(), L"r+b");
    if (stream == nullptr) {
        return nullptr;
    }
    return TextFilePtr(new TextFile(stream, wide, std::wstring()));
}

namespace {

HANDLE CreateTemporary(const std::string& path, std::wstring& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = Widen(TemporaryName(path, GetCurrentProcessId(), attempt));
        const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return handle;
        }
    }
    return INVALID_HANDLE_VALUE;
}

TextFilePtr ReplacingWriter(const std::wstring& path, HANDLE handle,
                            const std::wstring& temporary) {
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
    return TextFilePtr(new TextFile(stream, path, temporary));
}

TextFilePtr InPlaceWriter(const std::wstring& path) {
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle == INVALID_HANDLE_VALUE ? nullptr : TextFilePtr(new TextFile(handle));
}

// A process the system will not open for us (another user's) counts as running.
bool IsRunning(DWORD pid) {
    if (pid == GetCurrentProcessId()) {
        return false;
    }
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) {
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD status = 0;
    const bool running = GetExitCodeProcess(process, &status) == 0 || status == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

}  // namespace

TextFilePtr WriteFile(const std::string& givenPath) {
    const std::wstring path = Widen(givenPath);
    if (Unwritable(path)) {
        return nullptr;
    }
    std::wstring temporary;
    const HANDLE handle = CreateTemporary(givenPath, temporary);
    if (handle == INVALID_HANDLE_VALUE) {
        return InPlaceWriter(path);
    }
    return ReplacingWriter(path, handle, temporary);
}

TextFilePtr WritePrivateFile(const std::string& givenPath) {
    return WriteFile(givenPath);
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
    const std::wstring path = Widen(givenPath);
    const std::wstring::size_type slash = path.find_last_of(L"\\/");
    const std::wstring directory = slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
    const std::wstring base = slash == std::wstring::npos ? path : path.substr(slash + 1);
    WIN32_FIND_DATAW entry{};
    // Every name that begins with the file's own; TemporaryOwner picks the temporaries.
    const HANDLE listing = FindFirstFileW((path + L"*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const DWORD owner = TemporaryOwner(Narrow(entry.cFileName), Narrow(base));
        if (owner != 0 && !IsRunning(owner)) {
            DeleteFileW((directory + entry.cFileName).c_str());
        }
    } while (FindNextFileW(listing, &entry) != 0);
    FindClose(listing);
}

FileBytes ReadFileBytes(const std::string& path, std::size_t maxBytes) {
    const std::wstring wide = Widen(path);
    if (!Exists(wide) || IsDirectory(wide)) {
        return {};
    }
    return ReadStreamBytes(_wfopen(wide.c_str(), L"rb"), maxBytes);
}

std::vector<std::string> ListFiles(const std::string& directory) {
    std::vector<std::string> names;
    const std::wstring pattern = Widen(PathInDir(directory, "*"));
    WIN32_FIND_DATAW entry{};
    const HANDLE listing = FindFirstFileW(pattern.c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.push_back(Narrow(entry.cFileName));
        }
    } while (FindNextFileW(listing, &entry) != 0);
    FindClose(listing);
    return names;
}

bool RemoveFile(const std::string& path) {
    const std::wstring wide = Widen(path);
    return DeleteFileW(wide.c_str()) != 0 || !Exists(wide);
}

std::FILE* CreateBinaryFile(const std::string& path) {
    return _wfopen(Widen(path).c_str(), L"wb");
}

}  // namespace zf
