// The display adapter: the two text modes and the graphics mode with its
// framebuffer of colour numbers. The console writes through it, so that console
// text lands in the framebuffer at its character cell while a graphics mode is
// on, drawn with the adapter's code page 437 font as the display BIOS does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/cp437_font.h"
#include "pc/drawing_list.h"
#include "pc/text_screen.h"

namespace kurvato {

enum class TextMode : std::uint8_t { kBlackWhite80 = 2, kColor80 = 3 };

// The graphics adapters a PC can have; kNone has no graphics at all.
enum class Adapter : std::uint8_t { kEga, kVga, kCga, kMono, kNone };

// "ega", "vga", "cga" or "mono".
std::optional<Adapter> ParseAdapter(std::string_view name);

// The driver numbers detection reports, one per adapter (and 4 for an EGA
// with 64K, which is also a colour driver).
namespace graph_driver {
inline constexpr std::int16_t kCga = 1, kEga = 3, kEga64 = 4, kMono = 7, kVga = 9;
}

// The graphics mode an adapter is detected with and what its console text
// looks like there.
struct GraphicsModeSpec {
  std::int16_t driver;  // the driver number detection reports
  std::int16_t mode;    // the mode detection picks for it
  int width;
  int height;
  int maxColor;  // 15 or 1
  const BitmapFont* font;
  int cellWidth;   // character cell on the graphics screen: the font's width,
  int cellHeight;  // or wider (the monochrome adapter's 9-pixel cells)
  const char* driverFile;
};

// The mode an adapter is detected with; nothing for kNone.
const GraphicsModeSpec* GraphicsModeOf(Adapter a);

// The drawing state of the graphics operations (graphics.h), reset by every
// initialisation.
struct DrawingState {
  int viewLeft = 0, viewTop = 0, viewRight = 0, viewBottom = 0;
  bool clip = true;
  std::uint16_t colour = 0;
  std::uint16_t lineStyle = 0;
  std::uint16_t thickness = 1;
  std::int16_t result = 0;  // the code GraphResult hands out next
};

class Video {
 public:
  // What the PC has. Chosen before the run (an option); the graphics
  // operations detect it.
  Adapter adapter = Adapter::kEga;
  // False models a PC whose graphics driver file cannot be found.
  bool driverFilePresent = true;

  // Enters the graphics mode: a cleared screen, the default drawing state and
  // a new list of what is drawn.
  void EnterGraphics(const GraphicsModeSpec& spec);
  bool InGraphicsMode() const { return graphics_; }
  // Back to a text mode: the framebuffer is no longer shown, but keeps the
  // last picture (for --png and the front ends' last look).
  void LeaveGraphics() { graphics_ = false; }
  // A graphics mode was on at some time in this run.
  bool HasPicture() const { return spec_ != nullptr; }
  const GraphicsModeSpec* Mode() const { return spec_; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int MaxColor() const { return spec_ ? spec_->maxColor : 15; }
  // The colour number at a screen pixel; 0 outside the screen.
  std::uint8_t Pixel(int x, int y) const;
  // Sets a screen pixel; outside the screen nothing happens. The colour is
  // held within the mode's colours.
  void SetPixel(int x, int y, unsigned colour);
  // Colour numbers row by row from the top left.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

  DrawingState drawing;
  // What was drawn since the graphics mode was entered (kept, like the
  // framebuffer, when the text mode comes back).
  DrawingList drawn;

  // Console text on the graphics screen, at character cells of the 80x25 grid.
  void DrawTextCell(CellPos p, std::uint8_t ch, std::uint8_t attr);
  void FillTextCells(CellPos topLeft, CellPos bottomRight, std::uint8_t attr);
  // Moves the cell rows topLeft.row+1 .. bottomRight.row up by one within the
  // columns of the rectangle, and blanks the bottom row.
  void ScrollTextUp(CellPos topLeft, CellPos bottomRight, std::uint8_t attr);

 private:
  unsigned ModeColour(unsigned colour) const;
  // The cell's colours in this mode: glyph pixels and the rest.
  void CellColours(std::uint8_t attr, unsigned& fg, unsigned& bg) const;
  void FillCellPixels(CellPos p, unsigned colour);
  // The pixels of the cells from topLeft to bottomRight.
  PixelBox CellsBox(CellPos topLeft, CellPos bottomRight) const;

  bool graphics_ = false;
  const GraphicsModeSpec* spec_ = nullptr;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace kurvato
