// The three ways of showing the graphics screen in a terminal, each read
// back: kitty streams unpacked, sixel streams decoded (by our own decoder and,
// where installed, by libsixel's), and the character picture cell by cell.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "front_ends/terminal/block_picture.h"
#include "front_ends/terminal/character_set.h"
#include "front_ends/terminal/kitty_image.h"
#include "front_ends/terminal/sixel_image.h"
#include "pc/cp437_font.h"
#include "pc/graphics.h"
#include "pc/pc_colours.h"
#include "pc/video.h"
#include "support/png_reader.h"

namespace kurvato {
namespace {

using Palette = std::array<std::uint32_t, 16>;

constexpr Palette kEga = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                          0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                          0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct Indexed {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  Indexed(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
  std::uint8_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A deterministic mix of every colour: runs of all lengths and noise, so that
// both the run-length form and single sixels are exercised.
Indexed Mixed(int width, int height) {
  Indexed p(width, height);
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      const bool noise = (y / 7) % 2 == 1;
      p.At(x, y) = static_cast<std::uint8_t>(noise ? (seed >> 16) & 15 : (x / (1 + y % 9)) % 16);
    }
  }
  return p;
}

Indexed Noise(int width, int height) {
  Indexed p(width, height);
  std::uint32_t seed = 777;
  for (auto& v : p.pixels) {
    seed = seed * 1103515245u + 12345u;
    v = static_cast<std::uint8_t>((seed >> 16) & 15);
  }
  return p;
}

// A small plot: black ground, white frame, a yellow curve, red markers.
Indexed Plot(int width, int height) {
  Indexed p(width, height);
  for (int x = 20; x < width - 20; ++x) p.At(x, 20) = p.At(x, height - 30) = 15;
  for (int y = 20; y <= height - 30; ++y) p.At(20, y) = p.At(width - 21, y) = 15;
  for (int x = 21; x < width - 21; ++x) {
    const int y = height / 2 + static_cast<int>((x % 97) - 48) * (height / 4) / 48;
    p.At(x, y) = 14;
  }
  for (int m = 40; m < width - 40; m += 50) {
    for (int d = -2; d <= 2; ++d) p.At(m + d, height / 2) = p.At(m, height / 2 + d) = 12;
  }
  return p;
}

// ---- kitty -------------------------------------------------------------

struct KittyCommand {
  std::map<std::string, std::string> keys;
  std::string payload;
};

std::vector<KittyCommand> ParseKitty(const std::string& s) {
  std::vector<KittyCommand> out;
  std::size_t at = 0;
  while (at < s.size()) {
    EXPECT_EQ(s.compare(at, 3, "\x1b_G"), 0) << "at byte " << at;
    const std::size_t end = s.find("\x1b\\", at);
    EXPECT_NE(end, std::string::npos);
    if (end == std::string::npos || s.compare(at, 3, "\x1b_G") != 0) break;
    const std::string body = s.substr(at + 3, end - at - 3);
    const std::size_t semicolon = body.find(';');
    KittyCommand c;
    std::string keys = body.substr(0, semicolon);
    if (semicolon != std::string::npos) c.payload = body.substr(semicolon + 1);
    for (std::size_t k = 0; k < keys.size();) {
      std::size_t comma = keys.find(',', k);
      if (comma == std::string::npos) comma = keys.size();
      const std::string pair = keys.substr(k, comma - k);
      const std::size_t eq = pair.find('=');
      c.keys[pair.substr(0, eq)] = pair.substr(eq + 1);
      k = comma + 1;
    }
    out.push_back(c);
    at = end + 2;
  }
  return out;
}

std::vector<unsigned char> Unbase64(const std::string& text) {
  std::vector<unsigned char> out;
  std::uint32_t bits = 0;
  int count = 0;
  for (char ch : text) {
    int v;
    if (ch >= 'A' && ch <= 'Z')
      v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z')
      v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9')
      v = ch - '0' + 52;
    else if (ch == '+')
      v = 62;
    else if (ch == '/')
      v = 63;
    else if (ch == '=')
      break;
    else {
      ADD_FAILURE() << "not base64: " << static_cast<int>(ch);
      return {};
    }
    bits = bits << 6 | static_cast<std::uint32_t>(v);
    if ((count += 6) >= 8) {
      count -= 8;
      out.push_back(static_cast<unsigned char>(bits >> count));
    }
  }
  return out;
}

std::vector<unsigned char> Inflate(const std::vector<unsigned char>& packed, std::size_t size) {
  std::vector<unsigned char> out(size + 1);
  uLongf got = static_cast<uLongf>(out.size());
  EXPECT_EQ(uncompress(out.data(), &got, packed.data(), static_cast<uLong>(packed.size())), Z_OK);
  out.resize(got);
  return out;
}

TEST(KittyImageTest, StreamUnpacksToThePicture) {
  struct Case {
    const char* name;
    Indexed picture;
    KittyPlacement placement;
  };
  const Case cases[] = {
      {"one pixel", Indexed(1, 1), {7, 1, 1}},
      {"plot", Plot(640, 350), {kKittyImageId, 80, 25}},
      {"noise in many chunks", Noise(200, 150), {42, 40, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stream =
        KittyImage(c.picture.width, c.picture.height, c.picture.pixels.data(), kEga, c.placement);
    const std::vector<KittyCommand> commands = ParseKitty(stream);
    ASSERT_FALSE(commands.empty());
    const KittyCommand& first = commands.front();
    const std::map<std::string, std::string> want = {
        {"a", "T"},
        {"f", "24"},
        {"o", "z"},
        {"s", std::to_string(c.picture.width)},
        {"v", std::to_string(c.picture.height)},
        {"i", std::to_string(c.placement.imageId)},
        {"c", std::to_string(c.placement.columns)},
        {"r", std::to_string(c.placement.rows)},
        {"C", "1"},
        {"q", "2"},
    };
    for (const auto& [key, value] : want) EXPECT_EQ(first.keys.at(key), value) << key;
    std::string payload;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const KittyCommand& k = commands[i];
      const bool last = i + 1 == commands.size();
      EXPECT_EQ(k.keys.at("m"), last ? "0" : "1");
      EXPECT_LE(k.payload.size(), 4096u);
      if (!last) {
        EXPECT_EQ(k.payload.size() % 4, 0u);
      }
      // Later chunks carry nothing but the chunk flag and the quiet flag.
      if (i > 0) {
        EXPECT_EQ(k.keys.size(), 2u);
      }
      payload += k.payload;
    }
    const std::size_t pixels = c.picture.pixels.size();
    const std::vector<unsigned char> rgb = Inflate(Unbase64(payload), pixels * 3);
    ASSERT_EQ(rgb.size(), pixels * 3);
    std::size_t wrong = 0;
    for (std::size_t p = 0; p < pixels; ++p) {
      const std::uint32_t got =
          std::uint32_t{rgb[3 * p]} << 16 | std::uint32_t{rgb[3 * p + 1]} << 8 | rgb[3 * p + 2];
      wrong += got != kEga[c.picture.pixels[p]];
    }
    EXPECT_EQ(wrong, 0u);
  }
  EXPECT_GT(ParseKitty(KittyImage(200, 150, Noise(200, 150).pixels.data(), kEga, {})).size(), 2u)
      << "the noise case is meant to need several chunks";
}

TEST(KittyImageTest, DeleteNamesTheImage) {
  const std::vector<KittyCommand> d = ParseKitty(KittyDelete(42));
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].keys.at("a"), "d");
  EXPECT_EQ(d[0].keys.at("d"), "I");
  EXPECT_EQ(d[0].keys.at("i"), "42");
  EXPECT_TRUE(d[0].payload.empty());
}

// ---- sixel ------------------------------------------------------------

struct SixelPicture {
  int width = 0, height = 0;                    // from the raster attributes
  std::vector<int> pixels;                      // register numbers; -1 where nothing was painted
  std::map<int, std::array<int, 3>> registers;  // percentages
  bool transparentZeros = false;
};

int Number(const std::string& s, std::size_t& i) {
  int v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
  return v;
}

// A decoder for what our encoder may write: DCS P1;P2;P3 q, raster
// attributes, colour definitions and selections, repeats, $ and -.
SixelPicture DecodeSixel(const std::string& s) {
  SixelPicture p;
  EXPECT_EQ(s.rfind("\x1bP", 0), 0u);
  EXPECT_EQ(s.substr(s.size() - 2), "\x1b\\");
  std::size_t i = 2;
  std::vector<int> dcs;
  while (s[i] != 'q') {
    dcs.push_back(Number(s, i));
    if (s[i] == ';') ++i;
  }
  p.transparentZeros = dcs.size() >= 2 && dcs[1] == 1;
  ++i;
  int x = 0, band = 0, colour = 0;
  auto paint = [&](int sixel, int count) {
    for (int k = 0; k < count; ++k, ++x) {
      for (int bit = 0; bit < 6; ++bit) {
        const int y = band * 6 + bit;
        if (!(sixel & (1 << bit))) continue;
        if (x >= p.width || y >= p.height) {
          ADD_FAILURE() << "sixel outside the picture at " << x << "," << y;
          continue;
        }
        p.pixels[static_cast<std::size_t>(y) * p.width + x] = colour;
      }
    }
  };
  while (i < s.size() - 2) {
    const char c = s[i];
    if (c == '"') {
      ++i;
      std::vector<int> a;
      for (;;) {
        a.push_back(Number(s, i));
        if (s[i] != ';') break;
        ++i;
      }
      EXPECT_EQ(a.size(), 4u);
      EXPECT_EQ(a[0], 1);
      EXPECT_EQ(a[1], 1);
      p.width = a[2];
      p.height = a[3];
      p.pixels.assign(static_cast<std::size_t>(p.width) * p.height, -1);
    } else if (c == '#') {
      ++i;
      colour = Number(s, i);
      if (s[i] == ';') {
        ++i;
        EXPECT_EQ(Number(s, i), 2) << "RGB colour space";
        std::array<int, 3> rgb{};
        for (int& v : rgb) {
          EXPECT_EQ(s[i], ';');
          ++i;
          v = Number(s, i);
        }
        p.registers[colour] = rgb;
      }
    } else if (c == '!') {
      ++i;
      const int count = Number(s, i);
      EXPECT_GE(s[i], '?');
      EXPECT_LE(s[i], '~');
      paint(s[i++] - '?', count);
    } else if (c == '$') {
      x = 0;
      ++i;
    } else if (c == '-') {
      x = 0;
      ++band;
      ++i;
    } else if (c >= '?' && c <= '~') {
      paint(c - '?', 1);
      ++i;
    } else {
      ADD_FAILURE() << "unexpected byte " << static_cast<int>(c) << " at " << i;
      ++i;
    }
  }
  return p;
}

// What the encoder is meant to show: nearest neighbour from the screen.
// Each shown pixel takes the block of picture pixels it stands for (one pixel
// when enlarging): the first lit one in it, or black.
std::vector<int> Expected(const Indexed& in, int width, int height) {
  auto from = [](int i, int source, int shown) {
    return static_cast<int>(static_cast<long long>(i) * source / shown);
  };
  std::vector<int> out(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    int y0 = from(y, in.height, height), y1 = std::max(from(y + 1, in.height, height), y0 + 1);
    for (int x = 0; x < width; ++x) {
      int x0 = from(x, in.width, width), x1 = std::max(from(x + 1, in.width, width), x0 + 1);
      int c = 0;
      for (int sy = y0; sy < y1 && c == 0; ++sy) {
        for (int sx = x0; sx < x1 && c == 0; ++sx) c = in.At(sx, sy);
      }
      out[static_cast<std::size_t>(y) * width + x] = c;
    }
  }
  return out;
}

struct SixelCase {
  const char* name;
  Indexed picture;
  SixelOptions options;
  int width, height;  // of the picture shown
};

std::vector<SixelCase> SixelCases() {
  std::vector<SixelCase> cases;
  cases.push_back({"plot as it is", Plot(640, 350), {}, 640, 350});
  cases.push_back({"one pixel", Indexed(1, 1), {}, 1, 1});
  cases.push_back({"height not a multiple of six", Mixed(33, 13), {}, 33, 13});
  SixelOptions twice;
  twice.scaleX = twice.scaleY = 2;
  cases.push_back({"twice", Mixed(40, 20), twice, 80, 40});
  SixelOptions monitor;
  monitor.aspect43 = true;
  cases.push_back({"4:3", Plot(640, 350), monitor, 640, 480});
  SixelOptions monitorTwice = monitor;
  monitorTwice.scaleX = monitorTwice.scaleY = 2;
  cases.push_back({"4:3 twice", Mixed(64, 35), monitorTwice, 128, 96});
  SixelOptions fit;
  fit.target = {800, 500};
  cases.push_back({"to a terminal's 80x25 cells of 10x20", Plot(640, 350), fit, 800, 500});
  SixelOptions shrink;
  shrink.target = {21, 10};
  cases.push_back({"smaller than the screen", Mixed(64, 35), shrink, 21, 10});
  return cases;
}

int Percent(std::uint32_t channel) {
  return static_cast<int>((channel * 100 + 127) / 255);
}

TEST(SixelImageTest, OnePixelLinesSurviveShrinking) {
  // A 640x350 screen with a one-pixel vertical line at x = 3 and a horizontal
  // one at y = 200, shown at 480x262: both must still be there.
  std::vector<std::uint8_t> pixels(640 * 350, 0);
  for (int y = 0; y < 350; ++y) pixels[static_cast<std::size_t>(y) * 640 + 3] = 15;
  for (int x = 0; x < 640; ++x) pixels[200 * 640 + static_cast<std::size_t>(x)] = 9;
  SixelOptions smaller;
  smaller.target = {480, 262};
  const SixelPicture got = DecodeSixel(SixelImage(640, 350, pixels.data(), kEga, smaller));
  ASSERT_EQ(got.width, 480);
  int vertical = 0, widest = 0;
  for (int y = 0; y < 262; ++y) {
    vertical += got.pixels[static_cast<std::size_t>(y) * 480 + 2] == 15;
    int horizontal = 0;
    for (int x = 0; x < 480; ++x)
      horizontal += got.pixels[static_cast<std::size_t>(y) * 480 + x] == 9;
    widest = std::max(widest, horizontal);
  }
  EXPECT_GE(vertical, 250);  // all rows but those the horizontal line takes
  EXPECT_GE(widest, 470);
}

TEST(SixelImageTest, DecodesBackToThePicture) {
  for (const SixelCase& c : SixelCases()) {
    SCOPED_TRACE(c.name);
    const SixelSize size = SixelPictureSize(c.picture.width, c.picture.height, c.options);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    const std::string stream =
        SixelImage(c.picture.width, c.picture.height, c.picture.pixels.data(), kEga, c.options);
    const SixelPicture got = DecodeSixel(stream);
    EXPECT_TRUE(got.transparentZeros);
    ASSERT_EQ(got.width, c.width);
    ASSERT_EQ(got.height, c.height);
    ASSERT_EQ(got.registers.size(), 16u);
    for (int n = 0; n < 16; ++n) {
      const std::uint32_t rgb = kEga[static_cast<std::size_t>(n)];
      const std::array<int, 3> want = {Percent(rgb >> 16), Percent((rgb >> 8) & 255),
                                       Percent(rgb & 255)};
      EXPECT_EQ(got.registers.at(n), want) << "register " << n;
    }
    const std::vector<int> want = Expected(c.picture, c.width, c.height);
    std::size_t wrong = 0, first = want.size();
    for (std::size_t p = 0; p < want.size(); ++p) {
      if (got.pixels[p] != want[p]) {
        ++wrong;
        first = std::min(first, p);
      }
    }
    EXPECT_EQ(wrong, 0u) << "first wrong pixel at " << first % c.width << "," << first / c.width
                         << " got " << (first < want.size() ? got.pixels[first] : -9) << " want "
                         << (first < want.size() ? want[first] : -9);
  }
}

TEST(SixelImageTest, RunsAreCompressed) {
  // One colour all over: each band is a single run, whatever the width.
  Indexed blue(1000, 12);
  for (auto& p : blue.pixels) p = 1;
  const std::string s = SixelImage(blue.width, blue.height, blue.pixels.data(), kEga);
  EXPECT_NE(s.find("#1!1000~-#1!1000~"), std::string::npos) << s;
  EXPECT_LT(s.size(), 300u);
}

// libsixel's decoder, when installed, as a second reader.
struct OracleFiles {
  std::filesystem::path folder;
  OracleFiles() {
    folder = std::filesystem::path(::testing::TempDir()) /
             ("sixel_oracle_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  ~OracleFiles() { std::filesystem::remove_all(folder); }
};

TEST(SixelImageTest, LibsixelReadsTheSamePicture) {
  const char* tool = "/usr/bin/sixel2png";
  if (access(tool, X_OK) != 0) GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
  OracleFiles files;
  for (const SixelCase& c : SixelCases()) {
    SCOPED_TRACE(c.name);
    const std::string six = (files.folder / "in.six").string();
    const std::string png = (files.folder / "out.png").string();
    std::ofstream(six, std::ios::binary)
        << SixelImage(c.picture.width, c.picture.height, c.picture.pixels.data(), kEga, c.options);
    std::filesystem::remove(png);
    const std::string command = std::string(tool) + " -i '" + six + "' -o '" + png + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    testing::RgbPicture read;
    ASSERT_TRUE(testing::ReadPng(png, read));
    ASSERT_EQ(read.width, c.width);
    ASSERT_EQ(read.height, c.height);
    const std::vector<int> want = Expected(c.picture, c.width, c.height);
    std::size_t wrong = 0;
    for (std::size_t p = 0; p < want.size(); ++p) {
      const std::uint32_t colour = kEga[static_cast<std::size_t>(want[p])];
      for (int k = 0; k < 3; ++k) {
        const int expected = static_cast<int>((colour >> (16 - 8 * k)) & 255);
        // Percentages lose a little: 170 comes back as 170 or 171.
        const int got = static_cast<int>((read.rgb[p] >> (16 - 8 * k)) & 255);
        if (std::abs(got - expected) > 2) {
          ++wrong;
          break;
        }
      }
    }
    EXPECT_EQ(wrong, 0u);
  }
}

// ---- characters --------------------------------------------------------

struct Screen {
  int width, height, cellWidth, cellHeight;
  const BitmapFont* font;
  Indexed pixels;
  TextScreen text;

  Screen(int w, int h, int cw, int ch, const BitmapFont* f)
      : width(w), height(h), cellWidth(cw), cellHeight(ch), font(f), pixels(w, h) {
    text.Fill(Cell{' ', 0});
  }
  // Console text as the display adapter draws it on the graphics screen.
  void Write(int column, int row, unsigned char ch, std::uint8_t attr) {
    text.At({column, row}) = Cell{ch, attr};
    const std::uint8_t* glyph = font->Glyph(ch);
    // The monochrome screen's 348 lines cut the last row's two bottom lines.
    const int rows = std::min(cellHeight, height - (row - 1) * cellHeight);
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < cellWidth; ++x) {
        const bool on = y < font->height && x < 8 && (glyph[y] & (0x80 >> x));
        pixels.At((column - 1) * cellWidth + x, (row - 1) * cellHeight + y) =
            on ? attr & 15 : (attr >> 4) & 7;
      }
    }
  }
  std::vector<BlockCell> Blocks() const {
    GraphicsScreen s{width, height, pixels.pixels.data(), &kEga, cellWidth, cellHeight, font};
    return BlockPicture(s, text);
  }
};

const BlockCell& CellAt(const std::vector<BlockCell>& cells, int column, int row) {
  return cells[static_cast<std::size_t>(row - 1) * kScreenColumns + (column - 1)];
}

std::string Describe(const BlockCell& c) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "U+%04X fg %d bg %d", static_cast<unsigned>(c.glyph), c.fg,
                c.bg);
  return buffer;
}

