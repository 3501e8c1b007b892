#include "platform/terminal/block_picture.h"

#include <algorithm>
#include <optional>

#include "platform/cp437.h"
#include "platform/pc_colours.h"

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

class PictureReader {
 public:
  explicit PictureReader(const GraphicsScreen& s) : s_(s) {
    for (std::size_t i = 0; i < pc_.size(); ++i) pc_[i] = NearestPcColour((*s.palette)[i]);
  }

  // The PC colour of a pixel; black outside the screen.
  std::uint8_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= s_.width || y >= s_.height) return 0;
    return pc_[s_.indexed[static_cast<std::size_t>(y) * s_.width + x] & 15];
  }

  BlockCell Braille(Span xs, Span ys) const {
    std::uint8_t dots = 0;
    Tally lit;
    for (int dy = 0; dy < 4; ++dy) {
      const Span rows = Part(dy, 4, ys.end - ys.begin);
      for (int dx = 0; dx < 2; ++dx) {
        const Span columns = Part(dx, 2, xs.end - xs.begin);
        for (int y = ys.begin + rows.begin; y < ys.begin + rows.end; ++y) {
          for (int x = xs.begin + columns.begin; x < xs.begin + columns.end; ++x) {
            const std::uint8_t c = At(x, y);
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

  // A console character at text cell (column, row), 0-based; nothing when
  // its glyph shows no pixels (a blank, code 0 or 255), so that the picture
  // beneath a cleared cell is still drawn.
  std::optional<BlockCell> Text(int column, int row, const Cell& cell) const {
    const BitmapFont& font = s_.font ? *s_.font : Font8x14();
    const std::uint8_t* glyph = font.Glyph(cell.ch);
    if (std::all_of(glyph, glyph + font.height, [](std::uint8_t b) { return b == 0; })) {
      return std::nullopt;
    }
    // The colours as the screen shows them, whatever the mode made of the
    // attribute (two-colour modes light or darken whole cells).
    Tally on, off;
    const int x0 = column * s_.cellWidth, y0 = row * s_.cellHeight;
    for (int y = 0; y < s_.cellHeight; ++y) {
      const std::uint8_t bits = y < font.height ? glyph[y] : 0;
      for (int x = 0; x < s_.cellWidth; ++x) {
        const bool ink = x < 8 && (bits & (0x80 >> x)) != 0;
        (ink ? on : off).Add(At(x0 + x, y0 + y));
      }
    }
    BlockCell out{Cp437ToUnicode(cell.ch), static_cast<std::uint8_t>(cell.attr & 15),
                  static_cast<std::uint8_t>((cell.attr >> 4) & 7)};
    if (on.Total() > 0) out.fg = on.Most();
    if (off.Total() > 0) out.bg = off.Most();
    return out;
  }

 private:
  const GraphicsScreen& s_;
  std::array<std::uint8_t, 16> pc_{};
};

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
  const PictureReader reader(screen);
  for (int r = 0; r < kScreenRows; ++r) {
    const Span ys = Part(r, kScreenRows, screen.height);
    for (int c = 0; c < kScreenColumns; ++c) {
      cells[static_cast<std::size_t>(r) * kScreenColumns + c] =
          reader.Braille(Part(c, kScreenColumns, screen.width), ys);
    }
  }
  // Text last, so that it wins over the dots of its cell row. Where two
  // console rows meet in one cell row (taller screens), the upper one stays.
  std::array<std::array<bool, kScreenColumns>, kScreenRows> taken{};
  for (int row = 0; row < kScreenRows; ++row) {
    const int middle = row * screen.cellHeight + screen.cellHeight / 2;
    if (middle >= screen.height) break;
    const int r = std::min(kScreenRows - 1, middle * kScreenRows / screen.height);
    for (int column = 0; column < kScreenColumns; ++column) {
      const std::optional<BlockCell> t = reader.Text(column, row, text.At({column + 1, row + 1}));
      if (!t || taken[r][column]) continue;
      taken[r][column] = true;
      cells[static_cast<std::size_t>(r) * kScreenColumns + column] = *t;
    }
  }
  return cells;
}

}  // namespace kurvato
