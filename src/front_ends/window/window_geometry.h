// Where the PC's picture stands in a window of whatever size the user gave
// it: whole-number scales only, so that every PC pixel stays a block of
// equal window pixels.
#pragma once

namespace kurvato {

struct PictureFit {
  int scale = 1;
  // The scaled picture's corner in the window, and its size.
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The picture of width x height PC pixels (stretched to 4:3 with aspect43,
// as ScalePicture does) at the largest whole scale, at least 1, at which it
// fits a window of windowWidth x windowHeight, centred in it (odd spare
// pixels to the right and below). In a window smaller than the picture at
// scale 1 the top-left part shows, where the screen's text begins.
PictureFit FitPicture(int width, int height, bool aspect43, int windowWidth, int windowHeight);

}  // namespace kurvato
