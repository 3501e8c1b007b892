// Both programs run as a user runs them: arguments in, status and output out.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using Outcome = testing::ProgramOutcome;

// Runs program with args in dir; standard output goes to outPath when given
// (e.g. /dev/full), else to a file that is read back.
Outcome RunProgramWith(const std::string& program, const std::vector<std::string>& args,
                       const std::string& dir, const std::string& outPath = "") {
  testing::ProgramStreams streams;
  streams.outPath = outPath;
  return testing::RunProgramWith(program, args, dir, streams);
}

TEST(CommandLine, OptionFormsAsTheProgramsTakeThem) {
  testing::TempDir dir;
  testing::WriteWholeFile(dir / "quit.txt", "Q");
  const struct {
    const char* program;
    std::vector<std::string> args;
    int status;
    const char* outStart;  // what standard output begins with
    const char* err;       // what standard error holds
  } cases[] = {
      {KURVATO_PROGRAM, {"--graphics=blocks", "--keys", "quit.txt"}, 0, "", ""},
      {KURVATO_PROGRAM, {"--graphics", "blocks", "--keys=quit.txt"}, 0, "", ""},
      {KURVATO_PROGRAM, {"-V"}, 0, "kurvato 2.10\n", ""},
      {KURVATO87_PROGRAM, {"--version"}, 0, "kurvato87 2.01\n", ""},
      {KURVATO_PROGRAM, {"-h"}, 0, "usage: kurvato [options] [FILE]\n", ""},
      {KURVATO87_PROGRAM, {"--help"}, 0, "usage: kurvato87 [options] [FILE]\n", ""},
      {KURVATO_PROGRAM,
       {"--bogus"},
       2,
       "",
       "kurvato: unknown option --bogus\nTry 'kurvato --help' for more.\n"},
      {KURVATO_PROGRAM,
       {"--scale", "2x"},
       2,
       "",
       "kurvato: --scale must be 1 to 8\nTry 'kurvato --help' for more.\n"},
      {KURVATO87_PROGRAM,
       {"--keys"},
       2,
       "",
       "kurvato87: --keys needs a value\nTry 'kurvato87 --help' for more.\n"},
  };
  for (const auto& tc : cases) {
    std::string joined;
    for (const auto& a : tc.args) joined += a + " ";
    SCOPED_TRACE(std::string(tc.program) + " " + joined);
    Outcome o = RunProgramWith(tc.program, tc.args, dir.path().string());
    EXPECT_EQ(o.status, tc.status) << o.err;
    EXPECT_EQ(o.out.rfind(tc.outStart, 0), 0u) << o.out;
    EXPECT_EQ(o.err, tc.err);
  }
}

// A help or version text that cannot be written is a failure, said so.
TEST(CommandLine, AFailedWriteOfHelpVersionOrAFitIsStatusOne) {
  testing::TempDir dir;
  testing::WriteWholeFile(dir / "line.dat", "3\nline\n1 1 2\n2 2 4\n3 3 6.5\n");
  // The data file is named without its extension, which the program adds. The three rows cover
  // help, version and fit output.
  const std::vector<std::vector<std::string>> cases = {
      {"--help"}, {"-V"}, {"--fit", "line", "--order", "1"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args[0]);
    // On Linux /dev/full can be opened, but writing to it fails as on a full disk, so the error
    // comes from the write and not from the open.
    Outcome o = RunProgramWith(KURVATO_PROGRAM, args, dir.path().string(), "/dev/full");
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "kurvato: cannot write to standard output\n");
  }
}

const char* const kPrograms[] = {KURVATO_PROGRAM, KURVATO87_PROGRAM};

// The search goes on after the inserted text, so a replacement that contains from is not replaced
// again. An empty from would match at every step and never finish.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A data file and a table in dir, each with the order to fit it with.
std::vector<std::pair<std::string, std::string>> FitSamples(const testing::TempDir& dir) {
  std::filesystem::copy_file(std::string(KURVATO_SOURCE_DIR) + "/share/samples/ROCKET.DAT",
                             dir / "rocket.dat", std::filesystem::copy_options::skip_existing);
  testing::WriteWholeFile(dir / "cubic.csv",
                          "t;v\r\n3;9,5\r\n1;1,25\r\n2;4\r\n4;17\r\n5;24,5\r\n6;37\r\n");
  return {{"rocket", "2"}, {"cubic.csv", "3"}};
}

