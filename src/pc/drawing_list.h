// What has been drawn on the graphics screen since the graphics mode was
// entered, as a list: lines, rectangles, pixels, the plot's data markers,
// console text at its character cells and cleared areas, each in its colour
// and in screen pixels; and where the interpolation cursor's cross is shown
// now. The framebuffer stays the picture of the screen; the list lets the
// pictures made from it know what they show (vector files, the character
// plot in a terminal).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pc/text_screen.h"

namespace kurvato {

// A rectangle of screen pixels, both corners included; empty when inside out.
struct PixelBox {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool Empty() const { return left > right || top > bottom; }
  bool Contains(const PixelBox& b) const {
    return b.Empty() || (left <= b.left && b.right <= right && top <= b.top && b.bottom <= bottom);
  }
  bool Contains(int x, int y) const { return left <= x && x <= right && top <= y && y <= bottom; }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

PixelBox Intersection(const PixelBox& a, const PixelBox& b);

enum class DrawnKind : std::uint8_t { kLine, kRectangle, kPixel, kMarker, kText, kFill };

struct DrawnItem {
  DrawnKind kind = DrawnKind::kPixel;
  // Colour numbers of the mode. colour: a line's, a rectangle's outline, a
  // pixel's, a marker's outline, a text's glyphs, a filled area's.
  std::uint8_t colour = 0;
  std::uint8_t centre = 0;      // a marker's centre pixel
  std::uint8_t background = 0;  // a text cell's
  std::uint8_t thickness = 1;   // lines and rectangles: 1 or 3 pixels across
  std::uint8_t ch = 0;          // text: the code page 437 character
  // A line's ends, a rectangle's corners; a pixel or a marker's centre at
  // (x1, y1); a text cell's or a filled area's top left and bottom right.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  CellPos cell;  // text: its character cell
  // Nothing of the item shows outside; the whole screen unless it cuts the item.
  PixelBox clip;
};

// The pixels an item covers when nothing cuts it.
PixelBox Bounds(const DrawnItem& item);

// Where the interpolation cursor's cross is shown: the two diagonals of the
// (2 halfWidth + 1) x (2 halfHeight + 1) rectangle around its centre.
struct DrawnCross {
  int x = 0, y = 0;
  int halfWidth = 0, halfHeight = 0;
  std::uint8_t colour = 0;
};

class DrawingList {
 public:
  // A new, empty list for a screen of that size and character cell.
  void Start(int width, int height, int cellWidth, int cellHeight);

  int Width() const { return screen_.right + 1; }
  int Height() const { return screen_.bottom + 1; }
  int CellWidth() const { return cellWidth_; }
  int CellHeight() const { return cellHeight_; }
  const PixelBox& Screen() const { return screen_; }

  // Each takes screen pixels and the box it is clipped to. Nothing is
  // recorded while the list is held (below). Recording only appends: what
  // is clipped away whole or painted over is left out when the list is read.
  void AddLine(int x1, int y1, int x2, int y2, std::uint8_t colour, std::uint8_t thickness,
               const PixelBox& clip) {
    AddStroke(DrawnKind::kLine, x1, y1, x2, y2, colour, thickness, clip);
  }
  void AddRectangle(int x1, int y1, int x2, int y2, std::uint8_t colour, std::uint8_t thickness,
                    const PixelBox& clip) {
    AddStroke(DrawnKind::kRectangle, x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1,
              y1 < y2 ? y2 : y1, colour, thickness, clip);
  }
  void AddPixel(int x, int y, std::uint8_t colour, const PixelBox& clip) {
    if (Held()) return;
    DrawnItem& item = items_.emplace_back();
    item.kind = DrawnKind::kPixel;
    item.colour = colour;
    item.x1 = x, item.y1 = y;
    item.clip = clip;
  }
  void AddMarker(int x, int y, std::uint8_t outline, std::uint8_t centre, const PixelBox& clip) {
    if (Held()) return;
    DrawnItem& item = items_.emplace_back();
    item.kind = DrawnKind::kMarker;
    item.colour = outline;
    item.centre = centre;
    item.x1 = x, item.y1 = y;
    item.clip = clip;
  }
  // A character drawn whole into its cell: it replaces the cell's last one.
  void AddText(CellPos cell, std::uint8_t ch, std::uint8_t colour, std::uint8_t background);
  // An area painted in one colour: what lay wholly beneath it is gone.
  void AddFill(const PixelBox& box, std::uint8_t colour);
  // The pixels of box move up by `by` rows within it, and its bottom `by`
  // rows are painted in background: what lay in the box moves with them,
  // cut where it leaves the box, and what crosses its sides is cut in two.
  void ScrollUp(const PixelBox& box, int by, std::uint8_t background);

  // While held (a count), the drawing operations record nothing: a shape
  // recorded as one (a marker) is drawn with lines and a pixel.
  void Hold() { ++held_; }
  void Release() { --held_; }
  bool Held() const { return held_ > 0; }

  // The cross is put on and taken off with XOR and moves: the list holds
  // where it is now, apart from the items.
  void ShowCross(const DrawnCross& cross) { cross_ = cross; }
  void HideCross() { cross_.reset(); }
  const std::optional<DrawnCross>& Cross() const { return cross_; }

  // In the order drawn; items painted over whole since are left out.
  const std::vector<DrawnItem>& Items() const;

 private:
  void AddStroke(DrawnKind kind, int x1, int y1, int x2, int y2, std::uint8_t colour,
                 std::uint8_t thickness, const PixelBox& clip) {
    if (Held()) return;
    DrawnItem& item = items_.emplace_back();
    item.kind = kind;
    item.colour = colour;
    item.thickness = thickness;
    item.x1 = x1, item.y1 = y1, item.x2 = x2, item.y2 = y2;
    item.clip = clip;
  }
  // Leaves out what is clipped away whole or painted over, and keeps a
  // clip only where it cuts its item.
  void Tidy() const;

  PixelBox screen_;
  int cellWidth_ = 8, cellHeight_ = 14;
  int held_ = 0;
  std::optional<DrawnCross> cross_;
  // Tidied up to tidied_; the rest as recorded.
  mutable std::vector<DrawnItem> items_;
  mutable std::size_t tidied_ = 0;
  mutable int charactersSinceTidy_ = 0;
};

}  // namespace kurvato
