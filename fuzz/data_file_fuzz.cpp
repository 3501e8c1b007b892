// The data file reader over any bytes: it must end, never read out of bounds,
// and give only point numbers, counts and headings within their limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/file_input.h"
#include "session/text_file_source.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void ReadAsDataFile(const std::string& bytes, const kurvato::Build& build) {
  using kurvato::DataFileFault;
  kurvato::TextFileSource file;
  file.file.OpenBytes(bytes);
  std::int16_t count = 0;
  std::string heading;
  if (kurvato::ReadDataFileStart(file, count, heading) != DataFileFault::kNone) return;
  Check(count >= 1 && count <= kurvato::kMaxPoints && heading.size() <= 60);
  // Every row takes at least one character, so the rows are fewer than the bytes.
  for (std::size_t rows = 0;; ++rows) {
    Check(rows <= bytes.size());
    std::int16_t point = 0;
    kurvato::Real x, fx;
    if (kurvato::ReadPointRow(file, build, point, x, fx) != DataFileFault::kNone) return;
    Check(point >= 1 && point <= kurvato::kMaxPoints);
    if (point == count) return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadAsDataFile(bytes, kurvato::SoftwareRealBuild());
  ReadAsDataFile(bytes, kurvato::CoprocessorBuild());
  return 0;
}
