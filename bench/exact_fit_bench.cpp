// The exact reference of a fit: what the true digits, the order scan's
// statistics and the bands cost beside the fit itself.
#include <benchmark/benchmark.h>

#include "core/workspace.h"
#include "numerics/exact_fit.h"
#include "numerics/order_scan.h"
#include "numerics/plain_x_coefficients.h"
#include "numerics/polynomial_fit.h"
#include "wave_data.h"

namespace kurvato {
namespace {

void BM_ExactFitOf300Points(benchmark::State& state) {
  Workspace ws;
  LoadWave(ws);
  const auto numTerms = static_cast<std::int16_t>(state.range(0) + 1);
  PolynomialFit fit = FitPolynomial(SoftwareRealBuild(), ws.X, ws.Fx, ws.NumPoints, numTerms);
  for (auto _ : state) {
    ExactFit exact =
        FitExactly(ws.X, ws.Fx, ws.NumPoints, numTerms, fit.result.Xavg, fit.result.Favg);
    benchmark::DoNotOptimize(exact.A);
  }
}
BENCHMARK(BM_ExactFitOf300Points)
    ->ArgName("order")
    ->Arg(1)
    ->Arg(3)
    ->Arg(8)
    ->Arg(14)
    ->Unit(benchmark::kMicrosecond);

// poly_x, which every JSON object of a single fit carries.
void BM_PlainXCoefficientsOrder14(benchmark::State& state) {
  Workspace ws;
  LoadWave(ws);
  PolynomialFit fit = FitPolynomial(SoftwareRealBuild(), ws.X, ws.Fx, ws.NumPoints, kMaxTerms);
  for (auto _ : state) benchmark::DoNotOptimize(PlainXCoefficients(fit.result));
}
BENCHMARK(BM_PlainXCoefficientsOrder14)->Unit(benchmark::kMicrosecond);

// --order all on 300 points: fourteen fits and their exact solutions.
void BM_OrderScanOf300Points(benchmark::State& state) {
  Workspace ws;
  LoadWave(ws);
  for (auto _ : state) {
    OrderScan scan = ScanOrders(SoftwareRealBuild(), ws.X, ws.Fx, ws.NumPoints, 1, kMaxFitOrder);
    benchmark::DoNotOptimize(scan.recommended);
  }
}
BENCHMARK(BM_OrderScanOf300Points)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kurvato
