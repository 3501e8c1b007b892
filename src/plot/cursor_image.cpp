#include "plot/cursor_image.h"

#include <new>

#include "pc/graphics.h"

namespace kurvato {

void MakeCursorImage(Video& v, GraphicsState& g, std::uint8_t hw, std::uint8_t hh) {
  int cx = g.ScreenMaxX / 2;
  int cy = g.ScreenMaxY / 2;
  g.CursorImageSize = ImageSize(cx - hw, cy - hh, cx + hw, cy + hh);
  g.CursorImage.reset(g.CursorImageSize == 0 ? nullptr
                                             : new (std::nothrow) std::uint8_t[g.CursorImageSize]);
  if (!g.CursorImage) {
    g.CursorImageSize = 0;
    return;
  }
  // Drawn to be taken and taken away again: no part of the picture.
  RecordedAsOne taken(v);
  Line(v, cx - hw, cy + hh, cx + hw, cy - hh);
  Line(v, cx - hw, cy - hh, cx + hw, cy + hh);
  GetImage(v, cx - hw, cy - hh, cx + hw, cy + hh, g.CursorImage.get());
  PutImage(v, cx - hw, cy - hh, g.CursorImage.get(), PutOp::kXor);
}

namespace {

// The cross is on the screen for this object's life, so that a Ctrl-Break
// during the wait leaves no cross behind.
class CrossShown {
 public:
  CrossShown(Video& v, const std::uint8_t* image, int x, int y)
      : v_(v), image_(image), x_(x), y_(y) {
    Put();
    if (image_) {
      v_.drawn.ShowCross({v_.drawing.viewLeft + x_ + CursorHalfWidth,
                          v_.drawing.viewTop + y_ + CursorHalfHeight, CursorHalfWidth,
                          CursorHalfHeight, static_cast<std::uint8_t>(GetMaxColor(v_))});
    }
  }
  ~CrossShown() {
    Put();
    v_.drawn.HideCross();
  }
  CrossShown(const CrossShown&) = delete;
  CrossShown& operator=(const CrossShown&) = delete;

 private:
  void Put() {
    if (image_) PutImage(v_, x_, y_, image_, PutOp::kXor);
  }
  Video& v_;
  const std::uint8_t* image_;
  int x_, y_;
};

}  // namespace

void BlinkCursor(Session& s, const GraphicsState& g, std::int16_t column, std::int16_t row) {
  CrossShown cross(s.pc.video, g.CursorImage.get(), column - CursorHalfWidth,
                   row - CursorHalfHeight);
  s.con().Delay(10);
}

}  // namespace kurvato
