// A fit without a screen: a data file in, the report (or one JSON object)
// out, for scripts that check their numbers against the program's; or an
// order scan, to choose the order.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_pictures.h"
#include "core/build.h"
#include "formats/fit_expression.h"

namespace kurvato {

struct BatchFitRequest {
  std::string file;  // a data file, or a .csv/.tsv table
  int order = 0;     // 1..14, and below the number of points; a scan's first order
  bool json = false;
  BatchPictures pictures;  // of the plot after the fit
  // An order scan (--order N-M or all): every order from `order` to
  // lastOrder, or to min(14, points - 1) when lastOrder is 0.
  bool scan = false;
  int lastOrder = 0;
  bool digits = false;  // a single fit's true digits (exact, and costly at high orders)
  std::optional<ExpressionLanguage> expression;  // a single fit as one line of this language
  std::vector<Real> at;  // X values to evaluate a single fit at (with bands in the JSON)
  double level = 0.95;   // of the bands, 0 < level < 1
};

// X values as --at gives them: separated by commas, each typed by the
// program's number rules. None when one is not a number.
std::optional<std::vector<Real>> ParseAtValues(std::string_view list, const Build& build);

// Reads the file, sorts the points by X and fits them exactly as LsqFit does
// in this build, then writes the printed report's lines (line feeds, no form
// feed) or the JSON object to out, with the figures asked for (see
// FitFigures); with --expr the text is the expression's line in place of the
// report. A scan writes its table or its JSON object instead, whatever its
// orders came to. Returns the exit status: 0 for a fit (one at the CAUTION
// limit too, with the warning on err) or a scan, 1 for a file that cannot be
// read or a refused fit (the program's line on err), 2 for an order the
// points do not allow. The pictures asked for are written after the fit; one
// that cannot be made or written is told on err, status 1. Whether out could
// be written is the caller's to check.
int BatchFit(const Build& build, const BatchFitRequest& request, std::ostream& out,
             std::ostream& err);

}  // namespace kurvato
