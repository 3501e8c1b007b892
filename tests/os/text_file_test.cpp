// Text files: line ends as read and written, the end of input, and writes that
// never leave the user without the old or the new file.
#include "os/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/unwritable_dir.h"

namespace kurvato {
namespace {

using testing::CurrentTempDir;
using testing::ReadWholeFile;
using testing::UnwritableDir;
using testing::WriteWholeFile;

// Everything the reader presents, with the line number after each line end.
std::string ReadAll(TextFileReader& r, int& lines) {
  std::string seen;
  while (!r.AtEnd()) {
    seen.push_back(static_cast<char>(r.Peek()));
    r.Next();
  }
  lines = r.LineNumber();
  return seen;
}

TEST(TextFileReader, EveryLineEndReadsAsCrLf) {
  struct Case {
    std::string bytes;
    std::string presented;
    int lastLine;
  } cases[] = {
      {"a\r\nb\r\n", "a\r\nb\r\n", 3},
      {"a\nb\n", "a\r\nb\r\n", 3},
      {"a\rb\r", "a\r\nb\r\n", 3},
      {"a\r\rb\n\r\n", "a\r\n\r\nb\r\n\r\n", 5},  // two lone CRs, LF, CR LF
      {"a\n\rb", "a\r\n\r\nb", 3},
      {"no end", "no end", 1},
      {"", "", 1},
      {"ab\x1a"
       "cd\r\n",
       "ab", 1},  // Ctrl-Z ends the input
      {"\x1a", "", 1},
      {std::string("a\0b\n", 4), std::string("a\0b\r\n", 5), 2},
  };
  for (const Case& c : cases) {
    TextFileReader r;
    r.OpenBytes(c.bytes);
    int lines = 0;
    EXPECT_EQ(ReadAll(r, lines), c.presented) << ::testing::PrintToString(c.bytes);
    EXPECT_EQ(lines, c.lastLine) << ::testing::PrintToString(c.bytes);
    EXPECT_FALSE(r.Failed());
  }
}

TEST(TextFileReader, LineStartAndAFileLargerThanOneRead) {
  CurrentTempDir dir;
  std::string big;
  for (int i = 0; i < 30000; ++i) big += "line " + std::to_string(i) + "\n";
  WriteWholeFile("big.txt", big);
  TextFileReader r;
  ASSERT_TRUE(r.Open("big.txt")) << r.Error();
  EXPECT_TRUE(r.AtLineStart());
  int lines = 0;
  std::string seen = ReadAll(r, lines);
  EXPECT_EQ(lines, 30001);
  EXPECT_EQ(seen.size(), big.size() + 30000);
  EXPECT_TRUE(r.AtLineStart());
  // A CR LF split between two reads is still one line end.
  std::string split(64 * 1024 - 1, 'x');
  WriteWholeFile("split.txt", split + "\r\nz");
  ASSERT_TRUE(r.Open("split.txt"));
  ReadAll(r, lines);
  EXPECT_EQ(lines, 2);
}

TEST(TextFileReader, WhatCannotBeReadIsToldNotFatal) {
  CurrentTempDir dir;
  std::filesystem::create_directory("folder");
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  TextFileReader r;
  EXPECT_FALSE(r.Open("missing.txt"));
  EXPECT_EQ(r.Error(), "No such file or directory");
  EXPECT_FALSE(r.Open("folder"));
  EXPECT_EQ(r.Error(), "Is a directory");
  EXPECT_FALSE(r.Open("pipe"));  // and no wait for a writer
  EXPECT_EQ(r.Error(), "Not a regular file");
  // A regular file whose first read fails.
  ASSERT_TRUE(r.Open("/proc/self/mem"));
  EXPECT_TRUE(r.AtEnd());
  EXPECT_TRUE(r.Failed());
  EXPECT_EQ(r.Error(), "Input/output error");
}

TEST(TextFileWriter, CreateOverwriteAndAppend) {
  CurrentTempDir dir;
  {
    TextFileWriter w;
    ASSERT_TRUE(w.Create("new.dat"));
    w.WriteLine("one");
    w.Write("two");
    w.WriteLine();
    ASSERT_TRUE(w.Commit()) << w.Error();
  }
  EXPECT_EQ(ReadWholeFile("new.dat"), "one\r\ntwo\r\n");
  WriteWholeFile("old.dat", "old\nbytes");
  ::chmod("old.dat", 0640);
  {
    TextFileWriter w;
    ASSERT_TRUE(w.Append("old.dat"));
    w.WriteLine("more");
    ASSERT_TRUE(w.Commit());
  }
  EXPECT_EQ(ReadWholeFile("old.dat"), "old\nbytesmore\r\n");
  struct stat st {};
  ::stat("old.dat", &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  {
    TextFileWriter w;
    ASSERT_TRUE(w.Create("old.dat"));
    w.WriteLine("replaced");
    ASSERT_TRUE(w.Commit());
  }
  EXPECT_EQ(ReadWholeFile("old.dat"), "replaced\r\n");
  // Through a link: the file it leads to changes, the link stays a link.
  ASSERT_EQ(::symlink("old.dat", "link.dat"), 0);
  {
    TextFileWriter w;
    ASSERT_TRUE(w.Create("link.dat"));
    w.WriteLine("via link");
    ASSERT_TRUE(w.Commit());
  }
  EXPECT_TRUE(std::filesystem::is_symlink("link.dat"));
  EXPECT_EQ(ReadWholeFile("old.dat"), "via link\r\n");
  // Nothing is left beside the files.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(".")) entries += !e.is_directory();
  EXPECT_EQ(entries, 3);
}

// What a killed Save left beside its file: the next Save of that name takes
// away its own temporaries only, those no Save is writing.
TEST(TextFileWriter, ASaveRemovesTheTemporariesThatKilledSavesOfItsNameLeft) {
  CurrentTempDir dir;
  // Made an hour before this process began, or an hour after.
  auto make = [](const std::string& name, bool stale) {
    WriteWholeFile(name, "new rows\r\n");
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) + (stale ? -3600 : 3600), 0}};
    ::utimensat(AT_FDCWD, name.c_str(), times, 0);
  };
  const std::string removed = ".kurvato-old.dat-AbC123";
  make(removed, true);
  const std::vector<std::string> kept = {
      ".kurvato-old.dat-XyZ789",  // newer than this process: another Save's
      ".kurvato-other.dat-AbC123", ".kurvato-old.dat-AbC12",  ".kurvato-AbC123",
      ".kurvato-old.dat-Locked",   ".kurvato-old.dat-Linked", ".kurvato-old.dat-Folder",
      ".kurvato-old.dat-Theirs"};
  make(kept[0], false);
  for (std::size_t i = 1; i < 5; ++i) make(kept[i], true);
  ASSERT_EQ(::symlink(removed.c_str(), kept[5].c_str()), 0);
  std::filesystem::create_directory(kept[6]);
  const bool root = ::geteuid() == 0;
  if (root) {
    make(kept[7], true);
    ASSERT_EQ(::chown(kept[7].c_str(), 4321, 4321), 0);
  }
  int lock = ::open(kept[4].c_str(), O_RDONLY);  // a Save that is writing it
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  WriteWholeFile("old.dat", "old\r\n");
  TextFileWriter w;
  ASSERT_TRUE(w.Create("old.dat"));
  w.WriteLine("new");
  ASSERT_TRUE(w.Commit()) << w.Error();
  ::close(lock);
  EXPECT_EQ(ReadWholeFile("old.dat"), "new\r\n");
  EXPECT_FALSE(std::filesystem::exists(removed));
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i == 7 && !root) continue;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(kept[i]))) << kept[i];
  }
}

