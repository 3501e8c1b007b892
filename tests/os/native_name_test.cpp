// File names between code page 437 (typed, shown) and UTF-8 (on the disk).
#include "os/native_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "os/dos_directory.h"
#include "os/dos_path.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::CurrentTempDir;
using testing::WriteWholeFile;

TEST(NativeName, ConvertsBetweenCodePageAndUtf8) {
  struct Case {
    const char* what;
    std::string dos;
    std::string native;
  };
  const Case both[] = {
      {"ASCII as it is", "DATA_1.DAT", "DATA_1.DAT"},
      {"letters of the code page",
       "Gr\x81\xe1"
       "e",
       "Gr\xc3\xbc\xc3\x9f"
       "e"},
      {"box drawing and Greek", "\xc9\xcd\xe0", "\xe2\x95\x94\xe2\x95\x90\xce\xb1"},
      {"code 255 is the no-break space", "a\xff", "a\xc2\xa0"},
  };
  for (const Case& c : both) {
    EXPECT_EQ(DosNameToNative(c.dos), c.native) << c.what;
    EXPECT_EQ(NativeNameToDos(c.native), c.dos) << c.what;
  }
  // Names from the disk the PC cannot show in full: a "?" for each character.
  const Case shown[] = {
      {"a character the code page lacks", "a?b",
       "a\xe2\x82\xac"
       "b"},
      {"outside the plane", "?x", "\xf0\x9f\x98\x80x"},
      {"a symbol only a control code shows", "?.dat", "\xe2\x98\xba.dat"},
      {"a control character", "a?b", "a\nb"},
      {"a byte that is not UTF-8", "M?ll", "M\xfcll"},
      {"a cut sequence", "x?", "x\xc3"},
      {"an overlong form", "??", "\xc0\xaf"},
      {"a surrogate", "???", "\xed\xa0\x80"},
  };
  for (const Case& c : shown) EXPECT_EQ(NativeNameToDos(c.native), c.dos) << c.what;
}

TEST(NativeName, TypedNamesFindTheirUtf8Entries) {
  CurrentTempDir dir;
  std::filesystem::create_directory(
      "\xc3\x9c"
      "ber");  // "Über"
  WriteWholeFile(
      "\xc3\x9c"
      "ber/M\xc3\xbcll.dat",
      "x");
  WriteWholeFile(
      "a\xe2\x82\xac"
      "b.dat",
      "euro");
  WriteWholeFile("\xfc.dat", "latin-1");

  // Typed in code page 437, any case of the ASCII letters.
  EXPECT_EQ(FindNativePath("\x9a"
                           "BER\\m\x81LL.DAT"),
            "\xc3\x9c"
            "ber/M\xc3\xbcll.dat");
  // The names Dir shows, typed back.
  std::vector<std::string> listed;
  SearchRec search;
  for (int rc = FindFirst("*.dat", dos_attr::kAnyFile, search); rc == 0; rc = FindNext(search)) {
    listed.push_back(search.entry.name);
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"?.dat", "a?b.dat"}));
  EXPECT_EQ(FindNativePath("a?b.dat"),
            "a\xe2\x82\xac"
            "b.dat");
  EXPECT_EQ(FindNativePath("?.DAT"), "\xfc.dat");
  EXPECT_EQ(NativePathForFile("A?B.DAT"),
            "a\xe2\x82\xac"
            "b.dat");
  // A "?" finds no other entry, and makes no new file.
  EXPECT_FALSE(FindNativePath("a?c.dat"));
  EXPECT_FALSE(NativePathForFile("new?.dat"));
  // A new name is written in UTF-8.
  EXPECT_EQ(NativePathForFile("\x9a"
                              "ber\\Gr\x81\xe1"
                              "e.dat"),
            "\xc3\x9c"
            "ber/Gr\xc3\xbc\xc3\x9f"
            "e.dat");
  EXPECT_EQ(ChangeDirectory("\x9a"
                            "ber"),
            0);
  EXPECT_EQ(std::filesystem::current_path().filename(),
            "\xc3\x9c"
            "ber");
}

}  // namespace
}  // namespace kurvato
