#include "data/file_input.h"

#include <cerrno>
#include <optional>

#include "core/number_forms.h"
#include "core/number_reader.h"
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
  auto refuse = [&](const std::string& reason) {
    con.WriteLine("ERROR: " + reason + " - no data read");
  };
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

  std::int16_t count = 0;
  DataFileFault fault = ReadDataFileStart(file, count, ws.FileHeading);
  if (fault != DataFileFault::kNone) {
    fail(fault, count, 0);
    return;
  }
  if (listing) {
    std::string heading = ws.FileHeading.substr(0, kListedHeadingLength);
    heading.resize(kListedHeadingLength, ' ');
    con.WriteLine(heading);
  } else {
    con.WriteLine("Reading data from : " + ws.DataFileName);
    con.WriteLine();
  }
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
    if (listing) {
      con.WriteLine(PointNumberField(point) + RealField(x, s.build) + RealField(fx, s.build));
    }
    if (point == count) break;
  }
  file.file.Close();
  ws.NumPoints = count;
  ws.HaveData = true;
}

}  // namespace kurvato
