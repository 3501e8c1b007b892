#include "batch/standard_streams.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "os/text_file.h"

namespace kurvato {
namespace {

constexpr std::size_t kMaxInput = std::size_t{64} << 20;
constexpr std::size_t kChunk = 64 * 1024;

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

StandardInput ReadStandardInput() {
  StandardInput in;
  for (;;) {
    const std::size_t size = in.bytes.size();
    if (size > kMaxInput) {
      in.error = "more than 64 MiB";
      break;
    }
    in.bytes.resize(size + kChunk);
    ssize_t n = ::read(STDIN_FILENO, in.bytes.data() + size, kChunk);
    if (n < 0 && errno == EINTR) {
      in.bytes.resize(size);
      continue;
    }
    in.bytes.resize(size + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    if (n < 0) in.error = ErrorText(errno);
    if (n <= 0) break;
  }
  if (!in.error.empty()) in.bytes.clear();
  return in;
}

bool WriteStandardOutput(std::string_view text) {
  return WriteAll(STDOUT_FILENO, text);
}

void WriteStandardError(std::string_view text) {
  WriteAll(STDERR_FILENO, text);
}

}  // namespace kurvato
