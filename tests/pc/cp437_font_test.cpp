#include "pc/cp437_font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/cp437.h"
#include "pictures/png_writer.h"

namespace kurvato {
namespace {

struct NamedFont {
  const char* name;
  const BitmapFont& font;
};

std::vector<NamedFont> AllFonts() {
  return {{"8x8", Font8x8()}, {"8x14", Font8x14()}, {"8x16", Font8x16()}};
}

bool Lit(const BitmapFont& font, unsigned char c, int x, int y) {
  return ((font.Glyph(c)[y] >> (7 - x)) & 1) != 0;
}

int LitCount(const BitmapFont& font, unsigned char c) {
  int n = 0;
  for (int y = 0; y < font.height; ++y) {
    for (int x = 0; x < font.width; ++x) n += Lit(font, c, x, y);
  }
  return n;
}

std::string GlyphRows(const BitmapFont& font, unsigned char c) {
  std::string text;
  for (int y = 0; y < font.height; ++y) {
    for (int x = 0; x < font.width; ++x) text += Lit(font, c, x, y) ? '#' : '.';
    text += '\n';
  }
  return text;
}

std::string Utf8(char32_t u) {
  std::string text;
  if (u < 0x80) {
    text += static_cast<char>(u);
  } else if (u < 0x800) {
    text += static_cast<char>(0xC0 | (u >> 6));
    text += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (u >> 12));
    text += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (u & 0x3F));
  }
  return text;
}

// The reviewable form of a font, as tests/data/fonts holds it: per code a line
// "0xNN U+XXXX c", then one line of '#' and '.' per pixel row.
std::string FontDump(const NamedFont& named) {
  std::ostringstream out;
  out << named.name << " code page 437 glyphs, as scripts/make_fonts.py made them\n";
  for (int c = 0; c < 256; ++c) {
    const char32_t u = Cp437ToUnicode(static_cast<unsigned char>(c));
    char head[32];
    std::snprintf(head, sizeof head, "0x%02X U+%04X", c, static_cast<unsigned>(u));
    out << head;
    if (u > U' ' && u != U'\x00A0') out << ' ' << Utf8(u);
    out << '\n' << GlyphRows(named.font, static_cast<unsigned char>(c));
  }
  return out.str();
}

// Per code the header line and the glyph rows of a dump. Other lines are notes.
std::map<int, std::pair<std::string, std::string>> ParseDump(const std::string& text) {
  std::map<int, std::pair<std::string, std::string>> glyphs;
  std::istringstream in(text);
  std::string line;
  int code = -1;
  while (std::getline(in, line)) {
    if (line.rfind("0x", 0) == 0) {
      code = static_cast<int>(std::strtol(line.c_str(), nullptr, 16));
      glyphs[code].first = line;
    } else if (code >= 0 && !line.empty() && line.find_first_not_of("#.") == std::string::npos) {
      glyphs[code].second += line + '\n';
    }
  }
  return glyphs;
}

// 16 rows of 16 cells, each cell framed by one-pixel gaps.
constexpr std::uint32_t kGap = 0x0000AA;
constexpr std::uint32_t kInk = 0xFFFFFF;
constexpr std::uint32_t kPaper = 0x000000;

struct Sheet {
  int width;
  int height;
  std::vector<std::uint32_t> rgb;
};

// Each font pixel becomes scale x scale sheet pixels, gaps included.
Sheet GlyphSheet(const BitmapFont& font, int scale = 1) {
  const int cellWidth = font.width + 1;
  const int cellHeight = font.height + 1;
  Sheet sheet{(16 * cellWidth + 1) * scale, (16 * cellHeight + 1) * scale, {}};
  sheet.rgb.assign(static_cast<std::size_t>(sheet.width * sheet.height), kGap);
  for (int c = 0; c < 256; ++c) {
    const int left = 1 + (c % 16) * cellWidth;
    const int top = 1 + (c / 16) * cellHeight;
    for (int y = 0; y < font.height * scale; ++y) {
      for (int x = 0; x < font.width * scale; ++x) {
        sheet.rgb[static_cast<std::size_t>((top * scale + y) * sheet.width + left * scale + x)] =
            Lit(font, static_cast<unsigned char>(c), x / scale, y / scale) ? kInk : kPaper;
      }
    }
  }
  return sheet;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Cp437Font, MatchesGoldenDumps) {
  for (const NamedFont& named : AllFonts()) {
    SCOPED_TRACE(named.name);
    const std::string path = std::string(KURVATO_TEST_DATA) + "/fonts/cp437_" + named.name + ".txt";
    const std::string golden = ReadFile(path);
    ASSERT_FALSE(golden.empty()) << "cannot read " << path;
    const auto expected = ParseDump(golden);
    const auto actual = ParseDump(FontDump(named));
    ASSERT_EQ(expected.size(), 256u);
    for (const auto& [code, glyph] : actual) {
      const auto it = expected.find(code);
      ASSERT_NE(it, expected.end()) << "golden lacks code " << code;
      EXPECT_EQ(glyph.first, it->second.first);
      EXPECT_EQ(glyph.second, it->second.second) << glyph.first << ": the tables draw\n"
                                                 << glyph.second << "the golden file has\n"
                                                 << it->second.second;
    }
  }
}

