// The graphics operations the plot draws with, on the Video's framebuffer:
// start-up with adapter detection, result codes, screen size, viewport with
// clipping, colour, solid thin and thick lines, rectangles, pixels, and
// pictures that can be put back with XOR.
//
// Coordinates are pixels relative to the viewport's top left; with clipping
// on nothing is drawn outside the viewport, and nothing ever outside the
// screen. A colour number beyond the mode's largest draws as the largest.
// Lines, rectangles and pixels are recorded in the Video's list of what was
// drawn as they are drawn; pictures put with PutImage are not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pc/video.h"

namespace kurvato {

// Result codes.
inline constexpr std::int16_t kGrOk = 0;
inline constexpr std::int16_t kGrNoInitGraph = -1;
inline constexpr std::int16_t kGrNotDetected = -2;
inline constexpr std::int16_t kGrFileNotFound = -3;
inline constexpr std::int16_t kGrError = -11;

// The driver number that asks InitGraph to detect the adapter.
inline constexpr std::int16_t kDetect = 0;

inline constexpr std::uint16_t kSolidLine = 0;
inline constexpr std::uint16_t kNormWidth = 1;
inline constexpr std::uint16_t kThickWidth = 3;

// How PutImage combines a picture with the screen.
enum class PutOp : std::uint8_t { kCopy, kXor, kOr, kAnd, kNot };

// Detects the adapter (GraphDriver = kDetect) and enters its graphics mode
// with a cleared screen, the whole screen as viewport, drawing colour
// GetMaxColor and solid thin lines. GraphDriver and GraphMode come back as the
// detected driver and mode; on failure GraphDriver holds the error code and
// the screen is untouched. driverPath is where the driver file would be
// looked for ("" the current directory).
void InitGraph(Video& v, std::int16_t& GraphDriver, std::int16_t& GraphMode,
               std::string_view driverPath);
// The code of the last operation that failed, or kGrOk; reading it resets it.
std::int16_t GraphResult(Video& v);
// The message for a result code; for a missing driver file it names the file
// InitGraph looked for.
std::string GraphErrorMsg(const Video& v, std::int16_t ErrorCode);

std::uint16_t GetMaxX(const Video& v);
std::uint16_t GetMaxY(const Video& v);
std::uint16_t GetMaxColor(const Video& v);

// In screen pixels. A viewport outside the screen or inside out is refused
// with kGrError and the old one stays.
void SetViewPort(Video& v, int x1, int y1, int x2, int y2, bool clip);
std::uint16_t GetColor(const Video& v);
void SetColor(Video& v, std::uint16_t colour);
// Only solid lines are drawn; thickness kNormWidth or kThickWidth (three
// pixels across the line's main direction). Anything else gives kGrError.
void SetLineStyle(Video& v, std::uint16_t lineStyle, std::uint16_t pattern,
                  std::uint16_t thickness);

// Bresenham's line in the drawing colour, the same pixels in either direction.
void Line(Video& v, int x1, int y1, int x2, int y2);
void Rectangle(Video& v, int x1, int y1, int x2, int y2);
void PutPixel(Video& v, int x, int y, std::uint16_t colour);

// While one lives, the list records nothing: what is drawn meanwhile is one
// shape, recorded by itself, or is taken away again before anything else is
// drawn (a picture drawn only to be taken with GetImage).
class RecordedAsOne {
 public:
  explicit RecordedAsOne(Video& v) : v_(v) { v_.drawn.Hold(); }
  ~RecordedAsOne() { v_.drawn.Release(); }
  RecordedAsOne(const RecordedAsOne&) = delete;
  RecordedAsOne& operator=(const RecordedAsOne&) = delete;

 private:
  Video& v_;
};

// A plot's data marker at (x, y), in viewport pixels: while one lives, the
// lines and the pixel it is drawn with are recorded as this one marker, its
// outline in the drawing colour and its centre in the given colour.
class MarkerRecord {
 public:
  MarkerRecord(Video& v, int x, int y, std::uint16_t centre);
  ~MarkerRecord() { v_.drawn.Release(); }
  MarkerRecord(const MarkerRecord&) = delete;
  MarkerRecord& operator=(const MarkerRecord&) = delete;

 private:
  Video& v_;
};

// Bytes GetImage needs for the rectangle; 0 when it would not fit 64K bytes.
std::uint16_t ImageSize(int x1, int y1, int x2, int y2);
// Copies the rectangle into bitmap (ImageSize bytes); pixels off the screen
// read as 0.
void GetImage(const Video& v, int x1, int y1, int x2, int y2, std::uint8_t* bitmap);
// Puts a picture from GetImage with its top left at (x, y), clipped pixel by
// pixel.
void PutImage(Video& v, int x, int y, const std::uint8_t* bitmap, PutOp op);

}  // namespace kurvato
