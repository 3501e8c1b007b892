// File names beyond ASCII: typed in code page 437, UTF-8 on the disk, shown by
// Dir as the PC shows them, and found again when typed as shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/point_scripts.h"
#include "support/scenario.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::CurrentTempDir;
using testing::ExpectPoints;
using testing::Scenario;
using testing::ScopedEnv;
using testing::WriteWholeFile;

constexpr const char* kPoints = "KA1.5{Enter}2{Enter}{Enter}3{Enter}-4{Enter}N";
// "Grüße" in code page 437 as the screen holds it, and as a key script types it.
const std::string kTyped =
    "Gr\x81\xe1"
    "e";
const std::string kKeys = "Gr{#129}{#225}e";
const std::string kOnDisk =
    "Gr\xc3\xbc\xc3\x9f"
    "e.dat";

TEST(FileNames, AUtf8NameIsSavedListedAndReadBack) {
  CurrentTempDir dir;
  Scenario save(SoftwareRealBuild());
  save.Run(std::string(kPoints) + "S" + kKeys + "{Enter}");
  EXPECT_NE(save.FindRow("Data saved in file: " + kTyped + ".dat"), 0) << save.Dump();
  EXPECT_TRUE(std::filesystem::exists(kOnDisk));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);

  Scenario dirList(SoftwareRealBuild());
  dirList.Run("D*.dat{Enter}");
  EXPECT_EQ(dirList.Row(2).substr(0, 15), kTyped + "     dat  ") << dirList.Dump();

  // Typed back as listed, in other case, it is the same file.
  Scenario read(SoftwareRealBuild());
  read.Run("F" + std::string("gR{#129}{#225}E.DAT") + "{Enter}N");
  EXPECT_NE(read.FindRow("Reading data from : gR\x81\xe1"
                         "E.DAT"),
            0)
      << read.Dump();
  ExpectPoints(read.ws(), {1.5, 3}, {2, -4});

  // A name holding a character the PC lacks is listed with a "?", and that
  // name typed back reads it and saves over it.
  std::filesystem::copy_file(kOnDisk, "Euro\xe2\x82\xac.dat");
  Scenario euro(SoftwareRealBuild());
  euro.Run("DEuro*.*{Enter}");
  EXPECT_EQ(euro.Row(2).substr(0, 15), "Euro?     dat  ") << euro.Dump();
  Scenario readEuro(SoftwareRealBuild());
  readEuro.Run("FEuro?.dat{Enter}N");
  ExpectPoints(readEuro.ws(), {1.5, 3}, {2, -4});
  Scenario saveEuro(SoftwareRealBuild());
  saveEuro.Run("KA7{Enter}8{Enter}NSeuro?{Enter}O");
  EXPECT_NE(saveEuro.FindRow("Data saved in file: euro?.dat"), 0) << saveEuro.Dump();
  Scenario again(SoftwareRealBuild());
  again.Run("FEuro?.dat{Enter}N");
  ExpectPoints(again.ws(), {7}, {8});
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);
}

TEST(FileNames, TheHelpFileInAFolderWithAUtf8Name) {
  CurrentTempDir dir;
  std::filesystem::create_directory("Hilfe-\xc3\x9c");
  WriteWholeFile("Hilfe-\xc3\x9c/KURVATO.HLP", "installed\r\n");
  {
    ScopedEnv share("KURVATO_SHARE", (dir.path() / "Hilfe-\xc3\x9c").string());
    Scenario installed(SoftwareRealBuild());
    installed.Run("H");
    EXPECT_EQ(installed.Row(1), "installed") << installed.Dump();
  }
  // A path typed at the help prompt.
  ScopedEnv noShare("KURVATO_SHARE", "");
  Scenario typed(SoftwareRealBuild());
  typed.Run("HHILFE-{#154}\\kurvato.hlp{Enter}");
  EXPECT_EQ(typed.Row(3), "installed") << typed.Dump();
}

}  // namespace
}  // namespace kurvato
