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

// The pixels of the cells the texts cover, blanks between their characters
// included: the reader's font draws there, a glyph reaching into a
// neighbouring cell too. Row by row, width x height.
std::vector<bool> TextCells(const SvgFacts& facts, int width, int height, int cellWidth,
                            int cellHeight);

}  // namespace kurvato::testing
