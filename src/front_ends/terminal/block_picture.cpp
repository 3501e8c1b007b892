#include "front_ends/terminal/block_picture.h"

#include <algorithm>
#include <optional>

#include "core/cp437.h"
#include "front_ends/terminal/character_set.h"
#include "pc/pc_colours.h"

namespace kurvato {
namespace {

constexpr char32_t kBrailleBlank = 0x2800;

// Braille dot bits by dot row (0..3) and column (0..1).
constexpr std::uint8_t kDot[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// The interpolation cursor's cross: the two diagonals of a 21 x 13 rectangle.
constexpr int kCrossHalfWidth = 10;
constexpr int kCrossHalfHeight = 6;
// The columns of the points on its arms that a first, quick look takes.
constexpr int kNearReach = 4, kFarReach = 8;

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

// The screen in PC colours, one byte a pixel; black outside it.
class Pixels {
 public:
  Pixels(const GraphicsScreen& s) : width_(s.width), height_(s.height) {
    std::array<std::uint8_t, 16> pc{};
    for (std::size_t i = 0; i < pc.size(); ++i) pc[i] = NearestPcColour((*s.palette)[i]);
    colour_.resize(static_cast<std::size_t>(width_) * height_);
    for (std::size_t i = 0; i < colour_.size(); ++i) colour_[i] = pc[s.indexed[i] & 15];
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint8_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return colour_[static_cast<std::size_t>(y) * width_ + x];
  }
  bool Lit(int x, int y) const { return At(x, y) != 0; }
  const std::uint8_t* Data() const { return colour_.data(); }
  void Set(int x, int y, std::uint8_t colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    colour_[static_cast<std::size_t>(y) * width_ + x] = colour;
  }
  void ClearRows(int begin, int end) {
    begin = std::clamp(begin, 0, height_);
    end = std::clamp(end, begin, height_);
    std::fill(colour_.begin() + static_cast<std::ptrdiff_t>(begin) * width_,
              colour_.begin() + static_cast<std::ptrdiff_t>(end) * width_, std::uint8_t{0});
  }

 private:
  int width_, height_;
  std::vector<std::uint8_t> colour_;
};

BlockCell Braille(const Pixels& p, Span xs, Span ys) {
  std::uint8_t dots = 0;
  Tally lit;
  for (int dy = 0; dy < 4; ++dy) {
    const Span rows = Part(dy, 4, ys.end - ys.begin);
    for (int dx = 0; dx < 2; ++dx) {
      const Span columns = Part(dx, 2, xs.end - xs.begin);
      for (int y = ys.begin + rows.begin; y < ys.begin + rows.end; ++y) {
        for (int x = xs.begin + columns.begin; x < xs.begin + columns.end; ++x) {
          const std::uint8_t c = p.At(x, y);
          if (c == 0) continue;
          dots |= kDot[dy][dx];
          lit.Add(c);
        }
      }
    }
  }
  if (dots == 0) return BlockCell{};
  return BlockCell{kBrailleBlank + dots, lit.Most(), 0};
}

// A data point's marker: a 5 x 3 outline in one colour around its centre
// pixel, which is lit too (in colour modes it has a colour of its own).
struct Marker {
  int x, y;
  std::uint8_t colour;
};

bool OutlineAt(const Pixels& p, int x, int y, std::uint8_t c) {
  for (int dx = -2; dx <= 2; ++dx) {
    if (p.At(x + dx, y - 1) != c || p.At(x + dx, y + 1) != c) return false;
  }
  return p.At(x - 2, y) == c && p.At(x + 2, y) == c;
}

// True when a run of pixels is lit all in colour c: part of a filled area or
// a thick line, around which no marker is told.
bool AllIn(const Pixels& p, int x0, int y0, int dx, int dy, int n, std::uint8_t c) {
  for (int i = 0; i < n; ++i) {
    if (p.At(x0 + i * dx, y0 + i * dy) != c) return false;
  }
  return true;
}

std::vector<Marker> FindMarkers(const Pixels& p) {
  std::vector<Marker> markers;
  for (int y = 1; y + 1 < p.Height(); ++y) {
    for (int x = 2; x + 2 < p.Width(); ++x) {
      const std::uint8_t c = p.At(x - 2, y);
      if (c == 0 || !p.Lit(x, y) || !OutlineAt(p, x, y, c)) continue;
      // The ring just outside: a marker stands free, a filled area does not.
      if (AllIn(p, x - 3, y - 1, 0, 1, 3, c) || AllIn(p, x + 3, y - 1, 0, 1, 3, c) ||
          AllIn(p, x - 2, y - 2, 1, 0, 5, c) || AllIn(p, x - 2, y + 2, 1, 0, 5, c)) {
        continue;
      }
      markers.push_back({x, y, p.At(x, y)});
    }
  }
  return markers;
}

struct Cross {
  int x = 0, y = 0;
  std::uint8_t colour = 15;
};

// The row offset of the cross's falling diagonal at column offset dx (the
// rising one is its mirror): the nearest row to the line, as lines are drawn.
constexpr auto kDiagonalRows = [] {
  std::array<int, 2 * kCrossHalfWidth + 1> rows{};
  for (int dx = -kCrossHalfWidth; dx <= kCrossHalfWidth; ++dx) {
    const int scaled = 2 * dx * kCrossHalfHeight;  // twice the row, in tenths of a column
    const int row =
        (scaled + (scaled < 0 ? -kCrossHalfWidth : kCrossHalfWidth)) / (2 * kCrossHalfWidth);
    rows[static_cast<std::size_t>(dx + kCrossHalfWidth)] = row;
  }
  return rows;
}();

int DiagonalRow(int dx) {
  return kDiagonalRows[static_cast<std::size_t>(dx + kCrossHalfWidth)];
}

// A quick look before the full one: five of eight points on the arms lit.
// It stops as soon as that cannot be, and most of a plot is black.
template <typename LitAt>
bool NearlyCross(const LitAt& lit) {
  constexpr int kNear = kNearReach, kFar = kFarReach;
  constexpr int nearRow = kDiagonalRows[kCrossHalfWidth + kNear];
  constexpr int farRow = kDiagonalRows[kCrossHalfWidth + kFar];
  int count = 0, looked = 0;
  const auto look = [&](int dx, int dy) {
    ++looked;
    count += lit(dx, dy);
    return count + (8 - looked) >= 5;
  };
  return look(-kFar, -farRow) && look(kFar, farRow) && look(-kFar, farRow) && look(kFar, -farRow) &&
         look(-kNear, -nearRow) && look(kNear, nearRow) && look(-kNear, nearRow) &&
         look(kNear, -nearRow);
}

// Where the cross can be told: on the screen, off the text rows (their
// pixels are text, put under or over the cross).
class CrossView {
 public:
  CrossView(const Pixels& p, const std::vector<bool>& textRow) : p_(p), textRow_(textRow) {}
  bool Counts(int x, int y) const {
    return x >= 0 && y >= 0 && x < p_.Width() && y < p_.Height() &&
           !textRow_[static_cast<std::size_t>(y)];
  }
  const Pixels& P() const { return p_; }
  bool TextRow(int y) const { return textRow_[static_cast<std::size_t>(y)]; }

 private:
  const Pixels& p_;
  const std::vector<bool>& textRow_;
};

// True when the quick look at row y never meets a text row or the screen's
// top or bottom edge.
bool PlainRow(const CrossView& view, int y) {
  const int far = DiagonalRow(kFarReach), near = DiagonalRow(kNearReach);
  return y >= far && y + far < view.P().Height() && !view.TextRow(y - far) &&
         !view.TextRow(y + far) && !view.TextRow(y - near) && !view.TextRow(y + near);
}

bool NearlyCross(const CrossView& view, bool plainRow, int x, int y) {
  const Pixels& p = view.P();
  if (plainRow && x >= kFarReach && x + kFarReach < p.Width()) {
    const std::uint8_t* centre = p.Data() + static_cast<std::ptrdiff_t>(y) * p.Width() + x;
    const int width = p.Width();
    return NearlyCross([&](int dx, int dy) { return centre[dy * width + dx] != 0; });
  }
  // Near the edges (and the text rows) the cross is cut: five eighths of the
  // points that can be seen, and two at least.
  int seen = 0, lit = 0;
  for (int reach : {kNearReach, kFarReach}) {
    const int row = DiagonalRow(reach);
    for (int dx : {-reach, reach}) {
      for (int dy : {-row, row}) {
        if (!view.Counts(x + dx, y + dy)) continue;
        ++seen;
        lit += p.Lit(x + dx, y + dy);
      }
    }
  }
  return lit >= 2 && lit * 8 >= seen * 5;
}

// The cross is put on with XOR, so where it crosses the curve, a line or a
// marker its pixels go dark, and at the frame's corner the screen's edge and
// the text row take more: most of what is seen of its diagonals must be
// lit, some of each, and little around them. There is one cross at most: the
// best match is it.
std::optional<Cross> FindCross(const Pixels& p, const std::vector<bool>& textRow) {
  const CrossView view(p, textRow);
  std::optional<Cross> best;
  int bestScore = 0;
  for (int y = 0; y < p.Height(); ++y) {
    const bool plainRow = PlainRow(view, y);
    for (int x = 0; x < p.Width(); ++x) {
      // A quick look first: most of eight points on the arms.
      if (!NearlyCross(view, plainRow, x, y)) continue;
      // On a data point the XOR takes most of the marker and the cross's
      // middle away; what is left of the marker's outline says so.
      const bool onMarker = p.Lit(x, y - 1) && p.Lit(x, y + 1) && p.Lit(x - 2, y) &&
                            p.Lit(x + 2, y) && !p.Lit(x - 1, y - 1) && !p.Lit(x + 1, y + 1) &&
                            !p.Lit(x - 1, y + 1) && !p.Lit(x + 1, y - 1);
      int seen = 0, lit = 0;
      std::array<int, 2> seenOf{}, litOf{};  // falling, rising
      Tally colours;
      for (int dx = -kCrossHalfWidth; dx <= kCrossHalfWidth; ++dx) {
        if (onMarker && dx != 0 && std::abs(dx) <= 2) continue;
        for (int sign : {1, -1}) {
          if (dx == 0 && sign < 0) continue;
          const int px = x + dx, py = y + sign * DiagonalRow(dx);
          if (!view.Counts(px, py)) continue;
          const std::size_t diagonal = sign > 0 ? 0 : 1;
          ++seen;
          ++seenOf[diagonal];
          if (!p.Lit(px, py)) continue;
          ++lit;
          ++litOf[diagonal];
          colours.Add(p.At(px, py));
        }
      }
      if (seen < 10 || lit < 8 || litOf[0] < 2 || litOf[1] < 2) continue;
      int around = 0, aroundLit = 0;
      for (int dy = -kCrossHalfHeight; dy <= kCrossHalfHeight; ++dy) {
        for (int dx = -kCrossHalfWidth; dx <= kCrossHalfWidth; ++dx) {
          const int d = DiagonalRow(dx);
          if (std::abs(dy - d) <= 1 || std::abs(dy + d) <= 1 || !view.Counts(x + dx, y + dy)) {
            continue;
          }
          ++around;
          aroundLit += p.Lit(x + dx, y + dy);
        }
      }
      // The share of the diagonals lit, less the share around them lit, at
      // least 0.45: where the curve runs along one diagonal the XOR takes a
      // third of the cross, and lines through it (a frame, an axis) add
      // around it; a curve crossing a thick axis, or a marker in the frame's
      // corner, is a poor cross on both counts.
      if (around == 0 || aroundLit * 5 > around * 2 ||
          20 * (lit * around - aroundLit * seen) < 9 * seen * around) {
        continue;
      }
      const int score = lit * 4 - aroundLit;
      if (score > bestScore) {
        bestScore = score;
        best = Cross{x, y, colours.Most()};
      }
    }
  }
  return best;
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
  const Pixels shown(screen);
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
  // up from the curve) gives no dots between the words.
  Pixels dots = shown;
  for (int y = 0; y < screen.height; ++y) {
    if (textRow[static_cast<std::size_t>(y)]) dots.ClearRows(y, y + 1);
  }
  const std::optional<Cross> cross = FindCross(shown, textRow);
  if (cross) {
    // Its whole shape, also where the XOR darkened it over the curve.
    for (int dx = -kCrossHalfWidth; dx <= kCrossHalfWidth; ++dx) {
      for (int sign : {1, -1}) {
        const int y = cross->y + sign * DiagonalRow(dx);
        if (y >= 0 && y < screen.height && !textRow[static_cast<std::size_t>(y)]) {
          dots.Set(cross->x + dx, y, cross->colour);
        }
      }
    }
  }
  for (int r = 0; r < kScreenRows; ++r) {
    const Span ys = Part(r, kScreenRows, screen.height);
    for (int c = 0; c < kScreenColumns; ++c) {
      cells[static_cast<std::size_t>(r) * kScreenColumns + c] =
          Braille(dots, Part(c, kScreenColumns, screen.width), ys);
    }
  }
  for (const Marker& m : FindMarkers(shown)) {
    if (textRow[static_cast<std::size_t>(m.y)]) continue;
    cellAt(m.x, m.y) = BlockCell{kMarkerGlyph, m.colour, 0};
  }
  if (cross && !textRow[static_cast<std::size_t>(cross->y)]) {
    // Reversed: it stands out from the curve in any colours, and without.
    cellAt(cross->x, cross->y) = BlockCell{kCrossGlyph, 0, cross->colour};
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
