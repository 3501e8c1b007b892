#include "app/options.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace kurvato {
namespace {

std::optional<Options> Parse(const std::vector<std::string_view>& args, std::string& error) {
  return ParseOptions(args, error);
}

// Each accepted form, and the one field it must set.
TEST(Options, AcceptedForms) {
  const struct {
    std::vector<std::string_view> args;
    bool (*check)(const Options&);
  } cases[] = {
      {{}, [](const Options& o) { return o.frontEnd == FrontEndKind::kTerminal; }},
      {{"--graphics", "blocks"},
       [](const Options& o) { return o.graphics == GraphicsProtocol::kBlocks; }},
      {{"--graphics=sixel"},
       [](const Options& o) { return o.graphics == GraphicsProtocol::kSixel; }},
      {{"--keys=k.txt", "--print-screen"},
       [](const Options& o) {
         return o.frontEnd == FrontEndKind::kHeadless && o.keysFile == "k.txt" && o.printScreen;
       }},
      {{"--scale", "3"}, [](const Options& o) { return o.scale == 3; }},
      {{"--scale=8"}, [](const Options& o) { return o.scale == 8; }},
      {{"-h"}, [](const Options& o) { return o.help; }},
      {{"-V"}, [](const Options& o) { return o.version; }},
      {{"--version"}, [](const Options& o) { return o.version; }},
      {{"data.dat"}, [](const Options& o) { return o.dataFile == "data.dat"; }},
      {{"--mono", "data.csv", "--window"},
       [](const Options& o) {
         return o.mono && o.dataFile == "data.csv" && o.frontEnd == FrontEndKind::kWindow;
       }},
      // After "--" a name that looks like an option is a file.
      {{"--", "--odd"}, [](const Options& o) { return o.dataFile == "--odd"; }},
      {{"-"}, [](const Options& o) { return o.dataFile == "-"; }},
      {{"--fit", "r.dat", "--order", "3"},
       [](const Options& o) {
         return o.frontEnd == FrontEndKind::kBatchFit &&
                o.fitFiles == std::vector<std::string>{"r.dat"} && o.fitOrder == 3 && !o.json;
       }},
      {{"--fit=r.csv", "--order=14", "--json"},
       [](const Options& o) {
         return o.fitFiles == std::vector<std::string>{"r.csv"} && o.fitOrder == 14 && o.json;
       }},
      // Every file operand is fitted too, in the order given, "-" among them.
      {{"a.dat", "--fit", "b.csv", "-", "--order", "2", "--", "--c"},
       [](const Options& o) {
         return o.fitFiles == std::vector<std::string>{"a.dat", "b.csv", "-", "--c"} &&
                o.dataFile.empty();
       }},
      {{"--fit", "a", "--fit", "b", "--order", "1", "--jsonl", "--jobs", "8"},
       [](const Options& o) {
         return o.fitFiles == std::vector<std::string>{"a", "b"} && o.jsonLines && o.jobs == 8;
       }},
      {{"--fit", "a", "--order", "1", "--at", "1.5,-2E3", "--smooth=5", "--save", "{}.out"},
       [](const Options& o) {
         return o.atValues == "1.5,-2E3" && o.smooth && o.smoothOrder == 5 &&
                o.saveName == "{}.out";
       }},
      {{"--fit", "a", "--order", "1", "--smooth", "-4"},
       [](const Options& o) { return o.smoothOrder == -4; }},
      {{"--fit", "r.dat", "--order", "2-5", "--json"},
       [](const Options& o) {
         return o.orderScan && o.fitOrder == 2 && o.fitLastOrder == 5 && o.json;
       }},
      {{"--fit", "r.dat", "--order=all", "--smooth", "5"},
       [](const Options& o) { return o.orderScan && o.fitOrder == 1 && o.fitLastOrder == 0; }},
      {{"--fit", "r.dat", "--order", "4-4"},
       [](const Options& o) { return o.orderScan && o.fitOrder == 4 && o.fitLastOrder == 4; }},
      {{"--fit", "r.dat", "--order", "3", "--digits", "--expr", "gnuplot"},
       [](const Options& o) {
         return !o.orderScan && o.digits && o.expression == ExpressionLanguage::kGnuplot;
       }},
      {{"--fit", "r.dat", "--order", "3", "--at", "1,2.5", "--level=0.9"},
       [](const Options& o) { return o.atValues == "1,2.5" && o.level == 0.9; }},
      {{"--adapter=cga"}, [](const Options& o) { return o.adapter == "cga"; }},
      {{"--printer", "out.txt"}, [](const Options& o) { return o.printerFile == "out.txt"; }},
      {{"--svg", "p.svg", "--light"},
       [](const Options& o) { return o.screenSvgFile == "p.svg" && o.light; }},
      {{"--snapshot", "d"},
       [](const Options& o) { return o.snapshotDir == "d" && o.snapshotPng && !o.snapshotSvg; }},
      {{"--snapshot-format", "svg"},
       [](const Options& o) { return !o.snapshotPng && o.snapshotSvg && !o.light; }},
      {{"--snapshot-format=png,svg"},
       [](const Options& o) { return o.snapshotPng && o.snapshotSvg; }},
  };
  for (const auto& tc : cases) {
    std::string joined;
    for (auto a : tc.args) joined += std::string(a) + " ";
    SCOPED_TRACE(joined);
    std::string error;
    std::optional<Options> o = Parse(tc.args, error);
    ASSERT_TRUE(o.has_value()) << error;
    EXPECT_TRUE(tc.check(*o));
  }
}

// Each mistake, and the message that names it.
TEST(Options, MistakesAreNamed) {
  const struct {
    std::vector<std::string_view> args;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"-hV"}, "unknown option -hV"},
      {{"--keys"}, "--keys needs a value"},
      {{"--scale", "2x"}, "--scale must be 1 to 8"},
      {{"--scale", "0"}, "--scale must be 1 to 8"},
      {{"--scale", "9"}, "--scale must be 1 to 8"},
      {{"--scale="}, "--scale must be 1 to 8"},
      {{"--scale", " 3"}, "--scale must be 1 to 8"},
      {{"--graphics=braille"}, "--graphics must be kitty, sixel or blocks"},
      {{"--adapter", "hercules"}, "--adapter must be ega, vga, cga or mono"},
      {{"--mono=yes"}, "--mono takes no value"},
      {{"a.dat", "b.dat"}, "one data file at most: b.dat"},
      {{"--fit", "r.dat"}, "--fit needs --order"},
      {{"--fit", "r.dat", "--order", "15"}, "--order must be 1 to 14, N-M or all"},
      {{"--fit", "r.dat", "--order", "0"}, "--order must be 1 to 14, N-M or all"},
      {{"--fit", "r.dat", "--order", "5-3"}, "--order must be 1 to 14, N-M or all"},
      {{"--fit", "r.dat", "--order", "2-15"}, "--order must be 1 to 14, N-M or all"},
      {{"--fit", "r.dat", "--order", "-3"}, "--order must be 1 to 14, N-M or all"},
      {{"--fit", "r.dat", "--order", "2-"}, "--order must be 1 to 14, N-M or all"},
      {{"--fit", "r.dat", "--order", "ALL"}, "--order must be 1 to 14, N-M or all"},
      {{"--fit", "r.dat", "--order", "3", "--expr", "excel"},
       "--expr must be python, gnuplot, c or spreadsheet"},
      {{"--fit", "r.dat", "--order", "all", "--expr", "c"}, "--expr needs one order, not a scan"},
      {{"--fit", "r.dat", "--order", "all", "--at", "3"}, "--at needs one order, not a scan"},
      {{"--fit", "r.dat", "--order", "1-3", "--svg", "p.svg"}, "--svg needs one order, not a scan"},
      {{"--fit", "r.dat", "--order", "1-3", "--save", "{}.out"},
       "--save needs one order, not a scan"},
      {{"--fit", "r.dat", "--order", "2", "--level", "0.9"}, "--level needs --at"},
      {{"--fit", "r.dat", "--order", "2", "--at", "1", "--level", "95"},
       "--level must lie between 0 and 1 (0.95 for 95 %)"},
      {{"--fit", "r.dat", "--order", "2", "--at", "1", "--level", "1"},
       "--level must lie between 0 and 1 (0.95 for 95 %)"},
      {{"--fit", "r.dat", "--order", "2", "--at", "1", "--level", "0.9x"},
       "--level must lie between 0 and 1 (0.95 for 95 %)"},
      {{"--digits"}, "--digits belongs with --fit"},
      {{"--expr", "python"}, "--expr belongs with --fit"},
      {{"--order", "3"}, "--order belongs with --fit"},
      {{"--json"}, "--json belongs with --fit"},
      {{"--snapshot-format", "jpeg"}, "--snapshot-format must be png, svg or png,svg"},
      {{"--snapshot-format", "png,"}, "--snapshot-format must be png, svg or png,svg"},
      {{"--snapshot-format="}, "--snapshot-format must be png, svg or png,svg"},
      {{"--light=yes"}, "--light takes no value"},
      {{"--jsonl", "a.dat"}, "--jsonl belongs with --fit"},
      {{"--at", "1"}, "--at belongs with --fit"},
      {{"--smooth", "0"}, "--smooth belongs with --fit"},
      {{"--save", "x"}, "--save belongs with --fit"},
      {{"--jobs", "2"}, "--jobs belongs with --fit"},
      {{"--fit", "a", "--order", "1", "--jobs", "0"}, "--jobs must be 1 to 1024"},
      {{"--fit", "a", "--order", "1", "--at="}, "--at must be numbers separated by commas"},
      {{"--fit", "a", "--order", "1", "--smooth", "5x"}, "--smooth must be a whole number"},
      {{"--fit", "a", "--order", "1", "--smooth", "40000"}, "--smooth must be a whole number"},
  };
  for (const auto& tc : cases) {
    std::string error;
    EXPECT_FALSE(Parse(tc.args, error).has_value()) << tc.error;
    EXPECT_EQ(error, tc.error);
  }
}

