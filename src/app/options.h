// The command line of both programs, in the GNU forms: --name value and
// --name=value, -h and -V, "--" before operands that begin with "-".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/fit_expression.h"

namespace kurvato {

enum class FrontEndKind { kTerminal, kWindow, kHeadless, kBatchFit };
enum class GraphicsProtocol { kAuto, kKitty, kSixel, kBlocks };

struct Options {
  FrontEndKind frontEnd = FrontEndKind::kTerminal;
  std::string dataFile;       // FILE operand: read at start, as F reads it
  std::string keysFile;       // --keys FILE: run a key script headless
  bool printScreen = false;   // --print-screen: the final screen as 25 text lines
  std::string screenPngFile;  // --png FILE: the final graphics screen as PNG
  std::string screenSvgFile;  // --svg FILE: the final graphics screen as SVG
  bool light = false;         // --light: SVG pictures black on white
  std::string snapshotDir;    // --snapshot DIR: a PNG of every finished plot
  bool snapshotPng = true;    // --snapshot-format png,svg: which files a snapshot makes
  bool snapshotSvg = false;
  std::string printerFile;      // --printer FILE: printouts appended to a file
  std::string adapter = "ega";  // --adapter ega|vga|cga|mono
  GraphicsProtocol graphics = GraphicsProtocol::kAuto;  // --graphics kitty|sixel|blocks
  bool mono = false;                                    // --mono
  bool aspect43 = false;                                // --aspect: show the graphics screen in 4:3
  int scale = 0;  // --scale N: window scale factor (0: fit the desktop)
  // --fit FILE...: fit without a screen; with --fit every file operand is
  // fitted too, in the order given.
  std::vector<std::string> fitFiles;
  int fitOrder = 0;             // --order N: the order of those fits (of a scan: its first order)
  bool orderScan = false;       // --order N-M or all: every order of the range
  int fitLastOrder = 0;         // the range's last order, 0 with all
  bool json = false;            // --json: the fit as one JSON object (JSON Lines for several)
  bool jsonLines = false;       // --jsonl: JSON Lines however many files
  std::string atValues;         // --at X[,X...]: the fit at each X
  std::optional<double> level;  // --level P: of the bands at X
  bool digits = false;          // --digits: the true digits of the coefficients
  std::optional<ExpressionLanguage> expression;  // --expr LANG: the fit as one line of LANG
  int smoothOrder = 0;   // --smooth M: F(x) smoothed as Zap does, before the fit
  bool smooth = false;   // --smooth given
  std::string saveName;  // --save FILE: each fit saved as S saves it
  int jobs = 0;          // --jobs N: files fitted at once (0: one per core)
  bool help = false;
  bool version = false;
};

// Parses the arguments after the program's name; on a mistake returns
// nothing and says what was wrong in error.
std::optional<Options> ParseOptions(const std::vector<std::string_view>& args, std::string& error);
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);

// NO_COLOR set and not empty asks for a monochrome display, as --mono does.
// The one place the variable is read.
void ApplyNoColor(Options& o, const char* noColor);

// The help: how the program is called, then a line for the operand and for
// each option, made from the table the options are read by.
std::string UsageText(std::string_view program);
// What a wrong command line gets: the reason, and where to find the help.
std::string UsageErrorText(std::string_view program, std::string_view reason);

// What is wrong with an --at that does not read as numbers.
inline constexpr const char* kAtMistake = "--at must be numbers separated by commas";

}  // namespace kurvato
