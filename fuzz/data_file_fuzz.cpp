// The data file reader and the table reader over any bytes: they must end,
// never read out of bounds, and give only point numbers, counts, rows and
// headings within their limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "commands/file_input.h"
#include "formats/csv_table.h"
#include "formats/point_file.h"
#include "os/text_file_source.h"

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

void CheckTable(const kurvato::CsvTable& t, std::size_t lines) {
  using kurvato::TableFault;
  Check(t.points.size() <= static_cast<std::size_t>(kurvato::kMaxPoints));
  Check(t.heading.size() <= 60 && t.heading.find_first_of("\t\r\n") == std::string::npos);
  Check(t.hasHeader || t.heading.empty());
  Check(t.fault != TableFault::kNone || !t.points.empty());
  Check(t.fault == TableFault::kNoPoints ? t.faultLine == 0 : t.faultLine >= 0);
  Check(static_cast<std::size_t>(t.faultLine) <= lines + 1);
  Check(t.separator == '\t' || t.separator == ';' || t.separator == ',');
}

void ReadAsTable(const std::string& bytes, kurvato::TableKind kind, const kurvato::Build& build) {
  // The raw bytes, a character at a time to the end and stopped early as
  // FileInput stops: the same table.
  std::size_t lines = 0;
  for (char c : bytes) lines += c == '\r' || c == '\n';
  kurvato::CsvTable whole = kurvato::ReadCsvTable(bytes, kind, build);
  CheckTable(whole, lines);
  kurvato::CsvTableReader all(kind, build);
  for (char c : bytes) all.Feed(c);
  Check(all.Finish() == whole);
  // As FileInput sees a file: line ends made CR LF, a Ctrl-Z the end.
  kurvato::TextFileReader file;
  file.OpenBytes(bytes);
  kurvato::CsvTableReader reader(kind, build);
  for (int c = file.Peek(); c != kurvato::TextFileReader::kEnd && !reader.Done(); c = file.Peek()) {
    reader.Feed(static_cast<char>(c));
    file.Next();
  }
  CheckTable(reader.Finish(), lines);
  if (kind == kurvato::TableKind::kTsv) Check(whole.separator == '\t');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadAsDataFile(bytes, kurvato::SoftwareRealBuild());
  ReadAsDataFile(bytes, kurvato::CoprocessorBuild());
  ReadAsTable(bytes, kurvato::TableKind::kCsv, kurvato::SoftwareRealBuild());
  ReadAsTable(bytes, kurvato::TableKind::kCsv, kurvato::CoprocessorBuild());
  ReadAsTable(bytes, kurvato::TableKind::kTsv, kurvato::SoftwareRealBuild());
  return 0;
}
