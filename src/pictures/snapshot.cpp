#include "pictures/snapshot.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "pc/pc_colours.h"
#include "pictures/png_writer.h"

namespace kurvato {

bool WriteScreenPng(const std::string& path, const Video& video) {
  return video.HasPicture() && WritePng(path, video.Width(), video.Height(), FramebufferRgb(video));
}

bool WriteSnapshot(const Video& video, const std::string& dir, int number,
                   const SnapshotFormats& formats) {
  if (dir.empty() || !video.HasPicture()) return false;
  char name[32];
  std::snprintf(name, sizeof name, "plot-%03d", number);
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  const std::string path = (std::filesystem::path(dir) / name).string();
  bool ok = true;
  if (formats.png) ok = WriteScreenPng(path + ".png", video) && ok;
  if (formats.svg) ok = WriteSvg(path + ".svg", video, formats.svgColours) && ok;
  return ok;
}

}  // namespace kurvato
