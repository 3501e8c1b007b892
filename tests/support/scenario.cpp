/*
 * Feeds scripted keys to a program session and reads its text screen back. Type parses and queues
 * keys, Run does the same and then enters the program loop, and the row functions look at the
 * screen that results.
 */
#include "support/scenario.h"

#include <stdexcept>

#include "commands/command_loop.h"

namespace kurvato::testing {

Scenario::Scenario(const Build& build, bool monochrome) : pc_(frontEnd_) {
  if (monochrome) pc_.initialVideoBits = 3;
  session_ = std::make_unique<Session>(pc_, build);
}

void Scenario::Type(std::string_view keys) {
  KeyScript script;
  std::string error;
  // A malformed script throws before Append, so none of its keys are queued.
  if (!ParseKeyScript(keys, script, error)) throw std::invalid_argument(error);
  frontEnd_.Append(script);
}

int Scenario::Run(std::string_view keys) {
  Type(keys);
  return RunProgram(*session_);
}

std::string Scenario::Row(int row) const {
  std::string s = pc_.console.Screen().RowText(row);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string Scenario::Dump() const {
  std::string out = "\n";
  for (int r = 1; r <= kScreenRows; ++r) {
    char num[8];
    std::snprintf(num, sizeof num, "%2d|", r);
    out += num + Row(r) + "\n";
  }
  return out;
}

// Searches untrimmed rows from the top, so text ending in blanks can match; the first hit wins.
int Scenario::FindRow(std::string_view text) const {
  for (int r = 1; r <= kScreenRows; ++r) {
    if (pc_.console.Screen().RowText(r).find(text) != std::string::npos) return r;
  }
  return 0;
}

std::uint8_t Scenario::AttrAt(int column, int row) const {
  return pc_.console.Screen().At({column, row}).attr;
}

}  // namespace kurvato::testing
