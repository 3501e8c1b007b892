#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "core/point_arrays.h"

namespace kurvato {
namespace {

constexpr int kMaxJobs = 1024;

// A whole number in [low, high], every character of it.
bool ParseWhole(std::string_view text, int low, int high, int& value) {
  int v = 0;
  // from_chars skips no blanks, takes no leading plus and stops at the first character that does
  // not fit. So "8x" converts to 8 but leaves end short of the text's end and is refused; a number
  // too big for int shows in ec.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  if (v < low || v > high) return false;
  // Written only on success, so a refused text leaves the caller's field as it was.
  value = v;
  return true;
}

struct OptionSpec {
  std::string_view name;   // without the leading "--"
  char shortName;          // 0: none
  std::string_view value;  // the value's name in the help, empty for an option without one
  std::string_view help;   // the option's line in the help
  // Takes the option (and its value); false with error set when it is wrong.
  bool (*apply)(Options& o, std::string_view value, std::string& error);
  bool TakesValue() const { return !value.empty(); }
};

// N, N-M (N <= M) or all: the orders of a fit or a scan.
bool ParseOrders(std::string_view text, Options& o) {
  if (text == "all") {
    o.fitOrder = 1;
    o.fitLastOrder = 0;
    o.orderScan = true;
    return true;
  }
  std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    o.orderScan = false;
    return ParseWhole(text, 1, kMaxFitOrder, o.fitOrder);
  }
  int first = 0, last = 0;
  if (!ParseWhole(text.substr(0, dash), 1, kMaxFitOrder, first) ||
      !ParseWhole(text.substr(dash + 1), first, kMaxFitOrder, last)) {
    return false;
  }
  o.fitOrder = first;
  o.fitLastOrder = last;
  o.orderScan = true;
  return true;
}

bool SetFlag(bool& flag) {
  flag = true;
  return true;
}

bool SetString(std::string& into, std::string_view value) {
  into = std::string(value);
  return true;
}

// In the order of the help.
const OptionSpec kOptions[] = {
    {"keys", 0, "FILE", "run the key script FILE without a terminal",
     [](Options& o, std::string_view v, std::string&) {
       // --keys, --window and --fit each set frontEnd, so the last of them on the line decides
       // what runs: "--window --keys k" selects the headless run, the other order the window.
       o.frontEnd = FrontEndKind::kHeadless;
       return SetString(o.keysFile, v);
     }},
    {"print-screen", 0, "", "with --keys: print the final screen as 25 lines",
     [](Options& o, std::string_view, std::string&) { return SetFlag(o.printScreen); }},
    {"png", 0, "FILE", "with --keys or --fit: save the last plot (the fit's) as PNG",
     [](Options& o, std::string_view v, std::string&) { return SetString(o.screenPngFile, v); }},
    {"svg", 0, "FILE", "with --keys or --fit: save the last plot (the fit's) as SVG",
     [](Options& o, std::string_view v, std::string&) { return SetString(o.screenSvgFile, v); }},
    {"light", 0, "", "SVG pictures black on white, for paper",
     [](Options& o, std::string_view, std::string&) { return SetFlag(o.light); }},
    {"snapshot", 0, "DIR", "save every finished plot as a PNG in DIR",
     [](Options& o, std::string_view v, std::string&) { return SetString(o.snapshotDir, v); }},
    {"snapshot-format", 0, "LIST", "the snapshots' files: png (default), svg or png,svg",
     [](Options& o, std::string_view v, std::string& error) {
       o.snapshotPng = o.snapshotSvg = false;
       for (std::size_t start = 0;;) {
         const std::size_t comma = v.find(',', start);
         const std::string_view format = v.substr(start, comma - start);
         if (format == "png") {
           o.snapshotPng = true;
         } else if (format == "svg") {
           o.snapshotSvg = true;
         } else {
           error = "--snapshot-format must be png, svg or png,svg";
           return false;
         }
         if (comma == std::string_view::npos) return true;
         start = comma + 1;
       }
     }},
    {"printer", 0, "FILE", "append printouts to FILE instead of the system printer",
     [](Options& o, std::string_view v, std::string&) { return SetString(o.printerFile, v); }},
    {"adapter", 0, "NAME", "ega (default), vga, cga or mono",
     [](Options& o, std::string_view v, std::string& error) {
       if (v != "ega" && v != "vga" && v != "cga" && v != "mono") {
         error = "--adapter must be ega, vga, cga or mono";
         return false;
       }
       return SetString(o.adapter, v);
     }},
    {"graphics", 0, "KIND", "plots in the terminal: kitty, sixel or blocks",
     [](Options& o, std::string_view v, std::string& error) {
       if (v == "kitty") {
         o.graphics = GraphicsProtocol::kKitty;
       } else if (v == "sixel") {
         o.graphics = GraphicsProtocol::kSixel;
       } else if (v == "blocks") {
         o.graphics = GraphicsProtocol::kBlocks;
       } else {
         error = "--graphics must be kitty, sixel or blocks";
         return false;
       }
       return true;
     }},
    {"window", 0, "", "show the PC screen in a window",
     [](Options& o, std::string_view, std::string&) {
       o.frontEnd = FrontEndKind::kWindow;
       return true;
     }},
    {"scale", 0, "N", "window scale factor, 1 to 8",
     [](Options& o, std::string_view v, std::string& error) {
       if (ParseWhole(v, 1, 8, o.scale)) return true;
       error = "--scale must be 1 to 8";
       return false;
     }},
    {"aspect", 0, "", "show the graphics screen in the 4:3 shape of a PC monitor",
     [](Options& o, std::string_view, std::string&) { return SetFlag(o.aspect43); }},
    {"mono", 0, "", "monochrome display (so does NO_COLOR)",
     [](Options& o, std::string_view, std::string&) { return SetFlag(o.mono); }},
    {"fit", 0, "FILE...",
     "fit each FILE (- for standard input) without a screen\n                     and write its "
     "report",
     [](Options& o, std::string_view v, std::string&) {
       o.frontEnd = FrontEndKind::kBatchFit;
       o.fitFiles.emplace_back(v);
       return true;
     }},
    {"order", 0, "N",
     "with --fit: the order of the polynomial, 1 to 14; or N-M"
     "\n                     or all (1 to 14, below the points) to scan those orders"
     "\n                     and recommend the lowest BIC among the orders fitted"
     "\n                     without refusal that leave a degree of freedom and keep 2"
     "\n                     true digits in every coefficient (an exact fit first);"
     "\n                     exact, so about 15 ms for 14 orders of 300 points",
     [](Options& o, std::string_view v, std::string& error) {
       if (ParseOrders(v, o)) return true;
       error = "--order must be 1 to 14, N-M or all";
       return false;
     }},
    {"json", 0, "",
     "with --fit: the fit as one JSON object (a line per file\n                     for several "
     "files)",
     [](Options& o, std::string_view, std::string&) { return SetFlag(o.json); }},
    {"jsonl", 0, "", "with --fit: a JSON line per file, however many",
     [](Options& o, std::string_view, std::string&) { return SetFlag(o.jsonLines); }},
    {"digits", 0, "",
     "with --fit: how many digits of each coefficient are true"
     "\n                     of the exact least-squares solution (exact, so it costs:"
     "\n                     0.1 ms at order 3, 3.6 ms at order 14 for 300 points)",
     [](Options& o, std::string_view, std::string&) { return SetFlag(o.digits); }},
    {"expr", 0, "LANG",
     "with --fit: the fit as one line of python, gnuplot, c or"
     "\n                     spreadsheet (x in cell A1) in place of the report",
     [](Options& o, std::string_view v, std::string& error) {
       o.expression = ExpressionLanguageNamed(v);
       if (o.expression) return true;
       error = "--expr must be python, gnuplot, c or spreadsheet";
       return false;
     }},
    {"at", 0, "X[,X...]",
     "with --fit: the fitted F(X) at each X, as Interpolate; in"
     "\n                     the JSON with the half-widths of the confidence and"
     "\n                     prediction bands there (exact: it costs as --digits does)",
     [](Options& o, std::string_view v, std::string& error) {
       // The numbers are read once the program's number rules are known.
       if (!v.empty()) return SetString(o.atValues, v);
       error = kAtMistake;
       return false;
     }},
    {"level", 0, "P", "with --at: the level of the bands, 0 < P < 1 (default 0.95)",
     [](Options& o, std::string_view v, std::string& error) {
       double p = 0;
       auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), p);
       if (!v.empty() && ec == std::errc() && end == v.data() + v.size() && p > 0 && p < 1) {
         o.level = p;
         return true;
       }
       error = "--level must lie between 0 and 1 (0.95 for 95 %)";
       return false;
     }},
    {"smooth", 0, "M", "with --fit: smooth F(x) first as Zap does, M points",
     [](Options& o, std::string_view v, std::string& error) {
       o.smooth = true;
       if (ParseWhole(v, -32768, 32767, o.smoothOrder)) return true;
       error = "--smooth must be a whole number";
       return false;
     }},
    {"save", 0, "FILE",
     "with --fit: save each fit as S does ({} for each file's\n                     name)",
     [](Options& o, std::string_view v, std::string&) { return SetString(o.saveName, v); }},
    {"jobs", 0, "N", "with --fit: fit N files at once (default: one per core)",
     [](Options& o, std::string_view v, std::string& error) {
       if (ParseWhole(v, 1, kMaxJobs, o.jobs)) return true;
       error = "--jobs must be 1 to " + std::to_string(kMaxJobs);
       return false;
     }},
    {"version", 'V', "", "print the version and end",
     [](Options& o, std::string_view, std::string&) { return SetFlag(o.version); }},
    {"help", 'h', "", "print this list and end",
     [](Options& o, std::string_view, std::string&) { return SetFlag(o.help); }},
};

