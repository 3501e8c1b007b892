#include "pc/video.h"

#include <algorithm>

#include "pc/pc_colours.h"

namespace kurvato {

std::optional<Adapter> ParseAdapter(std::string_view name) {
  if (name == "ega") return Adapter::kEga;
  if (name == "vga") return Adapter::kVga;
  if (name == "cga") return Adapter::kCga;
  if (name == "mono") return Adapter::kMono;
  return std::nullopt;
}

const GraphicsModeSpec* GraphicsModeOf(Adapter a) {
  // The text cells: EGA's 8x14 fill 640x350 exactly and CGA's 8x8 fill
  // 640x200. VGA's BIOS uses 8x16 cells (30 rows), so the console's 25 rows
  // end at line 400. The monochrome adapter has 9-pixel cells as in its text
  // mode; its 348 lines cut the last two pixel rows of row 25.
  static const GraphicsModeSpec kModes[] = {
      {graph_driver::kEga, 1, 640, 350, 15, &Font8x14(), 8, 14, "EGA.BGI"},
      {graph_driver::kVga, 2, 640, 480, 15, &Font8x16(), 8, 16, "VGA.BGI"},
      {graph_driver::kCga, 4, 640, 200, 1, &Font8x8(), 8, 8, "CGA.BGI"},
      {graph_driver::kMono, 0, 720, 348, 1, &Font8x14(), 9, 14, "MONO.BGI"},
  };
  switch (a) {
    case Adapter::kEga:
      return &kModes[0];
    case Adapter::kVga:
      return &kModes[1];
    case Adapter::kCga:
      return &kModes[2];
    case Adapter::kMono:
      return &kModes[3];
    case Adapter::kNone:
      break;
  }
  return nullptr;
}

void Video::EnterGraphics(const GraphicsModeSpec& spec) {
  spec_ = &spec;
  width_ = spec.width;
  height_ = spec.height;
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
  drawing = DrawingState{};
  drawing.viewRight = width_ - 1;
  drawing.viewBottom = height_ - 1;
  drawing.colour = static_cast<std::uint16_t>(spec.maxColor);
  drawn.Start(width_, height_, spec.cellWidth, spec.cellHeight);
  graphics_ = true;
}

std::uint8_t Video::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

unsigned Video::ModeColour(unsigned colour) const {
  unsigned max = static_cast<unsigned>(MaxColor());
  return colour > max ? max : colour;
}

void Video::SetPixel(int x, int y, unsigned colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = static_cast<std::uint8_t>(ModeColour(colour));
}

void Video::CellColours(std::uint8_t attr, unsigned& fg, unsigned& bg) const {
  fg = attr & 0x0F;
  bg = (attr >> 4) & 0x07;
  if (MaxColor() != 1) return;
  // Two colours: any background colour lights the cell, and a glyph takes the
  // other colour unless it was meant to vanish (the same colour as its
  // background), so white on blue stays readable and black on black hidden.
  unsigned lit = bg != 0 ? 1 : 0;
  fg = fg == bg ? lit : 1 - lit;
  bg = lit;
}

void Video::FillCellPixels(CellPos p, unsigned colour) {
  int x0 = (p.column - 1) * spec_->cellWidth;
  int y0 = (p.row - 1) * spec_->cellHeight;
  for (int y = 0; y < spec_->cellHeight; ++y) {
    for (int x = 0; x < spec_->cellWidth; ++x) SetPixel(x0 + x, y0 + y, colour);
  }
}

void Video::DrawTextCell(CellPos p, std::uint8_t ch, std::uint8_t attr) {
  if (!graphics_) return;
  unsigned fg = 0, bg = 0;
  CellColours(attr, fg, bg);
  const BitmapFont& font = *spec_->font;
  const std::uint8_t* glyph = font.Glyph(ch);
  int x0 = (p.column - 1) * spec_->cellWidth;
  int y0 = (p.row - 1) * spec_->cellHeight;
  // Line-drawing characters reach into a wider cell's last column, as in the
  // monochrome adapter's text mode, so that boxes join up.
  bool extend = ch >= 0xC0 && ch <= 0xDF;
  for (int y = 0; y < spec_->cellHeight; ++y) {
    std::uint8_t bits = y < font.height ? glyph[y] : 0;
    for (int x = 0; x < spec_->cellWidth; ++x) {
      bool on = x < 8 ? (bits & (0x80 >> x)) != 0 : extend && (bits & 0x01) != 0;
      SetPixel(x0 + x, y0 + y, on ? fg : bg);
    }
  }
  drawn.AddText(p, ch, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg));
}

void Video::FillTextCells(CellPos topLeft, CellPos bottomRight, std::uint8_t attr) {
  if (!graphics_) return;
  unsigned fg = 0, bg = 0;
  CellColours(attr, fg, bg);
  for (int r = topLeft.row; r <= bottomRight.row; ++r) {
    for (int c = topLeft.column; c <= bottomRight.column; ++c) FillCellPixels({c, r}, bg);
  }
  drawn.AddFill(CellsBox(topLeft, bottomRight), static_cast<std::uint8_t>(bg));
}

void Video::ScrollTextUp(CellPos topLeft, CellPos bottomRight, std::uint8_t attr) {
  if (!graphics_) return;
  int x0 = (topLeft.column - 1) * spec_->cellWidth;
  int x1 = std::min(bottomRight.column * spec_->cellWidth, width_);
  int yFirst = (topLeft.row - 1) * spec_->cellHeight;
  int yEnd = std::min((bottomRight.row - 1) * spec_->cellHeight, height_);
  for (int y = yFirst; y < yEnd; ++y) {
    int from = y + spec_->cellHeight;
    for (int x = x0; x < x1; ++x) SetPixel(x, y, Pixel(x, from));
  }
  unsigned fg = 0, bg = 0;
  CellColours(attr, fg, bg);
  for (int c = topLeft.column; c <= bottomRight.column; ++c) {
    FillCellPixels({c, bottomRight.row}, bg);
  }
  drawn.ScrollUp(CellsBox(topLeft, bottomRight), spec_->cellHeight, static_cast<std::uint8_t>(bg));
}

PixelBox Video::CellsBox(CellPos topLeft, CellPos bottomRight) const {
  return {(topLeft.column - 1) * spec_->cellWidth, (topLeft.row - 1) * spec_->cellHeight,
          bottomRight.column * spec_->cellWidth - 1, bottomRight.row * spec_->cellHeight - 1};
}

}  // namespace kurvato
