#include "pc/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kurvato {
namespace {

constexpr std::size_t kImageHeader = 4;

// A pixel in viewport coordinates, kept inside the viewport when clipping.
void Plot(Video& v, int x, int y, unsigned colour) {
  const DrawingState& d = v.drawing;
  int ax = d.viewLeft + x;
  int ay = d.viewTop + y;
  if (d.clip && (ax < d.viewLeft || ax > d.viewRight || ay < d.viewTop || ay > d.viewBottom)) {
    return;
  }
  v.SetPixel(ax, ay, colour);
}

// The pixels of a line, always walked from the end with the smaller main
// coordinate so that a line and its reverse are the same; at an exact half
// the minor coordinate stays with that end.
template <typename PlotFn>
void BresenhamLine(int x1, int y1, int x2, int y2, PlotFn plot) {
  long dx = std::labs(static_cast<long>(x2) - x1);
  long dy = std::labs(static_cast<long>(y2) - y1);
  if (dx >= dy) {
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    int sy = y2 >= y1 ? 1 : -1;
    long err = 2 * dy - dx;
    for (int x = x1, y = y1;; ++x) {
      plot(x, y, true);
      if (x == x2) break;
      if (err > 0) {
        y += sy;
        err -= 2 * dx;
      }
      err += 2 * dy;
    }
  } else {
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    int sx = x2 >= x1 ? 1 : -1;
    long err = 2 * dx - dy;
    for (int y = y1, x = x1;; ++y) {
      plot(x, y, false);
      if (y == y2) break;
      if (err > 0) {
        x += sx;
        err -= 2 * dy;
      }
      err += 2 * dx;
    }
  }
}

// The box the viewport clips to, in screen pixels (the screen when clipping
// is off), and a viewport position on the screen.
PixelBox ClipBox(const Video& v) {
  const DrawingState& d = v.drawing;
  if (!d.clip) return {0, 0, v.Width() - 1, v.Height() - 1};
  return {d.viewLeft, d.viewTop, d.viewRight, d.viewBottom};
}

std::uint8_t ModeColour(const Video& v, unsigned colour) {
  return static_cast<std::uint8_t>(std::min(colour, static_cast<unsigned>(v.MaxColor())));
}

// Kept out of Line, whose pixel loop is the plot's busiest code.
[[gnu::noinline]] void RecordLine(Video& v, int x1, int y1, int x2, int y2) {
  const DrawingState& d = v.drawing;
  v.drawn.AddLine(d.viewLeft + x1, d.viewTop + y1, d.viewLeft + x2, d.viewTop + y2,
                  ModeColour(v, d.colour), d.thickness == kThickWidth ? kThickWidth : kNormWidth,
                  ClipBox(v));
}

}  // namespace

void InitGraph(Video& v, std::int16_t& GraphDriver, std::int16_t& GraphMode, std::string_view) {
  const GraphicsModeSpec* spec = GraphicsModeOf(v.adapter);
  std::int16_t code = kGrOk;
  if (spec == nullptr || (GraphDriver != kDetect && GraphDriver != spec->driver)) {
    code = kGrNotDetected;
  } else if (!v.driverFilePresent) {
    code = kGrFileNotFound;
  }
  if (code != kGrOk) {
    v.drawing.result = code;
    GraphDriver = code;
    return;
  }
  v.EnterGraphics(*spec);
  GraphDriver = spec->driver;
  GraphMode = spec->mode;
}

std::int16_t GraphResult(Video& v) {
  return std::exchange(v.drawing.result, kGrOk);
}

std::string GraphErrorMsg(const Video& v, std::int16_t ErrorCode) {
  const GraphicsModeSpec* spec = GraphicsModeOf(v.adapter);
  std::string file = spec ? spec->driverFile : "";
  switch (ErrorCode) {
    case kGrOk:
      return "No error";
    case kGrNoInitGraph:
      return "Graphics not initialised";
    case kGrNotDetected:
      return "Graphics hardware not detected";
    case kGrFileNotFound:
      return "Device driver file not found (" + file + ")";
    case kGrError:
      return "Graphics error";
    default:
      return "Graphics error " + std::to_string(ErrorCode);
  }
}

std::uint16_t GetMaxX(const Video& v) {
  return static_cast<std::uint16_t>(v.Width() - 1);
}
std::uint16_t GetMaxY(const Video& v) {
  return static_cast<std::uint16_t>(v.Height() - 1);
}
std::uint16_t GetMaxColor(const Video& v) {
  return static_cast<std::uint16_t>(v.MaxColor());
}

void SetViewPort(Video& v, int x1, int y1, int x2, int y2, bool clip) {
  if (x1 < 0 || y1 < 0 || x2 >= v.Width() || y2 >= v.Height() || x1 > x2 || y1 > y2) {
    v.drawing.result = kGrError;
    return;
  }
  v.drawing.viewLeft = x1;
  v.drawing.viewTop = y1;
  v.drawing.viewRight = x2;
  v.drawing.viewBottom = y2;
  v.drawing.clip = clip;
}

