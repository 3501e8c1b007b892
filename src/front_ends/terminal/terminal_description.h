// What the terminal database says about a terminal type, read before
// anything is sent to the terminal: whether the screen can be shown on it at
// all, and whether it may be asked about itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kurvato {

struct TerminalDescription {
  bool found = false;         // the type is in the terminal database
  std::string cursorAddress;  // the cursor addressing sequence; empty when it has none
  bool lineDrawing = false;   // it names a line-drawing character set
};

// Reads the description of type (nullptr: $TERM) for the terminal on fd,
// without writing to it.
TerminalDescription DescribeTerminal(const char* type, int fd);

// Why the PC screen cannot be shown on such a terminal; nothing when it can.
// The screen is drawn cell by cell at fixed places, so a terminal that
// cannot move its cursor (TERM=dumb, a printing terminal) would only scroll
// garbage.
std::optional<std::string> Refusal(const TerminalDescription& description,
                                   std::string_view typeName);

// True for a terminal that answers the device attributes request: one that
// speaks ECMA-48 control sequences, as its cursor addressing shows. Others
// (VT52-style terminals) would print the question as text.
bool AnswersQueries(const TerminalDescription& description);

}  // namespace kurvato
