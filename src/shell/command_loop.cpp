/*
 * Reads one key at a time and runs the command it stands for, with the workspace as the state the
 * commands share. HaveData and HaveFit decide which commands may go on, and reading or editing
 * points drops the fit. Commands return to CommandLoop, which has no exit of its own: it is left
 * by an exception, thrown by Q or from below when the keys run out or a calculation fails.
 * RunProgram catches it and turns it into an exit status.
 */
#include "shell/command_loop.h"

#include <cctype>
#include <new>

#include "data/file_input.h"
#include "data/fit_report.h"
#include "data/kbd_input.h"
#include "data/point_editor.h"
#include "data/save.h"
#include "numerics/manual_interpolate.h"
#include "numerics/point_order.h"
#include "numerics/polynomial_fit.h"
#include "numerics/smoothing.h"
#include "platform/pc_key.h"
#include "plot/plot_graph.h"
#include "shell/dir_command.h"
#include "shell/help_viewer.h"
#include "shell/number_forms.h"
#include "shell/prompts.h"
#include "shell/screens.h"
#include "shell/termination.h"

namespace kurvato {
namespace {

void DataChanged(Workspace& ws) {
  ws.HaveFit = false;
  ws.AutoScale = true;
}

void LsqFitOrderDialogue(Session& s) {
  Workspace& ws = s.ws;
  Console& con = s.con();
  // The order is typed into NumTerms, but the fit in force (HaveFit may stay
  // true) must keep its own count of terms when no new fit replaces it.
  const std::int16_t fitTerms = ws.NumTerms;
  ws.NumTerms = 0;
  con.ClearScreen();
  ws.InputOk = false;
  for (;;) {
    con.Write("Order of LsqFit polynomial fit ( 0 = end )? ");
    ws.InputOk = PromptWhole(s, ws.NumTerms, LineRest::kDiscard);
    // A polynomial of order n has n + 1 coefficients, so the points limit the order as well: 3
    // points allow order 2 at most.
    ws.MaxOrder = static_cast<std::int16_t>(std::min<int>(kMaxFitOrder, ws.NumPoints - 1));
    if (ws.NumTerms > ws.MaxOrder) {
      ws.InputOk = false;
      con.WriteLine("Error: Maximum LsqFit polynomial order = " + WholeNumber(ws.MaxOrder));
    }
    if (ws.InputOk) break;
    con.WriteLine("\a\a");
  }
  bool fitted = false;
  if (ws.NumTerms >= 1) {
    // From here NumTerms counts coefficients instead of the order: order 2 becomes 3 terms.
    ws.NumTerms = static_cast<std::int16_t>(ws.NumTerms + 1);
    FitPolynomial(s, ws.Xavg, ws.Favg, ws.X, ws.Fx, ws.FCalc, ws.Resid, ws.A, ws.CoefErrors,
                  ws.NumPoints, ws.NumTerms, ws.FitError);
    if (!ws.FitError) {
      ShowFitReport(s);
      ws.HaveFit = true;
      fitted = true;
    }
  }
  // Answering 0 or a failed fit ends up here: with a 3-term fit in force, NumTerms goes back to 3.
  if (!fitted) ws.NumTerms = fitTerms;
  ReturnPrompt(s);
}

// Stays on the top line until Go or Quit; the settings are kept in the workspace, so they hold for
// later graphs too. H and V add to each other, so H followed by V gives both grids, and N takes
// both away.
void GraphOptions(Session& s) {
  Workspace& ws = s.ws;
  Console& con = s.con();
  TopLineScreen(s);
  con.ClearToEndOfLine();
  for (;;) {
    con.GotoXY(1, 1);
    con.Write("Go=C/R  Title  Horz-Grid  Vert-Grid  Both-Grid  No-Grid  Sparse  Dense   Quit");
    con.GotoXY(1, 1);
    ws.GraphKey = UpperKey(con.ReadCharKey());
    con.ClearToEndOfLine();
    con.GotoXY(1, 1);
    // A confirmation is left standing for half a second before the menu is written over it; a
    // title or an unknown key has none to show.
    bool pause = true;
    switch (ws.GraphKey) {
      case 'H':
        con.Write("Horizontal Grid Selected");
        ws.HorzGrid = true;
        break;
      case 'V':
        con.Write("Vertical Grid Selected");
        ws.VertGrid = true;
        break;
      case 'B':
        con.Write("Horizontal and Vertical Grid Selected");
        ws.HorzGrid = ws.VertGrid = true;
        break;
      case 'N':
        con.Write("No Grids Selected");
        ws.HorzGrid = ws.VertGrid = false;
        break;
      case 'D':
        con.Write("Dense Grid Selected");
        ws.DenseGrid = true;
        break;
      case 'S':
        con.Write("Sparse Grid Selected");
        ws.DenseGrid = false;
        break;
      case 'T':
        con.Write("TITLE: ");
        ws.Title.clear();
        ws.Title = PromptLine(s, kMaxTitleLength);
        pause = false;
        break;
      case 'G':
      case key::kEnter:
        WorkScreen(s);
        con.ClearScreen();
        // A graphical interpolation leaves this flag set, so a plain graph has to clear it.
        ws.InterpCursor = false;
        PlotGraph(s, ws.HaveFit);
        con.Write("\a");
        return;
      case 'Q':
      case key::kEsc:
        MenuScreen(s);
        return;
      default:
        pause = false;
        break;
    }
    if (pause) con.Delay(500);
  }
}

void InterpolateCommand(Session& s) {
  Workspace& ws = s.ws;
  Console& con = s.con();
  WorkScreen(s);
  if (!ws.ColorDisplay) {
    ManualInterpolate(s);
    return;
  }
  ws.InterpCursor = false;
  for (;;) {
    con.Write("Manual or Graphical Interpolation? ");
    ws.CommandKey = UpperKey(con.ReadCharKey());
    // The cast keeps codes above 127 from turning negative where char is signed. Overwriting
    // CommandKey does not disturb RunCommand, which got its letter by value.
    con.WriteChar(static_cast<std::uint8_t>(ws.CommandKey));
    con.WriteLine();
    char k = ws.CommandKey;
    if (k == key::kEnter || k == key::kEsc || k == 'M' || k == 'G' || k == 'Q') break;
  }
  // Q and Esc match neither branch and go straight to the return prompt.
  if (ws.CommandKey == 'M') {
    ManualInterpolate(s);
  } else if (ws.CommandKey == 'G' || ws.CommandKey == key::kEnter) {
    ws.Title = " ";
    ws.InterpCursor = true;
    PlotGraph(s, ws.HaveFit);
  }
  ReturnPrompt(s);
}

// Repeats the question until the answer is F, X, B or N. B takes both smoothing branches, F(x)
// first, and N takes neither.
void ZapCommand(Session& s) {
  Workspace& ws = s.ws;
  Console& con = s.con();
  for (;;) {
    con.Write("Smooth X, F(X), Both, or None? ");
    ws.SmoothKey = UpperKey(con.ReadCharKey());
    con.WriteChar(static_cast<std::uint8_t>(ws.SmoothKey));
    con.WriteLine();
    char k = ws.SmoothKey;
    if (k == 'F' || k == 'X' || k == 'B' || k == 'N') break;
    BeepAt(s, 1, 1);
    con.DeleteLine();
  }
  con.WriteLine();
  if (ws.SmoothKey == 'F' || ws.SmoothKey == 'B') {
    con.WriteLine("Smoothing F(x)");
    SmoothArray(s, ws.NumPoints, ws.Fx);
  }
  if (ws.SmoothKey == 'X' || ws.SmoothKey == 'B') {
    con.WriteLine("Smoothing X");
    SmoothArray(s, ws.NumPoints, ws.X);
  }
  if (ws.SmoothKey != 'N') con.WriteLine("Smoothing Complete!");
}

// One command, by its (upper-case) letter.
void RunCommand(Session& s, char command) {
  Workspace& ws = s.ws;
  Console& con = s.con();
  // Shows the error itself when there are no points, so a caller only has to return.
  auto needsData = [&] {
    if (ws.HaveData) return true;
    NoDataError(s);
    return false;
  };
  switch (command) {
    case 'K':
      // The data are about to change: the fit and the scales go first, so
      // that however the command ends no fit outlives its data.
      DataChanged(ws);
      WorkScreen(s);
      ClearPoints(s);
      KbdInput(s, ws.X, ws.Fx, ws.NumPoints);
      ReturnPrompt(s);
      break;
    case 'F':
      DataChanged(ws);
      WorkScreen(s);
      ClearPoints(s);
      FileInput(s);
      ReturnPrompt(s);
      break;
    case 'E':
      if (!needsData()) return;
      // The fit is dropped before the editor opens, so leaving the editor by an exception cannot
      // keep a fit for changed points.
      DataChanged(ws);
      WorkScreen(s);
      Edit(s, ws.X, ws.Fx, ws.NumPoints);
      MenuScreen(s);
      break;
    case 'L':
      if (!needsData()) return;
      WorkScreen(s);
      SortPoints(ws.X, ws.Fx, ws.NumPoints);
      LsqFitOrderDialogue(s);
      break;
    case 'G':
      if (!needsData()) return;
      GraphOptions(s);
      break;
    case 'S':
      if (!needsData()) return;
      WorkScreen(s);
      Save(s);
      ReturnPrompt(s);
      break;
    case 'I':
      // A fit is asked for instead of data: HaveFit is set only by the L command, which has
      // checked for data first.
      if (!ws.HaveFit) {
        TopLineScreen(s);
        con.Write("ERROR: You must first run the LsqFit option");
        return;
      }
      InterpolateCommand(s);
      break;
    case 'P':
      if (!needsData()) return;
      PrintReport(s);
      MenuScreen(s);
      break;
    case 'H':
      WorkScreen(s);
      HelpViewer(s);
      MenuScreen(s);
      break;
    case 'D':
      WorkScreen(s);
      DirCommand(s);
      ReturnPrompt(s);
      break;
    case 'Z':
      if (!needsData()) return;
      WorkScreen(s);
      ZapCommand(s);
      ReturnPrompt(s);
      break;
    case 'Q':
      FarewellScreen(s);
      con.WriteLine("Thank you for using Kurvato...TERMINATING!");
      // The exception unwinds through CommandLoop to RunProgram, so afterCommand is not called for
      // Q.
      throw ProgramEnd{0, std::nullopt};
    default:
      break;
  }
}

}  // namespace

// Zeroes both arrays over their whole length, not just the points in use; NumPoints is not changed
// here.
void ClearPoints(Session& s) {
  s.ws.X.Fill(Real());
  s.ws.Fx.Fill(Real());
}

void CommandLoop(Session& s) {
  Workspace& ws = s.ws;
  DetectDisplay(s, ws.ColorDisplay);
  NoticeScreen(s);
  ws.FileHeading.clear();
  ws.HaveData = false;
  ws.HaveFit = false;
  ws.AutoScale = true;
  ws.HorzGrid = ws.VertGrid = ws.DenseGrid = false;
  ws.Title.clear();
  ws.HelpPath = "KURVATO.HLP";
  // Enter and Esc draw the menu, and a letter without a command does nothing. Either way
  // afterCommand runs, if one is set.
  for (;;) {
    ws.CommandKey = UpperKey(s.con().ReadCharKey());
    if (ws.CommandKey == key::kEnter || ws.CommandKey == key::kEsc) {
      MenuScreen(s);
    } else {
      RunCommand(s, ws.CommandKey);
    }
    if (s.afterCommand) s.afterCommand(s);
  }
}

int RunProgram(Session& s) {
  ProgramEnd end;
  try {
    CommandLoop(s);
  } catch (const ProgramEnd& e) {
    end = e;
  } catch (const InputExhausted&) {
    // A key script used up, or the terminal gone: a clean end without a report.
    return 0;
  } catch (const RunTimeError& e) {
    // A RunTimeError brings its own code and place; the handlers below choose the code by
    // exception type and take the place here.
    end = ProgramEnd{e.Code(), e.Where()};
  } catch (const RealOverflow&) {
    end = ProgramEnd{runtime_error_code::kFloatOverflow, LocationOf(SourcePlace::Here())};
  } catch (const RealUndefined&) {
    end = ProgramEnd{runtime_error_code::kInvalidFloat, LocationOf(SourcePlace::Here())};
  } catch (const std::bad_alloc&) {
    end = ProgramEnd{runtime_error_code::kHeapOverflow, LocationOf(SourcePlace::Here())};
  } catch (const std::exception&) {
    // Handlers are tried in order, so this one must stay last: placed earlier it would also take
    // bad_alloc, and a full heap would be reported as an invalid operation.
    end = ProgramEnd{runtime_error_code::kInvalidOperation, LocationOf(SourcePlace::Here())};
  }
  // Recorded before the handler runs, so the cause is kept even if the report is cut short.
  s.endedBy = end;
  // With no handler to report the end, the exit code is reduced to 0 or 1.
  if (!TerminationHandlerInstalled(s)) return end.exitCode == 0 ? 0 : 1;
  try {
    TerminationHandler(s, end);
  } catch (const ProgramEnd&) {
    // A second Ctrl-Break while the report is written ends it there.
  } catch (const InputExhausted&) {
  }
  return 0;
}

}  // namespace kurvato