TEST(Options, NoColorMeansMonochromeWhenSetAndNotEmpty) {
  // A null value stands for a variable that is not set. "0" turns colour off just as "1" does,
  // since the text is not read as yes or no.
  const struct {
    const char* value;
    bool mono;
  } cases[] = {{nullptr, false}, {"", false}, {"1", true}, {"0", true}};
  for (const auto& tc : cases) {
    Options o;
    ApplyNoColor(o, tc.value);
    EXPECT_EQ(o.mono, tc.mono) << (tc.value ? tc.value : "(unset)");
  }
}

TEST(Options, UsageNamesTheProgram) {
  std::string usage = UsageText("kurvato87");
  // Only the first line is fixed; the option list after it can change without breaking this test.
  EXPECT_EQ(usage.rfind("usage: kurvato87 [options] [FILE]\n", 0), 0u) << usage;
}

// Every option the help lists is one the parser takes, with a value where the
// help names one and without where it names none; every line fits 80 columns.
TEST(Options, TheHelpListsWhatTheParserTakes) {
  const std::string usage = UsageText("kurvato");
  std::size_t options = 0;
  for (std::size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos;
       start = end + 1) {
    const std::string line = usage.substr(start, end - start);
    EXPECT_LE(line.size(), 80u) << line;
    if (line.rfind("  -", 0) != 0) continue;
    // "  -V, --version", "  --keys FILE": the value's name one blank after the
    // option's, the help after the column (or one blank, for a long option).
    static const std::regex kLeft(R"(^  (-[A-Za-z], )?(--[a-z-]+)( [A-Z][A-Z.,\[\]]*)? +\S.*$)");
    std::smatch left;
    ASSERT_TRUE(std::regex_match(line, left, kLeft)) << line;
    std::vector<std::string> names;
    if (left[1].matched) names.push_back(left[1].str().substr(0, 2));
    names.push_back(left[2].str());
    const bool takesValue = left[3].matched;
    for (const std::string& name : names) {
      ++options;
      std::string error;
      std::vector<std::string_view> args = {name};
      if (takesValue) args.push_back("1");
      Parse(args, error);
      EXPECT_EQ(error.find("unknown option"), std::string::npos) << line << ": " << error;
      EXPECT_EQ(error.find("needs a value"), std::string::npos) << line << ": " << error;
      if (!takesValue && name.starts_with("--")) {
        const std::string withValue = name + "=1";
        Parse({withValue}, error);
        EXPECT_EQ(error, name + " takes no value") << line;
      }
    }
  }
  EXPECT_EQ(options, 29u) << "twenty-seven options, two of them with a short name too" << usage;
}

}  // namespace
}  // namespace kurvato
