#include "front_ends/terminal/terminal_description.h"

#include <curses.h>
#include <term.h>

namespace kurvato {
namespace {

std::string StringCapability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  return s;
}

}  // namespace

TerminalDescription DescribeTerminal(const char* type, int fd) {
  TerminalDescription d;
  int status = 0;
  // The library's own terminal, if one is open, stays current afterwards.
  TERMINAL* before = cur_term;
  if (setupterm(type, fd, &status) != OK) {
    if (before != nullptr) set_curterm(before);
    return d;
  }
  d.found = true;
  d.cursorAddress = StringCapability("cup");
  d.lineDrawing = !StringCapability("acsc").empty();
  TERMINAL* probe = set_curterm(before);
  del_curterm(probe);
  return d;
}

std::optional<std::string> Refusal(const TerminalDescription& description,
                                   std::string_view typeName) {
  const std::string name = typeName.empty() ? "(TERM is not set)" : std::string(typeName);
  if (!description.found) return "unknown terminal type " + name;
  if (description.cursorAddress.empty()) {
    return "terminal type " + name +
           " cannot move its cursor; the screen needs a terminal with cursor addressing "
           "(such as xterm, tmux or the Linux console), named by TERM";
  }
  return std::nullopt;
}

bool AnswersQueries(const TerminalDescription& description) {
  return description.cursorAddress.starts_with("\x1b[");
}

}  // namespace kurvato
