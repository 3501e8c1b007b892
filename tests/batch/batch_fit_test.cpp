// The batch run over many files, in the process: what it writes where, in
// which order, with which exit status, whatever the number of jobs.
#include "batch/batch_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/builds.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::ReadWholeFile;
using testing::WriteWholeFile;

struct Outcome {
  int status = -1;
  std::string out, err;
  int writes = 0;  // calls of writeOut
};

Outcome RunBatch(const Build& build, const BatchRequest& request, const std::string& input = "",
                 int failFromWrite = -1) {
  Outcome r;
  BatchStreams streams{[&] {
                         return StandardInput{input, ""};
                       },
                       [&](std::string_view text) {
                         if (r.writes++ == failFromWrite) return false;
                         r.out += text;
                         return true;
                       },
                       [&](std::string_view text) { r.err += text; }};
  r.status = BatchFit(build, request, streams);
  return r;
}

BatchRequest Request(std::vector<std::string> files, int order, BatchOutput output) {
  BatchRequest request;
  request.files = std::move(files);
  request.order = order;
  request.output = output;
  return request;
}

// The single fit's indented object laid out as one line, as JSON Lines
// carries it behind its file and status.
std::string OnOneLine(std::string object) {
  auto replace = [&](const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = object.find(from, at)) != std::string::npos; at += to.size()) {
      object.replace(at, from.size(), to);
    }
  };
  replace("\n  ]\n}\n", "]}");
  replace("[\n    ", "[");
  replace(",\n    ", ", ");
  replace(",\n  ", ", ");
  replace("{\n  ", "{");
  return object;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// A smooth curve with some noise: 40 points that every order fits.
std::string CurveFile(int seed) {
  std::string text = " 40 = Total number of data points\r\nheading\r\n";
  for (int i = 1; i <= 40; ++i) {
    double x = 0.5 + i * 0.25;
    double f = 3 + 2 * x - 0.5 * x * x + 0.01 * ((i * 7919 + seed * 104729) % 13);
    text += std::to_string(i) + " " + std::to_string(x) + " " + std::to_string(f) + "\r\n";
  }
  return text;
}

class BatchFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteWholeFile("a.dat", CurveFile(1));
    WriteWholeFile("same.dat", "3\nsame X\n1 2 1\n2 2 2\n3 2 3\n");
    WriteWholeFile("bad.csv", "1,2\n3,x\n");
    WriteWholeFile("b.csv", "x;y\n1;2,5\n2;3,75\n3;7\n4;9,5\n");
  }
  testing::CurrentTempDir dir_;
};

// One broken file and one refused among fitted ones: every file in its
// place, the run goes on, status 1, each message on the error stream naming
// its file; the fitted objects are those of single runs.
TEST_F(BatchFitTest, SeveralFilesOneBrokenOneRefused) {
  for (const auto& b : testing::kBothBuilds) {
    SCOPED_TRACE(b.name);
    const Build& build = b.build();
    Outcome run =
        RunBatch(build, Request({"a", "bad.csv", "same", "gone", "b.csv"}, 2, BatchOutput::kJson));
    EXPECT_EQ(run.status, 1);
    std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 5u) << run.out;
    const std::string program(build.programName);
    EXPECT_EQ(lines[1],
              "{\"file\": \"bad.csv\", \"status\": \"unreadable\", \"message\": \"ERROR: Not a "
              "number in line 2 - no data read\"}");
    EXPECT_EQ(lines[2],
              "{\"file\": \"same.dat\", \"status\": \"refused\", \"message\": \"Error: singular "
              "matrix...aborting\"}");
    EXPECT_EQ(lines[3],
              "{\"file\": \"gone.dat\", \"status\": \"unreadable\", \"message\": \"ERROR: Cannot "
              "open gone.dat: No such file or directory - no data read\"}");
    EXPECT_EQ(run.err, program + ": bad.csv: ERROR: Not a number in line 2 - no data read\n" +
                           program + ": same.dat: Error: singular matrix...aborting\n" + program +
                           ": gone.dat: ERROR: Cannot open gone.dat: No such file or directory - "
                           "no data read\n");
    const std::pair<std::size_t, std::string> fitted[] = {{0, "a"}, {4, "b.csv"}};
    for (const auto& [line, file] : fitted) {
      Outcome single = RunBatch(build, Request({file}, 2, BatchOutput::kJson));
      ASSERT_EQ(single.status, 0) << single.err;
      const std::string name = file == "a" ? "a.dat" : file;
      EXPECT_EQ(lines[line], "{\"file\": \"" + name + "\", \"status\": \"fitted\", " +
                                 OnOneLine(single.out).substr(1));
    }
  }
}

