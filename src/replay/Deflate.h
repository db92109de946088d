#pragma once
// Deflate (zlib's raw stream, no header of its own: the files that use it carry their own
// sizes and check sum), for the parts of a file that repeat themselves.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace zf {

std::vector<std::uint8_t> Deflate(std::span<const std::uint8_t> bytes);
// The size bytes the packed stream unpacks to, or nothing when it is damaged or unpacks to
// any other number of bytes. Memory grows with what the stream gives, never with what size
// claims.
std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> packed,
                                                 std::size_t size);

}  // namespace zf
