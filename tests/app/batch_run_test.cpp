// The batch options run in the real programs beside the menu's commands typed
// in a key script: the same values, the same digits, the same files, in both
// builds; and the failures a script meets (a closed pipe, a full disk).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::ProgramOutcome;
using testing::ProgramStreams;
using testing::ReadWholeFile;
using testing::RunProgramWith;
using testing::WriteWholeFile;

const char* const kPrograms[] = {KURVATO_PROGRAM, KURVATO87_PROGRAM};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

class BatchRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::string(KURVATO_SOURCE_DIR) + "/share/samples/ROCKET.DAT",
                               dir_ / "rocket.dat");
  }

  // The key script run headless, and its final screen.
  ProgramOutcome Typed(const char* program, const std::string& keys,
                       std::vector<std::string> more = {}) {
    WriteWholeFile(dir_ / "keys.txt", keys);
    std::vector<std::string> args{"--keys", "keys.txt", "--print-screen"};
    args.insert(args.end(), more.begin(), more.end());
    return RunProgramWith(program, args, Dir());
  }
  ProgramOutcome Batch(const char* program, const std::vector<std::string>& args,
                       const ProgramStreams& streams = {}) {
    return RunProgramWith(program, args, Dir(), streams);
  }
  std::string Dir() const { return dir_.path().string(); }

  testing::TempDir dir_;
};

// --at gives the line Interpolate shows for each X, digit for digit.
TEST_F(BatchRun, AtIsWhatInterpolateShows) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    ProgramOutcome typed = Typed(program,
                                 "Frocket{Enter}NL2{Enter}{Enter}IM"
                                 "1.25{Enter}Y-3{Enter}Y4.5E-1{Enter}N");
    ASSERT_EQ(typed.status, 0) << typed.err;
    std::vector<std::string> shown;
    for (const std::string& row : Lines(typed.out)) {
      if (row.rfind("F(X) = ", 0) == 0) shown.push_back(row.substr(0, row.find("  more")));
    }
    ASSERT_EQ(shown.size(), 3u) << typed.out;
    ProgramOutcome batch =
        Batch(program, {"--fit", "rocket", "--order", "2", "--at", "1.25,-3,4.5E-1"});
    ASSERT_EQ(batch.status, 0) << batch.err;
    std::vector<std::string> lines = Lines(batch.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()), shown);
    // The report above them is the one the single fit writes.
    ProgramOutcome plain = Batch(program, {"--fit", "rocket", "--order", "2"});
    EXPECT_EQ(batch.out.rfind(plain.out, 0), 0u);
    // Each X is typed by the program's rules: a comma is no decimal point.
    for (const char* bad : {"1,5x", "1,,2", ".5", "1E99"}) {
      ProgramOutcome refused = Batch(program, {"--fit", "rocket", "--order", "2", "--at", bad});
      EXPECT_EQ(refused.status, 2) << bad;
      EXPECT_EQ(refused.err, std::filesystem::path(program).filename().string() +
                                 ": --at must be numbers separated by commas\n");
      EXPECT_EQ(refused.out, "");
    }
  }
}

// --smooth M: the points smoothed as Z smooths them right after F, then
// fitted: the report P prints.
TEST_F(BatchRun, SmoothIsWhatZapDoes) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    std::filesystem::remove(dir_ / "lpt1.prn");
    ProgramOutcome typed =
        Typed(program, "Frocket{Enter}NZF5{Enter}L2{Enter}{Enter}P", {"--printer", "lpt1.prn"});
    ASSERT_EQ(typed.status, 0) << typed.err;
    std::string printed = Replace(ReadWholeFile(dir_ / "lpt1.prn"), "\r\n", "\n");
    ASSERT_GT(printed.size(), 2u);
    ASSERT_EQ(printed.substr(printed.size() - 2), "\f\n");
    printed.resize(printed.size() - 2);
    ProgramOutcome batch = Batch(program, {"--fit", "rocket", "--order", "2", "--smooth", "5"});
    EXPECT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(batch.out, printed);
    ProgramOutcome unsmoothed = Batch(program, {"--fit", "rocket", "--order", "2"});
    EXPECT_NE(unsmoothed.out, batch.out);
    ProgramOutcome refused = Batch(program, {"--fit", "rocket", "--order", "2", "--smooth", "19"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, std::filesystem::path(program).filename().string() +
                               ": Smoothing order must be an odd integer <=  17 and => 3\n");
  }
}

