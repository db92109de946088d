#pragma once
// Conversions of values read from the settings files, which may hold any number a player
// typed: a value beyond its type's range saturates instead of being undefined.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zf {

// A float truncated toward zero to a 32-bit integer; beyond the range it saturates, and a
// NaN gives 0.
inline std::int32_t TruncateToInt32(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // 2^31 is exactly representable; every float below it fits after truncation.
    if (value >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// A double rounded to single precision; values beyond the float range become infinite,
// as IEEE rounding would make them.
inline float RoundToSingle(double value) {
    // Halfway between FLT_MAX and 2^128: from here on rounding gives infinity.
    constexpr double kOverflow = 0x1.ffffffp127;
    if (std::fabs(value) >= kOverflow) {
        return value > 0 ? std::numeric_limits<float>::infinity()
                         : -std::numeric_limits<float>::infinity();
    }
    if (std::fabs(value) > static_cast<double>(FLT_MAX)) {
        return value > 0 ? FLT_MAX : -FLT_MAX;
    }
    return static_cast<float>(value);
}

}  // namespace zf
