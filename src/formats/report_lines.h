// The fit report's lines: the same on the screen, on paper and in the batch
// fit's output.
#pragma once

#include <string>
#include <vector>

#include "core/build.h"
#include "core/workspace.h"

namespace kurvato {

inline constexpr int kNormalisationNoteLines = 6;
// How the normalised fit is to be used, at the head of every report.
extern const char* const kNormalisationNote[kNormalisationNoteLines];
// The heading of the point rows.
extern const char* const kPointHeader;

// Point i: its number, X and F(x), and with withFit its calculated value and
// residual in data units (a field of stars where the product with Favg
// leaves the range of Real).
std::string PointRow(const Workspace& ws, const Build& build, int i, bool withFit);

// The coefficients with their errors, the equation, the divisors and the
// correlation coefficient.
std::vector<std::string> CoefficientBlock(const Workspace& ws, const Build& b);

// The lines of the printed report, without line ends or the closing form
// feed: the normalisation note, every point (with its calculated value and
// residual when a fit is in force) and, with a fit, the coefficient block.
std::vector<std::string> ReportLines(const Workspace& ws, const Build& build);

}  // namespace kurvato
