#include "os/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kurvato {
namespace {

constexpr int kCtrlZ = 26;
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kSmallChunk = 4 * 1024;

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string LastPartOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The new file beside a target is named after it: ".kurvato-NAME-" and six
// characters of mkstemp's (NAME cut so that the whole fits a name's 255 bytes).
constexpr std::string_view kTemporaryStart = ".kurvato-";
constexpr std::size_t kTemporaryRandom = 6;
constexpr std::size_t kLongestName = 255;

std::string TemporaryPrefix(const std::string& target) {
  std::string last = LastPartOf(target);
  last.resize(std::min(last.size(), kLongestName - kTemporaryStart.size() - 1 - kTemporaryRandom));
  return std::string(kTemporaryStart) + last + "-";
}

// When this process began: a temporary of ours older than that is left by a
// Save that was killed or crashed before its rename.
const timespec kProcessStart = [] {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}();

bool Before(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Removes what killed Saves of the target left in its directory: files of the
// target's own temporary name only, regular files of this user, older than
// this process, that no Save holds (a Save locks its temporary while it
// writes).
void RemoveStaleTemporaries(const std::string& directory, const std::string& prefix) {
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name.size() != prefix.size() + kTemporaryRandom || !name.starts_with(prefix)) continue;
    const std::string path = directory + "/" + std::string(name);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        Before(st.st_mtim, kProcessStart) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      stale.push_back(path);
    }
    ::close(fd);
  }
  ::closedir(dir);
  for (const std::string& path : stale) ::unlink(path.c_str());
}

bool WriteAll(int fd, const char* data, std::size_t size, int& errorNumber) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      errorNumber = errno;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes at an offset; written counts what reached the file, also on failure.
bool WriteAllAt(int fd, std::string_view data, off_t offset, std::size_t& written,
                int& errorNumber) {
  written = 0;
  while (written < data.size()) {
    ssize_t n = ::pwrite(fd, data.data() + written, data.size() - written,
                         offset + static_cast<off_t>(written));
    if (n < 0) {
      if (errno == EINTR) continue;
      errorNumber = errno;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads the whole of fd from its start.
bool ReadAll(int fd, std::string& content, int& errorNumber) {
  content.clear();
  std::string chunk(kChunk, '\0');
  for (off_t offset = 0;;) {
    ssize_t n = ::pread(fd, chunk.data(), chunk.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      errorNumber = errno;
      return false;
    }
    if (n == 0) return true;
    content.append(chunk.data(), static_cast<std::size_t>(n));
    offset += n;
  }
}

// Copies a whole file into fd. False, with errorNumber set, when it cannot.
bool CopyInto(int fd, const std::string& path, int& errorNumber) {
  int from = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) {
    errorNumber = errno;
    return false;
  }
  std::string chunk(kChunk, '\0');
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(from, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      errorNumber = errno;
      ok = false;
      break;
    }
    if (n == 0) break;
    if (!WriteAll(fd, chunk.data(), static_cast<std::size_t>(n), errorNumber)) {
      ok = false;
      break;
    }
  }
  ::close(from);
  return ok;
}

bool EndsRun(char c) {
  return c == '\r' || c == '\n' || c == kCtrlZ;
}

// A zero byte of x flagged in the high bit of each byte: exactly for the
// lowest one (a flag above it may be a borrow's).
std::uint64_t ZeroBytes(std::uint64_t x) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
  return (x - kOnes) & ~x & kHighs;
}

// Where the run of text from `from` stops: at the first CR, LF or code 26, or
// at the end. Eight bytes at a time, a byte equal to one of them being a
// zero byte after the exclusive or.
std::size_t RunEnd(const std::string& text, std::size_t from) {
  constexpr std::uint64_t kCr = 0x0D0D0D0D0D0D0D0Du, kLf = 0x0A0A0A0A0A0A0A0Au,
                          kEof = 0x1A1A1A1A1A1A1A1Au;
  std::size_t i = from;
#if defined(__SSE2__)
  // Sixteen bytes at a time where the machine compares them at once.
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), eof = _mm_set1_epi8(kCtrlZ);
  for (; i + 16 <= text.size(); i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i stops =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                     _mm_cmpeq_epi8(bytes, eof));
    if (const int found = _mm_movemask_epi8(stops); found != 0) {
      return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(found)));
    }
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= text.size(); i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + i, 8);
      const std::uint64_t found =
          ZeroBytes(word ^ kCr) | ZeroBytes(word ^ kLf) | ZeroBytes(word ^ kEof);
      if (found != 0) return i + static_cast<std::size_t>(std::countr_zero(found) / 8);
    }
  }
  while (i < text.size() && !EndsRun(text[i])) ++i;
  return i;
}

}  // namespace