// The report of each file after the line naming it, as a single run writes
// it; a file not fitted shows its message there.
TEST_F(BatchFitTest, ReportsOneAfterAnother) {
  const Build& build = SoftwareRealBuild();
  Outcome run = RunBatch(build, Request({"a", "same", "b.csv"}, 1, BatchOutput::kReport));
  EXPECT_EQ(run.status, 1);
  std::string expected;
  for (const std::string file : {"a", "b.csv"}) {
    Outcome single = RunBatch(build, Request({file}, 1, BatchOutput::kReport));
    ASSERT_EQ(single.status, 0);
    EXPECT_EQ(single.err, "");
    expected +=
        "Reading data from : " + std::string(file == "a" ? "a.dat" : file) + "\n" + single.out;
    if (file == "a")
      expected += "Reading data from : same.dat\nError: singular matrix....aborting\n";
  }
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "kurvato: same.dat: Error: singular matrix....aborting\n");
}

TEST_F(BatchFitTest, ExitStatuses) {
  const Build& build = SoftwareRealBuild();
  const struct {
    std::vector<std::string> files;
    int order;
    BatchOutput output;
    int status;
    const char* err;
  } cases[] = {
      {{"a", "b.csv"}, 2, BatchOutput::kReport, 0, ""},
      {{"a"}, 2, BatchOutput::kJsonLines, 0, ""},
      {{"same"}, 1, BatchOutput::kJson, 1, "kurvato: Error: singular matrix....aborting\n"},
      // An order the points do not allow: for one file wrong usage, as it
      // always was; among several, that file refused.
      {{"b.csv"}, 4, BatchOutput::kReport, 2, "kurvato: --order must be 1 to 3 for 4 points\n"},
      {{"a", "b.csv"},
       4,
       BatchOutput::kReport,
       1,
       "kurvato: b.csv: --order must be 1 to 3 for 4 points\n"},
      {{"b.csv"},
       4,
       BatchOutput::kJsonLines,
       1,
       "kurvato: b.csv: --order must be 1 to 3 for 4 points\n"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.files[0] + " " + std::to_string(tc.files.size()));
    Outcome run = RunBatch(build, Request(tc.files, tc.order, tc.output));
    EXPECT_EQ(run.status, tc.status);
    EXPECT_EQ(run.err, tc.err);
  }
}

// Standard input, read as a data file when it has that layout and as a
// table otherwise, gives the points the same text gives from a file.
TEST_F(BatchFitTest, StandardInputAsDataFileAndAsTable) {
  const Build& build = SoftwareRealBuild();
  const struct {
    std::string text;
    std::string file;  // the same text in a file of a telling name
  } cases[] = {
      {CurveFile(3), "curve.dat"},
      {"x;y\r\n1;2,5\r\n2;3,75\r\n3;7\r\n4;9,5\r\n", "semi.csv"},
      {"x\ty\n1\t2.5\n2\t3.75\n3\t7\n4\t9.5\n", "tabs.tsv"},
      {"1,2.5\n2,3.75\n3,7\n4,9.5", "plain.csv"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.file);
    WriteWholeFile(tc.file, tc.text);
    Outcome fromFile = RunBatch(build, Request({tc.file}, 2, BatchOutput::kJson));
    Outcome fromInput = RunBatch(build, Request({"-"}, 2, BatchOutput::kJson), tc.text);
    ASSERT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, fromFile.out);
  }
  Outcome unread = RunBatch(build, Request({"-"}, 1, BatchOutput::kJsonLines), "1,2\n3,x\n");
  EXPECT_EQ(unread.out,
            "{\"file\": \"-\", \"status\": \"unreadable\", \"message\": \"ERROR: Not a number in "
            "line 2 - no data read\"}\n");
}

// Output that cannot be written ends the run there: the files after it are
// not fitted, and the status says so.
TEST_F(BatchFitTest, AFailedWriteEndsTheRun) {
  BatchRequest request = Request({"a", "b.csv", "a", "b.csv"}, 1, BatchOutput::kJsonLines);
  for (int jobs : {1, 3}) {
    request.jobs = jobs;
    Outcome run = RunBatch(SoftwareRealBuild(), request, "", 1);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.writes, 2);
    EXPECT_EQ(run.err, "kurvato: cannot write to standard output\n");
  }
}

// Fitted at once or one after another, the output is the same bytes.
TEST_F(BatchFitTest, JobsWriteTheSameBytes) {
  BatchRequest request = Request({}, 3, BatchOutput::kJsonLines);
  for (int i = 0; i < 200; ++i) {
    std::string name = "f" + std::to_string(i) + ".dat";
    // Every 17th file cannot be read and every 23rd is refused.
    WriteWholeFile(name, i % 17 == 5   ? "40\nheading\n1 x 2\n"
                         : i % 23 == 7 ? "3\nsame X\n1 2 1\n2 2 2\n3 2 3\n"
                                       : CurveFile(i));
    request.files.push_back(name);
  }
  request.at = {Real::FromInt(2), Real::FromDouble(3.5)};
  for (BatchOutput output : {BatchOutput::kJsonLines, BatchOutput::kReport}) {
    request.output = output;
    request.jobs = 1;
    Outcome one = RunBatch(SoftwareRealBuild(), request);
    request.jobs = 8;
    Outcome eight = RunBatch(SoftwareRealBuild(), request);
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(eight.status, one.status);
    EXPECT_EQ(eight.out, one.out);
    EXPECT_EQ(eight.err, one.err);
    EXPECT_GT(one.out.size(), 200u * 1000);
  }
}

