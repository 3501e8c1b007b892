#include "front_ends/terminal/sixel_image.h"

#include <algorithm>
#include <vector>

namespace kurvato {
namespace {

constexpr int kColours = 16;

// A colour channel 0..255 as the percentage the colour registers take.
int Percent(std::uint32_t channel) {
  return static_cast<int>((channel * 100 + 127) / 255);
}

void AppendRun(std::string& out, int count, char sixel) {
  // "!n" pays off from four repeats on; up to three are shorter written out.
  if (count >= 4) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// Maps each picture coordinate to the screen coordinate it shows.
std::vector<int> NearestMap(int source, int shown) {
  std::vector<int> map(static_cast<std::size_t>(shown));
  for (int i = 0; i < shown; ++i) {
    map[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<long long>(i) * source / shown);
  }
  return map;
}

// The picture at the size shown. Enlarging repeats pixels; shrinking pools
// each block of source pixels, a lit pixel winning over black, so that one-pixel
// lines (the curve, ticks, grid) survive in a smaller picture.
std::vector<std::uint8_t> Resample(int width, int height, const std::uint8_t* indexed, int shownW,
                                   int shownH) {
  const std::vector<int> columnOf = NearestMap(width, shownW);
  const std::vector<int> rowOf = NearestMap(height, shownH);
  auto spanEnd = [](const std::vector<int>& map, int i, int source) {
    std::size_t next = static_cast<std::size_t>(i) + 1;
    int end = next < map.size() ? map[next] : source;
    return std::max(end, map[static_cast<std::size_t>(i)] + 1);
  };
  std::vector<std::uint8_t> out(static_cast<std::size_t>(shownW) *
                                static_cast<std::size_t>(shownH));
  for (int y = 0; y < shownH; ++y) {
    const int y0 = rowOf[static_cast<std::size_t>(y)], y1 = spanEnd(rowOf, y, height);
    for (int x = 0; x < shownW; ++x) {
      const int x0 = columnOf[static_cast<std::size_t>(x)], x1 = spanEnd(columnOf, x, width);
      std::uint8_t c = indexed[static_cast<std::size_t>(y0) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x0)] &
                       15;
      for (int sy = y0; sy < y1 && c == 0; ++sy) {
        for (int sx = x0; sx < x1 && c == 0; ++sx) {
          c = indexed[static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(sx)] &
              15;
        }
      }
      out[static_cast<std::size_t>(y) * static_cast<std::size_t>(shownW) +
          static_cast<std::size_t>(x)] = c;
    }
  }
  return out;
}

}  // namespace

SixelSize SixelPictureSize(int width, int height, const SixelOptions& options) {
  if (options.target.width > 0 && options.target.height > 0) return options.target;
  const int shownHeight = options.aspect43 ? width * 3 / 4 : height;
  return {width * std::max(1, options.scaleX), shownHeight * std::max(1, options.scaleY)};
}

std::string SixelImage(int width, int height, const std::uint8_t* indexed,
                       const std::array<std::uint32_t, 16>& palette, const SixelOptions& options) {
  if (width <= 0 || height <= 0) return {};
  const SixelSize size = SixelPictureSize(width, height, options);
  const std::vector<std::uint8_t> shown = Resample(width, height, indexed, size.width, size.height);

  // P2 = 1: pixels a colour does not set stay as they are; every pixel is
  // set by exactly one colour, so nothing of the old screen shows through.
  std::string out =
      "\x1bP0;1;0q\"1;1;" + std::to_string(size.width) + ';' + std::to_string(size.height);
  for (int n = 0; n < kColours; ++n) {
    const std::uint32_t c = palette[static_cast<std::size_t>(n)];
    out += '#' + std::to_string(n) + ";2;" + std::to_string(Percent((c >> 16) & 255)) + ';' +
           std::to_string(Percent((c >> 8) & 255)) + ';' + std::to_string(Percent(c & 255));
  }

  // One band of six rows at a time: for each colour, the six-bit column
  // patterns of its pixels, and the last column that has any.
  const std::size_t w = static_cast<std::size_t>(size.width);
  std::vector<std::uint8_t> bits(kColours * w);
  std::array<int, kColours> lastColumn{};
  for (int top = 0; top < size.height; top += 6) {
    std::fill(bits.begin(), bits.end(), 0);
    lastColumn.fill(-1);
    const int bandRows = std::min(6, size.height - top);
    for (int k = 0; k < bandRows; ++k) {
      const std::uint8_t* source = shown.data() + static_cast<std::size_t>(top + k) * w;
      const std::uint8_t bit = static_cast<std::uint8_t>(1 << k);
      for (std::size_t x = 0; x < w; ++x) {
        const int c = source[x];
        bits[static_cast<std::size_t>(c) * w + x] |= bit;
        int& last = lastColumn[static_cast<std::size_t>(c)];
        last = std::max(last, static_cast<int>(x));
      }
    }
    if (top > 0) out += '-';
    bool first = true;
    for (int c = 0; c < kColours; ++c) {
      const int last = lastColumn[static_cast<std::size_t>(c)];
      if (last < 0) continue;
      if (!first) out += '$';
      first = false;
      out += '#';
      out += std::to_string(c);
      const std::uint8_t* pattern = &bits[static_cast<std::size_t>(c) * w];
      // Columns after the colour's last one are left out: the rest of the
      // line stays as the other colours paint it.
      for (int x = 0; x <= last;) {
        int end = x + 1;
        while (end <= last && pattern[end] == pattern[x]) ++end;
        AppendRun(out, end - x, static_cast<char>('?' + pattern[x]));
        x = end;
      }
    }
  }
  out += "\x1b\\";
  return out;
}

}  // namespace kurvato
