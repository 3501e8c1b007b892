#include "app/run_app.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/options.h"
#include "front_ends/headless/headless_front_end.h"
#include "front_ends/terminal/character_set.h"
#include "front_ends/terminal/terminal_front_end.h"
#include "pc/pc.h"
#include "pc/pc_colours.h"
#include "pc/screen_text.h"
#include "pictures/png_writer.h"
#ifdef KURVATO_HAVE_WINDOW
#include "front_ends/window/window_front_end.h"
#endif
#include "batch/batch_fit.h"
#include "batch/standard_streams.h"
#include "commands/command_loop.h"
#include "core/number_forms.h"
#include "session/session.h"

namespace kurvato {
namespace {

std::unique_ptr<PrinterChannel> MakePrinter(const Options& o) {
  return o.printerFile.empty() ? MakeSystemPrinter() : MakeFilePrinter(o.printerFile);
}

// The adapter, the display and the plot snapshots, as the options say.
void SetUpVideo(Pc& pc, const Options& o) {
  if (std::optional<Adapter> a = ParseAdapter(o.adapter)) pc.video.adapter = *a;
  // A monochrome adapter drives a monochrome display; --mono (and NO_COLOR,
  // which the command line's reading turns into it) asks for one in every
  // front end.
  if (pc.video.adapter == Adapter::kMono || o.mono) pc.initialVideoBits = 3;
}

// The program's run on a PC, set up as the options say: the same for every
// front end.
int RunSession(Pc& pc, const Build& build, const Options& o) {
  SetUpVideo(pc, o);
  Session s(pc, build);
  s.printer = MakePrinter(o);
  s.snapshotDir = o.snapshotDir;
  s.startFile = o.dataFile;
  return RunProgram(s);
}

// The last graphics picture of the run, shown or not at the end.
bool SaveScreenPng(const Build& build, const Pc& pc, const std::string& path) {
  if (!pc.video.HasPicture()) {
    std::cerr << build.programName << ": no graphics screen to save in " << path << '\n';
    return false;
  }
  if (!WritePng(path, pc.video.Width(), pc.video.Height(), FramebufferRgb(pc.video))) {
    std::cerr << build.programName << ": cannot write " << path << '\n';
    return false;
  }
  return true;
}

// Text for standard output, as --help and --version write it: a write that
// fails (a full disk, a closed pipe) is an error, status 1.
int WriteOut(const Build& build, const std::string& text) {
  std::cout << text << std::flush;
  if (std::cout.fail()) {
    std::cerr << build.programName << ": cannot write to standard output\n";
    return 1;
  }
  return 0;
}

void PrintScreen(const Pc& pc) {
  std::cout << ScreenRowsUtf8(pc.console.Screen());
}

int RunBatchFit(const Build& build, const Options& o) {
  BatchRequest request;
  request.files = o.fitFiles;
  request.order = o.fitOrder;
  request.output = o.jsonLines ? BatchOutput::kJsonLines
                   : o.json    ? BatchOutput::kJson
                               : BatchOutput::kReport;
  if (!o.atValues.empty()) {
    std::optional<std::vector<Real>> at = ParseAtValues(o.atValues, build);
    if (!at) {
      std::cerr << build.programName << ": " << kAtMistake << '\n';
      return 2;
    }
    request.at = *at;
  }
  request.smoothOrder = static_cast<std::int16_t>(o.smoothOrder);
  request.saveName = o.saveName;
  request.jobs =
      o.jobs != 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // A reader that has gone (a closed pipe) is a failed write, told and
  // answered with status 1, not a death by signal.
  std::signal(SIGPIPE, SIG_IGN);
  return BatchFit(build, request, {ReadStandardInput, WriteStandardOutput, WriteStandardError});
}

int RunHeadless(const Build& build, const Options& o) {
  std::ifstream in(o.keysFile, std::ios::binary);
  if (!in) {
    std::cerr << build.programName << ": cannot read key script " << o.keysFile << '\n';
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  KeyScript script;
  std::string error;
  if (!ParseKeyScript(text.str(), script, error)) {
    std::cerr << build.programName << ": " << o.keysFile << ": " << error << '\n';
    return 2;
  }
  HeadlessFrontEnd frontEnd(std::move(script));
  Pc pc(frontEnd);
  int status = RunSession(pc, build, o);
  if (o.printScreen) PrintScreen(pc);
  if (!o.screenPngFile.empty() && !SaveScreenPng(build, pc, o.screenPngFile)) return 2;
  return status;
}

int RunTerminal(const Build& build, const Options& o) {
  TerminalSettings settings;
  settings.forceMono = o.mono;
  settings.aspect43 = o.aspect43;
  switch (o.graphics) {
    case GraphicsProtocol::kAuto:
      break;
    case GraphicsProtocol::kKitty:
      settings.graphics = PictureProtocol::kKitty;
      break;
    case GraphicsProtocol::kSixel:
      settings.graphics = PictureProtocol::kSixel;
      break;
    case GraphicsProtocol::kBlocks:
      settings.graphics = PictureProtocol::kBlocks;
      break;
  }
  std::string error;
  auto frontEnd = TerminalFrontEnd::Open(settings, error);
  if (!frontEnd) {
    std::cerr << build.programName << ": " << error << '\n';
    return 2;
  }
  Pc pc(*frontEnd);
  if (!frontEnd->HasColour()) pc.initialVideoBits = 3;
  int status = RunSession(pc, build, o);
  frontEnd->Close(pc);
  return status;
}

#ifdef KURVATO_HAVE_WINDOW
int RunWindow(const Build& build, const Options& o) {
  WindowSettings settings;
  settings.scale = o.scale;
  settings.aspect43 = o.aspect43;
  settings.title = build.programName;
  if (std::optional<Adapter> a = ParseAdapter(o.adapter)) {
    if (const GraphicsModeSpec* mode = GraphicsModeOf(*a)) {
      settings.graphicsWidth = mode->width;
      settings.graphicsHeight = mode->height;
    }
  }
  std::string error;
  std::unique_ptr<WindowFrontEnd> frontEnd = WindowFrontEnd::Open(settings, error);
  if (!frontEnd) {
    std::cerr << build.programName << ": " << error << '\n';
    return 2;
  }
  Pc pc(*frontEnd);
  int status = RunSession(pc, build, o);
  frontEnd->Close();
  // The window is gone: its last lines (the farewell) stay in the terminal.
  std::cout << Recoded(FinalScreenText(pc.console.Screen()), UseLocaleCharacters());
  return status;
}
#endif

}  // namespace

int RunKurvato(const Build& build, int argc, char** argv) {
  // A file size limit makes a write fail with EFBIG, which Save reports as a
  // write error, instead of ending the program with the data unsaved.
  std::signal(SIGXFSZ, SIG_IGN);
  if (build.extended && !HaveExtendedPrecision()) {
    std::fputs("Numeric co-processor required\n", stdout);
    return 255;
  }
  std::string error;
  std::optional<Options> o = ParseOptions(argc, argv, error);
  if (!o) {
    std::cerr << build.programName << ": " << error << '\n' << UsageText(build.programName);
    return 2;
  }
  ApplyNoColor(*o, std::getenv("NO_COLOR"));
  if (o->help) return WriteOut(build, UsageText(build.programName));
  if (o->version) {
    return WriteOut(build,
                    std::string(build.programName) + ' ' + FixedPoint(build.version, 4, 2) + '\n');
  }
  if (o->frontEnd == FrontEndKind::kBatchFit) return RunBatchFit(build, *o);
  if (o->frontEnd == FrontEndKind::kHeadless) return RunHeadless(build, *o);
  if (o->frontEnd == FrontEndKind::kWindow) {
#ifdef KURVATO_HAVE_WINDOW
    return RunWindow(build, *o);
#else
    std::cerr << build.programName << ": the window front end is not available in this build\n";
    return 2;
#endif
  }
  return RunTerminal(build, *o);
}

}  // namespace kurvato
