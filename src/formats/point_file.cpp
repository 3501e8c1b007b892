#include "formats/point_file.h"

#include "core/number_forms.h"
#include "core/number_reader.h"
#include "formats/csv_table.h"

namespace kurvato {
namespace {

constexpr std::size_t kScreenWidth = 80;

// Why a data file gave no data, and what the line at fault should hold.
std::string FaultText(DataFileFault fault, const FileTextSource& file, std::int16_t count,
                      std::int16_t point) {
  const int lineNumber = file.LineNumber();
  std::string line = " in line " + WholeNumber(lineNumber);
  switch (fault) {
    case DataFileFault::kCount:
      return "The point count " + WholeNumber(count) + line + " is not 1 to 300";
    case DataFileFault::kNotANumber:
      if (count == 0) {
        std::string text = "Line " + WholeNumber(lineNumber) + " should hold the point count";
        std::string full = text + ", line " + WholeNumber(lineNumber + 1) + " a heading";
        return RefusalLine(full).size() <= kScreenWidth ? full : text;
      }
      return "Line " + WholeNumber(lineNumber) + " should hold a point number, X and F(x)";
    case DataFileFault::kXNotANumber:
      return "X of point " + WholeNumber(point) + line + " is not a number";
    case DataFileFault::kFxNotANumber:
      return "F(x) of point " + WholeNumber(point) + line + " is not a number";
    case DataFileFault::kPointNumber:
      return "The point number " + WholeNumber(point) + line + " is not 1 to 300";
    case DataFileFault::kEarlyEnd:
      if (count == 0) return "The file holds no point count";
      return "The file ends before point " + WholeNumber(count);
    case DataFileFault::kNone:
      break;
  }
  return {};
}

// The start of a gzip file, which no reader takes for text.
bool IsCompressed(std::string_view start) {
  return start.size() >= 2 && start[0] == '\x1f' && start[1] == '\x8b';
}

constexpr const char* kCompressedText = "A gzip file: unpack it (gunzip) to read it";

// The source a data file is read from. What the reader takes is kept, so
// that a refused file can be given whole to a table reader, to tell whether it
// is a table, and its first bytes tell a compressed file.
class WatchedSource final : public FileTextSource {
 public:
  explicit WatchedSource(FileTextSource& file) : file_(file) {}

  int Peek() override { return file_.Peek(); }
  void Next() override {
    if (int c = file_.Peek(); c != kEnd) seen_ += static_cast<char>(c);
    file_.Next();
  }
  bool AtLineStart() const override { return file_.AtLineStart(); }
  std::string_view Ahead() override { return file_.Ahead(); }
  void Skip(std::size_t n) override {
    seen_.append(file_.Ahead().substr(0, n));
    file_.Skip(n);
  }
  bool AheadEndsToken() const override { return file_.AheadEndsToken(); }
  int LineNumber() const override { return file_.LineNumber(); }
  bool Failed() const override { return file_.Failed(); }
  const std::string& Error() const override { return file_.Error(); }

  // The whole file, what was read of it and the rest, for the table reader.
  void FeedWhole(CsvTableReader& table) {
    for (std::size_t i = 0; i < seen_.size() && !table.Done(); ++i) table.Feed(seen_[i]);
    while (!table.Done() && Peek() != kEnd) {
      table.Feed(static_cast<char>(Peek()));
      Next();
    }
  }
  std::string_view Start() const { return std::string_view(seen_).substr(0, 2); }

