// The default front end: the PC screen drawn with ncursesw in the user's
// terminal. Only this folder includes curses.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "front_ends/terminal/terminal_reply.h"
#include "pc/front_end.h"

namespace kurvato {

class Pc;

struct TerminalSettings {
  bool forceMono = false;  // --mono or NO_COLOR
  // --graphics: how plots are shown; nothing to ask the terminal what it can.
  std::optional<PictureProtocol> graphics;
  bool aspect43 = false;  // --aspect
};

// A terminal other than the program's own: tests drive one on a pseudo-terminal.
struct TerminalDevice {
  int inputFd = 0;
  int outputFd = 1;
  std::string type;  // the terminfo name; empty for $TERM
};

class TerminalFrontEnd : public FrontEnd {
 public:
  // Takes over the terminal. Returns nothing (and says why in error) when
  // standard input or output is not a terminal.
  static std::unique_ptr<TerminalFrontEnd> Open(const TerminalSettings& settings,
                                                std::string& error);
  static std::unique_ptr<TerminalFrontEnd> OpenDevice(const TerminalSettings& settings,
                                                      const TerminalDevice& device,
                                                      std::string& error);
  // False when the terminal shows no colours, NO_COLOR is set or --mono given.
  virtual bool HasColour() const = 0;
  // How the graphics screen is shown: chosen before the screen is taken over.
  virtual PictureProtocol Pictures() const = 0;
  // Gives the terminal back as it was, and leaves the last lines of the final
  // screen (the termination report) on the normal screen.
  virtual void Close(const Pc& pc) = 0;
};

}  // namespace kurvato
