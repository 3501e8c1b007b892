// UTF-8, the text outside the PC: file names, the terminal, printed screens.
#pragma once

#include <string>

namespace kurvato {

// Appends the UTF-8 bytes of one Unicode character.
void AppendUtf8(std::string& out, char32_t u);

}  // namespace kurvato
