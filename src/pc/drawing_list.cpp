#include "pc/drawing_list.h"

#include <algorithm>
#include <cstdlib>

namespace kurvato {
namespace {

// Dead items are cleared out once there are this many and they are half the
// list: a cursor moved for long rewrites its readout again and again.
constexpr std::size_t kCompactAt = 256;

PixelBox Shifted(const PixelBox& b, int dy) {
  return b.Empty() ? b : PixelBox{b.left, b.top + dy, b.right, b.bottom + dy};
}

DrawnItem Shifted(DrawnItem item, int dy) {
  item.y1 += dy;
  if (item.kind != DrawnKind::kPixel && item.kind != DrawnKind::kMarker) item.y2 += dy;
  item.clip = Shifted(item.clip, dy);
  return item;
}

// A box's surroundings on the screen: above, below, left and right of it.
std::vector<PixelBox> Around(const PixelBox& box, const PixelBox& screen) {
  return {Intersection(screen, {screen.left, screen.top, screen.right, box.top - 1}),
          Intersection(screen, {screen.left, box.bottom + 1, screen.right, screen.bottom}),
          Intersection(screen, {screen.left, box.top, box.left - 1, box.bottom}),
          Intersection(screen, {box.right + 1, box.top, screen.right, box.bottom})};
}

}  // namespace

PixelBox Intersection(const PixelBox& a, const PixelBox& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

PixelBox Bounds(const DrawnItem& item) {
  switch (item.kind) {
    case DrawnKind::kPixel:
      return {item.x1, item.y1, item.x1, item.y1};
    case DrawnKind::kMarker:
      return {item.x1 - 2, item.y1 - 1, item.x1 + 2, item.y1 + 1};
    case DrawnKind::kText:
    case DrawnKind::kFill:
      return {item.x1, item.y1, item.x2, item.y2};
    case DrawnKind::kLine:
    case DrawnKind::kRectangle:
      break;
  }
  PixelBox b{std::min(item.x1, item.x2), std::min(item.y1, item.y2), std::max(item.x1, item.x2),
             std::max(item.y1, item.y2)};
  if (item.thickness <= 1) return b;
  // Thick lines are three pixels across their main direction; a rectangle's
  // sides run both ways.
  const int half = item.thickness / 2;
  const bool across = std::labs(static_cast<long>(item.x2) - item.x1) >=
                      std::labs(static_cast<long>(item.y2) - item.y1);
  const bool both = item.kind == DrawnKind::kRectangle;
  if (both || across) b.top -= half, b.bottom += half;
  if (both || !across) b.left -= half, b.right += half;
  return b;
}

void DrawingList::Start(int width, int height, int cellWidth, int cellHeight) {
  screen_ = {0, 0, width - 1, height - 1};
  cellWidth_ = std::max(cellWidth, 1);
  cellHeight_ = std::max(cellHeight, 1);
  columns_ = kScreenColumns;
  rows_ = std::max(kScreenRows, (height + cellHeight_ - 1) / cellHeight_);
  held_ = 0;
  cross_.reset();
  items_.clear();
  dead_.clear();
  deadCount_ = 0;
  textAt_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
}

void DrawingList::Add(DrawnItem item, const PixelBox& clip) {
  const PixelBox bounds = Bounds(item);
  const PixelBox shown = Intersection(Intersection(bounds, clip), screen_);
  if (shown.Empty()) return;
  // Only a clip that cuts the item is kept; the screen's edge cuts every item.
  item.clip = Intersection(clip, screen_).Contains(bounds) || clip.Contains(screen_)
                  ? screen_
                  : Intersection(clip, screen_);
  items_.push_back(item);
  dead_.push_back(false);
}

void DrawingList::AddStroke(DrawnKind kind, int x1, int y1, int x2, int y2, std::uint8_t colour,
                            std::uint8_t thickness, const PixelBox& clip) {
  if (Held()) return;
  DrawnItem item;
  item.kind = kind;
  item.colour = colour;
  item.thickness = thickness;
  item.x1 = x1, item.y1 = y1, item.x2 = x2, item.y2 = y2;
  Add(item, clip);
}

void DrawingList::AddLine(int x1, int y1, int x2, int y2, std::uint8_t colour,
                          std::uint8_t thickness, const PixelBox& clip) {
  AddStroke(DrawnKind::kLine, x1, y1, x2, y2, colour, thickness, clip);
}

void DrawingList::AddRectangle(int x1, int y1, int x2, int y2, std::uint8_t colour,
                               std::uint8_t thickness, const PixelBox& clip) {
  AddStroke(DrawnKind::kRectangle, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
            std::max(y1, y2), colour, thickness, clip);
}

void DrawingList::AddPixel(int x, int y, std::uint8_t colour, const PixelBox& clip) {
  if (Held()) return;
  DrawnItem item;
  item.kind = DrawnKind::kPixel;
  item.colour = colour;
  item.x1 = x, item.y1 = y;
  Add(item, clip);
}

void DrawingList::AddMarker(int x, int y, std::uint8_t outline, std::uint8_t centre,
                            const PixelBox& clip) {
  if (Held()) return;
  DrawnItem item;
  item.kind = DrawnKind::kMarker;
  item.colour = outline;
  item.centre = centre;
  item.x1 = x, item.y1 = y;
  Add(item, clip);
}

std::size_t DrawingList::CellIndex(CellPos cell) const {
  return static_cast<std::size_t>(cell.row - 1) * columns_ +
         static_cast<std::size_t>(cell.column - 1);
}

void DrawingList::AddText(CellPos cell, std::uint8_t ch, std::uint8_t colour,
                          std::uint8_t background) {
  if (cell.column < 1 || cell.column > columns_ || cell.row < 1 || cell.row > rows_) return;
  const std::size_t at = CellIndex(cell);
  if (std::size_t old = textAt_[at]; old != 0 && !dead_[old - 1]) {
    dead_[old - 1] = true;
    ++deadCount_;
  }
  DrawnItem item;
  item.kind = DrawnKind::kText;
  item.colour = colour;
  item.background = background;
  item.ch = ch;
  item.cell = cell;
  item.x1 = (cell.column - 1) * cellWidth_;
  item.y1 = (cell.row - 1) * cellHeight_;
  item.x2 = item.x1 + cellWidth_ - 1;
  item.y2 = item.y1 + cellHeight_ - 1;
  const std::size_t before = items_.size();
  Add(item, screen_);
  if (items_.size() > before) textAt_[at] = items_.size();
  if (deadCount_ >= kCompactAt && 2 * deadCount_ >= items_.size()) Compact();
}

void DrawingList::AddFill(const PixelBox& box, std::uint8_t colour) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (dead_[i]) continue;
    if (box.Contains(Intersection(Bounds(items_[i]), items_[i].clip))) {
      dead_[i] = true;
      ++deadCount_;
    }
  }
  DrawnItem item;
  item.kind = DrawnKind::kFill;
  item.colour = colour;
  item.x1 = box.left, item.y1 = box.top, item.x2 = box.right, item.y2 = box.bottom;
  Add(item, screen_);
  Compact();
}

