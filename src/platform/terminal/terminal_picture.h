// The graphics screen laid over the terminal's 80x25 cells in kitty or
// sixel pictures: the sizes that fit the cells, and the bytes to send.
#pragma once

#include <string>

#include "platform/terminal/kitty_image.h"
#include "platform/terminal/sixel_image.h"
#include "platform/terminal/terminal_reply.h"

namespace kurvato {

class Video;

struct PictureArea {
  PixelSize cell;         // the terminal's cell in pixels; zero when unknown
  int terminalRows = 25;  // rows the terminal has
  bool aspect43 = false;  // --aspect: the 4:3 shape of a PC monitor
};

// The cells a kitty picture covers: the whole 80x25, or with aspect43 and a
// known cell size the widest 4:3 part of it from the left.
KittyPlacement KittyPlacementFor(const PictureArea& area);

// The pixel size of a sixel picture of a width x height screen. With a
// known cell size the picture fills the 80x25 cells (or their 4:3 part);
// where the terminal has no row below them it ends a row higher, because
// terminals put the cursor below a picture and would scroll the screen; its
// height is then a whole number of six-pixel bands. Unknown cells: pixel for
// pixel.
SixelSize SixelSizeFor(const PictureArea& area, int width, int height);

// Cursor to the top left, then the picture of the graphics screen. Nothing
// for kBlocks.
std::string PictureBytes(const Video& video, PictureProtocol protocol, const PictureArea& area);

}  // namespace kurvato
