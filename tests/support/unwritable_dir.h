// A directory that cannot be written into, for the tests of writes that fail.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace kurvato::testing {

// A directory that nobody may write into, root included (by the immutable
// flag, where the file system has it). usable() is false when it cannot be
// made so here; the flag is taken off again at the end.
class UnwritableDir {
 public:
  explicit UnwritableDir(std::string path) : path_(std::move(path)) {
    ::chmod(path_.c_str(), 0555);
    int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
      int flags = 0;
      if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags |= FS_IMMUTABLE_FL;
        immutable_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
      }
      ::close(fd);
    }
    std::string probe = path_ + "/probe";
    int p = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    usable_ = p < 0;
    if (p >= 0) {
      ::close(p);
      ::unlink(probe.c_str());
    }
  }
  ~UnwritableDir() {
    if (immutable_) {
      int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY);
      int flags = 0;
      if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      if (fd >= 0) ::close(fd);
    }
    ::chmod(path_.c_str(), 0755);
  }
  UnwritableDir(const UnwritableDir&) = delete;
  UnwritableDir& operator=(const UnwritableDir&) = delete;

  bool usable() const { return usable_; }

 private:
  std::string path_;
  bool immutable_ = false;
  bool usable_ = false;
};

}  // namespace kurvato::testing
