#include "session/prompts.h"

#include "core/number_reader.h"
#include "pc/pc_key.h"
#include "session/screens.h"

namespace kurvato {

namespace {

// A Ctrl-Z ends the input, and the reader leaves it in place. A prompt that
// keeps the rest of its line would then answer every later prompt with 0 at
// once (a prompt that refuses 0 would ask forever), so the typed line ends there.
void FinishLine(Session& s, LineRest rest) {
  if (rest == LineRest::kDiscard || (!s.input.AtLineStart() && s.input.Peek() == key::kCtrlZ)) {
    DiscardRestOfLine(s.input);
  }
}

}  // namespace

bool PromptReal(Session& s, Real& target, LineRest rest) {
  bool ok = ReadReal(s.input, s.build, target);
  FinishLine(s, rest);
  return ok;
}

bool PromptWhole(Session& s, std::int16_t& target, LineRest rest) {
  bool ok = ReadWhole(s.input, target);
  FinishLine(s, rest);
  return ok;
}

std::string PromptLine(Session& s, std::size_t maxLength) {
  return ReadLineText(s.input, maxLength);
}

std::optional<char> AskLetterOnce(Session& s, std::string_view prompt, std::string_view letters,
                                  char enter, char esc) {
  Console& con = s.con();
  auto row = static_cast<std::uint8_t>(con.WhereY());
  con.Write(prompt);
  con.ClearToEndOfLine();
  std::uint8_t code = con.ReadCharKey();
  char letter = code == key::kEnter ? enter : code == key::kEsc ? esc : UpperKey(code);
  if (letters.find(letter) != std::string_view::npos) return letter;
  BeepAt(s, 1, row);
  return std::nullopt;
}

char AnswerKey(Session& s) {
  Console& con = s.con();
  char k = UpperKey(con.ReadCharKey());
  con.WriteChar(static_cast<std::uint8_t>(k));
  con.WriteLine();
  return k;
}

}  // namespace kurvato