TEST(TextFileWriter, AFailedWriteLeavesTheOldFile) {
  CurrentTempDir dir;
  WriteWholeFile("old.dat", "precious\r\n");
  // A disk that fills up: the file size limit makes every write past it fail.
  struct sigaction ignore {
  }, saved{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &saved);
  rlimit limit{}, old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  limit = old;
  limit.rlim_cur = 100;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  for (bool append : {false, true}) {
    TextFileWriter w;
    ASSERT_TRUE(append ? w.Append("old.dat") : w.Create("old.dat"));
    w.WriteLine(std::string(500, 'x'));
    EXPECT_FALSE(w.Commit());
    EXPECT_EQ(w.Error(), "File too large");
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::sigaction(SIGXFSZ, &saved, nullptr);
  EXPECT_EQ(ReadWholeFile("old.dat"), "precious\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);

  // A device is written in place; a full one says so.
  for (bool append : {false, true}) {
    TextFileWriter w;
    ASSERT_TRUE(append ? w.Append("/dev/full") : w.Create("/dev/full"));
    w.WriteLine("x");
    EXPECT_FALSE(w.Commit());
    EXPECT_EQ(w.Error(), "No space left on device");
  }
  // A directory, or a directory that is not there.
  std::filesystem::create_directory("sub");
  TextFileWriter w;
  EXPECT_FALSE(w.Create("sub"));
  EXPECT_FALSE(w.Commit());
  EXPECT_EQ(w.Error(), "Is a directory");
  EXPECT_FALSE(w.Create("none/x.dat"));
  EXPECT_EQ(w.Error(), "No such file or directory");
  // A pipe nobody reads fails at once instead of waiting.
  ASSERT_EQ(::mkfifo("pipe", 0644), 0);
  EXPECT_FALSE(w.Create("pipe"));
}

// A folder where no new file may be made: the file is written in place, and
// a write that fails puts the old content back.
TEST(TextFileWriter, InAFolderThatTakesNoNewFileWritesInPlace) {
  CurrentTempDir dir;
  std::filesystem::create_directory("ro");
  const std::string old = "precious\r\n" + std::string(190, 'p');
  WriteWholeFile("ro/old.dat", old);
  UnwritableDir ro("ro");
  if (!ro.usable()) GTEST_SKIP() << "no way to make a directory read-only here";
  auto entries = [] { return std::distance(std::filesystem::directory_iterator("ro"), {}); };

  // A file size limit stops the write part-way, in both modes.
  struct sigaction ignore {
  }, saved{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &saved);
  rlimit limit{}, previous{};
  ::getrlimit(RLIMIT_FSIZE, &previous);
  limit = previous;
  limit.rlim_cur = 300;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  for (bool append : {false, true}) {
    TextFileWriter w;
    ASSERT_TRUE(append ? w.Append("ro/old.dat") : w.Create("ro/old.dat")) << w.Error();
    w.WriteLine(std::string(500, 'x'));
    EXPECT_FALSE(w.Commit()) << append;
    EXPECT_EQ(w.Error(), "File too large");
    EXPECT_EQ(ReadWholeFile("ro/old.dat"), old) << append;
  }
  ::setrlimit(RLIMIT_FSIZE, &previous);
  ::sigaction(SIGXFSZ, &saved, nullptr);

  // Without a limit: append, then a shorter text over it.
  {
    TextFileWriter w;
    ASSERT_TRUE(w.Append("ro/old.dat"));
    w.WriteLine("more");
    ASSERT_TRUE(w.Commit()) << w.Error();
  }
  EXPECT_EQ(ReadWholeFile("ro/old.dat"), old + "more\r\n");
  {
    TextFileWriter w;
    ASSERT_TRUE(w.Create("ro/old.dat"));
    w.WriteLine("short");
    ASSERT_TRUE(w.Commit()) << w.Error();
  }
  EXPECT_EQ(ReadWholeFile("ro/old.dat"), "short\r\n");
  // A new file cannot be made there.
  TextFileWriter w;
  EXPECT_FALSE(w.Create("ro/new.dat"));
  EXPECT_EQ(entries(), 1);
}

}  // namespace
}  // namespace kurvato
