#pragma once
// The bytes of a binary file, written and read back the same on every system: unsigned
// varints (7 bits a byte, low first), zigzag for signed numbers, 16- and 32-bit words
// little-endian, and a CRC-32 over the whole. The reader bounds every read by what is left and
// keeps the first fault as a sentence; once it has failed every read gives 0.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zf {

std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

class ByteWriter {
  public:
    void Bytes(std::span<const std::uint8_t> bytes);
    void Varint(std::uint64_t value);
    void Signed(std::int64_t value);
    void Word(std::uint32_t value);
    void Half(std::uint16_t value);
    const std::vector<std::uint8_t>& Written() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // The next count bytes, or none when fewer are left.
    std::span<const std::uint8_t> Bytes(std::size_t count, const char* what);
    std::uint64_t Varint(const char* what);
    std::int64_t Signed(const char* what);
    std::uint32_t Word(const char* what);
    std::uint16_t Half(const char* what);
    std::uint8_t Byte(const char* what);
    // A number that must lie within [low, high]; the message names it and its bounds.
    std::int64_t Bounded(std::int64_t low, std::int64_t high, const char* what);
    std::uint64_t BoundedVarint(std::uint64_t high, const char* what);

    void Fail(std::string reason);
    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    std::size_t Offset() const { return offset_; }
    std::size_t Left() const { return bytes_.size() - offset_; }

  private:
    std::uint64_t LittleEndian(std::size_t count, const char* what);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    std::string error_;
};

}  // namespace zf
