#include "formats/figures_json.h"

#include <charconv>
#include <cmath>

namespace kurvato {

std::string JsonDouble(std::optional<double> value) {
  if (!value || !std::isfinite(*value)) return "null";
  char buf[32];
  // Shortest round trip, and no locale: the form JSON reads.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *value);
  return ec == std::errc() ? std::string(buf, end) : "null";
}

std::string JsonDoubles(const std::vector<std::optional<double>>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ", ";
    out += JsonDouble(values[i]);
  }
  return out + "]";
}

std::string JsonWholeNumbers(const std::vector<int>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ", ";
    out += std::to_string(values[i]);
  }
  return out + "]";
}

}  // namespace kurvato
