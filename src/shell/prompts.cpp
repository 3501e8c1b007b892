/*
 * Reads typed answers from the session's input. A number prompt can discard the rest of the line,
 * even after a failed read, so leftovers cannot answer the next prompt.
 */
#include "shell/prompts.h"

#include "shell/number_reader.h"

namespace kurvato {

bool PromptReal(Session& s, Real& target, LineRest rest) {
  bool ok = ReadReal(s.input, s.build, target);
  if (rest == LineRest::kDiscard) DiscardRestOfLine(s.input);
  return ok;
}

bool PromptWhole(Session& s, std::int16_t& target, LineRest rest) {
  bool ok = ReadWhole(s.input, target);
  if (rest == LineRest::kDiscard) DiscardRestOfLine(s.input);
  return ok;
}

std::string PromptLine(Session& s, std::size_t maxLength) {
  return ReadLineText(s.input, maxLength);
}

}  // namespace kurvato