const OptionSpec* FindLong(std::string_view name) {
  const auto* it = std::find_if(std::begin(kOptions), std::end(kOptions),
                                [name](const OptionSpec& o) { return o.name == name; });
  return it == std::end(kOptions) ? nullptr : it;
}

const OptionSpec* FindShort(char c) {
  const auto* it = std::find_if(std::begin(kOptions), std::end(kOptions),
                                [c](const OptionSpec& o) { return o.shortName == c; });
  return it == std::end(kOptions) ? nullptr : it;
}

// The first option given that only a batch fit takes, or none.
const char* BatchOnlyOption(const Options& o) {
  if (o.fitOrder != 0) return "--order";
  if (o.json) return "--json";
  if (o.jsonLines) return "--jsonl";
  if (!o.atValues.empty()) return "--at";
  if (o.level) return "--level";
  if (o.digits) return "--digits";
  if (o.expression) return "--expr";
  if (o.smooth) return "--smooth";
  if (!o.saveName.empty()) return "--save";
  if (o.jobs != 0) return "--jobs";
  return nullptr;
}

// What the options ask for together, checked once all are read. The file
// operands are the files of a batch fit, or else the one data file.
bool Consistent(Options& o, const std::vector<std::string>& operands, std::string& error) {
  if (o.frontEnd == FrontEndKind::kBatchFit) {
    o.fitFiles = operands;
  } else if (operands.size() > 1) {
    error = "one data file at most: " + operands[1];
    return false;
  } else if (!operands.empty()) {
    o.dataFile = operands[0];
  }
  if (o.help || o.version) return true;
  if (o.frontEnd == FrontEndKind::kBatchFit) {
    if (o.fitOrder == 0) {
      error = "--fit needs --order";
      return false;
    }
    for (auto [given, option] :
         {std::pair{o.expression.has_value(), "--expr"}, std::pair{!o.atValues.empty(), "--at"},
          std::pair{!o.saveName.empty(), "--save"}, std::pair{!o.screenPngFile.empty(), "--png"},
          std::pair{!o.screenSvgFile.empty(), "--svg"}}) {
      if (o.orderScan && given) {
        error = std::string(option) + " needs one order, not a scan";
        return false;
      }
    }
    if (o.level && o.atValues.empty()) {
      error = "--level needs --at";
      return false;
    }
  } else if (const char* option = BatchOnlyOption(o)) {
    error = std::string(option) + " belongs with --fit";
    return false;
  }
  return true;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string_view>& args, std::string& error) {
  Options o;
  bool operandsOnly = false;
  // File operands and the files of --fit, in the order given.
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    const OptionSpec* spec = nullptr;
    std::optional<std::string_view> inlineValue;
    if (operandsOnly || a.size() < 2 || a[0] != '-') {
      operands.emplace_back(a);
      continue;
    }
    if (a == "--") {
      operandsOnly = true;
      continue;
    }
    if (a.starts_with("--")) {
      std::string_view name = a.substr(2);
      if (std::size_t eq = name.find('='); eq != std::string_view::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
      spec = FindLong(name);
    } else if (a.size() == 2) {
      spec = FindShort(a[1]);
    }
    if (spec == nullptr) {
      error = "unknown option " + std::string(a);
      return std::nullopt;
    }
    std::string_view value;
    if (spec->TakesValue()) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        error = "--" + std::string(spec->name) + " needs a value";
        return std::nullopt;
      }
    } else if (inlineValue) {
      error = "--" + std::string(spec->name) + " takes no value";
      return std::nullopt;
    }
    if (!spec->apply(o, value, error)) return std::nullopt;
    if (spec->name == "fit") operands.push_back(o.fitFiles.back());
  }
  if (!Consistent(o, operands, error)) return std::nullopt;
  return o;
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  // With argc 0 the min keeps the start from passing the end; otherwise it skips the program's
  // name. The views point into argv, while Options keeps its own strings.
  std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
  return ParseOptions(args, error);
}

