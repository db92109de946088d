/*
 * Keeps the hall of fame secret as one line in a file of its own, with functions to load, save and
 * forget it. IsSecret is applied on loading, so an empty line or one with spaces or control
 * characters counts as no secret. Failures show both in the return value and, with the exceptions
 * noted below, in a message to the player.
 */
#include "shell/HallOfFameSecret.h"

#include <algorithm>
#include <utility>

#include "platform/Files.h"
#include "platform/Messages.h"

namespace zf {

namespace {

constexpr const char* kSecretFile = "zf.secret";

}  // namespace

bool IsSecret(std::string_view text) {
    return !text.empty() && text.size() <= kMostSecretLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

std::optional<std::string> LoadHallOfFameSecret(const std::string& dataDirectory) {
    const std::string path = PathInDir(dataDirectory, kSecretFile);
    RemoveStaleTemporaries(path);
    TextFilePtr file = OpenFile(path);
    // A file that does not open and a bad line both return none, but only the bad line is
    // reported.
    if (file == nullptr) {
        return std::nullopt;
    }
    std::string secret = ReadLine(*file);
    CloseFile(std::move(file));
    if (!IsSecret(secret)) {
        ReportProblem("zentaflorix: " + path +
                      " holds no secret: the name is registered again at the next send");
        return std::nullopt;
    }
    return secret;
}

bool SaveHallOfFameSecret(const std::string& dataDirectory, const std::string& secret,
                          SecretSaves& saves) {
    const std::string path = PathInDir(dataDirectory, kSecretFile);
    TextFilePtr file = WritePrivateFile(path);
    const bool written = file != nullptr && WriteLine(*file, secret);
    // CloseFile stands first so that it runs even when the write failed. A failed close also means
    // the secret is not saved.
    const bool saved = CloseFile(std::move(file)) && written;
    // One message for each SecretSaves: later failures still return false but stay quiet, as
    // nothing here clears the flag.
    if (!saved && !saves.problemReported) {
        ReportProblem("zentaflorix: cannot write the hall of fame secret " + path +
                      ": the game goes on, and the name is registered again next time");
        saves.problemReported = true;
    }
    return saved;
}

bool ForgetHallOfFameSecret(const std::string& dataDirectory) {
    const std::string path = PathInDir(dataDirectory, kSecretFile);
    // A file that cannot be read counts as forgotten, and RemoveFile is then not called.
    if (!ReadFileBytes(path, kMostSecretLength + 2).readable || RemoveFile(path)) {
        return true;
    }
    ReportProblem("zentaflorix: cannot remove the hall of fame secret " + path +
                  " of the name before: remove it by hand");
    return false;
}

}  // namespace zf
