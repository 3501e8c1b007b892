// Save killed at each of its system calls (strace's fault injection delivers
// SIGKILL on entry to the call): after every kill the file reads as the whole
// old or the whole new data, in place (a folder that takes no new file) and
// through a file beside it; and what a killed Save left beside it, the next
// Save of that name removes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/build.h"
#include "core/number_forms.h"
#include "formats/point_file.h"
#include "os/text_file_source.h"
#include "support/temp_dir.h"
#include "support/unwritable_dir.h"

namespace kurvato {
namespace {

namespace fs = std::filesystem;

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::string& s) {
  return "'" + s + "'";
}

// What a reader makes of the file: heading, rows and refusal.
std::string ReadAs(const std::string& path, const std::string& name) {
  auto source = std::make_unique<TextFileSource>();
  if (!source->file.Open(path)) return "cannot open: " + source->file.Error();
  OpenedText opened{std::move(source), ""};
  const PointFile read = ReadPointFile(SoftwareRealBuild(), name, opened);
  std::string text = read.heading + "\n";
  for (const PointFileRow& row : read.rows) {
    text += WholeNumber(row.point) + RealField(row.x, SoftwareRealBuild()) +
            RealField(row.fx, SoftwareRealBuild()) + "\n";
  }
  return text + read.refusal.value_or("read whole");
}

// Calls that manage the process's memory: no step of the write, and in a
// sanitizer build made by its run time as its allocator sees fit, so that
// their count differs from run to run.
bool ManagesMemory(const std::string& name) {
  static const std::set<std::string> kMemory = {"mmap",    "munmap", "mprotect",
                                                "madvise", "mremap", "brk"};
  return kMemory.count(name) != 0;
}

// The system calls of a run from the making of the file beside the target
// on, each as its name and its number among the calls of that name.
std::vector<std::pair<std::string, int>> CallsOfTheWrite(const std::string& trace) {
  std::vector<std::pair<std::string, int>> calls;
  std::map<std::string, int> seen;
  bool started = false;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t paren = line.find('(');
    if (paren == std::string::npos || line.starts_with("---") || line.starts_with("+++")) continue;
    const std::string name = line.substr(0, paren);
    const int number = ++seen[name];
    started = started || (name == "openat" && line.find("/.kurvato-") != std::string::npos);
    if (started && name != "exit_group" && !ManagesMemory(name)) calls.emplace_back(name, number);
  }
  return calls;
}

bool HaveStrace() {
  return Shell("strace -o /dev/null true > /dev/null 2>&1") == 0;
}

// Old and new data of each kind of file; the new is the shorter, so that a
// write in place that stopped before its end would leave old rows behind it.
struct FileCase {
  const char* name;
  std::string old;
};
std::string OldRows(const char* format) {
  std::string rows;
  for (int i = 1; i <= 12; ++i) {
    char row[64];
    std::snprintf(row, sizeof row, format, i, i, i * i);
    rows += row;
  }
  return rows;
}
const FileCase kFiles[] = {
    {"d.dat", " 12 = Total number of data points\r\nold heading\r\n" + OldRows("%3d %d %d\r\n") +
                  "\r\nCoefficient                Errors\r\n"},
    {"t.csv", "x;y\r\n" + OldRows("%d;%d,%d\r\n")},
};
constexpr const char* kNewPoints = "KA7{Enter}8{Enter}{Enter}9{Enter}10{Enter}N";

TEST(SaveKilled, EveryKillLeavesTheOldOrTheNewData) {
  if (!HaveStrace()) GTEST_SKIP() << "strace cannot trace here";
  for (bool inPlace : {true, false}) {
    for (const FileCase& f : kFiles) {
      SCOPED_TRACE(std::string(f.name) + (inPlace ? " in place" : " beside"));
      testing::TempDir dir;
      fs::create_directory(dir.path() / "data");
      const std::string path = dir / ("data/" + std::string(f.name));
      const std::string keys = dir / "keys.txt";
      testing::WriteWholeFile(keys, std::string(kNewPoints) + "Sdata/" + f.name + "{Enter}O");
      const std::string run = "cd " + Quoted(dir.path()) + " && ";
      // A sanitized build's leak check cannot run under a tracer.
      const std::string program =
          "env ASAN_OPTIONS=detect_leaks=0 " + Quoted(KURVATO_PROGRAM) + " --keys keys.txt";

      testing::WriteWholeFile(path, f.old);
      const std::string oldData = ReadAs(path, f.name);
      std::string trace, newData;
      {
        std::optional<testing::UnwritableDir> fixed;
        if (inPlace) fixed.emplace(dir / "data");
        if (fixed && !fixed->usable()) GTEST_SKIP() << "no folder that takes no new file here";
        ASSERT_EQ(Shell(run + "strace -o trace.txt " + program), 0);
        trace = testing::ReadWholeFile(dir / "trace.txt");
        newData = ReadAs(path, f.name);
      }
      ASSERT_NE(oldData, newData);
      ASSERT_LT(fs::file_size(path), f.old.size());
      ASSERT_NE(newData.find("read whole"), std::string::npos) << newData;
      const auto calls = CallsOfTheWrite(trace);
      ASSERT_GE(calls.size(), 3u) << trace;
      const char* writeCall = inPlace ? "pwrite64" : "rename";
      ASSERT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const auto& c) {
        return c.first == writeCall;
      })) << trace;

      for (const auto& [call, number] : calls) {
        SCOPED_TRACE(call + " #" + std::to_string(number));
        // A sanitizer build on a loaded machine may make a call or two fewer
        // in a run (its run time's own), so that the numbered call never
        // comes: such a run is tried again.
        bool killed = false;
        for (int attempt = 0; attempt < 3 && !killed; ++attempt) {
          testing::WriteWholeFile(path, f.old);
          std::optional<testing::UnwritableDir> fixed;
          if (inPlace) fixed.emplace(dir / "data");
          Shell(run + "exec strace -o killed.txt -e inject=" + call +
                ":signal=KILL:when=" + std::to_string(number) + " " + program);
          killed = testing::ReadWholeFile(dir / "killed.txt").find("+++ killed by SIGKILL") !=
                   std::string::npos;
        }
        ASSERT_TRUE(killed) << "the run was not killed";
        const std::string now = ReadAs(path, f.name);
        EXPECT_TRUE(now == oldData || now == newData) << now;
        // Whatever the kill left beside the file, the next Save removes.
        ASSERT_EQ(Shell(run + program), 0);
        EXPECT_EQ(ReadAs(path, f.name), newData);
        for (const auto& entry : fs::directory_iterator(dir.path() / "data")) {
          EXPECT_EQ(entry.path().filename().string(), f.name);
        }
      }
    }
  }
}

}  // namespace
}  // namespace kurvato
