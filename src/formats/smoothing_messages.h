// What Zap says when it does not smooth.
#pragma once

#include <cstdint>
#include <string>

namespace kurvato {

// An order that is not odd, or not from 3 to the N points.
std::string SmoothOrderRefusalLine(std::int16_t N);

// A sum left the range of Real: the data are as they were.
inline constexpr const char* kSmoothingTooLargeLine =
    "Error: number too large while smoothing, data unchanged";

}  // namespace kurvato
