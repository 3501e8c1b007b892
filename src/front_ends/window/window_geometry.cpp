#include "front_ends/window/window_geometry.h"

#include <algorithm>

#include "pc/screen_render.h"

namespace kurvato {

PictureFit FitPicture(int width, int height, bool aspect43, int windowWidth, int windowHeight) {
  PictureFit fit;
  int unitWidth = 0, unitHeight = 0;
  ScaledSize(width, height, 1, aspect43, unitWidth, unitHeight);
  if (unitWidth > 0 && unitHeight > 0) {
    fit.scale = std::max(1, std::min(windowWidth / unitWidth, windowHeight / unitHeight));
  }
  ScaledSize(width, height, fit.scale, aspect43, fit.width, fit.height);
  fit.x = std::max(0, (windowWidth - fit.width) / 2);
  fit.y = std::max(0, (windowHeight - fit.height) / 2);
  return fit;
}

}  // namespace kurvato
