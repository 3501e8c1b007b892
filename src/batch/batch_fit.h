// A fit without a screen: a data file in, the report (or one JSON object)
// out, for scripts that check their numbers against the program's.
#pragma once

#include <iosfwd>
#include <string>

#include "batch/batch_pictures.h"
#include "core/build.h"

namespace kurvato {

struct BatchFitRequest {
  std::string file;  // a data file, or a .csv/.tsv table
  int order = 0;     // 1..14, and below the number of points
  bool json = false;
  BatchPictures pictures;  // of the plot after the fit
};

// Reads the file, sorts the points by X and fits them exactly as LsqFit does
// in this build, then writes the printed report's lines (line feeds, no form
// feed) or the JSON object to out. Returns the exit status: 0 for a fit (one
// at the CAUTION limit too, with the warning on err), 1 for a file that
// cannot be read or a refused fit (the program's line on err), 2 for an
// order the points do not allow. The pictures asked for are written after
// the fit; one that cannot be made or written is told on err, status 1.
// Whether out could be written is the caller's to check.
int BatchFit(const Build& build, const BatchFitRequest& request, std::ostream& out,
             std::ostream& err);

}  // namespace kurvato