// --save writes what S writes after the fit, byte for byte: a data file, and
// a table for a .csv name.
TEST_F(BatchRun, SaveIsWhatSWrites) {
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    for (const std::string ending : {"", ".csv"}) {
      const std::string typedName = "typed" + ending, batchName = "batch" + ending;
      const std::string file = ending.empty() ? ".dat" : "";
      std::filesystem::remove(dir_ / (typedName + file));
      std::filesystem::remove(dir_ / (batchName + file));
      ProgramOutcome typed =
          Typed(program, "Frocket{Enter}NL2{Enter}{Enter}S" + typedName + "{Enter}");
      ASSERT_EQ(typed.status, 0) << typed.err;
      ProgramOutcome batch =
          Batch(program, {"--fit", "rocket", "--order", "2", "--save", batchName, "--json"});
      ASSERT_EQ(batch.status, 0) << batch.err;
      const std::string saved = ReadWholeFile(dir_ / (typedName + file));
      ASSERT_NE(saved.find("\r\n"), std::string::npos);
      EXPECT_EQ(ReadWholeFile(dir_ / (batchName + file)), saved);
    }
  }
}

// Standard input through a real pipe of the system: as the file would read.
TEST_F(BatchRun, StandardInputOfTheProgram) {
  WriteWholeFile(dir_ / "table.txt", "t,h\n0,11.75\n0.5,30.16\n1,45.81\n1.5,59.43\n2,71.35\n");
  WriteWholeFile(dir_ / "table.csv", ReadWholeFile(dir_ / "table.txt"));
  for (const char* program : kPrograms) {
    for (const auto& [input, file] :
         {std::pair{"rocket.dat", "rocket"}, std::pair{"table.txt", "table.csv"}}) {
      SCOPED_TRACE(std::string(program) + " " + input);
      ProgramStreams streams;
      streams.inPath = Dir() + "/" + input;
      ProgramOutcome piped = Batch(program, {"--fit", "-", "--order", "2", "--json"}, streams);
      ProgramOutcome named = Batch(program, {"--fit", file, "--order", "2", "--json"});
      EXPECT_EQ(piped.status, 0) << piped.err;
      EXPECT_EQ(piped.out, named.out);
    }
  }
}

// A reader that has gone and a disk that is full: a message and status 1,
// never a death by signal, however many files were asked for.
TEST_F(BatchRun, OutputThatCannotBeWritten) {
  std::vector<std::string> args{"--fit"};
  for (int i = 0; i < 50; ++i) args.push_back("rocket");
  args.insert(args.end(), {"--order", "2", "--jsonl"});
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  ::close(pipeEnds[0]);
  ProgramStreams closedPipe;
  closedPipe.outFd = pipeEnds[1];
  ProgramStreams fullDisk;
  fullDisk.outPath = "/dev/full";
  for (const ProgramStreams& streams : {closedPipe, fullDisk}) {
    for (const std::vector<std::string>& a :
         {args, std::vector<std::string>{"--fit", "rocket", "--order", "2", "--json"}}) {
      ProgramOutcome o = Batch(KURVATO_PROGRAM, a, streams);
      EXPECT_EQ(o.status, 1) << streams.outPath;
      EXPECT_EQ(o.err, "kurvato: cannot write to standard output\n");
    }
  }
  ::close(pipeEnds[1]);
}

}  // namespace
}  // namespace kurvato
