// The SVG picture of a graphics screen, checked against the screen itself:
// read by an XML parser and drawn by librsvg at the screen's size, it is the
// framebuffer pixel for pixel but in the cells of its texts (the reader's
// font draws those; they are left out).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "pc/pc_colours.h"
#include "pictures/svg_picture.h"
#include "support/svg_check.h"

namespace kurvato::testing {

// Writes the picture to path and checks it: well-formed, the screen's size,
// the background of its colours (black, or white for paper), one marker for
// each in the list, and drawn the framebuffer (for paper: every black pixel
// white and every other black). Hands back what was read of it.
inline SvgFacts CheckSvgOfScreen(const Video& v, const std::string& path, SvgColours colours) {
  const bool light = colours == SvgColours::kLight;
  EXPECT_TRUE(WriteSvg(path, v, colours));
  const SvgFacts facts = ReadSvgFacts(path);
  EXPECT_TRUE(facts.parsed);
  EXPECT_EQ(facts.width, v.Width());
  EXPECT_EQ(facts.height, v.Height());
  EXPECT_EQ(facts.background, light ? "#ffffff" : "#000000");
  int markers = 0;
  for (const DrawnItem& i : v.drawn.Items()) markers += i.kind == DrawnKind::kMarker;
  EXPECT_EQ(facts.markers, markers);
  if (!HaveSvgRenderer()) return facts;  // scripts/setup.sh installs librsvg2-bin

  RgbPicture shown;
  EXPECT_TRUE(RenderSvg(path, v.Width(), v.Height(), shown));
  if (shown.width != v.Width() || shown.height != v.Height()) return facts;
  const std::array<std::uint32_t, 16> palette = FramebufferPalette(v);
  const std::vector<bool> text =
      TextCells(facts, v.Width(), v.Height(), v.Mode()->cellWidth, v.Mode()->cellHeight);
  int wrong = 0, looked = 0;
  std::string first;
  for (int y = 0; y < v.Height(); ++y) {
    for (int x = 0; x < v.Width(); ++x) {
      if (text[static_cast<std::size_t>(y) * v.Width() + x]) continue;
      ++looked;
      const std::uint8_t p = v.Pixel(x, y);
      const std::uint32_t want = light ? (p == 0 ? 0xFFFFFFu : 0u) : palette[p & 15];
      if (shown.At(x, y) != want && wrong++ == 0) {
        first = std::to_string(x) + "," + std::to_string(y) + ": " +
                std::to_string(shown.At(x, y)) + " for " + std::to_string(want);
      }
    }
  }
  EXPECT_GT(looked, v.Width() * v.Height() / 2);
  EXPECT_EQ(wrong, 0) << "first at " << first;
  return facts;
}

}  // namespace kurvato::testing
