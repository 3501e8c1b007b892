// How the graphics screen reaches a terminal: which way of showing it the
// terminal gets, which cells the picture covers, the bytes that draw it, and
// how a character cell of the braille picture looks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "front_ends/terminal/block_picture.h"
#include "front_ends/terminal/cell_painter.h"
#include "front_ends/terminal/sixel_image.h"
#include "front_ends/terminal/terminal_reply.h"

namespace kurvato {

class Video;

// Whether the terminal is asked what it shows before the screen is taken
// over: not when the user chose (forced), not under a multiplexer (no
// picture would pass through it), and not on the Linux console, which shows
// neither kind and prints the question as text.
bool WorthAsking(std::optional<PictureProtocol> forced, const TerminalEnvironment& env,
                 std::string_view term);

// The user's choice, else the best that the replies (empty when nobody
// asked) and the environment allow.
PictureProtocol ProtocolFor(std::optional<PictureProtocol> forced, const TerminalEnvironment& env,
                            const TerminalReplies& replies);

// The terminal's size as the kernel knows it (TIOCGWINSZ); the pixel sizes
// are 0 where the terminal does not tell them.
struct WindowSize {
  int columns = 0;
  int rows = 0;
  int xPixels = 0;
  int yPixels = 0;
};

// The pixels of one cell: from the window size, else from the replies, else
// 8x16. A size no real font has (a terminal reporting nonsense) is not taken.
PixelSize CellSizeFor(const WindowSize& window, const TerminalReplies& replies);

// The cells a picture covers from the top left, and its size in pixels.
struct PictureGeometry {
  int columns = 80;
  int rows = 24;
  SixelSize pixels;
};

// The picture fills the 80 columns and the 25 rows of the PC screen, or 24
// where the terminal has no row below them: terminals move the cursor below
// a picture and would scroll the screen. With aspect43 it keeps the 4:3
// shape of a PC monitor and takes the widest such part from the left. The
// pixel height is a whole number of six-pixel sixel bands.
PictureGeometry PictureGeometryFor(PixelSize cell, int terminalRows, bool aspect43);

// The escape sequences that draw the graphics screen over the geometry's
// cells from the cursor's place (the caller puts the cursor at the top
// left). Nothing for kBlocks or when no graphics mode was ever on.
std::string PictureImage(const Video& video, PictureProtocol protocol,
                         const PictureGeometry& geometry);

// What the terminal draws for a braille picture's cell: its character in the
// terminal's colours. Backgrounds beyond the PC's eight (a cross put over
// text) are shown where the terminal has sixteen colours.
CellLook BlockLook(const BlockCell& cell, ColourDepth depth);

}  // namespace kurvato
