// DOS names, directory search, packed time stamps and the change of directory,
// on a real (temporary) directory.
#include "os/dos_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "os/dos_date_time.h"
#include "os/dos_path.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::CurrentTempDir;
using testing::WriteWholeFile;

std::vector<std::string> Names(std::string_view path, std::uint8_t mask) {
  std::vector<std::string> names;
  SearchRec search;
  for (int rc = FindFirst(path, mask, search); rc == 0; rc = FindNext(search)) {
    names.push_back(search.entry.name);
  }
  return names;
}

using List = std::vector<std::string>;

TEST(DosPattern, MatchesAsDosUsersExpect) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "README", true},
      {"*.*", "a.b.c", true},
      {"*.*", ".", true},
      {"*.*", "..", true},
      {"*", "data.dat", true},
      {"*.dat", "DATA.DAT", true},
      {"*.dat", "data.dat.bak", false},
      {"*.DAT", "x.dat", true},
      {"data?.dat", "data1.dat", true},
      {"data?.dat", "data.dat", true},
      {"data?.dat", "data12.dat", false},
      {"d??a.*", "data", true},
      {"da*", "DATA.DAT", true},
      {"*a", "data", true},
      {"*.", "README", true},
      {"*.", "read.me", false},
      {"data.*", "data", true},
      {"data.*", "database", false},
      {".", ".", true},
      {".", "x", false},
      {"..", "..", true},
      {"..", ".", false},
      {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXbY", false},
      {"KURVATO.HLP", "kurvato.hlp", true},
      {"x", "xy", false},
      {"", "x", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
  }
  // A long run of stars and question marks stays fast: the match is a table.
  EXPECT_FALSE(MatchesDosPattern(std::string(120, '*') + "x", std::string(200, 'a')));
}

TEST(DosPath, SeparatorsDrivesAndCase) {
  CurrentTempDir dir;
  std::filesystem::create_directories("Sub/Deeper");
  WriteWholeFile("Sub/Deeper/DATA.DAT", "x");
  WriteWholeFile("Sub/both.txt", "lower");
  WriteWholeFile("Sub/BOTH.TXT", "upper");
  EXPECT_EQ(FindNativePath("sub\\deeper\\data.dat"), "Sub/Deeper/DATA.DAT");
  EXPECT_EQ(FindNativePath("SUB/DEEPER/Data.Dat"), "Sub/Deeper/DATA.DAT");
  // The exact spelling wins over a name that differs in case only.
  EXPECT_EQ(FindNativePath("Sub/both.txt"), "Sub/both.txt");
  EXPECT_EQ(FindNativePath("Sub/BOTH.TXT"), "Sub/BOTH.TXT");
  EXPECT_EQ(FindNativePath("Sub/Both.txt"), "Sub/BOTH.TXT");  // the first in byte order
  EXPECT_EQ(FindNativePath(dir / "sub\\deeper\\data.dat"), dir / "Sub/Deeper/DATA.DAT");
  EXPECT_EQ(FindNativePath("sub/deeper/../deeper/data.dat"), "Sub/Deeper/../Deeper/DATA.DAT");
  for (const char* none : {"C:\\Sub\\both.txt", "c:both.txt", "Sub/*.txt", "Sub/both.tx?",
                           "nowhere/data.dat", "Sub/both.txt/x"}) {
    EXPECT_FALSE(FindNativePath(none)) << none;
  }
  // Where a new file goes: the directory found, the name as typed unless it exists.
  EXPECT_EQ(NativePathForFile("sub\\New.Dat"), "Sub/New.Dat");
  EXPECT_EQ(NativePathForFile("SUB\\DEEPER\\data.dat"), "Sub/Deeper/DATA.DAT");
  for (const char* none : {"missing\\new.dat", "C:\\new.dat", "new?.dat", "sub\\", "sub\\.."}) {
    EXPECT_FALSE(NativePathForFile(none)) << none;
  }
  EXPECT_TRUE(BeginsWithDrive("a:"));
  EXPECT_FALSE(BeginsWithDrive("1:x"));
  EXPECT_FALSE(BeginsWithDrive("ab:"));
}

