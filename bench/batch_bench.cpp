// Where a batch fit's time goes per file: reading a data file of 300 points,
// the fit of order 14, and writing its JSON line or its report; and the whole
// of one file as the batch run does it. bench/batch_speed.sh times the
// program itself against numpy.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "batch/batch_fit.h"
#include "core/workspace.h"
#include "formats/data_file_lines.h"
#include "formats/fit_json.h"
#include "formats/point_file.h"
#include "formats/report_lines.h"
#include "numerics/point_order.h"
#include "numerics/polynomial_fit.h"
#include "os/text_file_source.h"
#include "wave_data.h"

namespace kurvato {
namespace {

const Build& kBuild = SoftwareRealBuild();

// The benchmark's points as Save writes them in kurvato, in a file of their
// own.
const std::string& WaveFile() {
  static const std::string path = [] {
    Workspace ws;
    LoadWave(ws);
    const char* dir = std::getenv("TMPDIR");
    std::string p = std::string(dir && *dir ? dir : "/tmp") + "/kurvato-bench-wave-" +
                    std::to_string(getpid()) + ".dat";
    std::ofstream out(p, std::ios::binary);
    for (const std::string& line : DataFileLines(ws, kBuild)) out << line << "\r\n";
    return p;
  }();
  return path;
}

Workspace FittedWave() {
  Workspace ws;
  LoadWave(ws);
  SortPoints(ws.X, ws.Fx, ws.NumPoints);
  ws.NumTerms = kMaxTerms;
  StoreFit(FitPolynomial(kBuild, ws.X, ws.Fx, ws.NumPoints, ws.NumTerms).result, ws);
  ws.HaveFit = true;
  return ws;
}

void BM_BatchReadDataFile(benchmark::State& state) {
  const std::string& name = WaveFile();
  for (auto _ : state) {
    Workspace ws;
    if (LoadPointFile(kBuild, name, OpenExistingText(name), ws)) state.SkipWithError("unread");
    benchmark::DoNotOptimize(ws.Fx);
  }
}
BENCHMARK(BM_BatchReadDataFile)->Unit(benchmark::kMicrosecond);

void BM_BatchSortAndFit(benchmark::State& state) {
  Workspace points;
  LoadWave(points);
  for (auto _ : state) {
    Workspace ws = points;
    SortPoints(ws.X, ws.Fx, ws.NumPoints);
    PolynomialFit fit = FitPolynomial(kBuild, ws.X, ws.Fx, ws.NumPoints, kMaxTerms);
    if (!fit.Fitted()) state.SkipWithError("refused");
    StoreFit(fit.result, ws);
    benchmark::DoNotOptimize(ws.A);
  }
}
BENCHMARK(BM_BatchSortAndFit)->Unit(benchmark::kMicrosecond);

void BM_BatchJsonLine(benchmark::State& state) {
  const Workspace ws = FittedWave();
  for (auto _ : state) {
    std::string out;
    AppendFitJson(out, ws, kBuild, JsonLayout::kOneLine, {{"file", "\"wave.dat\""}});
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_BatchJsonLine)->Unit(benchmark::kMicrosecond);

void BM_BatchReport(benchmark::State& state) {
  const Workspace ws = FittedWave();
  for (auto _ : state) benchmark::DoNotOptimize(ReportLines(ws, kBuild));
}
BENCHMARK(BM_BatchReport)->Unit(benchmark::kMicrosecond);

// One file read, fitted and written as a JSON line, as the run does it.
void BM_BatchOneFile(benchmark::State& state) {
  BatchRequest request;
  request.files = {WaveFile(), WaveFile()};
  request.order = kMaxFitOrder;
  request.output = BatchOutput::kJsonLines;
  std::size_t written = 0;
  BatchStreams streams{[] { return StandardInput{}; },
                       [&](std::string_view text) {
                         written += text.size();
                         return true;
                       },
                       [](std::string_view) {}};
  for (auto _ : state) {
    if (BatchFit(kBuild, request, streams) != 0) state.SkipWithError("not fitted");
  }
  state.SetItemsProcessed(state.iterations() * 2);
  benchmark::DoNotOptimize(written);
}
BENCHMARK(BM_BatchOneFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kurvato
