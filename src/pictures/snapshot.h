// Snapshots of finished plots: a picture file per plot, numbered in order.
#pragma once

#include <string>

#include "pc/video.h"

namespace kurvato {

// Saves the graphics screen in dir as plot-NNN.png, NNN being number, making
// dir when it is missing. Returns false, with nothing written, when there is
// no picture or the file cannot be written.
bool WriteSnapshot(const Video& video, const std::string& dir, int number);

}  // namespace kurvato
