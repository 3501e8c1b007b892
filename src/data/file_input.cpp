#include "data/file_input.h"

#include <cerrno>
#include <optional>

#include "core/number_forms.h"
#include "core/number_reader.h"
#include "data/csv_table.h"
#include "platform/dos_path.h"
#include "platform/pc_key.h"
#include "session/file_exists.h"
#include "session/prompts.h"
#include "session/screens.h"
#include "session/text_file_source.h"

namespace kurvato {
namespace {

constexpr std::size_t kHeadingLength = 60;
constexpr std::size_t kListedHeadingLength = 40;

std::string FaultText(DataFileFault fault, const TextFileSource& file, std::int16_t count,
                      std::int16_t point) {
  std::string line = " in line " + WholeNumber(file.file.LineNumber());
  switch (fault) {
    case DataFileFault::kCount:
      return "The point count " + WholeNumber(count) + line + " is not 1 to 300";
    case DataFileFault::kNotANumber:
      return "Not a number" + line;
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

// What the listing question asked for, before the rows: the start of the
// heading, or the name read.
void WriteReadingStart(Session& s, bool listing) {
  Console& con = s.con();
  if (listing) {
    std::string heading = s.ws.FileHeading.substr(0, kListedHeadingLength);
    heading.resize(kListedHeadingLength, ' ');
    con.WriteLine(heading);
  } else {
    con.WriteLine("Reading data from : " + s.ws.DataFileName);
    con.WriteLine();
  }
}

void ListPoint(Session& s, int point, Real x, Real fx) {
  s.con().WriteLine(PointNumberField(point) + RealField(x, s.build) + RealField(fx, s.build));
}

void Refuse(Session& s, const std::string& reason) {
  s.con().WriteLine("ERROR: " + reason + " - no data read");
}

// A table is read whole before anything is shown, since its separator is known
// only then; the screen is the one of a data file read row by row.
void ReadTableFile(Session& s, TextFileReader& file, TableKind kind, bool listing) {
  Workspace& ws = s.ws;
  CsvTableReader reader(kind, s.build);
  for (int c = file.Peek(); c != TextFileReader::kEnd && !reader.Done(); c = file.Peek()) {
    reader.Feed(static_cast<char>(c));
    file.Next();
  }
  if (file.Failed()) {
    Refuse(s, "Cannot read " + ws.DataFileName + ": " + file.Error());
    return;
  }
  file.Close();
  CsvTable table = reader.Finish();
  ws.FileHeading = table.heading;
  WriteReadingStart(s, listing);
  if (listing) {
    int point = 0;
    for (const TablePoint& p : table.points) ListPoint(s, ++point, p.x, p.fx);
  }
  if (table.fault != TableFault::kNone) {
    Refuse(s, TableFaultText(table));
    return;
  }
  int point = 0;
  for (const TablePoint& p : table.points) {
    ++point;
    ws.X[point] = p.x;
    ws.Fx[point] = p.fx;
  }
  ws.NumPoints = static_cast<std::int16_t>(point);
  ws.HaveData = true;
}

}  // namespace

DataFileFault ReadDataFileStart(TextSource& file, std::int16_t& count, std::string& heading) {
  count = 0;
  heading.clear();
  if (!SkipToToken(file)) return DataFileFault::kEarlyEnd;
  if (!ReadWhole(file, count)) return DataFileFault::kNotANumber;
  if (count < 1 || count > kMaxPoints) return DataFileFault::kCount;
  DiscardRestOfLine(file);
  heading = ReadLineText(file, kHeadingLength);
  return DataFileFault::kNone;
}

DataFileFault ReadPointRow(TextSource& file, const Build& build, std::int16_t& point, Real& x,
                           Real& fx) {
  x = fx = Real();
  if (!SkipToToken(file)) return DataFileFault::kEarlyEnd;
  if (!ReadWhole(file, point)) return DataFileFault::kNotANumber;
  if (point < 1 || point > kMaxPoints) return DataFileFault::kPointNumber;
  if (!SkipToToken(file)) return DataFileFault::kEarlyEnd;
  if (!ReadReal(file, build, x)) return DataFileFault::kNotANumber;
  if (!SkipToToken(file)) return DataFileFault::kEarlyEnd;
  if (!ReadReal(file, build, fx)) return DataFileFault::kNotANumber;
  DiscardRestOfLine(file);
  return DataFileFault::kNone;
}

void FileInput(Session& s) {
  Workspace& ws = s.ws;
  Console& con = s.con();
  con.ClearScreen();
  ws.HaveData = false;
  for (;;) {
    con.Write("Enter filename (d:\\path\\xxxxxxxx.xxx) :");
    con.ClearToEndOfLine();
    ws.DataFileName = PromptLine(s, kMaxPathLength);
    if (ws.DataFileName.empty()) return;
    if (ws.DataFileName.find('.') == std::string::npos) {
      ws.DataFileName = (ws.DataFileName + ".dat").substr(0, kMaxPathLength);
    }
    if (FileExists(ws.DataFileName)) break;
    BeepAt(s, 1, 1);
  }
  con.Write("List contents (Y/N)?");
  std::uint8_t key = con.ReadCharKey();
  con.WriteChar(static_cast<std::uint8_t>(UpperKey(key)));
  con.WriteLine();
  bool listing = key == 'Y' || key == 'y';

  // The file was there at the test; that it cannot be read now, or that it
  // breaks the layout, ends the command with one line and no data.
  auto refuse = [&](const std::string& reason) { Refuse(s, reason); };
  TextFileSource file;
  std::optional<std::string> path = FindNativePath(ws.DataFileName);
  if (!path || !file.file.Open(*path)) {
    refuse("Cannot open " + ws.DataFileName + ": " +
           (path ? file.file.Error() : ErrorText(ENOENT)));
    return;
  }
  auto fail = [&](DataFileFault fault, std::int16_t count, std::int16_t point) {
    if (file.file.Failed()) {
      refuse("Cannot read " + ws.DataFileName + ": " + file.file.Error());
    } else {
      refuse(FaultText(fault, file, count, point));
    }
  };

  if (TableKind kind = TableKindOf(ws.DataFileName); kind != TableKind::kNone) {
    ReadTableFile(s, file.file, kind, listing);
    return;
  }

  std::int16_t count = 0;
  DataFileFault fault = ReadDataFileStart(file, count, ws.FileHeading);
  if (fault != DataFileFault::kNone) {
    fail(fault, count, 0);
    return;
  }
  WriteReadingStart(s, listing);
  for (;;) {
    std::int16_t point = 0;
    Real x, fx;
    fault = ReadPointRow(file, s.build, point, x, fx);
    if (fault != DataFileFault::kNone) {
      fail(fault, count, point);
      return;
    }
    ws.X[point] = x;
    ws.Fx[point] = fx;
    if (listing) ListPoint(s, point, x, fx);
    if (point == count) break;
  }
  file.file.Close();
  ws.NumPoints = count;
  ws.HaveData = true;
}

}  // namespace kurvato