// The same data fitted at the keyboard and printed, and fitted in a batch:
// the same report, line for line, in both builds; a table too.
TEST(BatchFit, WritesThePrintedReport) {
  testing::TempDir dir;
  for (const char* program : kPrograms) {
    for (const auto& [file, order] : FitSamples(dir)) {
      SCOPED_TRACE(std::string(program) + " " + file);
      testing::WriteWholeFile(dir / "keys.txt",
                              std::string("F") + file + "{Enter}NL" + order + "{Enter}{Enter}P");
      std::filesystem::remove(dir / "lpt1.prn");
      Outcome typed = RunProgramWith(program, {"--keys", "keys.txt", "--printer", "lpt1.prn"},
                                     dir.path().string());
      ASSERT_EQ(typed.status, 0) << typed.err;
      std::string printed = testing::ReadWholeFile(dir / "lpt1.prn");
      ASSERT_NE(printed.find("Correlation coefficient"), std::string::npos) << printed;
      printed = Replace(printed, "\r\n", "\n");
      ASSERT_EQ(printed.substr(printed.size() - 2), "\f\n");
      printed.resize(printed.size() - 2);

      Outcome batch =
          RunProgramWith(program, {"--fit", file, "--order", order}, dir.path().string());
      EXPECT_EQ(batch.status, 0) << batch.err;
      EXPECT_EQ(batch.err, "");
      EXPECT_EQ(batch.out, printed);
    }
  }
}

// The JSON object carries the report's own digits: each coefficient, error
// and mean is the report's field without its padding.
TEST(BatchFit, JsonCarriesTheDigitsOfTheReport) {
  testing::TempDir dir;
  std::filesystem::copy_file(std::string(KURVATO_SOURCE_DIR) + "/share/samples/ROCKET.DAT",
                             dir / "rocket.dat");
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    Outcome text =
        RunProgramWith(program, {"--fit", "rocket", "--order", "2"}, dir.path().string());
    // The options are given in their "=" form here and as separate words above, so both spellings
    // have to lead to the same fit.
    Outcome json =
        RunProgramWith(program, {"--fit=rocket", "--order=2", "--json"}, dir.path().string());
    ASSERT_EQ(json.status, 0) << json.err;
    // Skips the blanks after the label and stops at the next blank or line end: "A1 =   1.25 "
    // gives "1.25". It uses EXPECT because ASSERT works only in a function that returns void.
    auto field = [&](const std::string& label) {  // the report's value after a label
      std::size_t at = text.out.find(label);
      EXPECT_NE(at, std::string::npos) << label;
      std::string rest = text.out.substr(at + label.size());
      rest = rest.substr(rest.find_first_not_of(' '));
      return rest.substr(0, rest.find_first_of(" \n"));
    };
    const std::string expected = std::string("{\n  \"program\": \"") +
                                 std::filesystem::path(program).filename().string() + "\",\n";
    EXPECT_EQ(json.out.rfind(expected, 0), 0u) << json.out;
    EXPECT_NE(json.out.find("\"points\": 17,\n  \"order\": 2,\n"), std::string::npos);
    EXPECT_NE(json.out.find("\"xavg\": " + field("Xavg =") + ",\n"), std::string::npos);
    EXPECT_NE(json.out.find("\"favg\": " + field("Favg =") + ",\n"), std::string::npos);
    // Order 2 has three coefficients, which the report labels A1 to A3.
    EXPECT_NE(json.out.find("\"coefficients\": [" + field("A1 =") + ", " + field("A2 =") + ", " +
                            field("A3 =") + "],\n"),
              std::string::npos)
        << json.out;
    EXPECT_EQ(json.out.substr(json.out.size() - 6), "  ]\n}\n");
  }
}

