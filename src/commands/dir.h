// Directory listing and change of directory.
#pragma once

#include <cstdint>
#include <string_view>

#include "os/dos_date_time.h"
#include "os/dos_directory.h"
#include "pc/console.h"
#include "session/session.h"

namespace kurvato {

void DirCommand(Session& s);

// One listing line: name and extension, then " <DIR>" or the size and the time
// stamp; the line is ended.
void WriteEntry(Console& con, const DirEntry& entry);
// The name split at its first ".": the name in 10 columns (one blank after a
// longer one), then at most 3 characters of the extension in 5 columns.
void WriteNameExt(Console& con, std::string_view name);
// MM-DD-YY hh:mm with a or p, the month and the hour with a blank for a zero.
void WriteDateTime(Console& con, const DateTime& dt);
// Below 10 a "0" and the digit; otherwise the number in 2 columns.
void WriteTwoDigits(Console& con, std::int16_t n);

}  // namespace kurvato
