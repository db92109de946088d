/*
 * Turns numbers into bytes and back without depending on the machine's byte order. The writer
 * appends to one growing vector. In the reader every read goes through Bytes, which alone checks
 * the length and moves the offset, so a new kind of read should be built on it. Failure is sticky:
 * callers may do several reads in a row and ask Failed() once, as long as they don't act on the
 * zeros in between.
 */
#include "replay/ByteCoding.h"

#include <zlib.h>

#include <utility>

namespace zf {

namespace {

// A varint of a 64-bit number takes at most ten bytes.
constexpr int kMostVarintBytes = 10;

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

void ByteWriter::Bytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::Varint(std::uint64_t value) {
    // The top bit of a byte says that more follow: 300 is written as 0xAC, 0x02.
    while (value >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(value));
}

void ByteWriter::Signed(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    // Zigzag puts the sign in the lowest bit so that small negative numbers stay short: 0, -1, 1,
    // -2 become 0, 1, 2, 3. The shift is done on the unsigned copy, where it cannot overflow.
    Varint((bits << 1) ^ (value < 0 ? ~std::uint64_t{0} : 0));
}

void ByteWriter::Word(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void ByteWriter::Half(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void ByteReader::Fail(std::string reason) {
    // Failed() looks at whether this text is empty, so a reason must never be empty.
    if (error_.empty()) {
        error_ = std::move(reason);
    }
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t count, const char* what) {
    if (Failed()) {
        return {};
    }
    if (count > Left()) {
        Fail(std::string("it ends in the middle of ") + what + " (the file is cut short)");
        return {};
    }
    const std::span<const std::uint8_t> taken = bytes_.subspan(offset_, count);
    offset_ += count;
    return taken;
}

std::uint8_t ByteReader::Byte(const char* what) {
    const std::span<const std::uint8_t> byte = Bytes(1, what);
    return byte.empty() ? 0 : byte[0];
}

std::uint64_t ByteReader::Varint(const char* what) {
    std::uint64_t value = 0;
    for (int i = 0; i < kMostVarintBytes; ++i) {
        const std::uint8_t byte = Byte(what);
        // A failed Byte gives 0, which would otherwise pass for the last byte of a number.
        if (Failed()) {
            return 0;
        }
        // Nine bytes carry 63 bits, so the tenth has room for one more; anything above 1 would
        // overflow or run on.
        if (i == kMostVarintBytes - 1 && byte > 1) {
            break;
        }
        value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * i);
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
    Fail(std::string(what) + " is not a number (the file is damaged)");
    return 0;
}

std::int64_t ByteReader::Signed(const char* what) {
    const std::uint64_t bits = Varint(what);
    // Undoes the zigzag: 3 gives 1 ^ -1 = -2.
    return static_cast<std::int64_t>(bits >> 1) ^ -static_cast<std::int64_t>(bits & 1);
}

std::uint32_t ByteReader::Word(const char* what) {
    return static_cast<std::uint32_t>(LittleEndian(4, what));
}

std::uint16_t ByteReader::Half(const char* what) {
    return static_cast<std::uint16_t>(LittleEndian(2, what));
}

std::uint64_t ByteReader::LittleEndian(std::size_t count, const char* what) {
    const std::span<const std::uint8_t> bytes = Bytes(count, what);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        value |= std::uint64_t{bytes[i]} << (8 * i);
    }
    return value;
}

// The 0 returned on failure may itself lie outside the bounds, so check Failed() before relying on
// the range.
std::int64_t ByteReader::Bounded(std::int64_t low, std::int64_t high, const char* what) {
    const std::int64_t value = Signed(what);
    if (!Failed() && (value < low || value > high)) {
        Fail(std::string(what) + " is " + std::to_string(value) + ", outside " +
             std::to_string(low) + " to " + std::to_string(high) + " (the file is damaged)");
        return 0;
    }
    return value;
}

std::uint64_t ByteReader::BoundedVarint(std::uint64_t high, const char* what) {
    const std::uint64_t value = Varint(what);
    if (!Failed() && value > high) {
        Fail(std::string(what) + " is " + std::to_string(value) + ", more than " +
             std::to_string(high) + " (the file is damaged)");
        return 0;
    }
    return value;
}

}  // namespace zf