TEST(BatchFit, ExitStatusesSayWhatWentWrong) {
  testing::TempDir dir;
  testing::WriteWholeFile(dir / "same.dat", "3\nsame X\n1 2 1\n2 2 2\n3 2 3\n");
  testing::WriteWholeFile(dir / "bad.csv", "1,2\n3,x\n");
  const struct {
    std::vector<std::string> args;
    int status;
    const char* err;
  } cases[] = {
      {{"--fit", "gone", "--order", "1"},
       1,
       "kurvato: ERROR: Cannot open gone.dat: No such file or directory - no data read\n"},
      {{"--fit", "bad.csv", "--order", "1"},
       1,
       "kurvato: ERROR: Not a number in line 2 - no data read\n"},
      {{"--fit", "same", "--order", "1"}, 1, "kurvato: Error: singular matrix....aborting\n"},
      {{"--fit", "same", "--order", "2"}, 1, "kurvato: Error: singular matrix...aborting\n"},
      {{"--fit", "same", "--order", "3"}, 2, "kurvato: --order must be 1 to 2 for 3 points\n"},
      {{"--fit", "same"}, 2, "kurvato: --fit needs --order\nTry 'kurvato --help' for more.\n"},
      {{"--fit", "same", "--order", "x"},
       2,
       "kurvato: --order must be 1 to 14, N-M or all\nTry 'kurvato --help' for more.\n"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.args[0] + " " + tc.args[1]);
    Outcome o = RunProgramWith(KURVATO_PROGRAM, tc.args, dir.path().string());
    EXPECT_EQ(o.status, tc.status);
    EXPECT_EQ(o.err, tc.err);
    EXPECT_EQ(o.out, "");
  }
}

// --png and --svg after a fit: the plot G draws first after F and L, the
// very files a key-script run saves of it; with --light the SVG for paper.
TEST(BatchFit, PicturesAreThoseOfTheGraphCommand) {
  testing::TempDir dir;
  for (const char* program : kPrograms) {
    for (const auto& [file, order] : FitSamples(dir)) {
      for (const bool light : {false, true}) {
        SCOPED_TRACE(std::string(program) + " " + file + (light ? " light" : ""));
        testing::WriteWholeFile(
            dir / "keys.txt", std::string("F") + file + "{Enter}NL" + order + "{Enter}NG{Enter}NN");
        std::vector<std::string> typedArgs{"--keys",    "keys.txt", "--png",
                                           "typed.png", "--svg",    "typed.svg"};
        std::vector<std::string> batchArgs{"--fit", file,      "--order", order,
                                           "--png", "fit.png", "--svg",   "fit.svg"};
        if (light) typedArgs.push_back("--light"), batchArgs.push_back("--light");
        Outcome typed = RunProgramWith(program, typedArgs, dir.path().string());
        ASSERT_EQ(typed.status, 0) << typed.err;
        Outcome batch = RunProgramWith(program, batchArgs, dir.path().string());
        EXPECT_EQ(batch.status, 0) << batch.err;
        EXPECT_EQ(batch.err, "");
        EXPECT_NE(batch.out.find("Correlation coefficient"), std::string::npos);
        const std::string png = testing::ReadWholeFile(dir / "fit.png");
        EXPECT_GT(png.size(), 1000u);
        EXPECT_EQ(png, testing::ReadWholeFile(dir / "typed.png"));
        const std::string svg = testing::ReadWholeFile(dir / "fit.svg");
        EXPECT_NE(svg.find(light ? "fill=\"#ffffff\"" : "fill=\"#000000\""), std::string::npos);
        EXPECT_EQ(svg, testing::ReadWholeFile(dir / "typed.svg"));
      }
    }
  }
}

// Data the plot refuses, or a picture that cannot be written: said on
// standard error, status 1; the report stands, as it does for a Save that
// fails.
TEST(BatchFit, PicturesThatCannotBeMade) {
  testing::TempDir dir;
  testing::WriteWholeFile(dir / "far.dat", "3\nfar X\n1 40000 1\n2 40001 2\n3 40003 4\n");
  testing::WriteWholeFile(dir / "near.dat", "3\nnear X\n1 1 1\n2 2 2\n3 3 4\n");
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"--fit", "far", "--order", "1", "--svg", "far.svg"},
       "kurvato: cannot plot: ERROR: The X variable must be within -32767 to 32767 when\n"},
      {{"--fit", "near", "--order", "1", "--png", "missing/near.png", "--svg", "near.svg"},
       "kurvato: cannot write missing/near.png\n"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.args[1]);
    Outcome o = RunProgramWith(KURVATO_PROGRAM, tc.args, dir.path().string());
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, tc.err);
    EXPECT_EQ(o.out, RunProgramWith(KURVATO_PROGRAM, {"--fit", tc.args[1], "--order", "1"},
                                    dir.path().string())
                         .out);
    EXPECT_NE(o.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "far.svg"));
  EXPECT_TRUE(std::filesystem::exists(dir / "near.svg")) << "the picture that could be written";
}

