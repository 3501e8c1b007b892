// Tables as spreadsheets export them: a file named *.csv or *.tsv holds one
// point per row, X in the first column and F(x) in the second.
//
// Fields are separated by commas, semicolons or Tabs (a *.tsv file: Tabs).
// Which one a *.csv file uses is found from the file itself: every separator
// reads it, and the reading that gets furthest before a fault wins (on a tie
// the first of Tab, semicolon, comma). A field may be quoted ("" inside is a
// quote, a line end inside belongs to the field). In a semicolon-separated
// file a comma in a cell is its decimal point. Each cell read must be one
// number token of the number reader, blanks around it allowed, so a value is
// the Real that typing it gives. A first row whose first or second cell is not
// a number is a header; rows whose cells are all empty are blank lines and are
// skipped; columns after the second are not read.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/build.h"
#include "core/real.h"

namespace kurvato {

enum class TableKind { kNone, kCsv, kTsv };

// By the name's ending, in any case: ".csv", ".tsv", or neither.
TableKind TableKindOf(std::string_view fileName);

enum class TableFault {
  kNone,
  kTooManyRows,  // a row after the 300th
  kFewFields,    // a row with fewer than two fields
  kNotANumber,   // a cell (first or second column) that is not a number
  kOpenQuote,    // a quoted field that the file does not close
  kNoPoints,     // no row at all, or a header only
};

struct TablePoint {
  Real x, fx;
  friend bool operator==(const TablePoint&, const TablePoint&) = default;
};

struct CsvTable {
  char separator = '\t';
  // The decimal mark of the file's numbers: a comma in a semicolon-separated
  // file unless its numbers show only points, else a point.
  char decimalMark = '.';
  bool hasHeader = false;
  // The header row's first 60 characters in code page 437 (from UTF-8, or
  // Latin-1 where it is not UTF-8), Tabs as blanks, without the quotes
  // around its fields.
  std::string heading;
  std::vector<TablePoint> points;  // the rows in file order, up to a fault
  TableFault fault = TableFault::kNone;
  int faultLine = 0;  // the line (from 1) where the row at fault begins
  friend bool operator==(const CsvTable&, const CsvTable&) = default;
};

// Reads a table a character at a time, so that a file is never held whole.
// CR, LF and CR LF all end a line; a UTF-8 byte order mark at the start is
// not part of the text.
class CsvTableReader {
 public:
  CsvTableReader(TableKind kind, const Build& build);

  void Feed(char c);
  // Every separator has met a fault: the rest of the file changes nothing.
  bool Done() const;
  // The table, once the input has ended.
  CsvTable Finish();

  CsvTableReader(const CsvTableReader&) = delete;
  CsvTableReader& operator=(const CsvTableReader&) = delete;
  ~CsvTableReader();

 private:
  class Reading;  // one separator's reading of the file
  void Pass(char c);

  std::vector<std::unique_ptr<Reading>> readings_;
  int line_ = 1;
  bool afterCr_ = false;
  std::size_t markMatched_ = 0;  // bytes of a byte order mark held at the start
  bool atStart_ = true;
};

// The whole table from its text.
CsvTable ReadCsvTable(std::string_view text, TableKind kind, const Build& build);

}  // namespace kurvato
