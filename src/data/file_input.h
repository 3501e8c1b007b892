// Reading a data file into the point table.
//
// The layout: the point count first, the heading line next (any text, even
// empty), then for each point its number, X and F(x). Numbers are tokens of the
// number reader, so a row may spread over lines; the rest of a row's line after
// its third number is not read, and neither is anything after the row that
// bears the point number equal to the count (a fit block, later saves).
#pragma once

#include <cstdint>
#include <string>

#include "core/build.h"
#include "core/real.h"
#include "core/text_source.h"
#include "session/session.h"

namespace kurvato {

void FileInput(Session& s);

enum class DataFileFault {
  kNone,
  kCount,        // the count is not 1..300
  kNotANumber,   // a token that is not a number of its kind
  kPointNumber,  // a point number that is not 1..300
  kEarlyEnd,     // the input ended before the row numbered as the count
};

// Line 1 (the count; the rest of its line skipped) and line 2 (its first 60
// characters kept).
DataFileFault ReadDataFileStart(TextSource& file, std::int16_t& count, std::string& heading);
// One point row: its number, X and F(x), then the rest of its line skipped.
DataFileFault ReadPointRow(TextSource& file, const Build& build, std::int16_t& point, Real& x,
                           Real& fx);

}  // namespace kurvato
