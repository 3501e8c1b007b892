// The numbers behind LsqFit and Zap: a full-size fit, a smoothing pass, and the
// Real multiply-add that dominates both.
#include <benchmark/benchmark.h>

#include <cmath>

#include "numerics/polynomial_fit.h"
#include "numerics/smoothing.h"

namespace kurvato {
namespace {

const Build& BuildOf(const benchmark::State& state) {
  return state.range(0) ? CoprocessorBuild() : SoftwareRealBuild();
}

// 300 points spread about 0 (Xavg = 0.2), where an order-14 fit still keeps
// its accuracy and runs every step to the end.
void LoadWave(Workspace& ws) {
  ws.NumPoints = kMaxPoints;
  for (int i = 1; i <= kMaxPoints; ++i) {
    ws.X[i] = Real::FromDouble(-0.8 + 2.0 * (i - 1) / (kMaxPoints - 1));
    ws.Fx[i] = Real::FromDouble(100 + 50 * std::sin(i * 0.02) + 3 * std::cos(i * 7.7));
  }
}

void BM_FitOrder14Of300Points(benchmark::State& state) {
  const Build& build = BuildOf(state);
  Workspace ws;
  LoadWave(ws);
  for (auto _ : state) {
    ws.NumTerms = kMaxTerms;
    if (!FitPolynomial(build, ws.Xavg, ws.Favg, ws.X, ws.Fx, ws.FCalc, ws.Resid, ws.A,
                       ws.CoefErrors, ws.CorrCoef, ws.NumPoints, ws.NumTerms)
             .Fitted()) {
      state.SkipWithError("the fit was refused");
    }
    benchmark::DoNotOptimize(ws.A);
  }
}
BENCHMARK(BM_FitOrder14Of300Points)->ArgName("x87")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SmoothOrder9Of300Points(benchmark::State& state) {
  Workspace ws;
  LoadWave(ws);
  const Build& build = BuildOf(state);
  for (auto _ : state) {
    PointArray a = ws.Fx;
    ApplySmoothing(build, kMaxPoints, 9, a);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_SmoothOrder9Of300Points)
    ->ArgName("x87")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// sum := sum + a[i] * b[i] over 300 pairs: one normal-matrix element.
void BM_NormalSumOf300Products(benchmark::State& state) {
  Workspace ws;
  LoadWave(ws);
  for (auto _ : state) {
    Real sum;
    for (int i = 1; i <= kMaxPoints; ++i) sum = sum + ws.X[i] * ws.Fx[i];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kMaxPoints);
}
BENCHMARK(BM_NormalSumOf300Products);

}  // namespace
}  // namespace kurvato
