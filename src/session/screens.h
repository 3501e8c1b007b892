// The screen layouts the command loop switches between, and the shared
// prompts and signals. Each layout sets the text window and, on a colour
// display only, the colours.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
// A line on row 24 over whatever screen is showing, cut short of column 80 so
// that it never wraps, with the return prompt below it.
void MessageAboveReturnPrompt(Session& s, const std::string& message);
// The two bells that tell the user an answer was refused.
inline constexpr std::string_view kDoubleBell = "\a\a";
// The invalid-input signal: two bells, then the cursor to the given place of
// the current window, so the question is written again over the old answer.
void BeepAt(Session& s, std::uint8_t column, std::uint8_t row);
// The pause of a long list on the screen: before row 21, 42, ... of the list
// "HIT RETURN FOR MORE", and the key that ends the pause, after which that
// row is written over the pause text. Nothing before the other rows.
std::optional<std::uint8_t> PauseBeforeRow(Session& s, int i);
void DetectDisplay(Session& s, bool& ColorDisplay);

// The free-memory figure of the menu screen: bytes the program can still allocate.
long long FreeMemoryBytes();

}  // namespace kurvato
