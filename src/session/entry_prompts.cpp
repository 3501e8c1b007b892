#include "session/entry_prompts.h"

#include "core/number_reader.h"
#include "pc/pc_key.h"
#include "session/prompts.h"
#include "session/screens.h"

namespace kurvato {
namespace {

void WritePrompt(Session& s, std::string_view prompt) {
  s.con().Write(prompt);
  s.con().ClearToEndOfLine();
}

}  // namespace

std::int16_t AskPointNumber(Session& s, std::string_view prompt, int highest, LineRest rest) {
  auto row = static_cast<std::uint8_t>(s.con().WhereY());
  for (;;) {
    WritePrompt(s, prompt);
    std::int16_t p = 0;
    bool ok = PromptWhole(s, p, rest);
    if (ok && p >= 0 && p <= highest) return p;
    BeepAt(s, 1, row);
  }
}

void AskValue(Session& s, std::string_view prompt, Real& target, LineRest rest) {
  auto row = static_cast<std::uint8_t>(s.con().WhereY());
  for (;;) {
    WritePrompt(s, prompt);
    bool ok = PromptReal(s, target, rest);
    if (ok) return;
    BeepAt(s, 1, row);
  }
}

}  // namespace kurvato
