#include "os/dos_date_time.h"

namespace kurvato {

std::uint32_t PackTime(const DateTime& dt) {
  std::uint32_t date = (static_cast<std::uint32_t>(dt.year - 1980) & 0x7F) << 9 |
                       (static_cast<std::uint32_t>(dt.month) & 0x0F) << 5 |
                       (static_cast<std::uint32_t>(dt.day) & 0x1F);
  std::uint32_t time = (static_cast<std::uint32_t>(dt.hour) & 0x1F) << 11 |
                       (static_cast<std::uint32_t>(dt.min) & 0x3F) << 5 |
                       (static_cast<std::uint32_t>(dt.sec / 2) & 0x1F);
  return date << 16 | time;
}

void UnpackTime(std::uint32_t packed, DateTime& dt) {
  std::uint32_t date = packed >> 16;
  std::uint32_t time = packed & 0xFFFF;
  dt.year = static_cast<std::int16_t>(1980 + (date >> 9));
  dt.month = static_cast<std::int16_t>((date >> 5) & 0x0F);
  dt.day = static_cast<std::int16_t>(date & 0x1F);
  dt.hour = static_cast<std::int16_t>(time >> 11);
  dt.min = static_cast<std::int16_t>((time >> 5) & 0x3F);
  dt.sec = static_cast<std::int16_t>((time & 0x1F) * 2);
}

std::uint32_t PackedLocalTime(std::time_t moment) {
  std::tm local{};
  if (!::localtime_r(&moment, &local)) return PackTime(DateTime{});
  int year = local.tm_year + 1900;
  if (year < 1980) return PackTime(DateTime{});
  if (year > 2107) return PackTime(DateTime{2107, 12, 31, 23, 59, 58});
  return PackTime(
      DateTime{static_cast<std::int16_t>(year), static_cast<std::int16_t>(local.tm_mon + 1),
               static_cast<std::int16_t>(local.tm_mday), static_cast<std::int16_t>(local.tm_hour),
               static_cast<std::int16_t>(local.tm_min),
               static_cast<std::int16_t>(local.tm_sec > 59 ? 59 : local.tm_sec)});
}

}  // namespace kurvato
