// SVG pictures the program writes, read as other programs read them: parsed
// by Python's XML parser and drawn by librsvg's rsvg-convert.
#pragma once

#include <string>
#include <vector>

#include "support/png_reader.h"

namespace kurvato::testing {

// rsvg-convert is installed (scripts/setup.sh installs librsvg2-bin).
bool HaveSvgRenderer();

// Draws the SVG file at width x height pixels; false when rsvg-convert
// refuses it.
bool RenderSvg(const std::string& svgPath, int width, int height, RgbPicture& picture);

struct SvgFacts {
  bool parsed = false;  // well-formed XML, an svg root
  int width = 0, height = 0;
  std::string background;
  int markers = 0;
  struct Text {
    int baseline;
    int x;
    std::string content;  // UTF-8
  };
  std::vector<Text> texts;
};

SvgFacts ReadSvgFacts(const std::string& svgPath);

}  // namespace kurvato::testing
