// The test for an existing file gives what the directory search gives, also
// where it looks the spelled name up first.
#include "os/file_exists.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "os/dos_directory.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

TEST(FileExists, AgreesWithTheDirectorySearch) {
  testing::CurrentTempDir dir;
  testing::WriteWholeFile("data.dat", "1");
  testing::WriteWholeFile(".hidden", "1");
  std::filesystem::create_directory("sub");
  testing::WriteWholeFile("sub/inner.dat", "1");
  // A directory spelled as typed, and a file that matches but for case.
  std::filesystem::create_directory("both.dat");
  testing::WriteWholeFile("BOTH.DAT", "1");
  ASSERT_EQ(::symlink("nowhere.dat", "dangling.dat"), 0);
  constexpr std::uint8_t kFiles = dos_attr::kReadOnly | dos_attr::kHidden | dos_attr::kSystem;
  const struct {
    const char* name;
    bool exists;
  } cases[] = {
      {"data.dat", true},
      {"DATA.DAT", true},
      {"Data.Dat", true},
      {".hidden", true},
      {"sub", false},
      {"SUB", false},
      {"sub/inner.dat", true},
      {"SUB\\INNER.DAT", true},
      {"sub/", false},
      {"both.dat", true},
      {"dangling.dat", true},
      {"gone.dat", false},
      {"nodir/data.dat", false},
      {"c:data.dat", false},
      {"dat?.dat", false},
      {"*.dat", false},
      {".", false},
      {"..", false},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(FileExists(tc.name), tc.exists);
    if (std::string_view(tc.name).find_first_of("*?") == std::string_view::npos) {
      SearchRec search;
      EXPECT_EQ(FindFirst(tc.name, kFiles, search) == 0, tc.exists);
    }
  }
}

}  // namespace
}  // namespace kurvato
