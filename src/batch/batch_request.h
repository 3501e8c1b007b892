// What a batch run is asked to do, as the command line says it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_pictures.h"
#include "core/build.h"
#include "core/real.h"
#include "formats/fit_expression.h"

namespace kurvato {

enum class BatchOutput {
  kReport,     // the printed report's lines
  kJson,       // one JSON object for one file; JSON Lines for several
  kJsonLines,  // JSON Lines however many files
};

inline constexpr std::string_view kStandardInputName = "-";

struct BatchRequest {
  std::vector<std::string> files;  // data files or tables, "-" for standard input
  int order = 0;                   // 1..14; a scan's first order
  // An order scan (--order N-M or all): every order from `order` to
  // lastOrder, or to min(14, points - 1) when lastOrder is 0.
  bool scan = false;
  int lastOrder = 0;
  BatchOutput output = BatchOutput::kReport;
  std::vector<Real> at;  // X values to evaluate the fit at (with bands in the JSON)
  double level = 0.95;   // of the bands, 0 < level < 1
  bool digits = false;   // the true digits of the coefficients (exact: costly at high orders)
  std::optional<ExpressionLanguage> expression;  // the fit as one line of this language
  std::int16_t smoothOrder = 0;  // Zap's smoothing of F(x) before the fit; 0 for none
  std::string saveName;          // where Save writes each fit ("{}" for the input's name), or ""
  BatchPictures pictures;        // the plot after each fit ("{}" for the input's name)
  int jobs = 1;                  // files fitted at once

  // One object or report alone, without the file's name: the forms a single
  // file has always had.
  bool Single() const { return files.size() == 1 && output != BatchOutput::kJsonLines; }
};

// X values as --at gives them: separated by commas, each typed by the
// program's number rules. Nothing when one is not a number.
std::optional<std::vector<Real>> ParseAtValues(std::string_view list, const Build& build);

// The name Save writes the fit of an input to: the pattern with each "{}"
// standing for the input's name without its folder and extension
// ("stdin" for standard input), ".dat" added when it holds no ".", as the
// DOS name (code page 437) that Save writes.
std::string SaveNameFor(std::string_view pattern, std::string_view input);

// The same for a picture's name, which keeps its extension as given.
std::string PictureNameFor(std::string_view pattern, std::string_view input);

// What is wrong with the request before any file is read ("" for nothing):
// several inputs saved without "{}", two of them to one file, or one saved
// over another input.
std::string RequestFault(const BatchRequest& request);

}  // namespace kurvato
