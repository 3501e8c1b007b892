// UTF-8, the text outside the PC: file names, the terminal, printed screens.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kurvato {

// Appends the UTF-8 bytes of one Unicode character.
void AppendUtf8(std::string& out, char32_t u);

// The character that starts at text[i] (i < text.size()), and its length in
// bytes; nothing for a byte that does not start a well-formed sequence
// (overlong forms and surrogates included).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t i, std::size_t& length);

}  // namespace kurvato
