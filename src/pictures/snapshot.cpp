#include "pictures/snapshot.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "pc/pc_colours.h"
#include "pictures/png_writer.h"

namespace kurvato {

bool WriteSnapshot(const Video& video, const std::string& dir, int number) {
  if (dir.empty() || !video.HasPicture()) return false;
  char name[32];
  std::snprintf(name, sizeof name, "plot-%03d.png", number);
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  std::string path = (std::filesystem::path(dir) / name).string();
  return WritePng(path, video.Width(), video.Height(), FramebufferRgb(video));
}

}  // namespace kurvato
