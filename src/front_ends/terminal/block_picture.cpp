#include "front_ends/terminal/block_picture.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "core/cp437.h"
#include "front_ends/terminal/character_set.h"
#include "pc/pc_colours.h"

namespace kurvato {
namespace {

constexpr char32_t kBrailleBlank = 0x2800;

// Braille dot bits by dot row (0..3) and column (0..1).
constexpr std::uint8_t kDot[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

struct Span {
  int begin;
  int end;
};

// Part i of n equal parts of 0..length.
Span Part(int i, int n, int length) {
  return {i * length / n, (i + 1) * length / n};
}

struct Tally {
  std::array<int, 16> count{};
  void Add(std::uint8_t colour) { ++count[colour & 15]; }
  int Total() const {
    int t = 0;
    for (int c : count) t += c;
    return t;
  }
  std::uint8_t Most() const {
    return static_cast<std::uint8_t>(std::max_element(count.begin(), count.end()) - count.begin());
  }
};

// The PC colour each colour index of the screen shows.
using PcColours = std::array<std::uint8_t, 16>;

PcColours PcColoursOf(const GraphicsScreen& s) {
  PcColours pc{};
  for (std::size_t i = 0; i < pc.size(); ++i) pc[i] = NearestPcColour((*s.palette)[i]);
  return pc;
}

// The screen in PC colours; black outside it.
class Pixels {
 public:
  Pixels(const GraphicsScreen& s, const PcColours& pc) : s_(s), pc_(pc) {}
  std::uint8_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= s_.width || y >= s_.height) return 0;
    return pc_[s_.indexed[static_cast<std::size_t>(y) * s_.width + x] & 15];
  }