std::uint16_t GetColor(const Video& v) {
  return v.drawing.colour;
}
void SetColor(Video& v, std::uint16_t colour) {
  v.drawing.colour = colour;
}

void SetLineStyle(Video& v, std::uint16_t lineStyle, std::uint16_t, std::uint16_t thickness) {
  if (lineStyle != kSolidLine || (thickness != kNormWidth && thickness != kThickWidth)) {
    v.drawing.result = kGrError;
    return;
  }
  v.drawing.lineStyle = lineStyle;
  v.drawing.thickness = thickness;
}

void Line(Video& v, int x1, int y1, int x2, int y2) {
  if (!v.drawn.Held()) RecordLine(v, x1, y1, x2, y2);
  unsigned colour = v.drawing.colour;
  bool thick = v.drawing.thickness == kThickWidth;
  BresenhamLine(x1, y1, x2, y2, [&](int x, int y, bool mostlyAcross) {
    if (!thick) {
      Plot(v, x, y, colour);
      return;
    }
    for (int o = -1; o <= 1; ++o) {
      if (mostlyAcross) {
        Plot(v, x, y + o, colour);
      } else {
        Plot(v, x + o, y, colour);
      }
    }
  });
}

void Rectangle(Video& v, int x1, int y1, int x2, int y2) {
  const DrawingState& d = v.drawing;
  v.drawn.AddRectangle(d.viewLeft + x1, d.viewTop + y1, d.viewLeft + x2, d.viewTop + y2,
                       ModeColour(v, d.colour),
                       d.thickness == kThickWidth ? kThickWidth : kNormWidth, ClipBox(v));
  RecordedAsOne sides(v);
  Line(v, x1, y1, x2, y1);
  Line(v, x2, y1, x2, y2);
  Line(v, x2, y2, x1, y2);
  Line(v, x1, y2, x1, y1);
}

void PutPixel(Video& v, int x, int y, std::uint16_t colour) {
  if (!v.drawn.Held()) {
    v.drawn.AddPixel(v.drawing.viewLeft + x, v.drawing.viewTop + y, ModeColour(v, colour),
                     ClipBox(v));
  }
  Plot(v, x, y, colour);
}

MarkerRecord::MarkerRecord(Video& v, int x, int y, std::uint16_t centre) : v_(v) {
  const DrawingState& d = v.drawing;
  v.drawn.AddMarker(d.viewLeft + x, d.viewTop + y, ModeColour(v, d.colour), ModeColour(v, centre),
                    ClipBox(v));
  v.drawn.Hold();
}

std::uint16_t ImageSize(int x1, int y1, int x2, int y2) {
  long w = std::labs(static_cast<long>(x2) - x1) + 1;
  long h = std::labs(static_cast<long>(y2) - y1) + 1;
  long size = static_cast<long>(kImageHeader) + w * h;
  return size > 0xFFFF ? 0 : static_cast<std::uint16_t>(size);
}

void GetImage(const Video& v, int x1, int y1, int x2, int y2, std::uint8_t* bitmap) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  int w = x2 - x1 + 1;
  int h = y2 - y1 + 1;
  bitmap[0] = static_cast<std::uint8_t>((w - 1) & 0xFF);
  bitmap[1] = static_cast<std::uint8_t>((w - 1) >> 8);
  bitmap[2] = static_cast<std::uint8_t>((h - 1) & 0xFF);
  bitmap[3] = static_cast<std::uint8_t>((h - 1) >> 8);
  std::uint8_t* out = bitmap + kImageHeader;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      *out++ = v.Pixel(v.drawing.viewLeft + x1 + x, v.drawing.viewTop + y1 + y);
    }
  }
}

void PutImage(Video& v, int x, int y, const std::uint8_t* bitmap, PutOp op) {
  int w = (bitmap[0] | (bitmap[1] << 8)) + 1;
  int h = (bitmap[2] | (bitmap[3] << 8)) + 1;
  const std::uint8_t* in = bitmap + kImageHeader;
  const DrawingState& d = v.drawing;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      unsigned p = *in++;
      int ax = d.viewLeft + x + i;
      int ay = d.viewTop + y + j;
      if (d.clip && (ax < d.viewLeft || ax > d.viewRight || ay < d.viewTop || ay > d.viewBottom)) {
        continue;
      }
      unsigned s = v.Pixel(ax, ay);
      unsigned out = p;
      switch (op) {
        case PutOp::kCopy:
          break;
        case PutOp::kXor:
          out = s ^ p;
          break;
        case PutOp::kOr:
          out = s | p;
          break;
        case PutOp::kAnd:
          out = s & p;
          break;
        case PutOp::kNot:
          out = ~p & static_cast<unsigned>(v.MaxColor());
          break;
      }
      v.SetPixel(ax, ay, out);
    }
  }
}

}  // namespace kurvato
