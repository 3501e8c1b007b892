// Pictures of a batch fit: the plot the Graph command would draw after it,
// as PNG and SVG files, without a screen.
#pragma once

#include <string>
#include <vector>

#include "core/build.h"
#include "core/workspace.h"

namespace kurvato {

struct BatchPictures {
  std::string pngFile;  // empty: no PNG
  std::string svgFile;  // empty: no SVG
  bool light = false;   // the SVG black on white
  bool Wanted() const { return !pngFile.empty() || !svgFile.empty(); }
};

// Draws the plot of the points and the fit of ws as G would draw it first
// (scales from the data, no grid, no title; the EGA screen) and writes the
// files asked for: the very pictures a key-script run's --png and --svg save
// of that plot. Returns why a picture could not be made or written, a line
// each; none when all were written.
std::vector<std::string> WriteBatchPictures(const Build& build, const Workspace& ws,
                                            const BatchPictures& pictures);

}  // namespace kurvato