void ApplyNoColor(Options& o, const char* noColor) {
  if (noColor != nullptr && *noColor != '\0') o.mono = true;
}

std::string UsageText(std::string_view program) {
  const std::string p(program);
  std::string text = "usage: " + p + " [options] [FILE]\n" + "       " + p +
                     " --fit FILE... --order N|N-M|all [--json|--jsonl] [--at X,...]\n" +
                     "       " + std::string(p.size(), ' ') +
                     " [--level P] [--digits] [--expr LANG] [--smooth M] [--save FILE]\n" +
                     "       " + std::string(p.size(), ' ') +
                     " [--jobs N] [--png FILE] [--svg FILE]\n";
  // The help lines start in one column, past the longest option.
  static constexpr std::size_t kHelpColumn = 19;
  auto line = [&text](std::string left, std::string_view help) {
    left.resize(std::max(kHelpColumn, left.size() + 1), ' ');
    text += "  " + left + std::string(help) + "\n";
  };
  line("FILE", "a data file (or .csv/.tsv table) to read at start");
  for (const OptionSpec& o : kOptions) {
    std::string left = o.shortName != 0 ? std::string{'-', o.shortName} + ", " : "";
    left += "--" + std::string(o.name);
    if (o.TakesValue()) left += " " + std::string(o.value);
    line(left, o.help);
  }
  return text;
}

std::string UsageErrorText(std::string_view program, std::string_view reason) {
  const std::string p(program);
  return p + ": " + std::string(reason) + "\nTry '" + p + " --help' for more.\n";
}

}  // namespace kurvato
