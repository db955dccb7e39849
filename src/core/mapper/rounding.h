#pragma once
// Rounding to the nearest integer with halves to even, as the processor rounds, saturating at
// the ends of the int range. Inline: the map rounds every point it draws.
#include <climits>

namespace dw {

inline int RoundToInt(double v) {
    if (!(v > -2147483648.0)) return INT_MIN; // also NaN
    if (v >= 2147483647.0) return INT_MAX;
    // Adding 1.5 * 2^52 leaves no bits for a fraction: the sum rounds in the default mode,
    // to nearest with halves to even, and taking it away again is exact. (Strict floating
    // point keeps the two steps; the build never asks for fast math.)
    constexpr double magic = 6755399441055744.0;
    return static_cast<int>((v + magic) - magic);
}

} // namespace dw
