#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "front_ends/terminal/cell_painter.h"
#include "pc/screen_text.h"

namespace kurvato {
namespace {

TEST(TerminalCellPainter, CharactersAreCodePage437Glyphs) {
  const std::vector<std::pair<std::uint8_t, char32_t>> cases = {
      {'A', U'A'},      {' ', U' '},      {0, U' '},        {219, U'\u2588'}, {176, U'\u2591'},
      {1, U'\u263A'},   {7, U'\u2022'},   {13, U'\u266A'},  {27, U'\u2190'},  {127, U'\u2302'},
      {130, U'\u00E9'}, {196, U'\u2500'}, {227, U'\u03C0'}, {255, U'\u00A0'},
  };
  for (ColourDepth depth : {ColourDepth::kSixteen, ColourDepth::kEight, ColourDepth::kMono}) {
    for (const auto& [code, glyph] : cases) {
      EXPECT_EQ(LookOf(Cell{code, 0x07}, depth).glyph, glyph) << int(code);
    }
  }
}

struct LookCase {
  std::uint8_t attr;
  CellLook sixteen, eight, mono;
};

TEST(TerminalCellPainter, AttributesBecomeTerminalColours) {
  // Terminal colours: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
  // 6 cyan, 7 white, and 8..15 their bright forms.
  auto c = [](int fg, int bg, bool bold = false, bool blink = false) {
    return CellLook{U'x', fg, bg, bold, blink, false};
  };
  auto m = [](bool bold, bool reverse, bool blink = false) {
    return CellLook{U'x', -1, -1, bold, blink, reverse};
  };
  const std::vector<LookCase> cases = {
      {0x07, c(7, 0), c(7, 0), m(false, false)},        // light grey on black
      {0x1F, c(15, 4), c(7, 4, true), m(true, true)},   // white on blue: the menu line
      {0x0E, c(11, 0), c(3, 0, true), m(true, false)},  // yellow on black
      {0x0C, c(9, 0), c(1, 0, true), m(true, false)},   // light red
      {0x09, c(12, 0), c(4, 0, true), m(true, false)},  // light blue
      {0x06, c(3, 0), c(3, 0), m(false, false)},        // brown
      {0x03, c(6, 0), c(6, 0), m(false, false)},        // cyan
      {0x08, c(8, 0), c(0, 0, true), m(true, false)},   // dark grey
      {0x70, c(0, 7), c(0, 7), m(false, true)},         // black on light grey
      {0x25, c(5, 2), c(5, 2), m(false, true)},         // magenta on green
      {0x8E, c(11, 0, false, true), c(3, 0, true, true), m(true, false, true)},  // blinking
  };
  for (const LookCase& k : cases) {
    Cell cell{'x', k.attr};
    EXPECT_EQ(LookOf(cell, ColourDepth::kSixteen), k.sixteen) << std::hex << int(k.attr);
    EXPECT_EQ(LookOf(cell, ColourDepth::kEight), k.eight) << std::hex << int(k.attr);
    EXPECT_EQ(LookOf(cell, ColourDepth::kMono), k.mono) << std::hex << int(k.attr);
  }
}

TEST(TerminalCellPainter, MonochromeHidesTextInItsBackgroundColour) {
  // In colour such text cannot be seen either; without colour it would show.
  for (std::uint8_t attr : {0x00, 0x11, 0x77}) {
    EXPECT_EQ(LookOf(Cell{'x', attr}, ColourDepth::kMono).glyph, U' ') << int(attr);
  }
  EXPECT_EQ(LookOf(Cell{'x', 0x78}, ColourDepth::kMono).glyph, U'x');
}

TEST(TerminalCellPainter, ColourPairsAreHandedOutOncePerCombination) {
  ColourPairs pairs(4);  // pair 0 and three more
  ColourPairs::Choice a = pairs.For(15, 4);
  ColourPairs::Choice b = pairs.For(11, 0);
  EXPECT_TRUE(a.fresh);
  EXPECT_TRUE(b.fresh);
  EXPECT_NE(a.pair, 0);
  EXPECT_NE(b.pair, 0);
  EXPECT_NE(a.pair, b.pair);
  ColourPairs::Choice again = pairs.For(15, 4);
  EXPECT_EQ(again.pair, a.pair);
  EXPECT_FALSE(again.fresh);
  // Foreground and background are not interchangeable.
  ColourPairs::Choice swapped = pairs.For(4, 15);
  EXPECT_TRUE(swapped.fresh);
  EXPECT_NE(swapped.pair, a.pair);
  // Out of pairs: the terminal's default pair, every time.
  EXPECT_EQ(pairs.For(1, 2).pair, 0);
  EXPECT_FALSE(pairs.For(1, 2).fresh);
  EXPECT_EQ(pairs.For(11, 0).pair, b.pair);
}

TEST(TerminalCellPainter, EveryPcCombinationGetsItsOwnPair) {
  ColourPairs pairs(256);
  std::set<int> seen;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 16; ++fg) seen.insert(pairs.For(fg, bg).pair);
  }
  EXPECT_EQ(seen.size(), 128u);
  EXPECT_FALSE(seen.contains(0));
}

TEST(TerminalScreenText, TooSmallNoticeFitsTheTerminal) {
  for (auto [cols, rows] :
       std::vector<std::pair<int, int>>{{80, 24}, {79, 40}, {40, 10}, {12, 5}, {1, 1}}) {
    std::vector<std::string> lines = TooSmallNotice(cols, rows);
    std::string all;
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(cols)) << cols << "x" << rows;
      all += line;
    }
    std::string size = std::to_string(cols) + "x" + std::to_string(rows) + ".";
    EXPECT_NE(all.find(size), std::string::npos) << all;
    EXPECT_NE(all.find("80x25"), std::string::npos) << all;
  }
  EXPECT_EQ(TooSmallNotice(100, 24).size(), 1u);
}

TEST(TerminalScreenText, FinalScreenKeepsTheRowsFromTheTopToTheLastText) {
  TextScreen blank;
  blank.Fill(Cell{' ', 0x07});
  EXPECT_EQ(FinalScreenText(blank), "");

  TextScreen report = blank;
  auto put = [&](int row, int column, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      report.At({column + static_cast<int>(i), row}).ch = static_cast<std::uint8_t>(text[i]);
    }
  };
  // After Quit: an empty first row, then the thank-you line; the empty row stays.
  put(2, 1, "Thank YOU for using Kurvato!");
  put(5, 80, std::string(1, '\0'));  // code 0 shows as a blank
  EXPECT_EQ(FinalScreenText(report), "\nThank YOU for using Kurvato!\n");

  put(6, 3, "\xdb\x82");
  EXPECT_EQ(FinalScreenText(report),
            "\nThank YOU for using Kurvato!\n\n\n\n  \xe2\x96\x88\xc3\xa9\n");
  EXPECT_EQ(ScreenRowsUtf8(report).substr(0, 31), "\nThank YOU for using Kurvato!\n\n");
}

}  // namespace
}  // namespace kurvato
