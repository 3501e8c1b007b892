#include "os/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace kurvato {
namespace {

using Clock = std::chrono::steady_clock;

// The printer file may be a device or a pipe (a parallel port, a FIFO); one
// that stops taking data must not stop the program, so it is written without
// blocking and given the same time as an lp job. Returns 0 or an errno value.
int WriteAll(int fd, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) return EIO;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return errno;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return ETIMEDOUT;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return errno;
  }
  return 0;
}

class FilePrinter : public PrinterChannel {
 public:
  explicit FilePrinter(std::string path) : path_(std::move(path)) {}

  std::optional<std::string> PrintJob(const std::string& bytes, const std::string&) override {
    // O_NONBLOCK also keeps the open of a FIFO without a reader from waiting.
    int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return Failure(errno);
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
      int error = errno;
      ::close(fd);
      return Failure(error);
    }
    int error = WriteAll(fd, bytes, Clock::now() + kLpTimeLimit);
    // Only a regular file can take a failed append back.
    if (error != 0 && S_ISREG(before.st_mode) && ::ftruncate(fd, before.st_size) != 0) {
      // The write's error is the one to tell.
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) return Failure(error);
    return std::nullopt;
  }

 private:
  std::string Failure(int error) const {
    return "Cannot print to " + path_ + ": " + std::strerror(error);
  }

  std::string path_;
};

}  // namespace

std::unique_ptr<PrinterChannel> MakeFilePrinter(const std::string& path) {
  return std::make_unique<FilePrinter>(path);
}

}  // namespace kurvato
