// The characters a terminal can show, as its locale says: what each glyph of
// the PC screen becomes there, and the bytes that carry it.
#pragma once

#include <string>
#include <string_view>

namespace kurvato {

enum class CharacterSet : unsigned char {
  kUtf8,    // every glyph as it is
  kLatin1,  // ISO 8859-1: its own 191 characters, the rest like kAscii
  kAscii,   // printable ASCII and the terminal's line-drawing set
};

// The locale's character set, from the locale asked for (the first of
// LC_ALL, LC_CTYPE and LANG that is set; nullptr or empty when none is) and
// the codeset of the locale the C library then put in force. No locale at
// all, or a UTF-8 one that is not installed, is taken as UTF-8: that is the
// usual case in containers and over ssh, and the terminal shows UTF-8 there.
CharacterSet CharacterSetFor(const char* requested, std::string_view codeset);

// Puts the locale's character type in force (numbers keep the C locale's
// forms) and says which set that is; a UTF-8 set whose locale is missing gets
// C.UTF-8.
CharacterSet UseLocaleCharacters();

// How a glyph is drawn in a terminal cell.
struct TerminalGlyph {
  char32_t ch = U' ';
  // ch names a character of the VT100 line-drawing set ('q' for a
  // horizontal line, 'l' for a top-left corner, ...), drawn as such.
  bool lineDrawing = false;
  friend bool operator==(const TerminalGlyph&, const TerminalGlyph&) = default;
};

// The nearest that the terminal has to glyph u (a Unicode character that the
// PC screen shows). lineDrawingSet is the terminal's acsc capability: pairs
// of a VT100 letter and the terminal's own character for it. Without braille
// (the Linux console's fonts have none, nor has a non-UTF-8 terminal) the
// dots of the character-cell plot become ASCII strokes.
TerminalGlyph GlyphFor(char32_t u, CharacterSet set, bool braille, std::string_view lineDrawingSet);

// The bytes of u for text written straight to the terminal (no line
// drawing there): UTF-8, one Latin-1 byte, or the nearest ASCII character.
void AppendEncoded(std::string& out, char32_t u, CharacterSet set);

// UTF-8 text (the final screen left on the normal screen) in the set, as
// AppendEncoded gives each character; a byte that is not UTF-8 becomes '?'.
std::string Recoded(std::string_view utf8, CharacterSet set);

// The ASCII stroke nearest to a braille cell's dots (U+2800 + bits).
char BrailleStroke(char32_t braille);

// The glyphs the character-cell plot draws for what it recognises.
inline constexpr char32_t kMarkerGlyph = 0x25CF;  // a data point: a black circle
inline constexpr char32_t kCrossGlyph = 0x2573;   // the interpolation cross

}  // namespace kurvato
