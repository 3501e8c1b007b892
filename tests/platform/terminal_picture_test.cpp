// How big the terminal pictures are made for a terminal's cells, and what is
// sent for each way of showing them.
#include "platform/terminal/terminal_picture.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_front_end.h"
#include "platform/pc.h"

namespace kurvato {
namespace {

// With known cells the height is the rows used times the cell height, cut to a multiple of 6: 25
// terminal rows of 17 leave 24, or 408, and 26 leave 25, or 425 cut to 420. The 4:3 width comes
// from the height before the cut: 25 rows of 19 are 475, which gives 633, where 474 would give
// 632.
TEST(TerminalPictureTest, SixelSizes) {
  struct Case {
    const char* what;
    PictureArea area;
    int width, height;  // of the screen
    SixelSize want;
  };
  const Case cases[] = {
      {"cells unknown", {{0, 0}, 40, false}, 640, 350, {640, 350}},
      {"cells unknown, 4:3", {{0, 0}, 40, true}, 640, 350, {640, 480}},
      {"kitty's 9x18 with rows to spare", {{9, 18}, 40, false}, 640, 350, {720, 450}},
      {"8x17 in exactly 25 rows: a row short", {{8, 17}, 25, false}, 640, 350, {640, 408}},
      {"8x17 in 26 rows", {{8, 17}, 26, false}, 640, 350, {640, 420}},
      {"10x19, 4:3", {{10, 19}, 30, true}, 640, 350, {633, 474}},
      {"narrow 6x20 cells, 4:3: as wide as they allow", {{6, 20}, 30, true}, 640, 350, {480, 498}},
  };
  for (const Case& c : cases) {
    const SixelSize got = SixelSizeFor(c.area, c.width, c.height);
    EXPECT_EQ(got.width, c.want.width) << c.what;
    EXPECT_EQ(got.height, c.want.height) << c.what;
    // Without a cell size the picture keeps its own height, and 350 is not a multiple of 6.
    if (c.area.cell.height > 0) {
      EXPECT_EQ(got.height % 6, 0) << c.what;
    }
  }
}

TEST(TerminalPictureTest, KittyPlacements) {
  EXPECT_EQ(KittyPlacementFor({{9, 18}, 40, false}).columns, 80);
  EXPECT_EQ(KittyPlacementFor({{9, 18}, 40, false}).rows, 25);
  // 25 rows of 18 pixels are 450; 4:3 makes 600 pixels, 67 cells of 9.
  EXPECT_EQ(KittyPlacementFor({{9, 18}, 40, true}).columns, 67);
  // With no cell size there are no pixels to work 4:3 out from, so the full 80 columns stay.
  EXPECT_EQ(KittyPlacementFor({{0, 0}, 40, true}).columns, 80);
}

// Both ways start by sending the cursor home, so the picture begins at the top left cell whatever
// was written before.
TEST(TerminalPictureTest, BytesForEachProtocol) {
  HeadlessFrontEnd frontEnd;
  Pc pc(frontEnd);
  const PictureArea area{{9, 18}, 40, false};
  EXPECT_EQ(PictureBytes(pc.video, PictureProtocol::kKitty, area), "") << "no picture yet";
  pc.video.EnterGraphics(*GraphicsModeOf(Adapter::kEga));
  const std::string kitty = PictureBytes(pc.video, PictureProtocol::kKitty, area);
  EXPECT_EQ(kitty.rfind("\x1b[H\x1b_Ga=T,", 0), 0u);
  EXPECT_NE(kitty.find(",c=80,r=25,"), std::string::npos);
  const std::string sixel = PictureBytes(pc.video, PictureProtocol::kSixel, area);
  EXPECT_EQ(sixel.rfind("\x1b[H\x1bP0;1;0q\"1;1;720;450#", 0), 0u);
  EXPECT_EQ(PictureBytes(pc.video, PictureProtocol::kBlocks, area), "");
}

}  // namespace
}  // namespace kurvato
