#include "app/options.h"

#include <cstdlib>
#include <string_view>

namespace kurvato {

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      into = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--keys") {
      if (!value(o.keysFile)) return std::nullopt;
      o.frontEnd = FrontEndKind::kHeadless;
    } else if (a == "--print-screen") {
      o.printScreen = true;
    } else if (a == "--png") {
      if (!value(o.screenPngFile)) return std::nullopt;
    } else if (a == "--snapshot") {
      if (!value(o.snapshotDir)) return std::nullopt;
    } else if (a == "--printer") {
      if (!value(o.printerFile)) return std::nullopt;
    } else if (a == "--adapter") {
      if (!value(o.adapter)) return std::nullopt;
      if (o.adapter != "ega" && o.adapter != "vga" && o.adapter != "cga" && o.adapter != "mono") {
        error = "--adapter must be ega, vga, cga or mono";
        return std::nullopt;
      }
    } else if (a == "--graphics") {
      if (!value(v)) return std::nullopt;
      if (v == "kitty") {
        o.graphics = GraphicsProtocol::kKitty;
      } else if (v == "sixel") {
        o.graphics = GraphicsProtocol::kSixel;
      } else if (v == "blocks") {
        o.graphics = GraphicsProtocol::kBlocks;
      } else {
        error = "--graphics must be kitty, sixel or blocks";
        return std::nullopt;
      }
    } else if (a == "--window") {
      o.frontEnd = FrontEndKind::kWindow;
    } else if (a == "--mono") {
      o.mono = true;
    } else if (a == "--aspect") {
      o.aspect43 = true;
    } else if (a == "--scale") {
      if (!value(v)) return std::nullopt;
      o.scale = std::atoi(v.c_str());
      if (o.scale < 1 || o.scale > 8) {
        error = "--scale must be 1 to 8";
        return std::nullopt;
      }
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else {
      error = "unknown option " + std::string(a);
      return std::nullopt;
    }
  }
  return o;
}

std::string UsageText(const char* program) {
  return std::string("usage: ") + program +
         " [options]\n"
         "  --keys FILE        run the key script FILE without a terminal\n"
         "  --print-screen     with --keys: print the final screen as 25 lines\n"
         "  --png FILE         with --keys: save the final graphics screen as PNG\n"
         "  --snapshot DIR     save every finished plot as a PNG in DIR\n"
         "  --printer FILE     append printouts to FILE instead of the system printer\n"
         "  --adapter NAME     ega (default), vga, cga or mono\n"
         "  --graphics KIND    plots in the terminal: kitty, sixel or blocks\n"
         "  --window           show the PC screen in a window\n"
         "  --scale N          window scale factor, 1 to 8\n"
         "  --aspect           show the graphics screen in the 4:3 shape of a PC monitor\n"
         "  --mono             monochrome display\n"
         "  --version          print the version and end\n"
         "  --help             print this list and end\n";
}

}  // namespace kurvato
