// What the PC screen's glyphs become in terminals whose locale is not UTF-8,
// and on consoles without braille.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/cp437.h"
#include "front_ends/terminal/character_set.h"

namespace kurvato {
namespace {

using CS = CharacterSet;

// xterm's line-drawing set: every letter stands for itself.
const char* const kXtermLineDrawing = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

TEST(TerminalCharacterSet, TheLocaleDecides) {
  struct Case {
    const char* requested;
    const char* codeset;  // what the C library put in force
    CS want;
  };
  const Case cases[] = {
      {nullptr, "ANSI_X3.4-1968", CS::kUtf8},  // no locale set at all
      {"", "ANSI_X3.4-1968", CS::kUtf8},
      {"C", "ANSI_X3.4-1968", CS::kAscii},
      {"POSIX", "ANSI_X3.4-1968", CS::kAscii},
      {"C.UTF-8", "UTF-8", CS::kUtf8},
      {"en_US.UTF-8", "ANSI_X3.4-1968", CS::kUtf8},  // named, but not installed
      {"de_DE.utf8", "ANSI_X3.4-1968", CS::kUtf8},
      {"de_DE.ISO-8859-1", "ISO-8859-1", CS::kLatin1},
      {"de_DE", "ISO-8859-1", CS::kLatin1},
      {"de_DE.ISO-8859-1", "ANSI_X3.4-1968", CS::kAscii},  // not installed: no Latin-1 bytes
      {"de_DE@euro", "ISO-8859-15", CS::kAscii},
      {"ru_RU.KOI8-R", "KOI8-R", CS::kAscii},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharacterSetFor(c.requested, c.codeset), c.want)
        << (c.requested ? c.requested : "(unset)") << " " << c.codeset;
  }
}

std::string Hex(char32_t u) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(u));
  return buffer;
}

// Every glyph of the PC, and every braille cell, lands inside what the
// character set has: printable ASCII, Latin-1's printable characters, or a
// letter of the line-drawing set the terminal named.
TEST(TerminalCharacterSet, EveryGlyphStaysInsideTheSet) {
  for (const char* lineDrawing : {"", kXtermLineDrawing}) {
    for (CS set : {CS::kAscii, CS::kLatin1}) {
      for (int code = 0; code < 256 + 256 + 2; ++code) {
        const char32_t u = code < 256    ? Cp437ToUnicode(static_cast<unsigned char>(code))
                           : code < 512  ? static_cast<char32_t>(0x2800 + code - 256)
                           : code == 512 ? kMarkerGlyph
                                         : kCrossGlyph;
        const TerminalGlyph g = GlyphFor(u, set, true, lineDrawing);
        const std::string what = Hex(u) + " in set " + std::to_string(static_cast<int>(set));
        if (g.lineDrawing) {
          EXPECT_NE(std::string(lineDrawing).find(static_cast<char>(g.ch)), std::string::npos)
              << what;
          continue;
        }
        const bool ascii = g.ch >= 0x20 && g.ch <= 0x7E;
        const bool latin1 = set == CS::kLatin1 && g.ch >= 0xA0 && g.ch <= 0xFF;
        EXPECT_TRUE(ascii || latin1) << what << " gives " << Hex(g.ch);
        std::string bytes;
        AppendEncoded(bytes, u, set);
        ASSERT_EQ(bytes.size(), 1u) << what;
        EXPECT_TRUE(static_cast<unsigned char>(bytes[0]) < 0x80 || set == CS::kLatin1) << what;
      }
    }
  }
}

