/*
 * Saves the point table, with the fit when there is one, to a file the user names. The ending of
 * the name chooses between separated table rows and the data file layout that ReadPointFile reads
 * back. Save settles the name and the mode first, then builds all lines in memory, and opens the
 * file for writing last. Calculated values and residuals are held normalised, so both layouts
 * multiply them by Favg.
 */
#include "data/save.h"

#include <optional>

#include "core/number_forms.h"
#include "data/csv_table.h"
#include "data/point_file.h"
#include "platform/dos_path.h"
#include "platform/pc_key.h"
#include "platform/text_file.h"
#include "session/file_exists.h"
#include "session/prompts.h"

namespace kurvato {
namespace {

// What to do with the named file; a name not yet in use goes as kOverWrite without a question.
enum class SaveMode { kCancel, kOverWrite, kAppend };

// The question for an existing file. Only Esc and Enter leave it without a
// choice; other keys beep and the next key is read.
SaveMode AskOverWrite(Session& s) {
  Console& con = s.con();
  con.Write("\a\a");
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
    con.Write("\a\a");
  }
}

// How an existing table ends, for rows to be appended to it.
struct TableEnd {
  bool empty = false;     // nothing in it yet: the rows need their header
  bool openLine = false;  // its last line has no line end: the rows must not join it
};

// Reads the whole file once to learn how it ends. If it cannot be opened, both flags stay false.
TableEnd ExistingTableEnd(const std::string& nativePath) {
  TableEnd end;
  TextFileReader file;
  if (!file.Open(nativePath)) return end;  // the append reports it
  // Asked before the loop, because after it every file is at its end.
  end.empty = file.AtEnd();
  while (!file.AtEnd()) file.Next();
  // At the end of the file, being at a line start means the last line was closed. A file ending in
  // "1,2" with no line end gives true.
  end.openLine = !end.empty && !file.AtLineStart();
  return end;
}

}  // namespace

std::vector<std::string> TableFileLines(const Workspace& ws, const Build& build, char separator,
                                        bool withHeader) {
  std::string sep(1, separator);
  // The standard real field without the blank that stands for a plus sign.
  auto field = [&](Real v) {
    std::string text = RealField(v, build);
    return text[0] == ' ' ? text.substr(1) : text;
  };
  std::vector<std::string> lines;
  // The header and the rows both go by HaveFit, so they have the same number of columns: four with
  // a fit, two without.
  if (withHeader) {
    lines.push_back(ws.HaveFit ? "X" + sep + "F(X)" + sep + "F(X) CALC" + sep + "RESID"
                               : "X" + sep + "F(X)");
  }
  for (int i = 1; i <= ws.NumPoints; ++i) {
    std::string row = field(ws.X[i]) + sep + field(ws.Fx[i]);
    if (ws.HaveFit) {
      // The product can raise RealOverflow. It is left to Save, which then writes nothing, whereas
      // the printed report fills such a field with stars and goes on.
      row += sep + field(ws.FCalc[i] * ws.Favg) + sep + field(ws.Resid[i] * ws.Favg);
    }
    lines.push_back(row);
  }
  return lines;
}

std::vector<std::string> DataFileLines(const Workspace& ws, const Build& build) {
  std::vector<std::string> lines;
  auto field = [&](Real v) { return RealField(v, build); };
  // ReadDataFileStart takes the number and skips the words after it. The column titles on the next
  // line come back as the heading.
  lines.push_back(PointNumberField(ws.NumPoints) + " = Total number of data points");
  lines.push_back(std::string("  I         X                F(X)              F(X) CALC") +
                  "             RESID");
  for (int i = 1; i <= ws.NumPoints; ++i) {
    // The blanks keep the numbers apart as tokens: a negative value has a minus sign where a
    // positive one has a blank, and could otherwise run into its neighbour.
    std::string row = PointNumberField(i) + " " + field(ws.X[i]) + " " + field(ws.Fx[i]);
    if (ws.HaveFit) {
      row += " " + field(ws.FCalc[i] * ws.Favg) + " " + field(ws.Resid[i] * ws.Favg);
    }
    lines.push_back(row);
  }
  // The last row bears the point count, and reading stops there, so the fit block below is never
  // parsed as points.
  if (!ws.HaveFit) return lines;
  lines.push_back("");
  lines.push_back("Coefficient                Errors");
  lines.push_back("A1" + field(ws.A[1]) + " " + field(ws.CoefErrors[1]) + " Constant term");
  for (int k = 2; k <= ws.NumTerms; ++k) {
    lines.push_back("A" + WholeNumber(k) + field(ws.A[k]) + " " + field(ws.CoefErrors[k]));
  }
  lines.push_back("");
  lines.push_back("Fn(Xn) = A1 + A2*Xn + A3*Xn*Xn + A4*Xn*Xn*Xn + . . .");
  lines.push_back("");
  lines.push_back("Where Xn   = X/Xavg      and Xavg = " + field(ws.Xavg));
  lines.push_back("Where F(X) = Fn(Xn)*Favg and Favg = " + field(ws.Favg));
  lines.push_back("");
  lines.push_back("Correlation coefficient is" + CorrelationField(ws.CorrCoef));
  return lines;
}

void Save(Session& s) {
  Workspace& ws = s.ws;
  Console& con = s.con();
  con.ClearScreen();
  con.Write("Enter filename (d:xxxxxxxx.xxx) ");
  // The name goes into the workspace at once, where AskOverWrite finds it for its question, and it
  // stays there if the save is then cancelled.
  ws.DataFileName = PromptLine(s, kMaxPathLength);
  if (ws.DataFileName.empty()) return;
  // Completed before the existence test, so that typing RUN1 asks about RUN1.dat, the file that
  // would be written.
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
  // Only rows appended to a table depend on how the file ends; in the other cases the flags stay
  // false and no extra line end is written.
  if (table != TableKind::kNone && mode == SaveMode::kAppend && path) {
    end = ExistingTableEnd(*path);
  }
  std::vector<std::string> lines;
  try {
    if (table == TableKind::kNone) {
      lines = DataFileLines(ws, s.build);
    } else {
      char separator = table == TableKind::kTsv ? '\t' : ',';
      // A new or overwritten table gets a header; an appended one gets it only if the file was
      // empty, so that titles do not land among the rows.
      lines = TableFileLines(ws, s.build, separator, mode != SaveMode::kAppend || end.empty);
    }
  } catch (const RealOverflow&) {
    con.WriteLine();
    con.WriteLine("ERROR: A calculated value is too large to save - nothing written");
    return;
  }
  TextFileWriter out;
  bool ok = false;
  // Stands when the DOS name has no native path; otherwise the writer's own error replaces it.
  std::string reason = "Path not found";
  if (path) {
    if (mode == SaveMode::kAppend) {
      out.Append(*path);
    } else {
      out.Create(*path);
    }
    // Closes the unfinished last line, so the first new row does not join it.
    if (end.openLine) out.WriteLine();
    for (const std::string& line : lines) out.WriteLine(line);
    // The results of opening and writing are not looked at one by one; the answer from Commit
    // decides which message is shown.
    ok = out.Commit();
    reason = out.Error();
  }
  con.WriteLine();
  if (!ok) {
    con.WriteLine("ERROR: Cannot write " + ws.DataFileName + ": " + reason);
    return;
  }
  con.WriteLine("Data saved in file: " + ws.DataFileName);
}

}  // namespace kurvato
