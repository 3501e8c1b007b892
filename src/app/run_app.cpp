#include "app/run_app.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/options.h"
#include "platform/headless/headless_front_end.h"
#include "platform/pc.h"
#include "platform/terminal/terminal_front_end.h"
#include "shell/command_loop.h"
#include "shell/number_forms.h"
#include "shell/session.h"

namespace kurvato {
namespace {

std::unique_ptr<PrinterChannel> MakePrinter(const Options& o) {
  return o.printerFile.empty() ? MakeSystemPrinter() : MakeFilePrinter(o.printerFile);
}

void PrintScreen(const Pc& pc) {
  for (int r = 1; r <= kScreenRows; ++r) {
    std::string row = pc.console.Screen().RowText(r);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    std::cout << row << '\n';
  }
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
  pc.printer = MakePrinter(o);
  if (o.mono) pc.initialVideoBits = 3;
  Session s(pc, build);
  int status = RunProgram(s);
  if (o.printScreen) PrintScreen(pc);
  return status;
}

int RunTerminal(const Build& build, const Options& o) {
  TerminalSettings settings;
  settings.forceMono = o.mono;
  settings.aspect43 = o.aspect43;
  std::string error;
  auto frontEnd = TerminalFrontEnd::Open(settings, error);
  if (!frontEnd) {
    std::cerr << build.programName << ": " << error << '\n';
    return 2;
  }
  Pc pc(*frontEnd);
  pc.printer = MakePrinter(o);
  if (!frontEnd->HasColour()) pc.initialVideoBits = 3;
  Session s(pc, build);
  int status = RunProgram(s);
  frontEnd->Close(pc);
  return status;
}

}  // namespace

int RunKurvato(const Build& build, int argc, char** argv) {
  if (build.extended && !HaveExtendedPrecision()) {
    std::fputs("Numeric co-processor required\n", stdout);
    return 255;
  }
  std::string error;
  std::optional<Options> o = ParseOptions(argc, argv, error);
  if (!o) {
    std::cerr << build.programName << ": " << error << '\n' << UsageText(argv[0]);
    return 2;
  }
  if (o->help) {
    std::cout << UsageText(argv[0]);
    return 0;
  }
  if (o->version) {
    std::cout << build.programName << ' ' << FixedPoint(build.version, 4, 2) << '\n';
    return 0;
  }
  if (o->frontEnd == FrontEndKind::kHeadless) return RunHeadless(build, *o);
  return RunTerminal(build, *o);
}

}  // namespace kurvato
