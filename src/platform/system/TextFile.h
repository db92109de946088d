#pragma once
// How an open text file is written and let go, the same on every system. Files.cpp and
// FilesWindows.cpp each hand it the few calls their system makes its own way, as a System
// with:
//   Path, Handle      how the system names a file, and holds one open;
//   kNoHandle         the Handle of no file;
//   Remove(path)      deletes a file, quietly when it cannot;
//   SyncStream(s)     stores on disk what the flushed stream s has written;
//   Replace(t, tmp)   puts the temporary tmp in place of the target t for good;
//   WriteOver(h, c)   writes c over the file from its start, cuts the file to that length
//                     and stores it on disk;
//   Close(h)          closes an in-place file.
// The calls that answer say whether they succeeded.

#include <cstdio>
#include <string>
#include <utility>

namespace zf {

// An open text file: read, or written in one of two ways. A replacing write goes to a
// temporary beside its target, which replaces the target once everything was stored. An
// in-place write keeps the new content in memory and writes it over the file at Close.
template <typename System>
class BasicTextFile {
  public:
    using Path = typename System::Path;
    using Handle = typename System::Handle;

    BasicTextFile(std::FILE* stream, Path target, Path temporary)
        : stream_(stream), target_(std::move(target)), temporary_(std::move(temporary)) {}
    explicit BasicTextFile(Handle inPlace) : inPlace_(inPlace) {}
    BasicTextFile(const BasicTextFile&) = delete;
    BasicTextFile& operator=(const BasicTextFile&) = delete;

    // A file dropped without CloseFile is abandoned: the target keeps its old content.
    ~BasicTextFile() {
        if (stream_ != nullptr) {
            std::fclose(stream_);
        }
        if (!temporary_.empty()) {
            System::Remove(temporary_);
        }
        if (inPlace_ != System::kNoHandle) {
            System::Close(inPlace_);
        }
    }

    std::FILE* stream() const { return stream_; }

    bool Write(const std::string& text) {
        if (inPlace_ != System::kNoHandle) {
            pending_ += text;
            return true;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), stream_) == text.size();
        failed_ = failed_ || !written;
        return written;
    }

    bool Close() {
        if (inPlace_ != System::kNoHandle) {
            const Handle handle = std::exchange(inPlace_, System::kNoHandle);
            const bool stored = System::WriteOver(handle, pending_);
            return System::Close(handle) && stored;
        }
        std::FILE* stream = std::exchange(stream_, nullptr);
        if (temporary_.empty()) {
            return std::fclose(stream) == 0;
        }
        bool stored = !failed_ && std::fflush(stream) == 0 && System::SyncStream(stream);
        stored = std::fclose(stream) == 0 && stored;
        stored = stored && System::Replace(target_, temporary_);
        if (stored) {
            temporary_.clear();
        }
        return stored;
    }

  private:
    std::FILE* stream_ = nullptr;
    Path target_;
    Path temporary_;
    bool failed_ = false;
    Handle inPlace_ = System::kNoHandle;
    std::string pending_;
};

}  // namespace zf
