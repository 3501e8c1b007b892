// The SVG picture of the graphics screen, read by an XML parser and drawn by
// librsvg: at the screen's size it is the framebuffer, pixel for pixel, but
// for the characters of the text, which the reader's font draws (their cells
// are left out of the comparison; their backgrounds are compared).
#include "pictures/svg_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/graphics.h"
#include "support/random_drawing.h"
#include "support/svg_check.h"
#include "support/svg_of_screen.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

TEST(SvgPicture, DrawnAtTheScreensSizeItIsTheFramebuffer) {
  if (!testing::HaveSvgRenderer()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
  testing::TempDir dir;
  for (Adapter adapter : {Adapter::kEga, Adapter::kVga, Adapter::kCga, Adapter::kMono}) {
    Video v = testing::StartedVideo(adapter);
    testing::DrawAtRandom(v, 77 + static_cast<std::uint32_t>(adapter), {400, false});
    for (SvgColours colours : {SvgColours::kScreen, SvgColours::kLight}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(adapter)) + " " +
                   std::to_string(static_cast<int>(colours)));
      testing::CheckSvgOfScreen(v, dir / "picture.svg", colours);
    }
  }
}

TEST(SvgPicture, TextIsTheCharactersOfItsCells) {
  testing::TempDir dir;
  Video v = testing::StartedVideo(Adapter::kEga);
  const std::string row = " a<b & c>d \xE3\xB0\x01";  // with π, a shade and a face
  for (std::size_t i = 0; i < row.size(); ++i) {
    v.DrawTextCell({static_cast<int>(10 + i), 3}, static_cast<std::uint8_t>(row[i]), 0x0E);
  }
  v.DrawTextCell({1, 25}, 'Y', 0x1F);  // another pair of colours
  v.DrawTextCell({2, 25}, 'Z', 0x1F);
  v.DrawTextCell({40, 1}, 'Q', 0x00);  // black on black shows nothing
  v.DrawTextCell({41, 1}, ' ', 0x0E);  // blanks only: no text
  const std::string path = dir / "text.svg";
  ASSERT_TRUE(WriteSvg(path, v, SvgColours::kScreen));
  const testing::SvgFacts facts = testing::ReadSvgFacts(path);
  ASSERT_TRUE(facts.parsed);
  ASSERT_EQ(facts.texts.size(), 2u);
  EXPECT_EQ(facts.texts[0].x, 72);
  EXPECT_EQ(facts.texts[0].content, " a<b & c>d \u03C0\u2591\u263A");
  EXPECT_EQ(facts.texts[1].x, 0);
  EXPECT_EQ(facts.texts[1].content, "YZ");
  EXPECT_GT(facts.texts[1].baseline, 24 * 14);
  EXPECT_LE(facts.texts[1].baseline, 25 * 14);
}

TEST(SvgPicture, NothingWrittenWithoutAPictureOrAPlace) {
  testing::TempDir dir;
  Video none;
  EXPECT_FALSE(WriteSvg(dir / "none.svg", none, SvgColours::kScreen));
  EXPECT_FALSE(std::filesystem::exists(dir / "none.svg"));
  Video v = testing::StartedVideo(Adapter::kEga);
  EXPECT_FALSE(WriteSvg(dir / "missing/plot.svg", v, SvgColours::kScreen));
  testing::WriteWholeFile(dir / "old.svg", "old");
  ASSERT_TRUE(WriteSvg(dir / "old.svg", v, SvgColours::kScreen));
  EXPECT_NE(testing::ReadWholeFile(dir / "old.svg"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file left beside it";
}

}  // namespace
}  // namespace kurvato