TEST(BlockPictureTest, LinesMarkersAndTextOnTheEgaScreen) {
  Screen s(640, 350, 8, 14, &Font8x14());
  for (int x = 0; x < 640; ++x) s.pixels.At(x, 100) = 15;        // row 8, scan line 2
  for (int y = 0; y < 350; ++y) s.pixels.At(323, y) = 14;        // column 41, its left half
  for (int y = 0; y < 350; ++y) s.pixels.At(4 + 8 * 60, y) = 2;  // column 61, right half
  for (int d = -1; d <= 1; ++d) {  // a 3x3 marker across both halves and two dot rows
    for (int e = -1; e <= 1; ++e) s.pixels.At(100 + d, 6 + 14 * 14 + e) = 12;
  }
  s.Write(5, 3, 'A', 0x0E);
  s.Write(6, 3, ' ', 0x0E);  // a cleared cell: its pixels show as they are
  s.pixels.At(5 * 8 + 1, 2 * 14 + 13) = 9;
  for (int x = 0; x < 640; ++x) s.pixels.At(x, 19 * 14 + 2) = 15;  // row 20
  s.Write(40, 20, 0xDB, 0x1F);  // a full block written over that line, white on blue
  const std::vector<BlockCell> cells = s.Blocks();

  struct Want {
    const char* what;
    int column, row;
    BlockCell cell;
  };
  const Want wants[] = {
      {"empty", 1, 1, {U' ', 7, 0}},
      {"horizontal line, top dots", 1, 8, {0x2809, 15, 0}},
      {"horizontal line, last column", 80, 8, {0x2809, 15, 0}},
      {"vertical line, left dots", 41, 1, {0x2847, 14, 0}},
      {"vertical line, right dots", 61, 25, {0x28B8, 2, 0}},
      {"crossing: the colour with more pixels", 41, 8, {0x284F, 14, 0}},
      {"marker", 13, 15, {0x2836, 12, 0}},
      {"text", 5, 3, {U'A', 14, 0}},
      // A text row holds text only: nothing drawn on it comes between its words.
      {"blank text cell", 6, 3, {U' ', 7, 0}},
      {"text over a line", 40, 20, {U'\u2588', 15, 1}},
      {"the line beside the text", 1, 20, {U' ', 7, 0}},
      {"the row below the text row", 41, 21, {0x2847, 14, 0}},
      {"below the text", 5, 4, {U' ', 7, 0}},
  };
  for (const Want& w : wants) {
    const BlockCell& got = CellAt(cells, w.column, w.row);
    EXPECT_EQ(got, w.cell) << w.what << ": got " << Describe(got) << ", want " << Describe(w.cell);
  }
}

