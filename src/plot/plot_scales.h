// The four scale values of a plot, settled on the text screen before the
// graphics mode starts: kept from the last plot, or computed from the data,
// checked and offered for change.
#pragma once

#include <string>

#include "session/session.h"

namespace kurvato {

// Every scale value lies within -kScaleLimit .. kScaleLimit.
inline constexpr int kScaleLimit = 32767;

// True when the plot may go on; false when the data's range was refused (the
// messages are then on the screen). The scales that come out never have a
// range too narrow to map onto pixels: a zero range from the data is widened
// to -1 .. 1, and a typed maximum that leaves none is asked for again.
bool SetPlotScales(Session& s);

// The scales a plot takes from the data when nothing is asked: the smallest
// and largest X and F(x), a single value widened by 25% either way, a zero
// range made -1 .. 1. Returns the variable ("X" or "Y") whose scales lie
// beyond the scale limit (nothing can be plotted then), or nullptr.
const char* DefaultPlotScales(Workspace& ws);
// The first line of the refusal of such scales.
std::string ScaleRangeLine(const char* variable);

// A range whose units per pixel would be 0 on any screen (min = max included).
bool RangeTooNarrow(Real min, Real max);

}  // namespace kurvato