// A file named on the command line is there when the menu comes; one that
// cannot be read is said on the notice, and the program starts without data.
TEST(CommandLine, ADataFileOperandIsReadAtStart) {
  testing::TempDir dir;
  testing::WriteWholeFile(dir / "line.csv", "x,y\n1,2\n2,4\n3,6.5\n");
  // The script begins with L and has no F, so the fit can succeed only if the file was read at
  // start.
  testing::WriteWholeFile(dir / "fit.txt", "L1{Enter}N");
  // An empty script ends the run at the first key wanted, so the notice is still on the screen
  // when it is printed.
  testing::WriteWholeFile(dir / "wait.txt", "");
  // Enter brings up the menu, and L must then be refused because no data were read.
  testing::WriteWholeFile(dir / "l.txt", "{Enter}L");
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    Outcome fitted = RunProgramWith(program, {"line.csv", "--keys", "fit.txt", "--print-screen"},
                                    dir.path().string());
    EXPECT_EQ(fitted.status, 0) << fitted.err;
    EXPECT_NE(fitted.out.find("Correlation coefficient is"), std::string::npos) << fitted.out;

    Outcome missing =
        RunProgramWith(program, {"--keys", "l.txt", "--print-screen", "gone"}, dir.path().string());
    EXPECT_EQ(missing.status, 0) << missing.err;
    EXPECT_NE(missing.out.find("ERROR: You must first enter"), std::string::npos) << missing.out;

    Outcome notice = RunProgramWith(program, {"--keys", "wait.txt", "--print-screen", "gone"},
                                    dir.path().string());
    std::vector<std::string> rows;
    std::istringstream lines(notice.out);
    for (std::string row; std::getline(lines, row);) rows.push_back(row);
    // The screen has 25 rows; the assertion also guards the two lookups below, which count from 0
    // and so read the last two rows.
    ASSERT_EQ(rows.size(), 25u) << notice.out;
    EXPECT_EQ(rows[23], "ERROR: Cannot open gone.dat: No such file or directory - no data read");
    EXPECT_EQ(rows[24], "HIT RETURN FOR COMMAND MENU");
  }
}

// Names on the command line are the system's (UTF-8): opened as given, and
// shown as names from the disk are, in code page 437 (the printed screen
// and standard error give them back in UTF-8).
TEST(CommandLine, Utf8NamesAreOpenedAsGiven) {
  testing::TempDir dir;
  const std::string name = "temp\xc3\xa9rature.csv";  // température.csv
  const std::string gone = "gr\xc3\xbc\xc3\x9f";      // grüß
  testing::WriteWholeFile(dir / name, "t,T\n1,2\n2,4\n3,6.5\n");
  testing::WriteWholeFile(dir / "save.txt", "Sout.csv{Enter}");
  testing::WriteWholeFile(dir / "wait.txt", "");
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    Outcome batch = RunProgramWith(program, {"--fit", name, "--order", "1"}, dir.path().string());
    EXPECT_EQ(batch.status, 0) << batch.err;
    EXPECT_NE(batch.out.find("Correlation coefficient"), std::string::npos) << batch.out;
    Outcome missing = RunProgramWith(program, {"--fit", gone, "--order", "1"}, dir.path().string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, std::filesystem::path(program).filename().string() +
                               ": ERROR: Cannot open " + gone +
                               ".dat: No such file or directory - no data read\n");

    std::filesystem::remove(dir / "out.csv");
    Outcome start = RunProgramWith(program, {name, "--keys", "save.txt"}, dir.path().string());
    EXPECT_EQ(start.status, 0) << start.err;
    EXPECT_NE(testing::ReadWholeFile(dir / "out.csv").find("3.0000"), std::string::npos);
    Outcome notice = RunProgramWith(program, {"--keys", "wait.txt", "--print-screen", gone},
                                    dir.path().string());
    EXPECT_NE(notice.out.find("ERROR: Cannot open " + gone + ".dat: No such file or directory"),
              std::string::npos)
        << notice.out;
  }
}

}  // namespace
}  // namespace kurvato
