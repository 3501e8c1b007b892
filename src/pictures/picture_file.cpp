#include "pictures/picture_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>

namespace kurvato {

bool ReplaceFile(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  try {
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);  // mkstemp makes 0600
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
      close(fd);
      unlink(temp.c_str());
      return false;
    }
    bool ok = write(file);
    ok = std::fclose(file) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    return ok;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace kurvato
