// Text between the PC and the world outside it: code page 437 inside, UTF-8
// (names on the disk, headings of tables, messages on standard error) or
// Latin-1 outside.
#pragma once

#include <string>
#include <string_view>

namespace kurvato {

// Code page 437 text in UTF-8: ASCII as it is, every other code as the
// character the PC shows for it.
std::string Cp437ToUtf8(std::string_view cp437);

// UTF-8 text: printable ASCII as it is, a character that code page 437 has as
// its code, and "?" for a character it lacks, for a control character, for a
// character only its control codes show (none of them can be typed back) and
// for each byte that is not UTF-8.
std::string Utf8ToCp437(std::string_view utf8);

// Latin-1 text (ISO 8859-1, one byte a character) by the same rules.
std::string Latin1ToCp437(std::string_view latin1);

// Whether the bytes are UTF-8 throughout; a sequence cut off by the end of
// the bytes counts as UTF-8 when cutAtEnd says the text was cut there.
bool IsUtf8(std::string_view text, bool cutAtEnd = false);

}  // namespace kurvato
