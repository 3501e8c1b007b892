// The batch run's standard input and output, read and written with every
// failure seen: a closed pipe or a full disk is an error, never a signal.
#pragma once

#include <string_view>

#include "batch/file_fit.h"

namespace kurvato {

// The whole of standard input (a file, a pipe, a terminal), up to a limit far
// beyond any file of 300 points.
StandardInput ReadStandardInput();

// Writes all of text to standard output; false when any of it could not be
// written (SIGPIPE must be ignored for a closed pipe to be seen here).
bool WriteStandardOutput(std::string_view text);
// The same for standard error, where nothing more can be done about a failure.
void WriteStandardError(std::string_view text);

}  // namespace kurvato