 private:
  const GraphicsScreen& s_;
  const PcColours& pc_;
};

// Which cell (column or row) and which of its dots (column 0..1 or row 0..3)
// each pixel column or row falls in: the cells split the screen evenly, the
// dots their cell.
struct DotPlace {
  std::uint8_t cell = 0;
  std::uint8_t dot = 0;
};

std::vector<DotPlace> DotPlaces(int length, int cells, int dots) {
  std::vector<DotPlace> places(static_cast<std::size_t>(std::max(length, 0)));
  for (int c = 0; c < cells; ++c) {
    const Span cell = Part(c, cells, length);
    for (int d = 0; d < dots; ++d) {
      const Span dot = Part(d, dots, cell.end - cell.begin);
      for (int i = cell.begin + dot.begin; i < cell.begin + dot.end; ++i) {
        places[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(c),
                                               static_cast<std::uint8_t>(d)};
      }
    }
  }
  return places;
}

// A pixel shown in another colour than the screen's (the cross drawn whole).
struct Override {
  int x, y;
  std::uint8_t colour;  // a PC colour, not black
  friend bool operator<(const Override& a, const Override& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  }
  friend bool operator==(const Override& a, const Override& b) { return a.x == b.x && a.y == b.y; }
};

// The braille cells of the screen, row by row, leaving out the pixel rows of
// text: one pass over the pixels, most of which are black.
void BrailleCells(const GraphicsScreen& s, const PcColours& pc, const std::vector<bool>& textRow,
                  const std::vector<Override>& overrides, std::vector<BlockCell>& cells) {
  const std::vector<DotPlace> across = DotPlaces(s.width, kScreenColumns, 2);
  const std::vector<DotPlace> down = DotPlaces(s.height, kScreenRows, 4);
  const bool blackIsZero = pc[0] == 0;
  auto next = overrides.begin();
  for (int r = 0; r < kScreenRows; ++r) {
    std::array<std::uint8_t, kScreenColumns> dots{};
    std::array<Tally, kScreenColumns> lit{};
    const Span ys = Part(r, kScreenRows, s.height);
    for (int y = ys.begin; y < ys.end; ++y) {
      if (textRow[static_cast<std::size_t>(y)]) continue;
      const std::uint8_t* line = s.indexed + static_cast<std::size_t>(y) * s.width;
      const std::uint8_t* dot = kDot[down[static_cast<std::size_t>(y)].dot];
      for (int x = 0; x < s.width; ++x) {
        if (blackIsZero && x + 8 <= s.width) {
          std::uint64_t eight;
          std::memcpy(&eight, line + x, sizeof eight);
          if (eight == 0) {
            x += 7;
            continue;
          }
        }
        const std::uint8_t c = pc[line[x] & 15];
        if (c == 0) continue;
        const DotPlace at = across[static_cast<std::size_t>(x)];
        dots[at.cell] |= dot[at.dot];
        lit[at.cell].Add(c);
      }
      for (; next != overrides.end() && next->y <= y; ++next) {
        if (next->y < y || next->x < 0 || next->x >= s.width) continue;
        const DotPlace at = across[static_cast<std::size_t>(next->x)];
        const std::uint8_t was = pc[line[next->x] & 15];
        if (was != 0) --lit[at.cell].count[was];
        dots[at.cell] |= dot[at.dot];
        lit[at.cell].Add(next->colour);
      }
    }
    for (int c = 0; c < kScreenColumns; ++c) {
      cells[static_cast<std::size_t>(r) * kScreenColumns + c] =
          dots[c] == 0 ? BlockCell{} : BlockCell{kBrailleBlank + dots[c], lit[c].Most(), 0};
    }
  }
}

// The row offset of a cross's falling diagonal at column offset dx (the
// rising one is its mirror): the nearest row to the line, as lines are drawn.
int DiagonalRow(const DrawnCross& cross, int dx) {
  const int scaled = 2 * dx * cross.halfHeight;
  return (scaled + (scaled < 0 ? -cross.halfWidth : cross.halfWidth)) / (2 * cross.halfWidth);
}

// A console character at text cell (column, row), 0-based; nothing when its
// glyph shows no pixels (a blank, code 0 or 255).
std::optional<BlockCell> Text(const GraphicsScreen& s, const Pixels& p, int column, int row,
                              const Cell& cell) {
  const BitmapFont& font = s.font ? *s.font : Font8x14();
  const std::uint8_t* glyph = font.Glyph(cell.ch);
  if (std::all_of(glyph, glyph + font.height, [](std::uint8_t b) { return b == 0; })) {
    return std::nullopt;
  }
  // The colours as the screen shows them, whatever the mode made of the
  // attribute (two-colour modes light or darken whole cells).
  Tally on, off;
  const int x0 = column * s.cellWidth, y0 = row * s.cellHeight;
  for (int y = 0; y < s.cellHeight; ++y) {
    const std::uint8_t bits = y < font.height ? glyph[y] : 0;
    for (int x = 0; x < s.cellWidth; ++x) {
      const bool ink = x < 8 && (bits & (0x80 >> x)) != 0;
      (ink ? on : off).Add(p.At(x0 + x, y0 + y));
    }
  }
  BlockCell out{Cp437ToUnicode(cell.ch), static_cast<std::uint8_t>(cell.attr & 15),
                static_cast<std::uint8_t>((cell.attr >> 4) & 7)};
  if (on.Total() > 0) out.fg = on.Most();
  if (off.Total() > 0) out.bg = off.Most();
  return out;
}

}  // namespace

std::uint8_t NearestPcColour(std::uint32_t rgb) {
  std::uint8_t best = 0;
  long bestDistance = -1;
  for (unsigned n = 0; n < 16; ++n) {
    const std::uint32_t p = PcColourRgb(n);
    long d = 0;
    for (int shift : {16, 8, 0}) {
      const long delta =
          static_cast<long>((rgb >> shift) & 255) - static_cast<long>((p >> shift) & 255);
      d += delta * delta;
    }
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = static_cast<std::uint8_t>(n);
    }
  }
  return best;
}