TEST(BlockPictureTest, OtherScreenSizesFillTheRows) {
  struct Case {
    const char* name;
    int width, height, cellWidth, cellHeight;
    const BitmapFont* font;
    int textRow;   // console row written
    int shownRow;  // cell row it lands on
  };
  const Case cases[] = {
      {"CGA 640x200", 640, 200, 8, 8, &Font8x8(), 25, 25},
      {"VGA 640x480", 640, 480, 8, 16, &Font8x16(), 25, 21},
      {"VGA 640x480, top row", 640, 480, 8, 16, &Font8x16(), 1, 1},
      {"monochrome 720x348", 720, 348, 9, 14, &Font8x14(), 25, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen s(c.width, c.height, c.cellWidth, c.cellHeight, c.font);
    for (int x = 0; x < c.width; ++x) s.pixels.At(x, 0) = s.pixels.At(x, c.height - 1) = 15;
    for (int y = 0; y < c.height; ++y) s.pixels.At(c.width - 1, y) = 15;
    std::vector<BlockCell> cells = s.Blocks();
    EXPECT_EQ(CellAt(cells, 1, 12).glyph, U' ');
    EXPECT_EQ(CellAt(cells, 80, 12).glyph, char32_t{0x28B8}) << "right edge, right dots";
    EXPECT_EQ(CellAt(cells, 20, 25).glyph, char32_t{0x28C0}) << "bottom line, bottom dots";
    EXPECT_EQ(CellAt(cells, 20, 1).glyph, char32_t{0x2809}) << "top line";

    s.Write(3, c.textRow, 'K', 0x0F);
    cells = s.Blocks();
    EXPECT_EQ(CellAt(cells, 3, c.shownRow), (BlockCell{U'K', 15, 0}));
    // The lines on the text's own pixel rows give no dots beside it.
    const int lineRow = c.textRow == 1 ? 0 : c.height - 1;
    const bool lineOnTextRow =
        lineRow >= (c.textRow - 1) * c.cellHeight && lineRow < c.textRow * c.cellHeight;
    EXPECT_EQ(CellAt(cells, 20, c.textRow == 1 ? 1 : 25).glyph == U' ', lineOnTextRow);
  }
}

// A plot as the program draws it: markers (a 5 x 3 outline around a centre
// pixel of its own colour), a curve through or past them, the interpolation
// cross (the diagonals of a 21 x 13 rectangle, taken as a picture and put on
// with XOR where it rides on the curve), and its readout on the top row; the
// markers and the cross recorded in the list of what was drawn, as the plot
// records them.
constexpr int CursorHalfWidth = 10;
constexpr int CursorHalfHeight = 6;

struct PlotScreen {
  Video v;
  TextScreen text;
  std::vector<std::uint8_t> cross;

  explicit PlotScreen(Adapter adapter) {
    v.adapter = adapter;
    std::int16_t driver = kDetect, mode = 0;
    InitGraph(v, driver, mode, "");
    text.Fill(Cell{' ', 0});
    const int cx = GetMaxX(v) / 2, cy = GetMaxY(v) / 2;
    const int x1 = cx - CursorHalfWidth, y1 = cy - CursorHalfHeight;
    const int x2 = cx + CursorHalfWidth, y2 = cy + CursorHalfHeight;
    cross.resize(ImageSize(x1, y1, x2, y2));
    RecordedAsOne taken(v);
    Line(v, x1, y2, x2, y1);
    Line(v, x1, y1, x2, y2);
    GetImage(v, x1, y1, x2, y2, cross.data());
    PutImage(v, x1, y1, cross.data(), PutOp::kXor);
  }
  int Height() const { return GetMaxY(v) + 1; }
  void Marker(int x, int y, std::uint16_t centre) {
    MarkerRecord marker(v, x, y, centre);
    Rectangle(v, x - 2, y - 1, x + 2, y + 1);
    PutPixel(v, x, y, centre);
  }
  // Puts the cross on, or takes it off when it is on, telling the list so.
  void Cross(int x, int y) {
    PutImage(v, x - CursorHalfWidth, y - CursorHalfHeight, cross.data(), PutOp::kXor);
    if (v.drawn.Cross()) {
      v.drawn.HideCross();
    } else {
      v.drawn.ShowCross(
          {x, y, CursorHalfWidth, CursorHalfHeight, static_cast<std::uint8_t>(GetMaxColor(v))});
    }
  }
  // Console text as the adapter draws it on the graphics screen.
  void Write(int column, int row, const std::string& s, std::uint8_t attr) {
    const GraphicsModeSpec& mode = *v.Mode();
    for (char ch : s) {
      text.At({column, row}) = Cell{static_cast<unsigned char>(ch), attr};
      const std::uint8_t* glyph = mode.font->Glyph(static_cast<unsigned char>(ch));
      for (int y = 0; y < mode.cellHeight; ++y) {
        for (int x = 0; x < mode.cellWidth; ++x) {
          const bool ink = y < mode.font->height && x < 8 && (glyph[y] & (0x80 >> x));
          PutPixel(v, (column - 1) * mode.cellWidth + x, (row - 1) * mode.cellHeight + y,
                   ink ? std::min<int>(attr & 15, GetMaxColor(v)) : 0);
        }
      }
      ++column;
    }
  }
  std::vector<BlockCell> Blocks() const {
    const std::array<std::uint32_t, 16> palette = FramebufferPalette(v);
    const GraphicsModeSpec& mode = *v.Mode();
    const GraphicsScreen s{v.Width(),      v.Height(),      v.Pixels().data(), &palette,
                           mode.cellWidth, mode.cellHeight, mode.font,         &v.drawn};
    return BlockPicture(s, text);
  }
  // The text cell (1-based) holding pixel (x, y).
  const BlockCell& At(const std::vector<BlockCell>& cells, int x, int y) const {
    return CellAt(cells, x * kScreenColumns / (GetMaxX(v) + 1) + 1, y * kScreenRows / Height() + 1);
  }
};

TEST(BlockPictureTest, MarkersAndTheCrossStandOutFromTheCurve) {
  for (Adapter adapter : {Adapter::kEga, Adapter::kCga, Adapter::kMono}) {
    SCOPED_TRACE(static_cast<int>(adapter));
    PlotScreen p(adapter);
    Video& v = p.v;
    const int h = p.Height();
    const bool colour = adapter == Adapter::kEga;
    const std::uint16_t markerColour = colour ? 12 : GetMaxColor(v);
    Rectangle(v, 4, 15, GetMaxX(v) - 4, h - 16);
    // A curve rising gently from left to right, a marker on it and one off it.
    const auto curve = [&](int x) { return h * 3 / 4 - (x - 100) * h / 2 / 440; };
    for (int x = 100; x <= 540; ++x) PutPixel(v, x, curve(x), GetMaxColor(v));
    p.Marker(200, curve(200), markerColour);
    p.Marker(400, curve(400) + h / 10, markerColour);
    // A thick axis the curve crosses, and a marker in the frame's corner: no cross either.
    SetColor(v, colour ? 9 : GetMaxColor(v));
    SetLineStyle(v, kSolidLine, 0, kThickWidth);
    Line(v, 4, curve(450), GetMaxX(v) - 4, curve(450));
    SetLineStyle(v, kSolidLine, 0, kNormWidth);
    SetColor(v, GetMaxColor(v));
    p.Marker(GetMaxX(v) - 4, 15, markerColour);
    for (const BlockCell& c : p.Blocks()) ASSERT_NE(c.glyph, kCrossGlyph) << "no cross yet";
    // The cross where the curve is, and another reaching into the top row.
    const int cx = 300, cy = curve(300);
    p.Cross(cx, cy);
    std::vector<BlockCell> cells = p.Blocks();

    EXPECT_EQ(p.At(cells, 200, curve(200)),
              (BlockCell{kMarkerGlyph, static_cast<std::uint8_t>(colour ? 12 : 15), 0}))
        << "the marker on the curve, in its own colour";
    EXPECT_EQ(p.At(cells, 400, curve(400) + h / 10),
              (BlockCell{kMarkerGlyph, static_cast<std::uint8_t>(colour ? 12 : 15), 0}))
        << "the marker off it";
    // Reversed in the cross's colour: seen in colour and in monochrome.
    EXPECT_EQ(p.At(cells, cx, cy), (BlockCell{kCrossGlyph, 0, 15})) << "the cross on the curve";
    for (int dx : {-CursorHalfWidth + 1, CursorHalfWidth - 1}) {
      const BlockCell& arm = p.At(cells, cx + dx, cy);
      EXPECT_GE(arm.glyph, char32_t{0x2801}) << "its arms, in dots";
      EXPECT_LE(arm.glyph, char32_t{0x28FF});
    }
    int markers = 0, crosses = 0;
    for (const BlockCell& c : cells) {
      markers += c.glyph == kMarkerGlyph;
      crosses += c.glyph == kCrossGlyph;
    }
    EXPECT_EQ(markers, 3) << "nothing else is a marker: not the frame, the axis or the cross";
    EXPECT_EQ(crosses, 1);

    // The cross taken off and put on at the frame's top, under the readout.
    p.Cross(cx, cy);
    const int top = 15;  // where plots have their frame's top line
    p.Cross(500, top);
    p.Write(20, 1, " X =  4.0000000000E+00  F(x) =  1.0000000000E+00", 0x0E);
    cells = p.Blocks();
    for (int column = 1; column <= kScreenColumns; ++column) {
      const char32_t glyph = CellAt(cells, column, 1).glyph;
      EXPECT_TRUE(glyph < 0x2800 || glyph > 0x28FF) << "dots on the text row, column " << column;
    }
    EXPECT_EQ(CellAt(cells, 20 + 22, 1).glyph, U' ');
    EXPECT_NE(p.At(cells, 500 + CursorHalfWidth, top + CursorHalfHeight).glyph, U' ')
        << "the cross below the text row";
    EXPECT_EQ(p.At(cells, 500, top).glyph, kCrossGlyph) << "on the frame's top line";

    // In the frame's corner, over a marker there: cut by the screen's edge.
    p.Cross(500, top);
    const int right = GetMaxX(v) - 4;
    Rectangle(v, 4, top, right, h - 16);
    p.Marker(right, top, markerColour);
    p.Cross(right, top);
    cells = p.Blocks();
    EXPECT_EQ(p.At(cells, right, top).glyph, kCrossGlyph) << "in the corner";
  }
}

}  // namespace
}  // namespace kurvato
