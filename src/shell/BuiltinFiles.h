#pragma once
// The files built into the executable, in the order they are registered.

#include <cstdint>
#include <span>

namespace zf {

struct BuiltinFile {
    const char* name;
    std::span<const std::uint8_t> bytes;
};

std::span<const BuiltinFile> BuiltinFiles();

}  // namespace zf
