#include "pictures/svg_picture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/cp437.h"
#include "core/utf8.h"
#include "pc/pc_colours.h"
#include "pictures/picture_file.h"

namespace kurvato {
namespace {

// A coordinate given in half pixels: lines run through the pixels' middles.
std::string Halves(long twice) {
  std::string text = std::to_string(twice / 2);
  if (twice % 2 != 0) {
    if (twice < 0 && twice / 2 == 0) text = "-0";
    text += ".5";
  }
  return text;
}

std::string Whole(long n) {
  return std::to_string(n);
}

// The x, y, width and height attributes of the pixels of a box.
std::string BoxAttributes(const PixelBox& b) {
  return "x=\"" + Whole(b.left) + "\" y=\"" + Whole(b.top) + "\" width=\"" +
         Whole(b.right - b.left + 1) + "\" height=\"" + Whole(b.bottom - b.top + 1) + "\"";
}

std::string Hex(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

void AppendEscaped(std::string& out, char32_t u) {
  switch (u) {
    case U'&':
      out += "&amp;";
      break;
    case U'<':
      out += "&lt;";
      break;
    case U'>':
      out += "&gt;";
      break;
    default:
      AppendUtf8(out, u);
  }
}

// A glyph that shows nothing: the blank, code 0 and code 255.
bool Blank(std::uint8_t ch) {
  return ch == ' ' || ch == 0 || ch == 255;
}

class SvgDocument {
 public:
  SvgDocument(const Video& video, SvgColours colours)
      : list_(video.drawn),
        palette_(FramebufferPalette(video)),
        light_(colours == SvgColours::kLight) {}

  std::string Make() {
    const std::vector<DrawnItem>& items = list_.Items();
    CollectClips(items);
    const int w = list_.Width(), h = list_.Height();
    const int fontSize = std::max(1, std::min(list_.CellHeight() - 1, list_.CellWidth() * 5 / 3));
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Whole(w) +
            "\" height=\"" + Whole(h) + "\" viewBox=\"0 0 " + Whole(w) + " " + Whole(h) +
            "\" shape-rendering=\"crispEdges\" font-family=\"DejaVu Sans Mono, Menlo, Consolas, "
            "monospace\" font-size=\"" +
            Whole(fontSize) + "\">\n";
    if (!clips_.empty()) {
      out_ += "<defs>\n";
      for (std::size_t i = 0; i < clips_.size(); ++i) {
        const PixelBox& c = clips_[i];
        out_ += "<clipPath id=\"clip" + Whole(static_cast<long>(i + 1)) + "\"><rect " +
                BoxAttributes(c) + "/></clipPath>\n";
      }
      out_ += "</defs>\n";
    }
    out_ += "<rect class=\"screen\" width=\"" + Whole(w) + "\" height=\"" + Whole(h) +
            "\" fill=\"" + Colour(0) + "\"/>\n";
    for (std::size_t i = 0; i < items.size();) i = Item(items, i);
    if (const std::optional<DrawnCross>& cross = list_.Cross()) Cross(*cross);
    out_ += "</svg>\n";
    return std::move(out_);
  }

 private:
  std::string Colour(std::uint8_t colour) const {
    if (light_) return colour == 0 ? "#ffffff" : "#000000";
    return Hex(palette_[colour & 15]);
  }

  void CollectClips(const std::vector<DrawnItem>& items) {
    for (const DrawnItem& item : items) {
      if (item.clip == list_.Screen()) continue;
      if (std::find(clips_.begin(), clips_.end(), item.clip) == clips_.end()) {
        clips_.push_back(item.clip);
      }
    }
  }

  // The clip-path attribute of an item that its clip cuts.
  std::string ClipOf(const DrawnItem& item) const {
    if (item.clip == list_.Screen()) return "";
    const auto at = std::find(clips_.begin(), clips_.end(), item.clip);
    return " clip-path=\"url(#clip" + Whole(static_cast<long>(at - clips_.begin() + 1)) + ")\"";
  }

  // Writes the item at i (with the pixels or text cells that follow it and
  // belong with it) and returns the index of the next.
  std::size_t Item(const std::vector<DrawnItem>& items, std::size_t i) {
    const DrawnItem& item = items[i];
    switch (item.kind) {
      case DrawnKind::kLine:
        Line(item, "line");
        return i + 1;
      case DrawnKind::kRectangle:
        Rectangle(item);
        return i + 1;
      case DrawnKind::kMarker:
        Marker(item);
        return i + 1;
      case DrawnKind::kFill:
        out_ += "<rect class=\"fill\" " + BoxAttributes({item.x1, item.y1, item.x2, item.y2}) +
                " fill=\"" + Colour(item.colour) + "\"" + ClipOf(item) + "/>\n";
        return i + 1;
      case DrawnKind::kPixel:
        return Pixels(items, i);
      case DrawnKind::kText:
        return TextRun(items, i);
    }
    return i + 1;
  }

  // Through the middles of its end pixels, each end reaching half a pixel
  // further along the line's main direction, so that a line along a row or
  // a column covers the very pixels the screen lights.
  void Line(const DrawnItem& item, const char* cls) {
    long x1 = item.x1, y1 = item.y1, x2 = item.x2, y2 = item.y2;
    const bool across = std::labs(x2 - x1) >= std::labs(y2 - y1);
    long ax1 = 2 * x1 + 1, ay1 = 2 * y1 + 1, ax2 = 2 * x2 + 1, ay2 = 2 * y2 + 1;
    if (across) {
      if (x1 > x2) std::swap(ax1, ax2), std::swap(ay1, ay2);
      ax1 -= 1, ax2 += 1;
    } else {
      if (y1 > y2) std::swap(ax1, ax2), std::swap(ay1, ay2);
      ay1 -= 1, ay2 += 1;
    }
    out_ += std::string("<line class=\"") + cls + "\" x1=\"" + Halves(ax1) + "\" y1=\"" +
            Halves(ay1) + "\" x2=\"" + Halves(ax2) + "\" y2=\"" + Halves(ay2) + "\" stroke=\"" +
            Colour(item.colour) + "\" stroke-width=\"" + Whole(item.thickness) + "\"" +
            ClipOf(item) + "/>\n";
  }

  void Rectangle(const DrawnItem& item) {
    if (item.x1 == item.x2 || item.y1 == item.y2) {
      // No inside: a line (SVG draws no rectangle without a width).
      Line(item, "rectangle");
      return;
    }
    out_ += "<rect class=\"rectangle\" x=\"" + Halves(2L * item.x1 + 1) + "\" y=\"" +
            Halves(2L * item.y1 + 1) + "\" width=\"" + Whole(item.x2 - item.x1) + "\" height=\"" +
            Whole(item.y2 - item.y1) + "\" fill=\"none\" stroke=\"" + Colour(item.colour) +
            "\" stroke-width=\"" + Whole(item.thickness) + "\"" + ClipOf(item) + "/>\n";
  }

  // A 5 x 3 outline around the centre pixel.
  void Marker(const DrawnItem& item) {
    out_ += "<g class=\"marker\"" + ClipOf(item) + "><rect x=\"" + Halves(2L * item.x1 - 3) +
            "\" y=\"" + Halves(2L * item.y1 - 1) +
            "\" width=\"4\" height=\"2\" fill=\"none\" stroke=\"" + Colour(item.colour) +
            "\" stroke-width=\"1\"/><rect x=\"" + Whole(item.x1) + "\" y=\"" + Whole(item.y1) +
            "\" width=\"1\" height=\"1\" fill=\"" + Colour(item.centre) + "\"/></g>\n";
  }

  // Pixels drawn one after another in one colour (the fitted curve) as one
  // path of unit squares.
  std::size_t Pixels(const std::vector<DrawnItem>& items, std::size_t i) {
    const DrawnItem& first = items[i];
    out_ +=
        "<path class=\"pixels\" fill=\"" + Colour(first.colour) + "\"" + ClipOf(first) + " d=\"";
    std::size_t j = i;
    for (; j < items.size(); ++j) {
      const DrawnItem& p = items[j];
      if (p.kind != DrawnKind::kPixel || p.colour != first.colour || !(p.clip == first.clip)) {
        break;
      }
      out_ += "M" + Whole(p.x1) + " " + Whole(p.y1) + "h1v1h-1z";
    }
    out_ += "\"/>\n";
    return j;
  }

  // Console text written one cell after another along a row, in one pair of
  // colours: the cells' background, then the characters, each placed on its
  // cell.
  std::size_t TextRun(const std::vector<DrawnItem>& items, std::size_t i) {
    const DrawnItem& first = items[i];
    std::size_t j = i + 1;
    while (j < items.size()) {
      const DrawnItem& t = items[j];
      const DrawnItem& previous = items[j - 1];
      if (t.kind != DrawnKind::kText || t.cell.row != first.cell.row ||
          t.cell.column != previous.cell.column + 1 || t.colour != first.colour ||
          t.background != first.background || t.x1 != previous.x2 + 1 || !(t.clip == first.clip)) {
        break;
      }
      ++j;
    }
    std::uint8_t ink = first.colour, paper = first.background;
    const bool hidden = ink == paper;
    if (light_) {
      // Black on white; a cell lit behind its text becomes white on black.
      ink = paper == 0 ? 1 : 0;
      paper = paper == 0 ? 0 : 1;
    }
    const DrawnItem& last = items[j - 1];
    const std::string clip = ClipOf(first);
    if (!clip.empty()) out_ += "<g" + clip + ">\n";
    out_ += "<rect class=\"cells\" " + BoxAttributes({first.x1, first.y1, last.x2, last.y2}) +
            " fill=\"" + Colour(paper) + "\"/>\n";
    const bool visible = std::any_of(items.begin() + static_cast<std::ptrdiff_t>(i),
                                     items.begin() + static_cast<std::ptrdiff_t>(j),
                                     [](const DrawnItem& t) { return !Blank(t.ch); });
    if (!hidden && visible) Characters(items, i, j, ink);
    if (!clip.empty()) out_ += "</g>\n";
    return j;
  }

  void Characters(const std::vector<DrawnItem>& items, std::size_t i, std::size_t j,
                  std::uint8_t ink) {
    const DrawnItem& first = items[i];
    const DrawnItem& last = items[j - 1];
    // Each character stays in its cell, as on the screen, whatever the font.
    const PixelBox cells = Intersection({first.x1, first.y1, last.x2, last.y2}, first.clip);
    const std::string id = "cells" + Whole(++textRuns_);
    out_ += "<clipPath id=\"" + id + "\"><rect " + BoxAttributes(cells) + "/></clipPath>\n";
    const int baseline = first.y1 + list_.CellHeight() * 4 / 5;
    out_ += "<text clip-path=\"url(#" + id + ")\" x=\"";
    for (std::size_t k = i; k < j; ++k) {
      if (k > i) out_ += ' ';
      out_ += Whole(items[k].x1);
    }
    out_ += "\" y=\"" + Whole(baseline) + "\" fill=\"" + Colour(ink) + "\" xml:space=\"preserve\">";
    for (std::size_t k = i; k < j; ++k) AppendEscaped(out_, Cp437ToUnicode(items[k].ch));
    out_ += "</text>\n";
  }

  void Cross(const DrawnCross& c) {
    DrawnItem arm;
    arm.kind = DrawnKind::kLine;
    arm.colour = c.colour;
    arm.clip = list_.Screen();
    out_ += "<g class=\"cursor\">\n";
    for (int sign : {1, -1}) {
      arm.x1 = c.x - c.halfWidth, arm.y1 = c.y + sign * c.halfHeight;
      arm.x2 = c.x + c.halfWidth, arm.y2 = c.y - sign * c.halfHeight;
      Line(arm, "line");
    }
    out_ += "</g>\n";
  }

  const DrawingList& list_;
  std::array<std::uint32_t, 16> palette_;
  bool light_;
  std::vector<PixelBox> clips_;
  long textRuns_ = 0;
  std::string out_;
};

}  // namespace

std::string SvgPicture(const Video& video, SvgColours colours) {
  return SvgDocument(video, colours).Make();
}

bool WriteSvg(const std::string& path, const Video& video, SvgColours colours) {
  if (!video.HasPicture()) return false;
  std::string text;
  try {
    text = SvgPicture(video, colours);
  } catch (const std::exception&) {
    return false;
  }
  return ReplaceFile(path, [&](std::FILE* file) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
  });
}

}  // namespace kurvato