// --at: Interpolate's line for each X after the report, and x and f in the
// JSON object; a value beyond the range of Real is said so, and null. The
// JSON's bands are those of an exact line: no width.
TEST_F(BatchFitTest, ValuesAtX) {
  WriteWholeFile("line.dat", "3\nline\n1 1 2\n2 2 4\n3 3 6\n");
  BatchRequest request = Request({"line"}, 1, BatchOutput::kReport);
  request.at = {Real::FromDouble(1.5), Real::FromDouble(-4), Real::FromDouble(1e38)};
  Outcome text = RunBatch(SoftwareRealBuild(), request);
  std::vector<std::string> lines = Lines(text.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "F(X) =  3.0000000000E+00");
  EXPECT_EQ(lines[lines.size() - 2], "F(X) = -8.0000000000E+00");
  EXPECT_EQ(lines[lines.size() - 1], "F(X) is too large for a real number");
  request.output = BatchOutput::kJson;
  Outcome json = RunBatch(SoftwareRealBuild(), request);
  EXPECT_NE(json.out.find(",\n  \"level\": 0.95,\n  \"at\": [{\"x\": 1.5000000000E+00, \"f\": "
                          "3.0000000000E+00, \"confidence\": 0, \"prediction\": 0}, "
                          "{\"x\": -4.0000000000E+00, \"f\": -8.0000000000E+00, \"confidence\": 0, "
                          "\"prediction\": 0}, {\"x\": 1.0000000000E+38, \"f\": null, "
                          "\"confidence\": 0, \"prediction\": 0}],\n  \"rows\": ["),
            std::string::npos)
      << json.out;
}

// --smooth: Zap's refusals, in its words, for each file whose points do not
// allow the order.
TEST_F(BatchFitTest, SmoothingRefusals) {
  BatchRequest request = Request({"a", "b.csv"}, 1, BatchOutput::kJsonLines);
  for (std::int16_t M : {4, 1, -3}) {
    request.smoothOrder = M;
    Outcome run = RunBatch(SoftwareRealBuild(), request);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.out.find("\"message\": \"Smoothing order must be an odd integer <=  40 and => 3\""),
        std::string::npos);
  }
  request.smoothOrder = 5;
  Outcome run = RunBatch(SoftwareRealBuild(), request);
  EXPECT_EQ(run.err, "kurvato: b.csv: Smoothing order must be an odd integer <=  4 and => 3\n");
}

// --save: each fit where "{}" names it; names that would collide, or a save
// over another input, are refused before anything is read; a save that
// fails is said and makes the status 1.
TEST_F(BatchFitTest, SaveNames) {
  WriteWholeFile("b2.dat", CurveFile(2));
  BatchRequest request = Request({"a", "b.csv", "-"}, 1, BatchOutput::kJsonLines);
  request.saveName = "out-{}";
  Outcome run = RunBatch(SoftwareRealBuild(), request, CurveFile(5));
  EXPECT_EQ(run.status, 0) << run.err;
  for (const char* name : {"out-a.dat", "out-b.dat", "out-stdin.dat"}) {
    EXPECT_TRUE(std::filesystem::exists(name)) << name;
  }
  const struct {
    std::vector<std::string> files;
    const char* save;
    const char* err;
  } faults[] = {
      {{"a", "b.csv"}, "out.dat", "kurvato: --save needs {} in its name for several files\n"},
      {{"a", "sub/a.csv"}, "{}.txt", "kurvato: --save would write a.txt twice\n"},
      // Each file may be saved over itself, not over another input.
      {{"b.csv", "b2"}, "{}2.dat", "kurvato: --save would write over the input b2.dat\n"},
  };
  for (const auto& f : faults) {
    request.files = f.files;
    request.saveName = f.save;
    Outcome bad = RunBatch(SoftwareRealBuild(), request);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, f.err);
    EXPECT_EQ(bad.out, "");
  }
  request.files = {"a"};
  request.saveName = "nowhere/{}.dat";
  Outcome failed = RunBatch(SoftwareRealBuild(), request);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "kurvato: a.dat: ERROR: Cannot write nowhere/a.dat: Path not found\n");
  EXPECT_NE(failed.out.find("\"status\": \"fitted\""), std::string::npos);
}

}  // namespace
}  // namespace kurvato