std::vector<BlockCell> BlockPicture(const GraphicsScreen& screen, const TextScreen& text) {
  std::vector<BlockCell> cells(static_cast<std::size_t>(kScreenColumns) * kScreenRows);
  if (screen.width <= 0 || screen.height <= 0 || !screen.indexed || !screen.palette) return cells;
  const PcColours pc = PcColoursOf(screen);
  const Pixels shown(screen, pc);
  auto cellAt = [&](int x, int y) -> BlockCell& {
    const int c = std::clamp(x * kScreenColumns / screen.width, 0, kScreenColumns - 1);
    const int r = std::clamp(y * kScreenRows / screen.height, 0, kScreenRows - 1);
    return cells[static_cast<std::size_t>(r) * kScreenColumns + c];
  };

  // The console text, and the pixel rows of the console rows that hold some.
  struct Placed {
    int column, row;
    BlockCell cell;
  };
  std::vector<Placed> placed;
  std::vector<bool> textRow(static_cast<std::size_t>(screen.height), false);
  for (int row = 0; row < kScreenRows; ++row) {
    for (int column = 0; column < kScreenColumns; ++column) {
      std::optional<BlockCell> t = Text(screen, shown, column, row, text.At({column + 1, row + 1}));
      if (!t) continue;
      placed.push_back({column, row, *t});
      const int top = std::min(row * screen.cellHeight, screen.height);
      const int bottom = std::min(top + screen.cellHeight, screen.height);
      std::fill(textRow.begin() + top, textRow.begin() + bottom, true);
    }
  }

  // Text rows hold text only: what else is drawn on them (a cross reaching
  // up from the curve) gives no dots between the words. The cross is put on
  // with XOR, which darkens it where it crosses the curve or a line: it is
  // drawn whole, in its own colour.
  const DrawnCross* cross = nullptr;
  if (screen.drawn && screen.drawn->Cross() && screen.drawn->Cross()->halfWidth > 0) {
    cross = &*screen.drawn->Cross();
  }
  const std::uint8_t crossColour = cross ? pc[cross->colour & 15] : 0;
  std::vector<Override> arms;
  if (cross && crossColour != 0) {
    for (int dx = -cross->halfWidth; dx <= cross->halfWidth; ++dx) {
      for (int sign : {1, -1}) {
        const int y = cross->y + sign * DiagonalRow(*cross, dx);
        if (y >= 0 && y < screen.height && !textRow[static_cast<std::size_t>(y)]) {
          arms.push_back({cross->x + dx, y, crossColour});
        }
      }
    }
    std::sort(arms.begin(), arms.end());
    arms.erase(std::unique(arms.begin(), arms.end()), arms.end());
  }
  BrailleCells(screen, pc, textRow, arms, cells);
  // Each data marker in its own colour, wherever it lies (on the curve too).
  if (screen.drawn) {
    for (const DrawnItem& m : screen.drawn->Items()) {
      if (m.kind != DrawnKind::kMarker || !m.clip.Contains(m.x1, m.y1) || m.x1 < 0 || m.y1 < 0 ||
          m.x1 >= screen.width || m.y1 >= screen.height ||
          textRow[static_cast<std::size_t>(m.y1)]) {
        continue;
      }
      cellAt(m.x1, m.y1) = BlockCell{kMarkerGlyph, pc[m.centre & 15], 0};
    }
  }
  if (cross && cross->x >= 0 && cross->x < screen.width && cross->y >= 0 &&
      cross->y < screen.height && !textRow[static_cast<std::size_t>(cross->y)]) {
    // Reversed: it stands out from the curve in any colours, and without.
    cellAt(cross->x, cross->y) = BlockCell{kCrossGlyph, 0, crossColour};
  }

  // Text last, so that it wins over the dots of its cell row. Where two
  // console rows meet in one cell row (taller screens), the upper one stays.
  std::array<std::array<bool, kScreenColumns>, kScreenRows> taken{};
  for (const Placed& t : placed) {
    const int middle = t.row * screen.cellHeight + screen.cellHeight / 2;
    if (middle >= screen.height) continue;
    const int r = std::min(kScreenRows - 1, middle * kScreenRows / screen.height);
    if (taken[r][t.column]) continue;
    taken[r][t.column] = true;
    cells[static_cast<std::size_t>(r) * kScreenColumns + t.column] = t.cell;
  }
  return cells;
}

}  // namespace kurvato
