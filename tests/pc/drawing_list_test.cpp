// The list of what was drawn on the graphics screen: what each operation
// records, and that the list, drawn again in its order, gives the very
// framebuffer it was recorded from.
#include "pc/drawing_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pc/graphics.h"
#include "support/random_drawing.h"

namespace kurvato {
namespace {

using testing::StartedVideo;

std::string Describe(const DrawnItem& i) {
  static const char* const kKinds[] = {"line", "rectangle", "pixel", "marker", "text", "fill"};
  std::string s = kKinds[static_cast<int>(i.kind)];
  for (int n : {i.x1, i.y1, i.x2, i.y2}) s += " " + std::to_string(n);
  s += " colour " + std::to_string(i.colour);
  if (i.kind == DrawnKind::kMarker) s += " centre " + std::to_string(i.centre);
  if (i.kind == DrawnKind::kText) {
    s += " '" + std::string(1, static_cast<char>(i.ch)) + "' on " + std::to_string(i.background);
  }
  if (i.thickness != 1) s += " thick";
  s += " clip " + std::to_string(i.clip.left) + "," + std::to_string(i.clip.top) + "-" +
       std::to_string(i.clip.right) + "," + std::to_string(i.clip.bottom);
  return s;
}

std::string Describe(const DrawingList& list) {
  std::string s;
  for (const DrawnItem& i : list.Items()) s += Describe(i) + "\n";
  return s;
}

TEST(DrawingList, EachOperationRecordsWhatItDraws) {
  const std::string screen = " clip 0,0-639,349\n";
  const struct {
    const char* what;
    std::function<void(Video&)> draw;
    std::string items;
  } cases[] = {
      {"a line in the drawing colour", [](Video& v) { Line(v, 10, 20, 30, 25); },
       "line 10 20 30 25 colour 15" + screen},
      {"a thick line",
       [](Video& v) {
         SetColor(v, 9);
         SetLineStyle(v, kSolidLine, 0, kThickWidth);
         Line(v, 4, 100, 635, 100);
       },
       "line 4 100 635 100 colour 9 thick" + screen},
      {"a rectangle is one item, not four lines", [](Video& v) { Rectangle(v, 635, 334, 4, 15); },
       "rectangle 4 15 635 334 colour 15" + screen},
      {"a pixel; a colour beyond the mode's draws as the largest",
       [](Video& v) {
         PutPixel(v, 1, 2, 12);
         PutPixel(v, 3, 4, 200);
       },
       "pixel 1 2 0 0 colour 12" + screen + "pixel 3 4 0 0 colour 15" + screen},
      {"a marker: its outline and its centre, in viewport pixels",
       [](Video& v) {
         SetViewPort(v, 100, 50, 300, 200, true);
         MarkerRecord marker(v, 10, 10, 12);
         Rectangle(v, 8, 9, 12, 11);
         PutPixel(v, 10, 10, 12);
       },
       "marker 110 60 0 0 colour 15 centre 12" + screen},
      {"what is held is left out",
       [](Video& v) {
         RecordedAsOne held(v);
         Line(v, 0, 0, 9, 9);
       },
       ""},
      {"a line the viewport cuts keeps the viewport as its clip",
       [](Video& v) {
         SetViewPort(v, 100, 50, 300, 200, true);
         Line(v, -50, 10, 500, 10);
         Line(v, 0, 0, 20, 0);
       },
       "line 50 60 600 60 colour 15 clip 100,50-300,200\n"
       "line 100 50 120 50 colour 15" +
           screen},
      {"without clipping only the screen cuts",
       [](Video& v) {
         SetViewPort(v, 100, 50, 300, 200, false);
         Line(v, -50, 10, 1000, 10);
       },
       "line 50 60 1100 60 colour 15" + screen},
      {"nothing of what falls off the screen",
       [](Video& v) {
         PutPixel(v, 640, 10, 15);
         Line(v, -9, -9, -1, -20);
         MarkerRecord marker(v, 32767, 0, 12);
       },
       ""},
      {"text at its cell, which holds the last character only",
       [](Video& v) {
         v.DrawTextCell({2, 1}, 'A', 0x0E);
         v.DrawTextCell({3, 1}, 'B', 0x1E);
         v.DrawTextCell({2, 1}, 'C', 0x0F);
       },
       "text 16 0 23 13 colour 14 'B' on 1" + screen + "text 8 0 15 13 colour 15 'C' on 0" +
           screen},
      {"a filled area takes what lies wholly beneath it",
       [](Video& v) {
         Line(v, 0, 2, 7, 2);
         Line(v, 0, 2, 8, 2);
         v.DrawTextCell({1, 1}, 'A', 0x0E);
         v.FillTextCells({1, 1}, {1, 1}, 0x10);
       },
       "line 0 2 8 2 colour 15" + screen + "fill 0 0 7 13 colour 1" + screen},
  };
  for (const auto& c : cases) {
    Video v = StartedVideo(Adapter::kEga);
    c.draw(v);
    EXPECT_EQ(Describe(v.drawn), c.items) << c.what;
  }
}

TEST(DrawingList, AScrollMovesWhatIsInTheBoxAndCutsWhatCrossesIt) {
  Video v = StartedVideo(Adapter::kEga);
  Line(v, 0, 20, 639, 20);   // row 2, across the box's sides
  PutPixel(v, 200, 30, 15);  // row 3, inside the box
  PutPixel(v, 200, 5, 15);   // row 1, inside: leaves the box at its top
  PutPixel(v, 10, 30, 15);   // row 3, left of the box
  v.DrawTextCell({30, 3}, 'X', 0x0E);
  v.ScrollTextUp({11, 1}, {70, 3}, 0x00);  // pixels 80..559, 0..41
  const std::string s = " clip 0,0-639,349\n";
  EXPECT_EQ(Describe(v.drawn),
            "line 0 20 639 20 colour 15 clip 0,0-79,41\n"
            "line 0 20 639 20 colour 15 clip 560,0-639,41\n"
            "line 0 6 639 6 colour 15 clip 80,0-559,27\n"
            "pixel 200 16 0 0 colour 15" +
                s + "pixel 10 30 0 0 colour 15" + s + "text 232 14 239 27 colour 14 'X' on 0" + s +
                "fill 80 28 559 41 colour 0" + s);
  const std::vector<DrawnItem>& items = v.drawn.Items();
  EXPECT_EQ(items[5].cell.row, 2);
  EXPECT_EQ(items[5].cell.column, 30);
}

TEST(DrawingList, TheCrossIsWhereItWasShownLast) {
  Video v = StartedVideo(Adapter::kEga);
  EXPECT_FALSE(v.drawn.Cross());
  v.drawn.ShowCross({100, 200, 10, 6, 15});
  v.drawn.ShowCross({101, 199, 10, 6, 15});
  ASSERT_TRUE(v.drawn.Cross());
  EXPECT_EQ(v.drawn.Cross()->x, 101);
  EXPECT_EQ(v.drawn.Cross()->y, 199);
  v.drawn.HideCross();
  EXPECT_FALSE(v.drawn.Cross());
  v.drawn.ShowCross({1, 2, 10, 6, 15});
  Line(v, 0, 0, 5, 5);
  std::int16_t driver = kDetect, mode = 0;
  InitGraph(v, driver, mode, "");
  EXPECT_FALSE(v.drawn.Cross()) << "a new graphics mode, a new list";
  EXPECT_TRUE(v.drawn.Items().empty());
}

// Draws the list again on a fresh screen of the same mode, in its order,
// each item cut by its clip.
Video Replayed(const Video& recorded) {
  Video v = StartedVideo(recorded.adapter);
  const DrawingList& list = recorded.drawn;
  for (const DrawnItem& i : list.Items()) {
    const PixelBox& c = i.clip;
    SetViewPort(v, c.left, c.top, c.right, c.bottom, true);
    SetColor(v, i.colour);
    SetLineStyle(v, kSolidLine, 0, i.thickness);
    const int x1 = i.x1 - c.left, y1 = i.y1 - c.top, x2 = i.x2 - c.left, y2 = i.y2 - c.top;
    switch (i.kind) {
      case DrawnKind::kLine:
        Line(v, x1, y1, x2, y2);
        break;
      case DrawnKind::kRectangle:
        Rectangle(v, x1, y1, x2, y2);
        break;
      case DrawnKind::kPixel:
        PutPixel(v, x1, y1, i.colour);
        break;
      case DrawnKind::kMarker:
        Rectangle(v, x1 - 2, y1 - 1, x1 + 2, y1 + 1);
        PutPixel(v, x1, y1, i.centre);
        break;
      case DrawnKind::kText: {
        // Whole, then what its clip cuts off put back.
        std::vector<std::uint8_t> beneath;
        for (int y = i.y1; y <= i.y2; ++y) {
          for (int x = i.x1; x <= i.x2; ++x) beneath.push_back(v.Pixel(x, y));
        }
        v.DrawTextCell(i.cell, i.ch, static_cast<std::uint8_t>(i.background << 4 | i.colour));
        std::size_t at = 0;
        for (int y = i.y1; y <= i.y2; ++y) {
          for (int x = i.x1; x <= i.x2; ++x, ++at) {
            if (!c.Contains(x, y)) v.SetPixel(x, y, beneath[at]);
          }
        }
        break;
      }
      case DrawnKind::kFill:
        for (int y = i.y1; y <= i.y2; ++y) {
          for (int x = i.x1; x <= i.x2; ++x) {
            if (c.Contains(x, y)) v.SetPixel(x, y, i.colour);
          }
        }
        break;
    }
  }
  return v;
}

// Everything the console and the plot draw, at random, in every mode: the
// list drawn again is the framebuffer, pixel for pixel.
TEST(DrawingList, DrawnAgainItIsTheFramebuffer) {
  for (Adapter adapter : {Adapter::kEga, Adapter::kVga, Adapter::kCga, Adapter::kMono}) {
    Video v = StartedVideo(adapter);
    const int w = v.Width();
    testing::DrawAtRandom(v, 2024);
    const Video again = Replayed(v);
    int wrong = 0, first = -1;
    for (std::size_t p = 0; p < v.Pixels().size(); ++p) {
      if (v.Pixels()[p] == again.Pixels()[p]) continue;
      if (first < 0) first = static_cast<int>(p);
      ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "adapter " << static_cast<int>(adapter) << ", first at " << first % w
                        << "," << first / w << "; " << v.drawn.Items().size() << " items";
  }
}

}  // namespace
}  // namespace kurvato
