// Drives the whole program through the headless front end: keys in, the
// screen cells, files and pixels out.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/build.h"
#include "front_ends/headless/headless_front_end.h"
#include "pc/pc.h"
#include "session/session.h"
#include "support/builds.h"

namespace kurvato::testing {

class Scenario {
 public:
  explicit Scenario(const Build& build, bool monochrome = false);

  // Runs the program from its start over a key script (the key-script syntax).
  // Returns the exit status; the program's state stays for inspection.
  int Run(std::string_view keys);
  // Queues more keys (key-script syntax) for the next waits, without running
  // anything: for tests that call one command directly.
  void Type(std::string_view keys);

  Pc& pc() { return pc_; }
  Session& session() { return *session_; }
  Workspace& ws() { return session_->ws; }
  HeadlessFrontEnd& frontEnd() { return frontEnd_; }

  // Row 1..25 of the text screen, trailing blanks removed.
  std::string Row(int row) const;
  // The whole screen, 25 numbered lines, for failure messages.
  std::string Dump() const;
  // The row that holds text, or 0.
  int FindRow(std::string_view text) const;
  bool ScreenHas(std::string_view text) const { return FindRow(text) != 0; }
  std::uint8_t AttrAt(int column, int row) const;

 private:
  HeadlessFrontEnd frontEnd_;
  Pc pc_;
  std::unique_ptr<Session> session_;
};

// The screens' text attributes: the menu line, the work screen, the return
// prompt, and the attribute the console starts with.
inline constexpr std::uint8_t kWhiteOnBlue = 0x1F, kYellowOnBlack = 0x0E, kLightRedOnBlack = 0x0C,
                              kStartAttr = 0x07;

// The command line of the menu screen, on row 1.
inline constexpr const char* kMenuLine =
    "KbdInput FileInput Edit LsqFit Graph Zap Save Interpolate Print Help Dir Quit";

}  // namespace kurvato::testing
