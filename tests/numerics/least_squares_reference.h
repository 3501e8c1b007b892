// The least-squares problem solved the plain way in exact rationals, to check
// the program's exact reference against: the normalised values divided
// exactly, the normal equations in rationals, Gauss-Jordan elimination with
// rational pivots. Slow, and written without the program's scaling to whole
// numbers, so that a slip in that scaling shows.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/number_reader.h"
#include "core/point_arrays.h"
#include "numerics/exact_rounding.h"

namespace kurvato::testing {

struct PointSet {
  PointArray X, Fx;
  std::int16_t N = 0;
  void Add(Real x, Real f) {
    ++N;
    X[N] = x;
    Fx[N] = f;
  }
  void Add(double x, double f) { Add(Real::FromDouble(x), Real::FromDouble(f)); }
};

// A data file's points (count line, heading, then I X F(X) and perhaps the
// fit's columns per row) read as the program reads numbers.
inline PointSet ReadPointRows(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  int count = 0;
  std::string line;
  in >> count;
  std::getline(in, line);
  std::getline(in, line);
  PointSet p;
  for (int row = 0; row < count && std::getline(in, line); ++row) {
    std::istringstream fields(line);
    int i;
    std::string x, f;
    fields >> i >> x >> f;
    Real rx, rf;
    EXPECT_TRUE(ParseRealToken(x, SoftwareRealBuild(), rx));
    EXPECT_TRUE(ParseRealToken(f, SoftwareRealBuild(), rf));
    p.Add(rx, rf);
  }
  EXPECT_EQ(p.N, count) << path;
  return p;
}

inline PointSet NoisySample() {
  return ReadPointRows(std::string(KURVATO_SOURCE_DIR) + "/share/samples/NOISY.DAT");
}

// The fit benchmark's 300 points, spread about X = 0.2.
inline PointSet WaveOf300Points() {
  return ReadPointRows(std::string(KURVATO_SOURCE_DIR) + "/bench/wave300.dat");
}

// Normal deviates by Box and Muller from the generator's own bits, so that a
// seed gives the same numbers with every standard library.
class Gauss {
 public:
  explicit Gauss(std::uint64_t seed) : rng_(seed) {}
  double operator()() {
    if (spare_) {
      double v = *spare_;
      spare_.reset();
      return v;
    }
    double u1 = (static_cast<double>(rng_() >> 11) + 0.5) * 0x1p-53;
    double u2 = static_cast<double>(rng_() >> 11) * 0x1p-53;
    double r = std::sqrt(-2 * std::log(u1));
    spare_ = r * std::sin(2 * 3.141592653589793 * u2);
    return r * std::cos(2 * 3.141592653589793 * u2);
  }

 private:
  std::mt19937_64 rng_;
  std::optional<double> spare_;
};

// 1 + 2x - 0.5x^2 + 0.25x^3 at n points on [0.5, 5], plus normal noise.
inline PointSet NoisyCubic(int n, double noise, std::uint64_t seed) {
  Gauss gauss(seed);
  PointSet p;
  for (int i = 0; i < n; ++i) {
    double x = 0.5 + 4.5 * i / (n - 1);
    p.Add(x, 1 + x * (2 + x * (-0.5 + 0.25 * x)) + noise * gauss());
  }
  return p;
}

struct ReferenceSolution {
  bool solved = false;
  std::vector<Q> A;  // A[1..numTerms]
  Q SSR;             // in the data's units
};

inline ReferenceSolution ReferenceLeastSquares(const PointSet& p, int numTerms, Real Xavg,
                                               Real Favg) {
  const int n = numTerms;
  const Q xavg(Xavg.ToDouble()), favg(Favg.ToDouble());
  std::vector<std::vector<Q>> m(n + 1, std::vector<Q>(n + 2));
  std::vector<Q> xn(p.N + 1), fn(p.N + 1);
  for (int i = 1; i <= p.N; ++i) {
    xn[i] = Q(p.X[i].ToDouble()) / xavg;
    fn[i] = Q(p.Fx[i].ToDouble()) / favg;
  }
  for (int i = 1; i <= p.N; ++i) {
    std::vector<Q> v(n + 1);
    v[1] = 1;
    for (int k = 2; k <= n; ++k) v[k] = v[k - 1] * xn[i];
    for (int k = 1; k <= n; ++k) {
      for (int l = 1; l <= n; ++l) m[k][l] += v[k] * v[l];
      m[k][n + 1] += v[k] * fn[i];
    }
  }
  ReferenceSolution r;
  for (int c = 1; c <= n; ++c) {
    int pivot = c;
    while (pivot <= n && m[pivot][c] == 0) ++pivot;
    if (pivot > n) return r;
    std::swap(m[pivot], m[c]);
    for (int row = 1; row <= n; ++row) {
      if (row == c || m[row][c] == 0) continue;
      Q factor = m[row][c] / m[c][c];
      for (int l = c; l <= n + 1; ++l) m[row][l] -= factor * m[c][l];
    }
  }
  r.solved = true;
  r.A.assign(n + 1, 0);
  for (int k = 1; k <= n; ++k) r.A[k] = m[k][n + 1] / m[k][k];
  for (int i = 1; i <= p.N; ++i) {
    Q y = 0, power = 1;
    for (int k = 1; k <= n; ++k) {
      y += r.A[k] * power;
      power *= xn[i];
    }
    Q resid = (y - fn[i]) * favg;
    r.SSR += resid * resid;
  }
  return r;
}

}  // namespace kurvato::testing
