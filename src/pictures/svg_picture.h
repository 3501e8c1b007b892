// The graphics screen as an SVG document, made from the list of what was
// drawn on it: the same picture at any size, with lines as lines, the data
// markers as shapes and the console's text as text a reader can select.
#pragma once

#include <string>

#include "pc/video.h"

namespace kurvato {

enum class SvgColours : std::uint8_t {
  kScreen,  // the PC's colours on its black screen
  kLight,   // black on white, for paper
};

// The document for the screen's size (its viewBox in screen pixels). Drawn
// at that size it shows the framebuffer's pixels, its text apart: that is
// set in the reader's monospace font, one character per cell.
std::string SvgPicture(const Video& video, SvgColours colours);

// Writes SvgPicture to path, replacing the file whole or not at all. False,
// with nothing written, when there is no picture or the file cannot be
// written.
bool WriteSvg(const std::string& path, const Video& video, SvgColours colours);

}  // namespace kurvato
