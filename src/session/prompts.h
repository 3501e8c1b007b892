// Number and line reads at the prompts: one token from the typed line, then the
// rest of the line discarded or left for the next read, as each prompt says.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace kurvato
