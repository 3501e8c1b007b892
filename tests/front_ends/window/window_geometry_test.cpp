// The PC's picture in a window of any size: the largest whole scale that
// fits, centred.
#ifdef KURVATO_HAVE_WINDOW

#include "front_ends/window/window_geometry.h"

#include <gtest/gtest.h>

namespace kurvato {
namespace {

TEST(WindowGeometryTest, LargestWholeScaleCentred) {
  struct Case {
    const char* what;
    int width, height;
    bool aspect43;
    int windowWidth, windowHeight;
    PictureFit expected;
  };
  const Case cases[] = {
      {"the window as opened", 640, 350, false, 1280, 700, {2, 0, 0, 1280, 700}},
      {"maximised on a full-HD desktop", 640, 350, false, 1920, 1080, {3, 0, 15, 1920, 1050}},
      {"one pixel short of scale 3", 640, 350, false, 1919, 1080, {2, 319, 190, 1280, 700}},
      {"height decides", 640, 350, false, 3000, 720, {2, 860, 10, 1280, 700}},
      {"odd spare pixels right and below", 640, 350, false, 1281, 701, {2, 0, 0, 1280, 700}},
      {"4:3 kept", 640, 350, true, 1920, 1080, {2, 320, 60, 1280, 960}},
      {"4:3 in a wide window", 640, 350, true, 1300, 1000, {2, 10, 20, 1280, 960}},
      {"CGA's low screen", 640, 200, false, 1280, 700, {2, 0, 150, 1280, 400}},
      {"VGA", 640, 480, false, 1920, 1080, {2, 320, 60, 1280, 960}},
      {"the monochrome adapter's 720 columns", 720, 348, false, 1440, 1000, {2, 0, 152, 1440, 696}},
      {"smaller than scale 1: the top-left part", 640, 350, false, 600, 300, {1, 0, 0, 640, 350}},
      {"a window of no size", 640, 350, false, 0, 0, {1, 0, 0, 640, 350}},
  };
  for (const Case& c : cases) {
    const PictureFit fit = FitPicture(c.width, c.height, c.aspect43, c.windowWidth, c.windowHeight);
    EXPECT_EQ(fit.scale, c.expected.scale) << c.what;
    EXPECT_EQ(fit.x, c.expected.x) << c.what;
    EXPECT_EQ(fit.y, c.expected.y) << c.what;
    EXPECT_EQ(fit.width, c.expected.width) << c.what;
    EXPECT_EQ(fit.height, c.expected.height) << c.what;
  }
}

}  // namespace
}  // namespace kurvato

#endif  // KURVATO_HAVE_WINDOW