TEST(Cp437Font, CellSizes) {
  EXPECT_EQ(Font8x8().width, 8);
  EXPECT_EQ(Font8x8().height, 8);
  EXPECT_EQ(Font8x14().width, 8);
  EXPECT_EQ(Font8x14().height, 14);
  EXPECT_EQ(Font8x16().width, 8);
  EXPECT_EQ(Font8x16().height, 16);
}

TEST(Cp437Font, BlanksAndFullBlock) {
  for (const NamedFont& named : AllFonts()) {
    SCOPED_TRACE(named.name);
    for (unsigned char blank : {0, 32, 255}) EXPECT_EQ(LitCount(named.font, blank), 0) << +blank;
    EXPECT_EQ(LitCount(named.font, 219), 8 * named.font.height);
  }
}

TEST(Cp437Font, ShadesAreQuarterHalfAndThreeQuarters) {
  for (const NamedFont& named : AllFonts()) {
    SCOPED_TRACE(named.name);
    const int cell = 8 * named.font.height;
    EXPECT_EQ(LitCount(named.font, 176), cell / 4);
    EXPECT_EQ(LitCount(named.font, 177), cell / 2);
    EXPECT_EQ(LitCount(named.font, 178), cell * 3 / 4);
    // A shade is a pattern, not a bar: every row has ink and paper.
    for (unsigned char shade : {176, 177, 178}) {
      for (int y = 0; y < named.font.height; ++y) {
        const std::uint8_t row = named.font.Glyph(shade)[y];
        EXPECT_TRUE(row != 0x00 && row != 0xFF) << +shade << " row " << y;
      }
    }
  }
}

TEST(Cp437Font, HalfBlocksSplitTheCell) {
  for (const NamedFont& named : AllFonts()) {
    SCOPED_TRACE(named.name);
    const int half = named.font.height / 2;
    for (int y = 0; y < named.font.height; ++y) {
      EXPECT_EQ(named.font.Glyph(220)[y], y >= half ? 0xFF : 0x00) << "lower half, row " << y;
      EXPECT_EQ(named.font.Glyph(223)[y], y < half ? 0xFF : 0x00) << "upper half, row " << y;
      EXPECT_EQ(named.font.Glyph(221)[y], 0xF0) << "left half, row " << y;
      EXPECT_EQ(named.font.Glyph(222)[y], 0x0F) << "right half, row " << y;
    }
  }
}

TEST(Cp437Font, BoxLinesMeetInTheCross) {
  // Lines of neighbouring cells join only if every box glyph puts its lines
  // where the plain ones are.
  for (const NamedFont& named : AllFonts()) {
    SCOPED_TRACE(named.name);
    const BitmapFont& f = named.font;
    const std::uint8_t vertical = f.Glyph(179)[0];
    EXPECT_NE(vertical, 0);
    int horizontalRows = 0;
    for (int y = 0; y < f.height; ++y) {
      EXPECT_EQ(f.Glyph(179)[y], vertical) << "row " << y;
      EXPECT_TRUE(f.Glyph(196)[y] == 0x00 || f.Glyph(196)[y] == 0xFF) << "row " << y;
      horizontalRows += f.Glyph(196)[y] == 0xFF;
      EXPECT_EQ(f.Glyph(197)[y], f.Glyph(179)[y] | f.Glyph(196)[y]) << "┼ row " << y;
      EXPECT_EQ(f.Glyph(186)[y], f.Glyph(186)[0]) << "║ row " << y;
      EXPECT_EQ(f.Glyph(206)[y] | f.Glyph(205)[y] | f.Glyph(186)[y],
                f.Glyph(205)[y] | f.Glyph(186)[y])
          << "╬ stays within ═ and ║, row " << y;
    }
    EXPECT_EQ(horizontalRows, 1);
  }
}

TEST(Cp437Font, EveryPrintingCodeHasItsOwnGlyph) {
  // A font that files one character as a stand-in for another shows the same
  // glyph under two codes; in code page 437 only the blanks coincide.
  for (const NamedFont& named : AllFonts()) {
    SCOPED_TRACE(named.name);
    std::map<std::string, int> seen;
    for (int c = 0; c < 256; ++c) {
      if (c == 0 || c == 32 || c == 255) continue;
      const std::string rows = GlyphRows(named.font, static_cast<unsigned char>(c));
      EXPECT_GT(LitCount(named.font, static_cast<unsigned char>(c)), 0) << c;
      const auto [it, fresh] = seen.emplace(rows, c);
      EXPECT_TRUE(fresh) << c << " looks like " << it->second << ":\n" << rows;
    }
  }
}