TEST(DirSearch, OrderMaskAndAttributes) {
  CurrentTempDir dir;
  std::filesystem::create_directory("sub");
  std::filesystem::create_directory(".git");
  WriteWholeFile("b.dat", "12345");
  WriteWholeFile("A.DAT", "1");
  WriteWholeFile("a.dat", "22");
  WriteWholeFile(".hidden", "");
  WriteWholeFile("readme", "");
  ASSERT_EQ(::symlink("gone", "dangling.dat"), 0);

  EXPECT_EQ(Names("*.*", dos_attr::kAnyFile), (List{".", "..", ".git", ".hidden", "A.DAT", "a.dat",
                                                    "b.dat", "dangling.dat", "readme", "sub"}));
  // Files always; hidden entries and directories only when asked for.
  EXPECT_EQ(Names("*.*", 0), (List{"A.DAT", "a.dat", "b.dat", "dangling.dat", "readme"}));
  EXPECT_EQ(Names("*", dos_attr::kHidden),
            (List{".hidden", "A.DAT", "a.dat", "b.dat", "dangling.dat", "readme"}));
  EXPECT_EQ(Names("*.*", dos_attr::kDirectory),
            (List{".", "..", "A.DAT", "a.dat", "b.dat", "dangling.dat", "readme", "sub"}));
  // The exact spelling first.
  EXPECT_EQ(Names("A.DAT", 0), (List{"A.DAT", "a.dat"}));
  EXPECT_EQ(Names("a.dat", 0), (List{"a.dat", "A.DAT"}));
  // A path that names a directory gives that directory's own entry.
  EXPECT_EQ(Names("sub", dos_attr::kAnyFile), (List{"sub"}));
  EXPECT_EQ(Names("sub", 0), List{});
  EXPECT_EQ(Names(".", dos_attr::kAnyFile), (List{"."}));
  EXPECT_EQ(Names("..", dos_attr::kAnyFile), (List{".."}));
  EXPECT_EQ(Names("*.", dos_attr::kAnyFile), (List{".", "..", "readme", "sub"}));

  SearchRec search;
  ASSERT_EQ(FindFirst("B.DAT", 0, search), 0);
  EXPECT_EQ(search.entry.size, 5);
  EXPECT_EQ(search.entry.attr & (dos_attr::kDirectory | dos_attr::kHidden), 0);
  EXPECT_EQ(FindNext(search), dos_error::kNoMoreFiles);
  ASSERT_EQ(FindFirst("sub", dos_attr::kAnyFile, search), 0);
  EXPECT_EQ(search.entry.attr & dos_attr::kDirectory, dos_attr::kDirectory);
  EXPECT_EQ(search.entry.size, 0);
  ASSERT_EQ(FindFirst(".hidden", dos_attr::kHidden, search), 0);
  EXPECT_EQ(search.entry.attr & dos_attr::kHidden, dos_attr::kHidden);

  EXPECT_EQ(FindFirst("nothing.*", dos_attr::kAnyFile, search), dos_error::kNoMoreFiles);
  EXPECT_EQ(FindFirst("C:\\*.*", dos_attr::kAnyFile, search), dos_error::kPathNotFound);
  EXPECT_EQ(FindFirst("nowhere\\*.*", dos_attr::kAnyFile, search), dos_error::kPathNotFound);
  EXPECT_EQ(FindFirst("s*\\*.*", dos_attr::kAnyFile, search), dos_error::kPathNotFound);
  EXPECT_EQ(Names("SUB\\*.*", dos_attr::kAnyFile), (List{".", ".."}));
}

TEST(DirSearch, ReadOnlyIsAFileTheUserCannotWrite) {
  CurrentTempDir dir;
  WriteWholeFile("locked.dat", "x");
  ::chmod("locked.dat", 0444);
  SearchRec search;
  ASSERT_EQ(FindFirst("locked.dat", 0, search), 0);
  bool writable = ::access("locked.dat", W_OK) == 0;  // true for root
  EXPECT_EQ((search.entry.attr & dos_attr::kReadOnly) != 0, !writable);
  ::chmod("locked.dat", 0644);
  ASSERT_EQ(FindFirst("locked.dat", 0, search), 0);
  EXPECT_EQ(search.entry.attr & dos_attr::kReadOnly, 0);
}

TEST(DosTime, PackUnpackAndTheLocalModificationTime) {
  DateTime dt{1988, 3, 7, 12, 0, 0};
  std::uint32_t packed = PackTime(dt);
  EXPECT_EQ(packed, (8u << 9 | 3u << 5 | 7u) << 16 | (12u << 11));
  DateTime back;
  UnpackTime(packed, back);
  EXPECT_EQ(back, dt);
  UnpackTime(PackTime(DateTime{2107, 12, 31, 23, 59, 59}), back);
  EXPECT_EQ(back, (DateTime{2107, 12, 31, 23, 59, 58}));  // seconds in steps of two

  std::tm local{};
  local.tm_year = 2005 - 1900;
  local.tm_mon = 0;
  local.tm_mday = 9;
  local.tm_hour = 13;
  local.tm_min = 40;
  local.tm_sec = 31;
  local.tm_isdst = -1;
  UnpackTime(PackedLocalTime(std::mktime(&local)), back);
  EXPECT_EQ(back, (DateTime{2005, 1, 9, 13, 40, 30}));
  // Outside what the format holds: its first and last moments.
  UnpackTime(PackedLocalTime(0), back);
  EXPECT_EQ(back, DateTime{});
  UnpackTime(PackedLocalTime(std::time_t{1} << 36), back);
  EXPECT_EQ(back.year, 2107);
}

TEST(ChangeDirectory, ResultCodesAndTheDriveRule) {
  CurrentTempDir dir;
  std::filesystem::create_directories("Sub/Two");
  WriteWholeFile("file.dat", "x");
  struct Case {
    const char* path;
    int result;
  } failures[] = {{"C:", dos_error::kInvalidDrive},       {"c:\\Sub", dos_error::kInvalidDrive},
                  {"*.*", dos_error::kPathNotFound},      {"Su?", dos_error::kPathNotFound},
                  {"file.dat", dos_error::kPathNotFound}, {"missing", dos_error::kPathNotFound}};
  for (const Case& c : failures) {
    EXPECT_EQ(ChangeDirectory(c.path), c.result) << c.path;
    EXPECT_EQ(std::filesystem::current_path(), dir.path()) << c.path;
  }
  EXPECT_EQ(ChangeDirectory("sub\\two\\"), 0);
  EXPECT_EQ(std::filesystem::current_path(), dir.path() / "Sub/Two");
  EXPECT_EQ(ChangeDirectory("..\\.."), 0);
  EXPECT_EQ(std::filesystem::current_path(), dir.path());
}

}  // namespace
}  // namespace kurvato
