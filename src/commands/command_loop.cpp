#include "commands/command_loop.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "commands/dir.h"
#include "commands/edit.h"
#include "commands/file_input.h"
#include "commands/graph.h"
#include "commands/help.h"
#include "commands/interpolate.h"
#include "commands/kbd_input.h"
#include "commands/lsq_fit.h"
#include "commands/print.h"
#include "commands/quit.h"
#include "commands/save.h"
#include "commands/termination.h"
#include "commands/zap.h"
#include "formats/point_file.h"
#include "os/text_file_source.h"
#include "pc/pc_key.h"
#include "session/screens.h"

namespace kurvato {
namespace {

// The data are about to change: the fit and the scales go first, so that
// however the command ends no fit outlives its data.
void DataChanged(Workspace& ws) {
  ws.HaveFit = false;
  ws.AutoScale = true;
}

// The file named on the command line, read as F reads it but without the
// listing; one that cannot be read is said on the notice's last free row.
void ReadStartFile(Session& s) {
  const SystemNamedText file = OpenSystemNamedText(DataFileNameOf(s.startFile));
  std::optional<std::string> refusal = LoadPointFile(s.build, file.name, file.opened, s.ws);
  if (refusal) MessageAboveReturnPrompt(s, RefusalLine(*refusal));
}

enum class Needs { kNothing, kData, kFit };

// What the loop does before a command runs, and after it returns.
enum class Before { kNothing, kWorkScreen, kChangedData, kNewData };
enum class After { kNothing, kReturnPrompt, kMenuScreen };

// A command of the menu: its letter, what it needs in the workspace, the
// screen it starts on, what it does, and the screen it leaves.
struct MenuCommand {
  char letter;
  Needs needs;
  Before before;
  void (*run)(Session& s);
  After after;
};

// In the order of the menu line.
const MenuCommand kMenuCommands[] = {
    {'K', Needs::kNothing, Before::kNewData,
     [](Session& s) {
       // Typed data come from no file: a printout must not carry the last one's name.
       s.ws.DataFileName.clear();
       KbdInput(s, s.ws.X, s.ws.Fx, s.ws.NumPoints);
     },
     After::kReturnPrompt},
    {'F', Needs::kNothing, Before::kNewData, FileInput, After::kReturnPrompt},
    {'E', Needs::kData, Before::kChangedData,
     [](Session& s) { Edit(s, s.ws.X, s.ws.Fx, s.ws.NumPoints); }, After::kMenuScreen},
    {'L', Needs::kData, Before::kNothing, LsqFit, After::kNothing},
    {'G', Needs::kData, Before::kNothing, Graph, After::kNothing},
    {'Z', Needs::kData, Before::kWorkScreen, Zap, After::kReturnPrompt},
    {'S', Needs::kData, Before::kWorkScreen, Save, After::kReturnPrompt},
    {'I', Needs::kFit, Before::kNothing, Interpolate, After::kNothing},
    {'P', Needs::kData, Before::kNothing, PrintReport, After::kMenuScreen},
    {'H', Needs::kNothing, Before::kWorkScreen, HelpViewer, After::kMenuScreen},
    {'D', Needs::kNothing, Before::kWorkScreen, DirCommand, After::kReturnPrompt},
    {'Q', Needs::kNothing, Before::kNothing, Quit, After::kNothing},
};

void SetUpFor(Session& s, Before before) {
  switch (before) {
    case Before::kNothing:
      return;
    case Before::kWorkScreen:
      WorkScreen(s);
      return;
    case Before::kChangedData:
      DataChanged(s.ws);
      WorkScreen(s);
      return;
    case Before::kNewData:
      DataChanged(s.ws);
      WorkScreen(s);
      ClearPoints(s);
      return;
  }
}

void LeaveFor(Session& s, After after) {
  switch (after) {
    case After::kNothing:
      return;
    case After::kReturnPrompt:
      ReturnPrompt(s);
      return;
    case After::kMenuScreen:
      MenuScreen(s);
      return;
  }
}

// One command, by its (upper-case) letter; other letters do nothing.
void RunCommand(Session& s, char letter) {
  const auto* command = std::find_if(std::begin(kMenuCommands), std::end(kMenuCommands),
                                     [letter](const MenuCommand& c) { return c.letter == letter; });
  if (command == std::end(kMenuCommands)) return;
  if (command->needs == Needs::kData && !s.ws.HaveData) {
    NoDataError(s);
    return;
  }
  if (command->needs == Needs::kFit && !s.ws.HaveFit) {
    TopLineScreen(s);
    s.con().Write("ERROR: You must first run the LsqFit option");
    return;
  }
  SetUpFor(s, command->before);
  command->run(s);
  LeaveFor(s, command->after);
}

}  // namespace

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
  if (!s.startFile.empty()) ReadStartFile(s);
  s.con().WaitForKeyAvailable();
  for (;;) {
    const char letter = UpperKey(s.con().ReadCharKey());
    if (letter == key::kEnter || letter == key::kEsc) {
      MenuScreen(s);
    } else {
      RunCommand(s, letter);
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
    end = ProgramEnd{e.Code(), e.Where()};
  } catch (const RealOverflow&) {
    end = ProgramEnd{runtime_error_code::kFloatOverflow, LocationOf(SourcePlace::Here())};
  } catch (const RealUndefined&) {
    end = ProgramEnd{runtime_error_code::kInvalidFloat, LocationOf(SourcePlace::Here())};
  } catch (const std::bad_alloc&) {
    end = ProgramEnd{runtime_error_code::kHeapOverflow, LocationOf(SourcePlace::Here())};
  } catch (const std::exception&) {
    end = ProgramEnd{runtime_error_code::kInvalidOperation, LocationOf(SourcePlace::Here())};
  }
  s.endedBy = end;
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
