// The Real operations and the number text forms.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/build.h"
#include "core/number_forms.h"
#include "core/number_reader.h"
#include "core/real.h"

namespace kurvato {
namespace {

// The 1024 values run from 1.0137 to about 15.03, so divisors are never zero and roots never
// negative. The power-of-two count lets the loops wrap their index with & 1023: index 1024 reads
// element 0 again.
std::vector<Real> Operands() {
  std::vector<Real> v;
  for (int i = 1; i <= 1024; ++i) v.push_back(Real::FromDouble(1.0 + i * 0.0137));
  return v;
}

void BM_RealMultiplyAdd(benchmark::State& state) {
  std::vector<Real> v = Operands();
  const Real limit = Real::FromInt(1000000);
  Real sum;
  std::size_t i = 0;
  for (auto _ : state) {
    sum = sum + v[i & 1023] * v[(i + 7) & 1023];
    // Starting again past a million keeps the sum's size bounded however many iterations the
    // library picks.
    if (sum > limit) sum = Real();
    ++i;
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RealMultiplyAdd);

void BM_RealDivide(benchmark::State& state) {
  std::vector<Real> v = Operands();
  Real q;
  std::size_t i = 0;
  for (auto _ : state) {
    // The offset of 3 pairs different values, so no quotient is simply 1; at i = 1023 the divisor
    // wraps to element 2.
    q = v[i & 1023] / v[(i + 3) & 1023];
    benchmark::DoNotOptimize(q);
    ++i;
  }
}
BENCHMARK(BM_RealDivide);

void BM_RealSqrt(benchmark::State& state) {
  std::vector<Real> v = Operands();
  std::size_t i = 0;
  for (auto _ : state) {
    Real r = Sqrt(v[i++ & 1023]);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_RealSqrt);

void BM_RealField(benchmark::State& state) {
  // Argument 0 formats with the software Real build, 1 with the coprocessor build.
  const Build& build = state.range(0) ? CoprocessorBuild() : SoftwareRealBuild();
  std::vector<Real> v = Operands();
  std::size_t i = 0;
  for (auto _ : state) {
    std::string s = RealField(v[i++ & 1023], build);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_RealField)->Arg(0)->Arg(1);

void BM_ParseRealToken(benchmark::State& state) {
  Real v;
  for (auto _ : state) {
    bool ok = ParseRealToken("-1.2325000000E+02", SoftwareRealBuild(), v);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_ParseRealToken);

}  // namespace
}  // namespace kurvato