TEST(TerminalCharacterSet, TheNearestCharacter) {
  struct Case {
    const char* what;
    unsigned char code;  // code page 437
    CS set;
    const char* lineDrawing;
    TerminalGlyph want;
  };
  const Case cases[] = {
      {"a letter stays", 'K', CS::kAscii, "", {U'K'}},
      {"e acute in ASCII", 0x82, CS::kAscii, "", {U'e'}},
      {"e acute in Latin-1", 0x82, CS::kLatin1, "", {U'\u00e9'}},
      {"degree sign in Latin-1 before line drawing",
       0xF8,
       CS::kLatin1,
       kXtermLineDrawing,
       {U'\u00b0'}},
      {"degree sign by line drawing", 0xF8, CS::kAscii, kXtermLineDrawing, {U'f', true}},
      {"horizontal line by line drawing", 0xC4, CS::kLatin1, kXtermLineDrawing, {U'q', true}},
      {"double corner by the single one", 0xC9, CS::kAscii, kXtermLineDrawing, {U'l', true}},
      {"horizontal line without line drawing", 0xC4, CS::kAscii, "", {U'-'}},
      {"double line without", 0xCD, CS::kAscii, "", {U'='}},
      {"corner without", 0xDA, CS::kAscii, "", {U'+'}},
      {"light shade by the stipple", 0xB0, CS::kAscii, kXtermLineDrawing, {U'a', true}},
      {"light shade without", 0xB0, CS::kAscii, "", {U':'}},
      {"full block: xterm has none, the stipple is nearest",
       0xDB,
       CS::kAscii,
       kXtermLineDrawing,
       {U'a', true}},
      {"full block where the set has it", 0xDB, CS::kAscii, "00aa", {U'0', true}},
      {"full block without line drawing", 0xDB, CS::kAscii, "", {U'#'}},
      {"a picture of a control code", 0x10, CS::kAscii, "", {U'>'}},
      {"pi", 0xE3, CS::kLatin1, "", {U'p'}},
      {"everything in UTF-8", 0xC9, CS::kUtf8, kXtermLineDrawing, {U'\u2554'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GlyphFor(Cp437ToUnicode(c.code), c.set, true, c.lineDrawing), c.want) << c.what;
  }
}

TEST(TerminalCharacterSet, WithoutBrailleThePlotIsDrawnInStrokes) {
  struct Case {
    char32_t dots;
    char want;
  };
  const Case cases[] = {
      {0x2800, ' '},  {0x2809, '-'}, {0x2812, '-'}, {0x28C0, '_'},  {0x2847, '|'},
      {0x28B8, '|'},  {0x285C, '/'}, {0x2848, '/'}, {0x28A3, '\\'}, {0x2881, '\\'},
      {0x2801, '\''}, {0x2880, '.'}, {0x284F, '+'}, {0x28FF, '#'},  {0x2807, '|'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BrailleStroke(c.dots), c.want) << Hex(c.dots);
    // The Linux console: UTF-8, but no braille in its fonts.
    EXPECT_EQ(GlyphFor(c.dots, CS::kUtf8, false, ""), TerminalGlyph{static_cast<char32_t>(c.want)});
    EXPECT_EQ(GlyphFor(c.dots, CS::kUtf8, true, ""), TerminalGlyph{c.dots});
  }
  EXPECT_EQ(GlyphFor(kMarkerGlyph, CS::kUtf8, false, "").ch, U'o');
  EXPECT_EQ(GlyphFor(kCrossGlyph, CS::kUtf8, false, "").ch, U'X');
  // The rest of the Linux console's screen keeps its Unicode glyphs.
  EXPECT_EQ(GlyphFor(U'\u2554', CS::kUtf8, false, "").ch, U'\u2554');
}

TEST(TerminalCharacterSet, TextWrittenStraightToTheTerminal) {
  std::string utf8, latin1, ascii;
  for (char32_t u : {U'\u2591', U'\u00e9', U'x'}) {
    AppendEncoded(utf8, u, CS::kUtf8);
    AppendEncoded(latin1, u, CS::kLatin1);
    AppendEncoded(ascii, u, CS::kAscii);
  }
  EXPECT_EQ(utf8, "\xe2\x96\x91\xc3\xa9x");
  EXPECT_EQ(latin1, ":\xe9x");
  EXPECT_EQ(ascii, ":ex");
  EXPECT_EQ(Recoded(utf8, CS::kUtf8), utf8);
  EXPECT_EQ(Recoded(utf8 + "\n", CS::kLatin1), latin1 + "\n");
  EXPECT_EQ(Recoded(utf8, CS::kAscii), ascii);
  EXPECT_EQ(Recoded("a\xe2\x96"
                    "b\xff",
                    CS::kAscii),
            "a??b?")
      << "cut short, not UTF-8";
}

}  // namespace
}  // namespace kurvato