 private:
  FileTextSource& file_;
  std::string seen_;  // every character taken, in order
};

std::string TableFaultText(const CsvTable& table) {
  std::string line = " in line " + WholeNumber(table.faultLine);
  switch (table.fault) {
    case TableFault::kTooManyRows:
      return "More than 300 points" + line;
    case TableFault::kFewFields:
      return "Fewer than two fields" + line;
    case TableFault::kNotANumber:
      return "Not a number" + line;
    case TableFault::kOpenQuote:
      return "A quote not closed" + line;
    case TableFault::kNoPoints:
      return "The file holds no points";
    case TableFault::kNone:
      break;
  }
  return {};
}

// A table is read whole, since its separator is known only then.
void ReadTable(const Build& build, const std::string& name, FileTextSource& file, TableKind kind,
               PointFile& out) {
  CsvTableReader reader(kind, build);
  std::string start;
  while (!reader.Done()) {
    if (std::string_view ahead = file.Ahead(); !ahead.empty()) {
      std::size_t n = 0;
      for (; n < ahead.size() && !reader.Done(); ++n) {
        if (start.size() < 2) start += ahead[n];
        reader.Feed(ahead[n]);
      }
      file.Skip(n);
      continue;
    }
    const int c = file.Peek();
    if (c == TextSource::kEnd) break;
    if (start.size() < 2) start += static_cast<char>(c);
    reader.Feed(static_cast<char>(c));
    file.Next();
  }
  if (file.Failed()) {
    out.refusal = "Cannot read " + name + ": " + file.Error();
    return;
  }
  CsvTable table = reader.Finish();
  out.headingRead = true;
  if (table.fault != TableFault::kNone && IsCompressed(start)) {
    // Nothing of it to list.
    out.refusal = kCompressedText;
    return;
  }
  out.startShown = true;
  out.heading = table.heading;
  std::int16_t point = 0;
  for (const TablePoint& p : table.points) out.rows.push_back({++point, p.x, p.fx});
  if (table.fault != TableFault::kNone) out.refusal = TableFaultText(table);
}

void ReadDataFile(const Build& build, const std::string& name, FileTextSource& opened,
                  PointFile& out) {
  out.keepsRowsOnRefusal = true;
  WatchedSource file(opened);
  auto fail = [&](DataFileFault fault, std::int16_t count, std::int16_t point) {
    if (file.Failed()) {
      out.refusal = "Cannot read " + name + ": " + file.Error();
      return;
    }
    out.refusal = FaultText(fault, file, count, point);
    CsvTableReader table(TableKind::kCsv, build);
    file.FeedWhole(table);
    if (file.Failed()) return;
    if (IsCompressed(file.Start())) {
      out.refusal = kCompressedText;
    } else if (CsvTable read = table.Finish(); read.fault == TableFault::kNone) {
      // The data file's rules stay: a table is read under a table's name.
      out.refusal = "A table, not a data file: name it .csv to read it";
    }
  };
  std::int16_t count = 0;
  DataFileFault fault = ReadDataFileStart(file, count, out.heading);
  out.headingRead = true;
  if (fault != DataFileFault::kNone) {
    fail(fault, count, 0);
    return;
  }
  out.startShown = true;
  out.rows.reserve(static_cast<std::size_t>(count));
  for (;;) {
    PointFileRow row;
    fault = ReadPointRow(file, build, row.point, row.x, row.fx);
    if (fault != DataFileFault::kNone) {
      fail(fault, count, row.point);
      return;
    }
    out.rows.push_back(row);
    if (row.point == count) break;
  }
}

}  // namespace

DataFileFault ReadDataFileStart(TextSource& file, std::int16_t& count, std::string& heading) {
  count = 0;
  heading.clear();
  if (!SkipToToken(file)) return DataFileFault::kEarlyEnd;
  if (!ReadWhole(file, count)) return DataFileFault::kNotANumber;
  if (count < 1 || count > kMaxPoints) return DataFileFault::kCount;
  DiscardRestOfLine(file);
  heading = ReadLineText(file, kMaxHeadingLength);
  return DataFileFault::kNone;
}

namespace {

bool IsBlankChar(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

// A row whose three numbers stand whole in the run of the file at hand, read
// in one step; the rest of its line is then skipped. Nothing is taken from a
// row that is not such a row or holds a fault: the reading a token at a time
// finds and tells that as it always has.
bool ReadRowInRun(TextSource& file, const Build& build, std::int16_t& point, Real& x, Real& fx) {
  const std::string_view run = file.Ahead();
  std::string_view tokens[3];
  std::size_t end = 0;
  for (std::string_view& token : tokens) {
    std::size_t start = end;
    while (start < run.size() && IsBlankChar(run[start])) ++start;
    end = start;
    while (end < run.size() && !IsBlankChar(run[end])) ++end;
    if (end == start || (end == run.size() && !file.AheadEndsToken())) return false;
    token = run.substr(start, end - start);
  }
  if (tokens[0].size() > kMaxWholeTokenLength || tokens[1].size() > kMaxRealTokenLength ||
      tokens[2].size() > kMaxRealTokenLength || !ParseWholeToken(tokens[0], point) || point < 1 ||
      point > kMaxPoints || !ParseRealToken(tokens[1], build, x) ||
      !ParseRealToken(tokens[2], build, fx)) {
    x = fx = Real();
    return false;
  }
  file.Skip(end);
  DiscardRestOfLine(file);
  return true;
}

}  // namespace

DataFileFault ReadPointRow(TextSource& file, const Build& build, std::int16_t& point, Real& x,
                           Real& fx) {
  if (ReadRowInRun(file, build, point, x, fx)) return DataFileFault::kNone;
  x = fx = Real();
  if (!SkipToToken(file)) return DataFileFault::kEarlyEnd;
  if (!ReadWhole(file, point)) return DataFileFault::kNotANumber;
  if (point < 1 || point > kMaxPoints) return DataFileFault::kPointNumber;
  if (!SkipToToken(file)) return DataFileFault::kEarlyEnd;
  if (!ReadReal(file, build, x)) return DataFileFault::kXNotANumber;
  if (!SkipToToken(file)) return DataFileFault::kEarlyEnd;
  if (!ReadReal(file, build, fx)) return DataFileFault::kFxNotANumber;
  DiscardRestOfLine(file);
  return DataFileFault::kNone;
}

std::string DataFileNameOf(std::string_view typed) {
  std::string name(typed);
  if (name.find('.') == std::string::npos) name = (name + ".dat").substr(0, kMaxPathLength);
  return name;
}

std::string RefusalLine(const std::string& reason) {
  return "ERROR: " + reason + " - no data read";
}

PointFile ReadPoints(const Build& build, const std::string& name, FileTextSource& file) {
  return ReadPointsAs(build, name, file, TableKindOf(name));
}

PointFile ReadPointsAs(const Build& build, const std::string& name, FileTextSource& file,
                       TableKind kind) {
  PointFile out;
  if (kind != TableKind::kNone) {
    ReadTable(build, name, file, kind, out);
  } else {
    ReadDataFile(build, name, file, out);
  }
  return out;
}

PointFile ReadPointFile(const Build& build, const std::string& name, const OpenedText& opened) {
  if (!opened.source) {
    PointFile out;
    out.refusal = "Cannot open " + name + ": " + opened.error;
    return out;
  }
  return ReadPoints(build, name, *opened.source);
}

void TakePoints(const PointFile& file, const std::string& name, Workspace& ws) {
  ws.DataFileName = name;
  if (file.headingRead) ws.FileHeading = file.heading;
  ws.HaveData = false;
  if (file.refusal && !file.keepsRowsOnRefusal) return;
  for (const PointFileRow& row : file.rows) {
    ws.X[row.point] = row.x;
    ws.Fx[row.point] = row.fx;
  }
  if (file.refusal) return;
  ws.NumPoints = file.rows.empty() ? 0 : file.rows.back().point;
  ws.HaveData = true;
}

std::optional<std::string> LoadPointFile(const Build& build, const std::string& name,
                                         const OpenedText& opened, Workspace& ws) {
  PointFile file = ReadPointFile(build, name, opened);
  TakePoints(file, name, ws);
  return file.refusal;
}

}  // namespace kurvato
