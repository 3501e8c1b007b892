#include "wave_data.h"

#include <cmath>

#include "core/workspace.h"
#include "formats/point_file.h"
#include "os/text_file_source.h"

namespace kurvato {

void LoadWave(Workspace& ws) {
  ws.NumPoints = kMaxPoints;
  for (int i = 1; i <= kMaxPoints; ++i) {
    ws.X[i] = Real::FromDouble(-0.8 + 2.0 * (i - 1) / (kMaxPoints - 1));
    ws.Fx[i] = Real::FromDouble(100 + 50 * std::sin(i * 0.02) + 3 * std::cos(i * 7.7));
  }
}

std::string WaveFileDifference(const Build& build) {
  const std::string path = std::string(KURVATO_BENCH_DIR) + "/wave300.dat";
  TextFileSource file;
  if (!file.file.Open(path)) return path + ": " + file.file.Error();
  Workspace want;
  LoadWave(want);
  std::int16_t count = 0;
  std::string heading;
  if (ReadDataFileStart(file, count, heading) != DataFileFault::kNone || count != kMaxPoints) {
    return path + ": not a data file of 300 points";
  }
  for (int i = 1; i <= kMaxPoints; ++i) {
    std::int16_t point = 0;
    Real x, fx;
    if (ReadPointRow(file, build, point, x, fx) != DataFileFault::kNone || point != i) {
      return path + ": row " + std::to_string(i) + " unreadable";
    }
    // The comparison is exact, with no tolerance, so the file's digits must read back to the very
    // Real that FromDouble gave.
    if (x != want.X[i] || fx != want.Fx[i]) {
      return path + ": point " + std::to_string(i) + " differs from the benchmark's";
    }
  }
  return "";
}

}  // namespace kurvato
