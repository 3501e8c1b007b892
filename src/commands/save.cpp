#include "commands/save.h"

#include <optional>

#include "core/number_forms.h"
#include "formats/csv_table.h"
#include "formats/data_file_lines.h"
#include "formats/point_file.h"
#include "os/dos_path.h"
#include "os/file_exists.h"
#include "os/text_file.h"
#include "pc/pc_key.h"
#include "session/prompts.h"
#include "session/screens.h"

namespace kurvato {
namespace {

enum class SaveMode { kCancel, kOverWrite, kAppend };

// The question for an existing file. Only Esc and Enter leave it without a
// choice; other keys beep and the next key is read.
SaveMode AskOverWrite(Session& s) {
  Console& con = s.con();
  con.Write(kDoubleBell);
  con.Write("File = " + s.ws.DataFileName + " already exists: OverWrite, Append, C/R?");
  for (;;) {
    std::uint8_t key = con.ReadCharKey();
    if (key == key::kEsc || key == key::kEnter) return SaveMode::kCancel;
    char answer = UpperKey(key);
    if (answer == 'O' || answer == 'A') {
      con.WriteChar(static_cast<std::uint8_t>(answer));
      con.WriteLine();
      return answer == 'O' ? SaveMode::kOverWrite : SaveMode::kAppend;
    }
    con.Write(kDoubleBell);
  }
}

// How an existing table ends, and how its rows are written, for rows to be
// appended to it.
struct TableEnd {
  bool empty = false;     // nothing in it yet: the rows need their header
  bool openLine = false;  // its last line has no line end: the rows must not join it
  char separator = ',';
  char decimalMark = '.';
};

TableEnd ExistingTableEnd(const std::string& nativePath, TableKind kind, const Build& build) {
  TableEnd end;
  if (kind == TableKind::kTsv) end.separator = '\t';
  TextFileReader file;
  if (!file.Open(nativePath)) return end;  // the append reports it
  end.empty = file.AtEnd();
  CsvTableReader table(kind, build);
  for (; !file.AtEnd(); file.Next()) table.Feed(static_cast<char>(file.Peek()));
  end.openLine = !end.empty && !file.AtLineStart();
  if (!end.empty) {
    CsvTable read = table.Finish();
    end.separator = read.separator;
    end.decimalMark = read.decimalMark;
  }
  return end;
}

}  // namespace

void Save(Session& s) {
  Workspace& ws = s.ws;
  Console& con = s.con();
  con.ClearScreen();
  con.Write("Enter filename (d:xxxxxxxx.xxx) ");
  ws.DataFileName = PromptLine(s, kMaxPathLength);
  if (ws.DataFileName.empty()) return;
  ws.DataFileName = DataFileNameOf(ws.DataFileName);
  SaveMode mode = SaveMode::kOverWrite;
  if (FileExists(ws.DataFileName)) {
    mode = AskOverWrite(s);
    if (mode == SaveMode::kCancel) return;
  }

  // The whole block is made before the file is touched: a value that cannot
  // be written leaves the file as it was.
  TableKind table = TableKindOf(ws.DataFileName);
  std::optional<std::string> path = NativePathForFile(ws.DataFileName);
  TableEnd end;
  if (table == TableKind::kTsv) end.separator = '\t';
  if (table != TableKind::kNone && mode == SaveMode::kAppend && path) {
    end = ExistingTableEnd(*path, table, s.build);
  }
  std::vector<std::string> lines;
  try {
    if (table == TableKind::kNone) {
      lines = DataFileLines(ws, s.build);
    } else {
      lines = TableFileLines(ws, s.build, end.separator, end.decimalMark,
                             mode != SaveMode::kAppend || end.empty);
    }
  } catch (const RealOverflow&) {
    con.WriteLine();
    con.WriteLine(kSaveTooLargeLine);
    return;
  }
  TextFileWriter out;
  bool ok = false;
  std::string reason = "Path not found";
  if (path) {
    if (mode == SaveMode::kAppend) {
      out.Append(*path);
    } else {
      out.Create(*path);
    }
    if (end.openLine) out.WriteLine();
    for (const std::string& line : lines) out.WriteLine(line);
    ok = out.Commit();
    reason = out.Error();
  }
  con.WriteLine();
  if (!ok) {
    con.WriteLine(SaveFailureLine(ws.DataFileName, reason));
    return;
  }
  con.WriteLine("Data saved in file: " + ws.DataFileName);
}

}  // namespace kurvato