std::string ErrorText(int errorNumber) {
  static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  return ::strerror_l(errorNumber, cLocale);
}

// --- reading ---------------------------------------------------------------

TextFileReader::~TextFileReader() {
  Close();
}

bool TextFileReader::Open(const std::string& nativePath) {
  Close();
  OpenBytes({});
  // Not blocking in the open: a pipe with no writer must not hang the program.
  int fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error_ = ErrorText(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = S_ISDIR(st.st_mode) ? ErrorText(EISDIR) : std::string("Not a regular file");
    ::close(fd);
    return false;
  }
  fd_ = fd;
  // A small file is read in one piece of its own size (and one byte more,
  // which finds its end), not into a whole chunk that is cleared first.
  chunk_ = std::clamp<std::size_t>(static_cast<std::size_t>(st.st_size) + 1, 1, kChunk);
  return true;
}

void TextFileReader::OpenBytes(std::string bytes) {
  Close();
  buffer_ = std::move(bytes);
  pos_ = runEnd_ = 0;
  rawEnd_ = failed_ = false;
  error_.clear();
  current_ = kEnd;
  presented_ = lineFeedDue_ = ended_ = false;
  atLineStart_ = true;
  line_ = 1;
}

void TextFileReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int TextFileReader::RawPeek() {
  if (pos_ < buffer_.size()) return static_cast<unsigned char>(buffer_[pos_]);
  if (rawEnd_ || fd_ < 0) {
    rawEnd_ = true;
    return kEnd;
  }
  buffer_.resize(chunk_);
  ssize_t n;
  do {
    n = ::read(fd_, buffer_.data(), buffer_.size());
  } while (n < 0 && errno == EINTR);
  // After a short read the next one most likely finds the end: a small one.
  chunk_ = n >= 0 && static_cast<std::size_t>(n) < buffer_.size() ? kSmallChunk : kChunk;
  if (n <= 0) {
    if (n < 0) {
      failed_ = true;
      error_ = ErrorText(errno);
    }
    buffer_.clear();
    pos_ = runEnd_ = 0;
    rawEnd_ = true;
    return kEnd;
  }
  buffer_.resize(static_cast<std::size_t>(n));
  pos_ = 0;
  runEnd_ = 0;
  return static_cast<unsigned char>(buffer_[0]);
}

void TextFileReader::Present() {
  presented_ = true;
  if (ended_) {
    current_ = kEnd;
    return;
  }
  if (lineFeedDue_) {
    current_ = '\n';
    return;
  }
  int c = RawPeek();
  if (c == kEnd || c == kCtrlZ) {
    ended_ = true;
    current_ = kEnd;
    return;
  }
  RawNext();
  if (c == '\r' || c == '\n') {
    if (c == '\r' && RawPeek() == '\n') RawNext();
    current_ = '\r';
    lineFeedDue_ = true;
    return;
  }
  current_ = c;
}

int TextFileReader::Peek() {
  if (!presented_) Present();
  return current_;
}

void TextFileReader::Next() {
  if (Peek() == kEnd) return;
  if (current_ == '\n') {
    lineFeedDue_ = false;
    atLineStart_ = true;
    ++line_;
  } else {
    atLineStart_ = false;
  }
  presented_ = false;
}

std::string_view TextFileReader::FindRun() {
  if (ended_ || lineFeedDue_) return {};
  if (presented_) {
    // A character presented but not taken is still in the buffer, just
    // behind pos_, unless it was a line end or the end.
    if (current_ == kEnd || current_ == '\r') return {};
    --pos_;
    presented_ = false;
  }
  if (pos_ >= buffer_.size() && RawPeek() == kEnd) return {};
  if (EndsRun(buffer_[pos_])) return {};
  // Where the run stops is looked for once, not at each token of a line.
  if (runEnd_ <= pos_) runEnd_ = RunEnd(buffer_, pos_);
  return {buffer_.data() + pos_, runEnd_ - pos_};
}

// --- writing ---------------------------------------------------------------

TextFileWriter::~TextFileWriter() {
  Discard();
}

bool TextFileWriter::Create(const std::string& nativePath) {
  return Start(nativePath, false);
}

bool TextFileWriter::Append(const std::string& nativePath) {
  return Start(nativePath, true);
}

bool TextFileWriter::Fail(int errorNumber) {
  if (!failed_) error_ = ErrorText(errorNumber);
  failed_ = true;
  Discard();
  return false;
}

void TextFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  inPlace_ = false;
  oldContent_.clear();
  oldContent_.shrink_to_fit();
}

bool TextFileWriter::StartInPlace(bool append) {
  // Read and write: the old content is read through the same open file.
  fd_ = ::open(target_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) return Fail(errno);
  int errorNumber = 0;
  if (!ReadAll(fd_, oldContent_, errorNumber)) return Fail(errorNumber);
  inPlace_ = true;
  append_ = append;
  return true;
}

