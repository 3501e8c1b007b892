// However the program ends, the termination handler runs last: it puts the
// console back in text mode and writes the report and the thank-you line.
#pragma once

#include <cstdint>
#include <string>

#include "core/program_end.h"
#include "session/session.h"

namespace kurvato {

std::string HexByte(std::uint8_t value);
std::string HexWord(std::uint16_t value);

// Writes the report for the way the program ended. The exit status is 0 always.
void TerminationHandler(Session& s, const ProgramEnd& end);

}  // namespace kurvato
