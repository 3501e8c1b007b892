#include "pictures/png_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/png_reader.h"

namespace kurvato {
namespace {

namespace fs = std::filesystem;

class PngWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("png_writer_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  fs::path folder_;
};

TEST_F(PngWriterTest, PixelsSurviveTheRoundTrip) {
  // Distinct channels catch swapped bytes; the top byte must be ignored.
  const std::vector<std::uint32_t> rgb = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF,
                                          0x123456, 0xAA5500, 0x5555FF, 0x010203, 0xFE7F80,
                                          0x800000, 0x008000, 0x000080, 0x7F7F7F, 0xC0FFEE};
  std::vector<std::uint32_t> withTopByte = rgb;
  withTopByte[5] |= 0xFF000000u;
  const std::string path = (folder_ / "picture.png").string();
  ASSERT_TRUE(WritePng(path, 5, 3, withTopByte));
  testing::RgbPicture read;
  ASSERT_TRUE(ReadPng(path, read));
  EXPECT_EQ(read.width, 5);
  EXPECT_EQ(read.height, 3);
  EXPECT_EQ(read.rgb, rgb);
}

TEST_F(PngWriterTest, ReplacesAnExistingFileWhole) {
  const std::string path = (folder_ / "picture.png").string();
  ASSERT_TRUE(WritePng(path, 2, 1, {0x111111, 0x222222}));
  ASSERT_TRUE(WritePng(path, 1, 2, {0x333333, 0x444444}));
  testing::RgbPicture read;
  ASSERT_TRUE(ReadPng(path, read));
  EXPECT_EQ(read.width, 1);
  EXPECT_EQ(read.height, 2);
  EXPECT_EQ(read.rgb, (std::vector<std::uint32_t>{0x333333, 0x444444}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"picture.png"});
}

TEST_F(PngWriterTest, RefusesSizesThatDoNotMatchThePixels) {
  const std::string path = (folder_ / "picture.png").string();
  EXPECT_FALSE(WritePng(path, 2, 2, {0, 0, 0}));
  EXPECT_FALSE(WritePng(path, 0, 0, {}));
  EXPECT_FALSE(WritePng(path, -1, -3, {0, 0, 0}));
  EXPECT_TRUE(Entries().empty());
}

TEST_F(PngWriterTest, FailsSoftlyWhereNothingCanBeWritten) {
  EXPECT_FALSE(WritePng((folder_ / "no such folder" / "picture.png").string(), 1, 1, {0}));
  // A folder in the way: the rename fails and the half-made file goes.
  fs::create_directory(folder_ / "taken.png");
  EXPECT_FALSE(WritePng((folder_ / "taken.png").string(), 1, 1, {0}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"taken.png"});
}

}  // namespace
}  // namespace kurvato
