#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

// Checked conversions from double to whole numbers. Values from players, power sources and
// forecasts are outside input: a NaN, an infinity or an absurd magnitude must never reach a
// plain cast, which is undefined behaviour.
namespace SafeNumber {

// Largest double that converts to int64 without overflow (2^63 is not representable as int64).
inline constexpr double kInt64Limit = 9223372036854774784.0;

inline bool fitsInt64(double value)
{
    return std::isfinite(value) && value >= -kInt64Limit && value <= kInt64Limit;
}

// Truncated toward zero; none when the value is not finite or out of range.
inline std::optional<std::int64_t> truncated(double value)
{
    if (!fitsInt64(value))
        return std::nullopt;
    return static_cast<std::int64_t>(std::trunc(value));
}

// Rounded up (toward +infinity); none when not finite or out of range.
inline std::optional<std::int64_t> ceiled(double value)
{
    if (!fitsInt64(value))
        return std::nullopt;
    return static_cast<std::int64_t>(std::ceil(value));
}

// Rounded to nearest, halves away from zero; none when not finite or out of range.
inline std::optional<std::int64_t> rounded(double value)
{
    if (!fitsInt64(value))
        return std::nullopt;
    return static_cast<std::int64_t>(std::round(value));
}

// Converts to int after clamping into [lo, hi]; a NaN gives fallback.
inline int clampedInt(double value, int lo, int hi, int fallback)
{
    if (std::isnan(value))
        return fallback;
    if (value <= lo)
        return lo;
    if (value >= hi)
        return hi;
    return static_cast<int>(value);
}

// A finite value or the fallback.
inline double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

} // namespace SafeNumber
