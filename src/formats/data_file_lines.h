// What Save writes: the program's data file and the tables (*.csv, *.tsv),
// as lines without their line ends.
#pragma once

#include <string>
#include <vector>

#include "core/build.h"
#include "core/workspace.h"
#include "formats/csv_table.h"

namespace kurvato {

// The lines of one saved block: the count line, the heading, a row per point
// and, when a fit is in force, the calculated values in the rows and the fit
// block behind them. Throws RealOverflow when a calculated value times Favg
// leaves the range of Real.
std::vector<std::string> DataFileLines(const Workspace& ws, const Build& build);

// The lines of a table (a *.csv or *.tsv name): a header row of the column
// labels, unless the rows go behind an existing table, then one row per point
// with the data file's values in the same forms, no blank in front, their
// decimal point written as decimalMark. Throws RealOverflow as DataFileLines
// does.
std::vector<std::string> TableFileLines(const Workspace& ws, const Build& build, char separator,
                                        char decimalMark, bool withHeader);

// What Save writes to a new file of that kind: the data file's block, or a
// table's rows (Tabs for *.tsv, commas for *.csv, decimal points), with the
// header row when withHeader. Throws RealOverflow as DataFileLines does.
std::vector<std::string> SavedLines(const Workspace& ws, const Build& build, TableKind kind,
                                    bool withHeader);

// Save's lines for a block it did not write.
inline constexpr const char* kSaveTooLargeLine =
    "ERROR: A calculated value is too large to save - nothing written";
std::string SaveFailureLine(const std::string& name, const std::string& reason);

}  // namespace kurvato
