// One rule for every number taken from the keyboard or a data file.
//
// Blanks and control characters before a token are skipped (code 26 ends the
// input); the token runs to the next character with code 0..32. A real token is
// [+|-]digits[.digits][(E|e)[+|-]digits]; a whole-number token is [+|-]digits or
// $hexdigits. A token is cut to 64 characters (32 for whole numbers), the rest of
// it consumed. Invalid tokens leave the target 0 and return false; the end of the
// input without a token gives 0 and true.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/build.h"
#include "core/real.h"
#include "core/text_source.h"

namespace kurvato {

bool ReadReal(TextSource& source, const Build& build, Real& target);
bool ReadWhole(TextSource& source, std::int16_t& target);
// Skips the blanks and control characters before the next token. False when
// the input ends first (its end, or a Ctrl-Z), which a number read takes as 0.
bool SkipToToken(TextSource& source);
// Moves the source past the end of its current line (nothing when a line has
// just been finished).
void DiscardRestOfLine(TextSource& source);
// The rest of the current line, up to max characters kept (the rest of the line
// skipped); the line end is taken. Stops at code 26 too.
std::string ReadLineText(TextSource& source, std::size_t maxLength);

// The longest tokens read: longer ones are cut to these lengths.
inline constexpr std::size_t kMaxRealTokenLength = 64;
inline constexpr std::size_t kMaxWholeTokenLength = 32;

// The token rules on their own, for a token already cut out of its source.
bool ParseRealToken(std::string_view token, const Build& build, Real& value);
bool ParseWholeToken(std::string_view token, std::int16_t& value);

}  // namespace kurvato
