// The command line of both programs.
#pragma once

#include <optional>
#include <string>

namespace kurvato {

enum class FrontEndKind { kTerminal, kWindow, kHeadless };
enum class GraphicsProtocol { kAuto, kKitty, kSixel, kBlocks };

struct Options {
  FrontEndKind frontEnd = FrontEndKind::kTerminal;
  std::string keysFile;         // --keys FILE: run a key script headless
  bool printScreen = false;     // --print-screen: the final screen as 25 text lines
  std::string screenPngFile;    // --png FILE: the final graphics screen as PNG
  std::string snapshotDir;      // --snapshot DIR: a PNG of every finished plot
  std::string printerFile;      // --printer FILE: printouts appended to a file
  std::string adapter = "ega";  // --adapter ega|vga|cga|mono
  GraphicsProtocol graphics = GraphicsProtocol::kAuto;  // --graphics kitty|sixel|blocks
  bool mono = false;                                    // --mono
  bool aspect43 = false;                                // --aspect: show the graphics screen in 4:3
  int scale = 0;  // --scale N: window scale factor (0: fit the desktop)
  bool help = false;
  bool version = false;
};

// Parses argv; on a mistake returns nothing and sets error.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
std::string UsageText(const char* program);

}  // namespace kurvato
