#include "app/run_app.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/options.h"
#include "front_ends/headless/headless_front_end.h"
#include "front_ends/terminal/character_set.h"
#include "front_ends/terminal/terminal_front_end.h"
#include "pc/pc.h"
#include "pc/screen_text.h"
#include "pictures/snapshot.h"
#include "pictures/svg_picture.h"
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

// A run that cannot start, or whose last step failed: the reason in one
// line, status 2.
int Refuse(const Build& build, const std::string& reason) {
  std::cerr << build.programName << ": " << reason << '\n';
  return 2;
}

// The adapter and the display, as the options and the front end say.
void SetUpVideo(Pc& pc, const Options& o, bool frontEndHasColour) {
  if (std::optional<Adapter> a = ParseAdapter(o.adapter)) pc.video.adapter = *a;
  // A monochrome adapter drives a monochrome display; --mono (and NO_COLOR,
  // which the command line's reading turns into it) asks for one in every
  // front end, and a terminal without colours is one.
  if (pc.video.adapter == Adapter::kMono || o.mono || !frontEndHasColour) {
    pc.initialVideoBits = 3;
  }
}

// The program's run on a PC, set up as the options say: the same for every
// front end.
int RunSession(Pc& pc, const Build& build, const Options& o, bool frontEndHasColour = true) {
  SetUpVideo(pc, o, frontEndHasColour);
  Session s(pc, build);
  s.printer = MakePrinter(o);
  s.snapshotDir = o.snapshotDir;
  s.snapshotPng = o.snapshotPng;
  s.snapshotSvg = o.snapshotSvg;
  s.lightSvg = o.light;
  s.startFile = o.dataFile;
  return RunProgram(s);
}

// The last graphics picture of the run, shown or not at the end, saved in
// path by write; why it could not be saved, or nothing.
std::optional<std::string> SaveScreen(const Pc& pc, const std::string& path,
                                      const std::function<bool()>& write) {
  if (!pc.video.HasPicture()) return "no graphics screen to save in " + path;
  if (!write()) return "cannot write " + path;
  return std::nullopt;
}

// --png and --svg, each when asked: why those that could not be saved were
// not.
std::vector<std::string> SaveScreens(const Pc& pc, const Options& o) {
  const Video& v = pc.video;
  std::vector<std::string> failures;
  auto save = [&](const std::string& path, const std::function<bool()>& write) {
    if (path.empty()) return;
    if (std::optional<std::string> failure = SaveScreen(pc, path, write)) {
      failures.push_back(*failure);
    }
  };
  save(o.screenPngFile, [&] { return WriteScreenPng(o.screenPngFile, v); });
  const SvgColours colours = o.light ? SvgColours::kLight : SvgColours::kScreen;
  save(o.screenSvgFile, [&] { return WriteSvg(o.screenSvgFile, v, colours); });
  return failures;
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
  request.scan = o.orderScan;
  request.lastOrder = o.fitLastOrder;
  request.digits = o.digits;
  request.expression = o.expression;
  request.level = o.level.value_or(request.level);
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
  request.pictures = BatchPictures{o.screenPngFile, o.screenSvgFile, o.light};
  request.jobs =
      o.jobs != 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // A reader that has gone (a closed pipe) is a failed write, told and
  // answered with status 1, not a death by signal.
  std::signal(SIGPIPE, SIG_IGN);
  return BatchFit(build, request, {ReadStandardInput, WriteStandardOutput, WriteStandardError});
}

int RunHeadless(const Build& build, const Options& o) {
  std::ifstream in(o.keysFile, std::ios::binary);
  if (!in) return Refuse(build, "cannot read key script " + o.keysFile);
  std::stringstream text;
  text << in.rdbuf();
  KeyScript script;
  std::string error;
  if (!ParseKeyScript(text.str(), script, error)) return Refuse(build, o.keysFile + ": " + error);
  HeadlessFrontEnd frontEnd(std::move(script));
  Pc pc(frontEnd);
  int status = RunSession(pc, build, o);
  if (o.printScreen) PrintScreen(pc);
  const std::vector<std::string> failures = SaveScreens(pc, o);
  for (const std::string& failure : failures) Refuse(build, failure);
  return failures.empty() ? status : 2;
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
  if (!frontEnd) return Refuse(build, error);
  Pc pc(*frontEnd);
  int status = RunSession(pc, build, o, frontEnd->HasColour());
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
  if (!frontEnd) return Refuse(build, error);
  Pc pc(*frontEnd);
  int status = RunSession(pc, build, o);
  frontEnd->Close();
  // The window is gone: its last lines (the farewell) stay in the terminal.
  std::cout << Recoded(FinalScreenText(pc.console.Screen()), UseLocaleCharacters()) << std::flush;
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
    std::cerr << UsageErrorText(build.programName, error);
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
    return Refuse(build, "the window front end is not available in this build");
#endif
  }
  return RunTerminal(build, *o);
}

}  // namespace kurvato
