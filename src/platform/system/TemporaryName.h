#pragma once
// The name of the temporary file a save writes beside its target, NAME.tmp-PID-N, for both
// systems: the process id tells a save still running from one that was killed.

#include <cstdint>
#include <string>

namespace zf {

// The N-th temporary name of process pid for the file at path (a whole path or a bare name).
std::string TemporaryName(const std::string& path, std::uint32_t pid, int attempt);

// The process id in name when it is a temporary of the file named base, or 0 when it is
// none. Only plain decimal digits count: no sign, no blank, no empty number, and no pid
// beyond what either system gives out (2^31 - 1).
std::uint32_t TemporaryOwner(const std::string& name, const std::string& base);

}  // namespace zf
