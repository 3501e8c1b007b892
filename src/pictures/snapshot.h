// Snapshots of finished plots: picture files per plot, numbered in order.
#pragma once

#include <string>

#include "pc/video.h"
#include "pictures/svg_picture.h"

namespace kurvato {

struct SnapshotFormats {
  bool png = true;
  bool svg = false;
  SvgColours svgColours = SvgColours::kScreen;
};

// Writes the graphics screen to path as a PNG picture, replacing the file
// whole or not at all; false when there is no picture or it cannot be written.
bool WriteScreenPng(const std::string& path, const Video& video);

// Saves the graphics screen in dir as plot-NNN.png and/or plot-NNN.svg, NNN
// being number, making dir when it is missing. Returns false when there is
// no picture or a file cannot be written.
bool WriteSnapshot(const Video& video, const std::string& dir, int number,
                   const SnapshotFormats& formats = {});

}  // namespace kurvato
