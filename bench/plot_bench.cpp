// A whole plot with a fit, drawn into the framebuffer: scales kept, frame,
// dense grids, axes, labels, 300 markers and the 632-sample curve.
#include <benchmark/benchmark.h>

#include "core/workspace.h"
#include "pc/pc.h"
#include "plot/plot_graph.h"
#include "session/screens.h"
#include "session/session.h"

namespace kurvato {
namespace {

// Answers every question with Y (keep the existing scales) at once.
class AnswerYes : public FrontEnd {
 public:
  void WaitForKey() override { AttachedPc().keyboard.Push(PcKey::Char('Y')); }
  void PollKeys() override { WaitForKey(); }
  void Delay(int) override {}
  void Bell() override {}
};

void BM_PlotGraphWithFit(benchmark::State& state, const Build& (*build)()) {
  AnswerYes frontEnd;
  Pc pc(frontEnd);
  Session s(pc, build());
  Workspace& ws = s.ws;
  ws.NumPoints = kMaxPoints;
  for (int i = 1; i <= kMaxPoints; ++i) {
    double x = -10 + 40.0 * (i - 1) / (kMaxPoints - 1);
    ws.X[i] = Real::FromDouble(x);
    ws.Fx[i] = Real::FromDouble(0.01 * x * x * x - 0.2 * x * x + x + 3);
  }
  const double a[] = {3, 10, -20, 10, 0.5, -0.05};
  ws.NumTerms = 6;
  for (int j = 1; j <= ws.NumTerms; ++j) ws.A[j] = Real::FromDouble(a[j - 1]);
  ws.Xavg = Real::FromInt(10);
  ws.Favg = Real::FromInt(1);
  ws.HaveData = ws.HaveFit = true;
  ws.XMin = Real::FromInt(-10);
  ws.XMax = Real::FromInt(30);
  ws.YMin = Real::FromInt(-30);
  ws.YMax = Real::FromInt(100);
  ws.AutoScale = false;
  ws.HorzGrid = ws.VertGrid = ws.DenseGrid = true;
  ws.Title = "Benchmark";
  WorkScreen(s);
  for (auto _ : state) {
    PlotGraph(s, true);
    benchmark::DoNotOptimize(pc.video.Pixels().data());
  }
}

BENCHMARK_CAPTURE(BM_PlotGraphWithFit, kurvato, &SoftwareRealBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlotGraphWithFit, kurvato87, &CoprocessorBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kurvato
