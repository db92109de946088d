/*
 * Builds and recognises the names of temporary files. TemporaryOwner takes apart what
 * TemporaryName puts together, moving one index through pid, dash and attempt after the prefix,
 * and answers 0 at the first mismatch.
 */
#include "platform/system/TemporaryName.h"

namespace zf {

namespace {

constexpr const char* kTemporaryMark = ".tmp-";
constexpr std::uint64_t kLargestPid = 0x7fffffff;

// The digits from at up to the first other character; false when there are none or the
// number is larger than limit.
bool ReadDigits(const std::string& text, std::size_t& at, std::uint64_t limit,
                std::uint64_t& value) {
    const std::size_t start = at;
    value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
        // Checked after each digit, so value is within limit before the next multiplication and,
        // with limit at 2^31 - 1, cannot overflow.
        if (value > limit) {
            return false;
        }
    }
    return at > start;
}

}  // namespace

std::string TemporaryName(const std::string& path, std::uint32_t pid, int attempt) {
    return path + kTemporaryMark + std::to_string(pid) + "-" + std::to_string(attempt);
}

std::uint32_t TemporaryOwner(const std::string& name, const std::string& base) {
    const std::string prefix = base + kTemporaryMark;
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    std::size_t at = prefix.size();
    std::uint64_t pid = 0;
    std::uint64_t attempt = 0;
    if (!ReadDigits(name, at, kLargestPid, pid) || at == name.size() || name[at] != '-') {
        return 0;
    }
    ++at;
    // The attempt must reach the end of the name: for base a.cfg, a.cfg.tmp-412-0 gives 412,
    // a.cfg.tmp-412-0x gives 0.
    if (!ReadDigits(name, at, kLargestPid, attempt) || at != name.size()) {
        return 0;
    }
    return static_cast<std::uint32_t>(pid);
}

}  // namespace zf
