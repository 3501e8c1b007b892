// The number prompts of keyboard entry and the point editor. Each is written at
// the current row; an invalid answer gives the two bells and the same prompt
// again on that row, the old answer cleared, until the answer is valid.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/real.h"
#include "session/console_source.h"
#include "session/session.h"

namespace kurvato {

// A point number 0..highest; anything else, or an invalid number, is asked again.
std::int16_t AskPointNumber(Session& s, std::string_view prompt, int highest, LineRest rest);
// A value read straight into target.
void AskValue(Session& s, std::string_view prompt, Real& target, LineRest rest);

}  // namespace kurvato
