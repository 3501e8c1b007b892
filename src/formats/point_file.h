// Reading a file of points: the program's data file, or a table (*.csv,
// *.tsv), read whole and shown by the caller.
//
// The data file: the point count first, the heading line next (any text, even
// empty), then for each point its number, X and F(x). Numbers are tokens of the
// number reader, so a row may spread over lines; the rest of a row's line after
// its third number is not read, and neither is anything after the row that
// bears the point number equal to the count (a fit block, later saves).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/build.h"
#include "core/real.h"
#include "core/text_source.h"
#include "core/workspace.h"
#include "formats/csv_table.h"

namespace kurvato {

enum class DataFileFault {
  kNone,
  kCount,         // the count is not 1..300
  kNotANumber,    // the count or a point number is not a whole number
  kXNotANumber,   // a row's X is not a number
  kFxNotANumber,  // a row's F(x) is not a number
  kPointNumber,   // a point number that is not 1..300
  kEarlyEnd,      // the input ended before the row numbered as the count
};

// Line 1 (the count; the rest of its line skipped) and line 2 (its first 60
// characters kept).
DataFileFault ReadDataFileStart(TextSource& file, std::int16_t& count, std::string& heading);
// One point row: its number, X and F(x), then the rest of its line skipped.
DataFileFault ReadPointRow(TextSource& file, const Build& build, std::int16_t& point, Real& x,
                           Real& fx);

// A name as the user gives it: without a "." it means the data file NAME.dat.
std::string DataFileNameOf(std::string_view typed);

struct PointFileRow {
  std::int16_t point = 0;
  Real x, fx;
};

// What reading a file came to, in the order the screen tells it.
struct PointFile {
  bool headingRead = false;  // the heading below stands (the file was opened and its start read)
  std::string heading;
  bool startShown = false;         // the heading (or the name) is shown before the rows
  std::vector<PointFileRow> rows;  // as read, up to a fault
  // Why no data were read, as "ERROR: ... - no data read" says it; none for
  // a complete read.
  std::optional<std::string> refusal;
  // A refused data file still leaves the rows read before the fault in the
  // point table (not in use, since there are no data); a table leaves none.
  bool keepsRowsOnRefusal = false;
};

// The one line that tells why a file gave no data.
std::string RefusalLine(const std::string& reason);

// Reads a file of that (DOS) name from its open source: a table when the
// name ends in .csv or .tsv in any case, a data file otherwise.
PointFile ReadPoints(const Build& build, const std::string& name, FileTextSource& file);
// The same with the kind given: a table of that kind, or (kNone) a data file.
PointFile ReadPointsAs(const Build& build, const std::string& name, FileTextSource& file,
                       TableKind kind);

// The same for a file as it was opened: one that could not be is refused
// with the system's reason.
PointFile ReadPointFile(const Build& build, const std::string& name, const OpenedText& opened);

// Puts a complete read into the point table (X, Fx, NumPoints, FileHeading,
// DataFileName) and sets HaveData; for a refused one, what the screen path
// leaves there, and HaveData false.
void TakePoints(const PointFile& file, const std::string& name, Workspace& ws);

// The whole of it without a screen (the command line, the batch fit): the
// refusal, or nothing when the points are in the workspace.
std::optional<std::string> LoadPointFile(const Build& build, const std::string& name,
                                         const OpenedText& opened, Workspace& ws);

}  // namespace kurvato
