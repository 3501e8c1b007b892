#include "commands/file_input.h"

#include "core/number_forms.h"
#include "formats/point_file.h"
#include "os/file_exists.h"
#include "os/text_file_source.h"
#include "pc/pc_key.h"
#include "session/prompts.h"
#include "session/screens.h"

namespace kurvato {
namespace {

constexpr std::size_t kListedHeadingLength = 40;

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

}  // namespace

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
    ws.DataFileName = DataFileNameOf(ws.DataFileName);
    if (FileExists(ws.DataFileName)) break;
    BeepAt(s, 1, 1);
  }
  con.Write("List contents (Y/N)?");
  bool listing = AnswerKey(s) == 'Y';

  // The file was there at the test; that it cannot be read now, or that it
  // breaks the layout, ends the command with one line and no data.
  const PointFile file = ReadPointFile(s.build, ws.DataFileName, OpenNamedText(ws.DataFileName));
  TakePoints(file, ws.DataFileName, ws);
  if (file.startShown) WriteReadingStart(s, listing);
  if (listing && file.startShown) {
    for (const PointFileRow& row : file.rows) {
      con.WriteLine(PointNumberField(row.point) + RealField(row.x, s.build) +
                    RealField(row.fx, s.build));
    }
  }
  if (file.refusal) con.WriteLine(RefusalLine(*file.refusal));
}

}  // namespace kurvato
