// The screen layouts the command loop switches between, and the shared
// prompts and signals. Each layout sets the text window and, on a colour
// display only, the colours.
#pragma once

#include <cstdint>

#include "session/session.h"

namespace kurvato {

void MenuScreen(Session& s);
void WorkScreen(Session& s);
void FarewellScreen(Session& s);
void TopLineScreen(Session& s);
// The start-up notice, ending in the return prompt; the caller waits for the
// key that then acts as the first command.
void NoticeScreen(Session& s);
void ReturnPrompt(Session& s);
void NoDataError(Session& s);
// The invalid-input signal: two bells, then the cursor to the given place of
// the current window, so the question is written again over the old answer.
void BeepAt(Session& s, std::uint8_t column, std::uint8_t row);
void DetectDisplay(Session& s, bool& ColorDisplay);

// The free-memory figure of the menu screen: bytes the program can still allocate.
long long FreeMemoryBytes();

}  // namespace kurvato
