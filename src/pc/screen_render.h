// The PC screen as its monitor shows it, as RGB pixels: a text mode drawn
// from the 80x25 cells with the 8x14 font, a graphics mode from the
// framebuffer. Front ends that show pixels (the window) draw this.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kurvato {

class Pc;
class Video;

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row from the top left
  friend bool operator==(const RgbPicture&, const RgbPicture&) = default;
};

// Where the blinking stands at the moment of showing: blinking characters
// and the text cursor each are either shown or not.
struct BlinkPhase {
  bool characters = true;
  bool cursor = true;
};

// The adapter blinks characters every 16 frames and the cursor every 8, at
// about 60 frames a second. Phase for a time in milliseconds.
BlinkPhase BlinkPhaseAt(long long milliseconds);
// Milliseconds from then to the next change of either phase.
int MillisecondsToBlinkChange(long long milliseconds);

// The screen as it stands: text cells (attribute bit 7 blinks, bits 4-6 are
// the background), the cursor as the scan lines of its shape in the cell's
// foreground colour, or the graphics screen while a graphics mode is on.
RgbPicture RenderPcScreen(const Pc& pc, BlinkPhase phase = {});

// The picture at a whole-number scale, each pixel repeated; with aspect43
// stretched to the 4:3 shape of a PC monitor (640x350 to 640x480 before
// scaling), rows repeated as nearest.
RgbPicture ScalePicture(const RgbPicture& picture, int scale, bool aspect43);

// The size ScalePicture gives for a width x height picture.
void ScaledSize(int width, int height, int scale, bool aspect43, int& outWidth, int& outHeight);

}  // namespace kurvato
