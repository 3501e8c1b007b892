// The Dir command: the listing's columns and the change of directory.
#include "commands/dir.h"

#include <gtest/gtest.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "support/scenario.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::CurrentTempDir;
using testing::Scenario;
using testing::WriteWholeFile;

void SetLocalTime(const std::string& file, int year, int month, int day, int hour, int min) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = min;
  t.tm_isdst = -1;
  std::time_t when = std::mktime(&t);
  utimbuf times{when, when};
  ASSERT_EQ(::utime(file.c_str(), &times), 0);
}

TEST(Dir, ListingColumnsOfFilesAndDirectories) {
  CurrentTempDir dir;
  WriteWholeFile("AB.TXT", std::string(812, 'x'));
  SetLocalTime("AB.TXT", 1988, 3, 7, 12, 0);
  Scenario sc(SoftwareRealBuild());
  sc.Run("D*.*{Enter}");
  EXPECT_EQ(sc.Row(1), "Enter path name :*.*") << sc.Dump();
  // "." has an empty name and extension; ".." the extension ".".
  EXPECT_EQ(sc.Row(2), std::string(15, ' ') + " <DIR>");
  EXPECT_EQ(sc.Row(3), std::string(10, ' ') + ".    " + " <DIR>");
  std::string ab = sc.Row(4);
  EXPECT_EQ(ab, "AB        TXT         812   3-07-88 12:00p");
  EXPECT_EQ(ab.substr(0, 2), "AB");
  EXPECT_EQ(ab.substr(10, 3), "TXT");
  EXPECT_EQ(ab.substr(22, 3), "812");
  EXPECT_EQ(ab.substr(27, 8), " 3-07-88");
  EXPECT_EQ(ab.substr(36, 6), "12:00p");
  EXPECT_EQ(sc.Row(5), "");  // the empty line after the listing
  // Wildcards: no change of directory and no message.
  EXPECT_EQ(sc.FindRow("Changed to"), 0);
  EXPECT_EQ(std::filesystem::current_path(), dir.path());
  EXPECT_EQ(sc.Row(25), "HIT RETURN FOR COMMAND MENU");
}

TEST(Dir, NamesAndTimesAsListed) {
  struct Case {
    const char* file;
    int year, month, day, hour, min;
    const char* line;
  } cases[] = {
      {"midnight.dat", 1999, 12, 31, 0, 5, "midnight  dat           1  12-31-99 12:05a"},
      {"afternoon", 2005, 1, 9, 13, 40, "afternoon               1   1-09-05  1:40p"},
      {"a.b.c", 2010, 10, 10, 11, 59, "a         b.c           1  10-10-10 11:59a"},
      {"longername.text", 2020, 2, 29, 23, 0, "longername tex           1   2-29-20 11:00p"},
      {"bell\a\nline.d\r", 2001, 5, 6, 7, 8, "bell??line d?            1   5-06-01  7:08a"},
  };
  for (const Case& c : cases) {
    CurrentTempDir dir;
    WriteWholeFile(c.file, "x");
    SetLocalTime(c.file, c.year, c.month, c.day, c.hour, c.min);
    Scenario sc(SoftwareRealBuild());
    sc.Run("D*.*{Enter}");
    EXPECT_EQ(sc.Row(4), c.line) << sc.Dump();
  }
}

TEST(Dir, ChangesToTheDirectoryItNames) {
  CurrentTempDir dir;
  std::filesystem::create_directories("Data/Old");
  WriteWholeFile("Data/one.dat", "1");
  Scenario sc(SoftwareRealBuild());
  sc.Run("Ddata{Enter}");
  EXPECT_EQ(sc.Row(2), "Data            <DIR>") << sc.Dump();
  EXPECT_EQ(sc.Row(3), "");
  EXPECT_EQ(sc.Row(4), "Changed to new path: data");
  EXPECT_EQ(std::filesystem::current_path(), dir.path() / "Data");
  // Later file names are relative to it; ".." goes back.
  Scenario back(SoftwareRealBuild());
  back.Run("D..{Enter}");
  EXPECT_EQ(back.Row(2), std::string(10, ' ') + ".     <DIR>") << back.Dump();
  EXPECT_EQ(back.Row(4), "Changed to new path: ..");
  EXPECT_EQ(std::filesystem::current_path(), dir.path());
  // A pattern inside a directory lists it and stays here.
  Scenario inside(SoftwareRealBuild());
  inside.Run("DDATA\\*.dat{Enter}");
  EXPECT_EQ(inside.Row(2).substr(0, 15), "one       dat  ") << inside.Dump();
  EXPECT_EQ(inside.Row(3), "");
  EXPECT_EQ(inside.FindRow("Changed to"), 0);
  EXPECT_EQ(std::filesystem::current_path(), dir.path());
}

TEST(Dir, FailedChangeAndAnEmptyAnswer) {
  CurrentTempDir dir;
  WriteWholeFile("file.dat", "x");
  for (const char* path : {"missing", "file.dat", "C:\\", "c:"}) {
    Scenario sc(SoftwareRealBuild());
    sc.Run(std::string("D") + path + "{Enter}");
    EXPECT_EQ(sc.FindRow("Changed to"), 0) << path << sc.Dump();
    EXPECT_EQ(std::filesystem::current_path(), dir.path()) << path;
  }
  // An empty answer: no listing, not even the empty line.
  Scenario sc(SoftwareRealBuild());
  sc.frontEnd().Append([] {
    KeyScript k;
    std::string error;
    ParseKeyScript("{Enter}", k, error);
    return k;
  }());
  DirCommand(sc.session());
  EXPECT_EQ(sc.Row(1), "Enter path name :");
  EXPECT_EQ(sc.pc().console.WhereY(), 2);
  Scenario one(SoftwareRealBuild());
  one.frontEnd().Append([] {
    KeyScript k;
    std::string error;
    ParseKeyScript("missing{Enter}", k, error);
    return k;
  }());
  DirCommand(one.session());
  EXPECT_EQ(one.pc().console.WhereY(), 3);
}

}  // namespace
}  // namespace kurvato
