// Number and line reads at the prompts: one token from the typed line, then the
// rest of the line discarded or left for the next read, as each prompt says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "session/session.h"

namespace kurvato {

bool PromptReal(Session& s, Real& target, LineRest rest);
bool PromptWhole(Session& s, std::int16_t& target, LineRest rest);
// A whole line of text: the leftover of the current typed line when there is
// one (usually empty, at once), otherwise a newly typed line.
std::string PromptLine(Session& s, std::size_t maxLength);
// A one-letter answer: one key read without echo and taken in upper case,
// then echoed with a line end, so the answer stands after its question.
char AnswerKey(Session& s);
// One asking of a one-letter question where the cursor stands: the prompt
// (the rest of its row cleared), then one key without echo, Enter and Esc
// taken as the letters given for them, any other key in upper case. The
// letter when it is one of letters; otherwise the bells and the cursor back
// to the start of the row, for the question to be asked again over it.
std::optional<char> AskLetterOnce(Session& s, std::string_view prompt, std::string_view letters,
                                  char enter, char esc);

}  // namespace kurvato
