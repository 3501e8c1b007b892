// The packed date and time of a directory entry: the date in the high 16 bits
// (years since 1980, month, day), the time in the low 16 bits (hour, minute,
// seconds in steps of two).
#pragma once

#include <cstdint>
#include <ctime>

namespace kurvato {

struct DateTime {
  std::int16_t year = 1980, month = 1, day = 1, hour = 0, min = 0, sec = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

std::uint32_t PackTime(const DateTime& dt);
void UnpackTime(std::uint32_t packed, DateTime& dt);

// The packed local time of a moment. The format holds 1980 to 2107 only: an
// earlier moment is packed as the first one it holds, a later one as the last.
std::uint32_t PackedLocalTime(std::time_t moment);

}  // namespace kurvato
