// The numbers behind LsqFit and Zap: a full-size fit, a smoothing pass, and the
// Real multiply-add that dominates both.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "core/workspace.h"
#include "double_fit.h"
#include "numerics/normal_equations.h"
#include "numerics/polynomial_fit.h"
#include "numerics/smoothing.h"
#include "wave_data.h"

namespace kurvato {
namespace {

const Build& BuildOf(const benchmark::State& state) {
  return state.range(0) ? CoprocessorBuild() : SoftwareRealBuild();
}

void BM_FitOrder14Of300Points(benchmark::State& state) {
  const Build& build = BuildOf(state);
  Workspace ws;
  LoadWave(ws);
  if (std::string why = WaveFileDifference(build); !why.empty()) state.SkipWithError(why.c_str());
  for (auto _ : state) {
    ws.NumTerms = kMaxTerms;
    PolynomialFit fit = FitPolynomial(build, ws.X, ws.Fx, ws.NumPoints, ws.NumTerms);
    if (!fit.Fitted()) state.SkipWithError("the fit was refused");
    benchmark::DoNotOptimize(fit.result.A);
  }
}
BENCHMARK(BM_FitOrder14Of300Points)->ArgName("x87")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same fit of the same points in plain double: what the 40-bit rounding
// costs on top of the algorithm.
void BM_FitOrder14Of300PointsInDouble(benchmark::State& state) {
  Workspace ws;
  LoadWave(ws);
  double x[kMaxPoints], f[kMaxPoints];
  for (int i = 1; i <= kMaxPoints; ++i) {
    x[i - 1] = ws.X[i].ToDouble();
    f[i - 1] = ws.Fx[i].ToDouble();
  }
  DoubleFitResult result;
  for (auto _ : state) {
    benchmark::DoNotOptimize(x);
    if (!DoubleFit(x, f, kMaxPoints, kMaxTerms, result)) state.SkipWithError("singular");
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_FitOrder14Of300PointsInDouble)->Unit(benchmark::kMicrosecond);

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

// The normal equations of that fit alone: by their definition (-1), and by
// each vector unit this CPU has.
void BM_NormalEquationsOrder14Of300Points(benchmark::State& state) {
  Workspace ws;
  LoadWave(ws);
  PointPowers powers;
  PointArray fn;
  for (int i = 1; i <= kMaxPoints; ++i) {
    Real xn = ws.X[i] / Real::FromDouble(0.2);
    fn[i] = ws.Fx[i] / Real::FromInt(100);
    powers[i][1] = Real::FromInt(1);
    for (int k = 2; k <= kMaxTerms; ++k) powers[i][k] = powers[i][k - 1] * xn;
  }
  const bool reference = state.range(0) < 0;
  auto unit = static_cast<VectorUnit>(reference ? 0 : state.range(0));
  state.SetLabel(reference ? "reference" : VectorUnitName(unit));
  TermMatrix matrix;
  CoefArray vector;
  for (auto _ : state) {
    if (reference) {
      ReferenceNormalEquations(powers, fn, matrix, vector, kMaxPoints, kMaxTerms);
    } else {
      BuildNormalEquations(powers, fn, matrix, vector, kMaxPoints, kMaxTerms, unit);
    }
    benchmark::DoNotOptimize(matrix);
  }
}
BENCHMARK(BM_NormalEquationsOrder14Of300Points)
    ->Apply([](benchmark::internal::Benchmark* b) {
      b->Arg(-1);
      for (VectorUnit unit : AvailableVectorUnits()) b->Arg(static_cast<int>(unit));
    })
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
