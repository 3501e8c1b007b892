// A graphics screen drawn on at random, as the plot and the console draw on
// it: for the tests that hold what is recorded of the drawing against the
// framebuffer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

#include "pc/graphics.h"

namespace kurvato::testing {

inline Video StartedVideo(Adapter a) {
  Video v;
  v.adapter = a;
  std::int16_t driver = kDetect, mode = 0;
  InitGraph(v, driver, mode, "");
  return v;
}

struct RandomDrawing {
  int steps = 600;
  // Lines that run neither along a row nor a column, and thick rectangles:
  // the plot draws neither, and a vector picture draws them only nearly so.
  bool slanting = true;
};

// Lines (thin and thick, some far off the screen), rectangles, pixels of any
// colour number, data markers, console text, cleared cells and scrolled
// windows, in random viewports with clipping on and off.
inline void DrawAtRandom(Video& v, std::uint32_t seed, const RandomDrawing& how = {}) {
  const int w = v.Width(), h = v.Height();
  auto next = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
  };
  auto cell = [&] { return CellPos{1 + next(80), 1 + next(25)}; };
  auto cells = [&] {
    const CellPos a = cell(), b = cell();
    return std::pair<CellPos, CellPos>{{std::min(a.column, b.column), std::min(a.row, b.row)},
                                       {std::max(a.column, b.column), std::max(a.row, b.row)}};
  };
  for (int step = 0; step < how.steps; ++step) {
    SetColor(v, static_cast<std::uint16_t>(next(16)));
    SetLineStyle(v, kSolidLine, 0, next(4) == 0 ? kThickWidth : kNormWidth);
    if (next(8) == 0) {
      const int x1 = next(w), y1 = next(h);
      SetViewPort(v, x1, y1, x1 + next(w - x1), y1 + next(h - y1), next(2) == 0);
    } else if (next(8) == 0) {
      SetViewPort(v, 0, 0, w - 1, h - 1, true);
    }
    switch (next(9)) {
      case 0: {
        const int x = next(w + 40) - 20;
        Line(v, x, next(h + 40) - 20, x, next(h + 40) - 20);
        break;
      }
      case 1: {
        const int y = next(h + 40) - 20;
        if (how.slanting && next(2) == 0) {
          Line(v, next(w + 40) - 20, y, next(w + 40) - 20, next(h + 40) - 20);
        } else {
          Line(v, next(w + 40) - 20, y, next(w + 40) - 20, y);
        }
        break;
      }
      case 2:
        if (!how.slanting) SetLineStyle(v, kSolidLine, 0, kNormWidth);
        Rectangle(v, next(w), next(h), next(w), next(h));
        break;
      case 3:
        PutPixel(v, next(w + 2) - 1, next(h), static_cast<std::uint16_t>(next(20)));
        break;
      case 4: {
        const int x = next(w + 4) - 2, y = next(h + 2) - 1;
        SetLineStyle(v, kSolidLine, 0, kNormWidth);  // as a plot draws its markers
        const auto centre = static_cast<std::uint16_t>(next(16));
        MarkerRecord marker(v, x, y, centre);
        Rectangle(v, x - 2, y - 1, x + 2, y + 1);
        PutPixel(v, x, y, centre);
        break;
      }
      case 5:
      case 6:
        for (int n = next(12); n > 0; --n) {
          v.DrawTextCell(cell(), static_cast<std::uint8_t>(next(256)),
                         static_cast<std::uint8_t>(next(128)));
        }
        break;
      case 7:
        if (next(6) == 0) {
          const auto [topLeft, bottomRight] = cells();
          v.FillTextCells(topLeft, bottomRight, static_cast<std::uint8_t>(next(128)));
        }
        break;
      case 8:
        if (next(3) == 0) {
          const auto [topLeft, bottomRight] = cells();
          v.ScrollTextUp(topLeft, bottomRight, static_cast<std::uint8_t>(next(128)));
        }
        break;
    }
  }
}

}  // namespace kurvato::testing
