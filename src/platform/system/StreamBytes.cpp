#include "platform/system/StreamBytes.h"

#include <utility>

namespace zf {

FileBytes ReadStreamBytes(std::FILE* stream, std::size_t maxBytes) {
    FileBytes result;
    if (stream == nullptr) {
        return result;
    }
    // One byte more than allowed tells a file that is too large without reading all of it.
    std::vector<std::uint8_t> bytes(maxBytes + 1);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), stream);
    result.readable = std::ferror(stream) == 0;
    std::fclose(stream);
    if (!result.readable) {
        return result;
    }
    if (got > maxBytes) {
        result.tooLarge = true;
        return result;
    }
    bytes.resize(got);
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace zf
