// One input of a batch run: read, smoothed, sorted, fitted and saved as the
// menu's commands do it, without a screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "batch/batch_request.h"
#include "batch/fit_figures.h"
#include "core/build.h"
#include "core/workspace.h"
#include "formats/fit_json.h"
#include "numerics/order_scan.h"

namespace kurvato {

// A scan is scanned whatever its orders came to.
enum class FileStatus { kFitted, kScanned, kRefused, kUnreadable };

// Standard input as read once for the run: its bytes, or why it could not be
// read.
struct StandardInput {
  std::string bytes;
  std::string error;
};

struct FileFit {
  std::string name;  // as the program names the file (a data file's name with ".dat")
  FileStatus status = FileStatus::kUnreadable;
  std::string message;                       // why it was not fitted, in the program's words
  bool orderBeyondPoints = false;            // refused: the points allow no fit of that order
  std::unique_ptr<Workspace> ws;             // the points, sorted, and the fit in force
  std::vector<std::string> caution;          // the warning of a fit at the CAUTION limit
  std::vector<JsonAt> at;                    // the fit at each X asked for
  FitFigures figures;                        // the fit's figures beyond the report
  std::optional<OrderScan> scan;             // an order scan's orders
  std::string saveFailure;                   // Save's line when the fit could not be saved
  std::vector<std::string> pictureFailures;  // a line for each picture not made or written
};

// The input, read as F reads it (standard input: as a data file when it has
// that layout, as a table otherwise), its F(x) smoothed as Z right after F
// smooths it, its points sorted and fitted as L fits them, evaluated at each
// X as Interpolate does (with bands for JSON output), saved as S saves it,
// and plotted as G first plots it; or, for a scan, fitted at every order of
// the range. Touches nothing shared, so inputs may be fitted at the same
// time.
FileFit FitFile(const Build& build, const BatchRequest& request, const std::string& file,
                const StandardInput& standardInput);

}  // namespace kurvato
