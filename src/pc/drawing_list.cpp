#include "pc/drawing_list.h"

#include <algorithm>
#include <cstdlib>

namespace kurvato {
namespace {

// Characters written since the list was last tidied that make it tidy
// itself: a cursor moved for long writes its readout again and again (48
// characters a move), a plot's labels and title are fewer.
constexpr int kTidyAfterCharacters = 2048;
// Console rows a screen's text can reach (VGA's 480 lines hold 30 of 16).
constexpr int kMaxTextRows = 32;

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
  held_ = 0;
  cross_.reset();
  items_.clear();
  tidied_ = 0;
  charactersSinceTidy_ = 0;
}

void DrawingList::AddText(CellPos cell, std::uint8_t ch, std::uint8_t colour,
                          std::uint8_t background) {
  DrawnItem& item = items_.emplace_back();
  item.kind = DrawnKind::kText;
  item.colour = colour;
  item.background = background;
  item.ch = ch;
  item.cell = cell;
  item.x1 = (cell.column - 1) * cellWidth_;
  item.y1 = (cell.row - 1) * cellHeight_;
  item.x2 = item.x1 + cellWidth_ - 1;
  item.y2 = item.y1 + cellHeight_ - 1;
  item.clip = screen_;
  if (++charactersSinceTidy_ >= kTidyAfterCharacters) Tidy();
}

void DrawingList::AddFill(const PixelBox& box, std::uint8_t colour) {
  Tidy();
  std::vector<DrawnItem> kept;
  kept.reserve(items_.size() + 1);
  for (const DrawnItem& item : items_) {
    if (!box.Contains(Intersection(Bounds(item), item.clip))) kept.push_back(item);
  }
  items_ = std::move(kept);
  DrawnItem& item = items_.emplace_back();
  item.kind = DrawnKind::kFill;
  item.colour = colour;
  item.x1 = box.left, item.y1 = box.top, item.x2 = box.right, item.y2 = box.bottom;
  item.clip = screen_;
  Tidy();
}

void DrawingList::ScrollUp(const PixelBox& box, int by, std::uint8_t background) {
  // The box may reach below the screen (the monochrome adapter's last row):
  // what moves up from there is black.
  if (Intersection(box, screen_).Empty() || by <= 0) return;
  Tidy();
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
    out.push_back(moved);
  }
  items_ = std::move(out);
  tidied_ = 0;
  AddFill(Intersection({box.left, std::max(box.top, box.bottom - by + 1), box.right, box.bottom},
                       screen_),
          background);
}

void DrawingList::Tidy() const {
  std::vector<bool> drop(items_.size(), false);
  bool any = false;
  // What the new items show: nothing at all, or only what their clip lets.
  for (std::size_t i = tidied_; i < items_.size(); ++i) {
    DrawnItem& item = items_[i];
    const PixelBox bounds = Bounds(item);
    const PixelBox clip = Intersection(item.clip, screen_);
    if (Intersection(bounds, clip).Empty()) {
      drop[i] = any = true;
      continue;
    }
    // The screen's edge cuts every item; a clip that cuts no more is none.
    item.clip = clip.Contains(bounds) || item.clip.Contains(screen_) ? screen_ : clip;
  }
  // A character hides the one its cell held before, unless something cuts
  // it: from the last back, a cell already seen holds an earlier one.
  std::vector<bool> seen;
  for (std::size_t i = items_.size(); i-- > 0;) {
    const DrawnItem& item = items_[i];
    if (item.kind != DrawnKind::kText || drop[i]) continue;
    const CellPos c = item.cell;
    if (c.column < 1 || c.column > kScreenColumns || c.row < 1 || c.row > kMaxTextRows) continue;
    if (seen.empty()) seen.assign(static_cast<std::size_t>(kScreenColumns) * kMaxTextRows, false);
    const std::size_t at = static_cast<std::size_t>(c.row - 1) * kScreenColumns + (c.column - 1);
    if (seen[at]) {
      drop[i] = any = true;
    } else if (item.clip == screen_) {
      seen[at] = true;
    }
  }
  if (any) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (!drop[i]) items_[kept++] = items_[i];
    }
    items_.resize(kept);
  }
  tidied_ = items_.size();
  charactersSinceTidy_ = 0;
}

const std::vector<DrawnItem>& DrawingList::Items() const {
  if (tidied_ != items_.size()) Tidy();
  return items_;
}

}  // namespace kurvato