void DrawingList::ScrollUp(const PixelBox& box, int by, std::uint8_t background) {
  // The box may reach below the screen (the monochrome adapter's last row):
  // what moves up from there is black.
  if (Intersection(box, screen_).Empty() || by <= 0) return;
  Compact();
  std::vector<DrawnItem> out;
  out.reserve(items_.size());
  const std::vector<PixelBox> around = Around(box, screen_);
  for (const DrawnItem& item : items_) {
    const PixelBox bounds = Bounds(item);
    const PixelBox shown = Intersection(bounds, item.clip);
    if (Intersection(shown, box).Empty()) {
      out.push_back(item);
      continue;
    }
    // The parts outside the box stay where they are...
    for (const PixelBox& outside : around) {
      if (Intersection(shown, outside).Empty()) continue;
      DrawnItem part = item;
      part.clip = Intersection(item.clip, outside);
      out.push_back(part);
    }
    // ... and the part inside moves up, but for what leaves it at the top.
    DrawnItem moved = Shifted(item, -by);
    if (moved.kind == DrawnKind::kText) moved.cell.row -= by / cellHeight_;
    moved.clip = Intersection(Shifted(Intersection(item.clip, box), -by), box);
    const PixelBox movedBounds = Shifted(bounds, -by);
    if (Intersection(movedBounds, moved.clip).Empty()) continue;
    if (moved.clip.Contains(movedBounds)) moved.clip = screen_;
    out.push_back(moved);
  }
  items_ = std::move(out);
  dead_.assign(items_.size(), false);
  AddFill(Intersection({box.left, std::max(box.top, box.bottom - by + 1), box.right, box.bottom},
                       screen_),
          background);
}

void DrawingList::Compact() const {
  if (deadCount_ > 0) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (!dead_[i]) items_[kept++] = items_[i];
    }
    items_.resize(kept);
    dead_.assign(kept, false);
    deadCount_ = 0;
  }
  IndexText();
}

void DrawingList::IndexText() const {
  std::fill(textAt_.begin(), textAt_.end(), 0);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const DrawnItem& item = items_[i];
    if (item.kind != DrawnKind::kText) continue;
    if (item.cell.column < 1 || item.cell.column > columns_ || item.cell.row < 1 ||
        item.cell.row > rows_) {
      continue;
    }
    textAt_[CellIndex(item.cell)] = i + 1;
  }
}

const std::vector<DrawnItem>& DrawingList::Items() const {
  if (deadCount_ > 0) Compact();
  return items_;
}

}  // namespace kurvato
