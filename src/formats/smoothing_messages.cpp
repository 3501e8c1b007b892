#include "formats/smoothing_messages.h"

#include "core/number_forms.h"

namespace kurvato {

std::string SmoothOrderRefusalLine(std::int16_t N) {
  return "Smoothing order must be an odd integer <=  " + WholeNumber(N) + " and => 3";
}

}  // namespace kurvato