bool TextFileWriter::CommitInPlace() {
  const off_t start = append_ ? static_cast<off_t>(oldContent_.size()) : 0;
  // A shorter text covers the whole old content all the same, padded with
  // blanks that no reader takes for data (behind the last point row of a
  // data file, a blank line in a table): killed before the file is cut to
  // it, the file still reads as the new text, never as new rows followed by
  // old ones. The padded text is on the disk before the cut.
  std::string text = text_;
  if (!append_ && oldContent_.size() > text.size()) {
    std::size_t pad = oldContent_.size() - text.size();
    text.append(pad >= 2 ? pad - 2 : pad, ' ');
    if (pad >= 2) text += "\r\n";
  }
  std::size_t written = 0;
  bool truncated = false;
  int errorNumber = 0;
  bool ok = WriteAllAt(fd_, text, start, written, errorNumber);
  if (ok && !append_ && text.size() > text_.size()) {
    ok = ::fsync(fd_) == 0;
    if (!ok) errorNumber = errno;
  }
  if (ok && !append_) {
    ok = ::ftruncate(fd_, static_cast<off_t>(text_.size())) == 0;
    if (!ok) errorNumber = errno;
    truncated = ok;
  }
  if (ok && ::fsync(fd_) != 0) {
    ok = false;
    errorNumber = errno;
  }
  if (!ok) {
    // The old content back: only the bytes that were overwritten, so that a
    // file size limit that stopped the write does not stop this too.
    if (!append_) {
      std::size_t touched = truncated ? oldContent_.size() : std::min(written, oldContent_.size());
      std::size_t restored = 0;
      int ignored = 0;
      WriteAllAt(fd_, std::string_view(oldContent_).substr(0, touched), 0, restored, ignored);
    }
    if (::ftruncate(fd_, static_cast<off_t>(oldContent_.size())) == 0) ::fsync(fd_);
    return Fail(errorNumber);
  }
  int fd = fd_;
  fd_ = -1;
  oldContent_.clear();
  inPlace_ = false;
  if (::close(fd) != 0) return Fail(errno);
  return true;
}

bool TextFileWriter::Start(const std::string& nativePath, bool append) {
  Discard();
  failed_ = false;
  error_.clear();
  text_.clear();
  target_ = nativePath;
  // Through a link the file it leads to is replaced, and the link stays.
  struct stat st {};
  if (::lstat(nativePath.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(nativePath.c_str(), nullptr)) {
      target_ = real;
      ::free(real);
    }
  }
  bool exists = ::stat(target_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return Fail(EISDIR);
  if (exists && !S_ISREG(st.st_mode)) {
    // A device cannot be replaced: write to it directly. Not blocking in the
    // open, so that a pipe with no reader fails instead of hanging.
    fd_ =
        ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : O_TRUNC));
    if (fd_ < 0) return Fail(errno);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return true;
  }
  // A file the user may not write is not replaced behind the user's back.
  if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
    return Fail(errno);
  }
  const std::string directory = DirectoryOf(target_);
  const std::string prefix = TemporaryPrefix(target_);
  RemoveStaleTemporaries(directory, prefix);
  std::string pattern = directory + "/" + prefix + std::string(kTemporaryRandom, 'X');
  fd_ = ::mkstemp(pattern.data());
  if (fd_ < 0) {
    // A folder in which no new file may be made: a file the user may write
    // is then written in place, its old content kept to be put back.
    if (exists && (errno == EACCES || errno == EPERM)) return StartInPlace(append);
    return Fail(errno);
  }
  temporary_ = pattern;
  // Held until the file is closed, or the process ends however it ends.
  ::flock(fd_, LOCK_EX);
  if (exists) {
    ::fchmod(fd_, st.st_mode & 07777);
    if (::fchown(fd_, st.st_uid, st.st_gid) != 0) {
      // Giving the file to another owner needs privileges; without them the
      // new file is the user's own, with the old mode.
    }
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
  }
  int errorNumber = 0;
  if (exists && append && !CopyInto(fd_, target_, errorNumber)) return Fail(errorNumber);
  return true;
}

bool TextFileWriter::Commit() {
  if (failed_ || fd_ < 0) return false;
  if (inPlace_) return CommitInPlace();
  int errorNumber = 0;
  if (!WriteAll(fd_, text_.data(), text_.size(), errorNumber)) return Fail(errorNumber);
  if (!temporary_.empty() && ::fsync(fd_) != 0) return Fail(errno);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return Fail(errno);
  if (!temporary_.empty()) {
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail(errno);
    temporary_.clear();
  }
  return true;
}

}  // namespace kurvato
