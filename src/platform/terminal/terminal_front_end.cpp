#include "platform/terminal/terminal_front_end.h"

namespace kurvato {

// Not built yet.
std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::Open(const TerminalSettings&,
                                                         std::string& error) {
  error = "the terminal front end is not available yet; use --keys FILE";
  return nullptr;
}

}  // namespace kurvato
