#pragma once
// How a binary file is read whole, the same on every system once it is open.

#include <cstddef>
#include <cstdio>

#include "platform/Files.h"

namespace zf {

// Reads the rest of an open stream, giving up past maxBytes, and closes it; null: none.
FileBytes ReadStreamBytes(std::FILE* stream, std::size_t maxBytes);

}  // namespace zf