TEST(Cp437Font, LettersDifferFromEachOther) {
  for (const NamedFont& named : AllFonts()) {
    SCOPED_TRACE(named.name);
    const BitmapFont& f = named.font;
    EXPECT_GT(LitCount(f, 'A'), 10);
    EXPECT_NE(GlyphRows(f, 'A'), GlyphRows(f, 'a'));
    EXPECT_NE(GlyphRows(f, 'A'), GlyphRows(f, 'B'));
    EXPECT_NE(GlyphRows(f, 'O'), GlyphRows(f, '0'));
  }
}

TEST(Cp437Unicode, SpotValues) {
  EXPECT_EQ(Cp437ToUnicode(219), U'\x2588');
  EXPECT_EQ(Cp437ToUnicode(176), U'\x2591');
  EXPECT_EQ(Cp437ToUnicode(1), U'\x263A');
  EXPECT_EQ(Cp437ToUnicode(16), U'\x25BA');
  EXPECT_EQ(Cp437ToUnicode(127), U'\x2302');
  EXPECT_EQ(Cp437ToUnicode(130), U'\x00E9');
  EXPECT_EQ(Cp437ToUnicode(201), U'\x2554');
  EXPECT_EQ(Cp437ToUnicode(227), U'\x03C0');
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(Cp437ToUnicode(255), U'\x00A0');
  for (unsigned char c = 32; c < 127; ++c) EXPECT_EQ(Cp437ToUnicode(c), char32_t{c});
}

TEST(Cp437Unicode, RoundTrips) {
  for (int c = 0; c < 256; ++c) {
    const char32_t u = Cp437ToUnicode(static_cast<unsigned char>(c));
    EXPECT_NE(u, U'\0') << c;
    const std::optional<unsigned char> back = UnicodeToCp437(u);
    ASSERT_TRUE(back.has_value()) << c;
    // 0 shows the same blank as the space; every other code is its own.
    EXPECT_EQ(*back, c == 0 ? 32 : c);
    EXPECT_EQ(Cp437ToUnicode(*back), u);
  }
  EXPECT_FALSE(UnicodeToCp437(U'\x20AC').has_value());  // €, not in the set
  EXPECT_FALSE(UnicodeToCp437(U'\0').has_value());
}

TEST(Cp437Font, GlyphSheetShowsEveryGlyphInItsCell) {
  // Set KURVATO_GLYPH_SHEETS to a folder to get the sheets and the dumps
  // there, for looking at and for updating tests/data/fonts.
  const char* folder = std::getenv("KURVATO_GLYPH_SHEETS");
  const std::string out = folder != nullptr ? folder : ::testing::TempDir();
  for (const NamedFont& named : AllFonts()) {
    SCOPED_TRACE(named.name);
    const BitmapFont& f = named.font;
    const Sheet sheet = GlyphSheet(f);
    ASSERT_EQ(sheet.width, 16 * 9 + 1);
    ASSERT_EQ(sheet.height, 16 * (f.height + 1) + 1);
    for (int c = 0; c < 256; ++c) {
      const int left = 1 + (c % 16) * 9;
      const int top = 1 + (c / 16) * (f.height + 1);
      int ink = 0;
      for (int y = -1; y <= f.height; ++y) {
        for (int x = -1; x <= f.width; ++x) {
          const std::uint32_t pixel =
              sheet.rgb[static_cast<std::size_t>((top + y) * sheet.width + left + x)];
          const bool inCell = x >= 0 && x < f.width && y >= 0 && y < f.height;
          if (!inCell) {
            EXPECT_EQ(pixel, kGap);
          } else {
            EXPECT_EQ(pixel, Lit(f, static_cast<unsigned char>(c), x, y) ? kInk : kPaper);
            ink += pixel == kInk;
          }
        }
      }
      EXPECT_EQ(ink, LitCount(f, static_cast<unsigned char>(c)));
    }
    const std::string stem = out + "/glyphs_" + named.name;
    EXPECT_TRUE(WritePng(stem + ".png", sheet.width, sheet.height, sheet.rgb));
    if (folder != nullptr) {
      const Sheet large = GlyphSheet(f, 4);
      EXPECT_TRUE(WritePng(stem + "_x4.png", large.width, large.height, large.rgb));
      std::ofstream(stem + ".txt") << FontDump(named);
    }
  }
}

}  // namespace
}  // namespace kurvato
