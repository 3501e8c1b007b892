// The fit's loops across vector lanes, written once for every vector unit.
// Only a unit's own file includes this (avx2_lanes.cpp, avx512_lanes.cpp): it
// is compiled for that unit and supplies V, its lane operations:
//
//   kLanes, D (kLanes doubles), M (a set of lanes), Or, Any;
//   Set, LoadU, StoreU, Mul, Add, Sub, Div, MulSubExact (a * b - c, rounded once);
//   Round(x, rare): the Real rounding of exact results whose nearest doubles
//     are x, +0 below the range; rare marks the lanes where x does not tell
//     (x halfway between two Reals) or that lie beyond the largest Real;
//   RoundSum(x, a, b, rare): the same for x = a + b, where an exact halfway x
//     goes to even in the lane (sums of nearby terms often are);
//   RoundProductUnbounded<kFlush>(x, tie), RoundSumUnbounded<kFlush>(x, a, b,
//     rare): both for results that stay below the largest Real, with the
//     flush to +0 only where kFlush says so;
//   RoundExact(x, e): every lane, halfway ones too, given e of the sign of
//     the exact result less x (0: x is exact, and halfway goes to even);
//   Beyond(x, b): |x| > b;  Tiny(x, b): 0 < |x| < b.
//
// A rare lane is done again by the out-of-line Real operation. Nothing here
// calls an inline function from elsewhere: an out-of-line copy of it compiled
// for the wider unit could be the one the linker keeps for every caller.
#pragma once

#include <cstdint>

#include "numerics/lane_kernels.h"

namespace kurvato {
namespace {

namespace lanes {

inline constexpr std::uint64_t kDroppedBits = (std::uint64_t{1} << 13) - 1;
inline constexpr std::uint64_t kHalfBit = std::uint64_t{1} << 12;
inline constexpr std::uint64_t kKeptLsb = std::uint64_t{1} << 13;
inline constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kMaxBits = 0x47dfffffffffe000;  // (2 - 2^-39) * 2^126
inline constexpr std::uint64_t kMinBits = 0x37f0000000000000;  // 2^-128

// Below this bound no product or partial sum of 300 products can leave the
// range of Real (2^116 * 300 * (1 + 2^-40)^300 < 2^125), so the sums need no
// overflow test.
inline constexpr double kSumBound = 0x1p58;
// When no nonzero value of a point lies below this, none of its products lies
// below 2^-88, and no sum with one can fall below 2^-128 but at 0 (both terms
// are then multiples of 2^-128): that point's sums need no flush to 0.
inline constexpr double kNoFlushBound = 0x1p-44;

// The lanes of a and b through the scalar Real operation.
template <class V, double (*kOperation)(double, double)>
typename V::D EachLane(typename V::D a, typename V::D b) {
  alignas(64) double x[V::kLanes];
  alignas(64) double y[V::kLanes];
  V::StoreU(x, a);
  V::StoreU(y, b);
  for (int j = 0; j < V::kLanes; ++j) x[j] = kOperation(x[j], y[j]);
  return V::LoadU(x);
}

template <class V>
void DivideAll(const double* a, double b, double* q, int n) {
  using D = typename V::D;
  constexpr int kVectors = kLaneBlock / V::kLanes;
  const D divisor = V::Set(b);
  for (int i = 0; i < n; i += kLaneBlock) {
    D x[kVectors], r[kVectors];
    typename V::M rare = V::None();
    for (int v = 0; v < kVectors; ++v) {
      typename V::M m;
      x[v] = V::LoadU(a + i + v * V::kLanes);
      r[v] = V::Round(V::Div(x[v], divisor), m);
      rare = V::Or(rare, m);
    }
    if (V::Any(rare)) [[unlikely]] {
      for (int v = 0; v < kVectors; ++v) r[v] = EachLane<V, RealQuotientOf>(x[v], divisor);
    }
    for (int v = 0; v < kVectors; ++v) V::StoreU(q + i + v * V::kLanes, r[v]);
  }
}

// Column c of the rows for the points from i: the powers, Fn, then zeros.
template <class V>
typename V::D RowColumn(const double* powers, const double* fn, int numTerms, int c, int i) {
  if (c < numTerms) return V::LoadU(powers + c * kLanePoints + i);
  if (c == numTerms) return V::LoadU(fn + i);
  return V::Set(0.0);
}

// The rows of kLanes points from i, columns c .. c + kLanes - 1: a tile of
// the columns turned over, in the registers where the unit can.
template <class V>
void StoreRowTile(const double* powers, const double* fn, int numTerms, int i, int c,
                  double* rows) {
  typename V::D tile[V::kLanes];
  for (int q = 0; q < V::kLanes; ++q) tile[q] = RowColumn<V>(powers, fn, numTerms, c + q, i);
  if constexpr (requires { V::Transpose(tile); }) {
    V::Transpose(tile);
    for (int j = 0; j < V::kLanes; ++j) V::StoreU(rows + (i + j) * kLaneRowWidth + c, tile[j]);
  } else {
    alignas(64) double column[V::kLanes];
    for (int q = 0; q < V::kLanes; ++q) {
      V::StoreU(column, tile[q]);
      for (int j = 0; j < V::kLanes; ++j) rows[(i + j) * kLaneRowWidth + c + q] = column[j];
    }
  }
}

// The powers of the points, a block at a time, each power the previous one
// times Xn: by column, and the same values in the points' rows, with Fn after
// them and zeros to the end of the row.
template <class V>
void PowerRows(const double* xn, const double* fn, int n, int numTerms, double* powers,
               double* rows) {
  using D = typename V::D;
  using M = typename V::M;
  constexpr int kVectors = kLaneBlock / V::kLanes;
  static_assert(kLaneRowWidth % V::kLanes == 0);
  for (int i = 0; i < n; i += kLaneBlock) {
    D x[kVectors], p[kVectors];
    for (int v = 0; v < kVectors; ++v) {
      x[v] = V::LoadU(xn + i + v * V::kLanes);
      p[v] = V::Set(1.0);
    }
    for (int k = 0; k < numTerms; ++k) {
      if (k > 0) {
        D r[kVectors];
        M rare = V::None();
        for (int v = 0; v < kVectors; ++v) {
          M m;
          r[v] = V::Round(V::Mul(p[v], x[v]), m);
          rare = V::Or(rare, m);
        }
        if (V::Any(rare)) [[unlikely]] {
          for (int v = 0; v < kVectors; ++v) r[v] = EachLane<V, RealProductOf>(p[v], x[v]);
        }
        for (int v = 0; v < kVectors; ++v) p[v] = r[v];
      }
      for (int v = 0; v < kVectors; ++v) {
        V::StoreU(powers + k * kLanePoints + i + v * V::kLanes, p[v]);
      }
    }
    for (int j = 0; j < kLaneBlock; j += V::kLanes) {
      for (int c = 0; c < kLaneRowWidth; c += V::kLanes) {
        StoreRowTile<V>(powers, fn, numTerms, i + j, c, rows);
      }
    }
  }
}

// sum + a * b, the product rounded, then the sum; rare marks the lanes to do
// again.
template <class V>
typename V::D MultiplyAdd(typename V::D sum, typename V::D a, typename V::D b,
                          typename V::M& rare) {
  typename V::M productRare, sumRare;
  typename V::D product = V::Round(V::Mul(a, b), productRare);
  typename V::D s = V::RoundSum(V::Add(sum, product), sum, product, sumRare);
  rare = V::Or(productRare, sumRare);
  return s;
}

template <class V>
typename V::D MultiplyAddEachLane(typename V::D sum, typename V::D a, typename V::D b) {
  return EachLane<V, RealSumOf>(sum, EachLane<V, RealProductOf>(a, b));
}

// Per point Y = 0 + A1 P1 + A2 P2 + ..., Resid = Y - Fn, and the squares the
// sums after them add.
template <class V>
void FittedValues(const FittedValueArrays& io) {
  using D = typename V::D;
  using M = typename V::M;
  constexpr int kVectors = kLaneBlock / V::kLanes;
  for (int i = 0; i < io.n; i += kLaneBlock) {
    D y[kVectors];
    for (int v = 0; v < kVectors; ++v) y[v] = V::Set(0.0);
    for (int k = 0; k < io.numTerms; ++k) {
      const D a = V::Set(io.A[k]);
      D p[kVectors], s[kVectors];
      M rare = V::None();
      for (int v = 0; v < kVectors; ++v) {
        M m;
        p[v] = V::LoadU(io.powers + k * kLanePoints + i + v * V::kLanes);
        s[v] = MultiplyAdd<V>(y[v], a, p[v], m);
        rare = V::Or(rare, m);
      }
      if (V::Any(rare)) [[unlikely]] {
        for (int v = 0; v < kVectors; ++v) s[v] = MultiplyAddEachLane<V>(y[v], a, p[v]);
      }
      for (int v = 0; v < kVectors; ++v) y[v] = s[v];
    }
    for (int v = 0; v < kVectors; ++v) {
      const int at = i + v * V::kLanes;
      const D f = V::LoadU(io.fn + at);
      M rare, fRare;
      const D minusF = V::Sub(V::Set(0.0), f);
      D resid = V::RoundSum(V::Add(y[v], minusF), y[v], minusF, rare);
      if (V::Any(rare)) [[unlikely]]
        resid = EachLane<V, RealDifferenceOf>(y[v], f);
      D fSquare = V::Round(V::Mul(f, f), fRare);
      if (V::Any(fRare)) [[unlikely]]
        fSquare = EachLane<V, RealProductOf>(f, f);
      V::StoreU(io.fCalc + at, y[v]);
      V::StoreU(io.resid + at, resid);
      V::StoreU(io.fnSquares + at, fSquare);
      if (io.residSquares != nullptr) {
        M sRare;
        D square = V::Round(V::Mul(resid, resid), sRare);
        if (V::Any(sRare)) [[unlikely]]
          square = EachLane<V, RealProductOf>(resid, resid);
        V::StoreU(io.residSquares + at, square);
      }
    }
  }
}

// One vector of sums: row k times columns l .. l + kLanes - 1.
struct SumVector {
  int k, l;
};

template <class V>
constexpr int MaxSumVectors() {
  int count = 1;  // and one to make them even
  for (int k = 0; k < kMaxTerms; ++k) count += (kMaxTerms + 1 - k + V::kLanes - 1) / V::kLanes;
  return count;
}

// sum + a * b with exact error terms in every lane: for a halfway case, about
// one lane in a few thousand on measured data but frequent on whole numbers.
// Out of line, so that the common step keeps its registers.
template <class V>
__attribute__((noinline)) void MultiplyAddPairExact(const double* row, const SumVector* pair,
                                                    double* acc) {
  for (int j = 0; j < 2; ++j) {
    typename V::D sum = V::LoadU(acc + j * V::kLanes);
    typename V::D a = V::Set(row[pair[j].k]);
    typename V::D b = V::LoadU(row + pair[j].l);
    typename V::D p = V::Mul(a, b);
    typename V::D product = V::RoundExact(p, V::MulSubExact(a, b, p));
    typename V::D s = V::Add(sum, product);
    typename V::D bb = V::Sub(s, sum);
    typename V::D e = V::Add(V::Sub(sum, V::Sub(s, bb)), V::Sub(product, bb));
    V::StoreU(acc + j * V::kLanes, V::RoundExact(s, e));
  }
}

// One point's products added to every sum, two vectors a step with one test
// for a halfway case in either.
template <class V, bool kFlush>
void AddPoint(const double* row, const SumVector* vectors, int numVectors, double* acc) {
  using D = typename V::D;
  using M = typename V::M;
  constexpr int kW = V::kLanes;
  for (int v = 0; v < numVectors; v += 2) {
    D sum0 = V::LoadU(acc + kW * v);
    D sum1 = V::LoadU(acc + kW * v + kW);
    M tie0, tie1, tie2, tie3;
    D p0 = V::template RoundProductUnbounded<kFlush>(
        V::Mul(V::Set(row[vectors[v].k]), V::LoadU(row + vectors[v].l)), tie0);
    D p1 = V::template RoundProductUnbounded<kFlush>(
        V::Mul(V::Set(row[vectors[v + 1].k]), V::LoadU(row + vectors[v + 1].l)), tie2);
    D s0 = V::template RoundSumUnbounded<kFlush>(V::Add(sum0, p0), sum0, p0, tie1);
    D s1 = V::template RoundSumUnbounded<kFlush>(V::Add(sum1, p1), sum1, p1, tie3);
    if (!V::Any(V::Or(V::Or(tie0, tie1), V::Or(tie2, tie3)))) [[likely]] {
      V::StoreU(acc + kW * v, s0);
      V::StoreU(acc + kW * v + kW, s1);
    } else {
      MultiplyAddPairExact<V>(row, vectors + v, acc + kW * v);
    }
  }
}

template <class V>
bool NormalSums(const double* rows, int n, int numTerms, double* sums) {
  constexpr int kW = V::kLanes;
  constexpr int kMaxVectors = MaxSumVectors<V>();
  SumVector vectors[kMaxVectors];
  int numVectors = 0;
  for (int k = 0; k < numTerms; ++k) {
    for (int l = k; l <= numTerms; l += kW) vectors[numVectors++] = {k, l};
  }
  // An even count: the last may read only the zero columns.
  if (numVectors % 2 != 0) vectors[numVectors++] = {0, kMaxTerms + 1};
  static_assert(kMaxTerms + 1 + kW <= kLaneRowWidth);
  alignas(64) double acc[kMaxVectors * kW] = {};

  for (int i = 0; i < n; ++i) {
    const double* row = rows + i * kLaneRowWidth;
    typename V::M beyond = V::None(), tiny = V::None();
    for (int j = 0; j < kMaxTerms + 1; j += kW) {
      typename V::D x = V::LoadU(row + j);
      beyond = V::Or(beyond, V::Beyond(x, kSumBound));
      tiny = V::Or(tiny, V::Tiny(x, kNoFlushBound));
    }
    if (V::Any(beyond)) return false;
    if (V::Any(tiny)) {
      AddPoint<V, true>(row, vectors, numVectors, acc);
    } else {
      AddPoint<V, false>(row, vectors, numVectors, acc);
    }
  }
  for (int v = 0; v < numVectors; ++v) {
    for (int q = 0; q < kW; ++q) {
      int l = vectors[v].l + q;
      if (l <= numTerms) sums[vectors[v].k * kLaneMatrixWidth + l] = acc[kW * v + q];
    }
  }
  return true;
}

template <class V>
void PivotStep(double* matrix, int n, int p) {
  using D = typename V::D;
  using M = typename V::M;
  double* pivotRow = matrix + p * kLaneMatrixWidth;
  const D pivot = V::Set(pivotRow[p]);
  pivotRow[p] = 1.0;
  for (int l = 0; l <= n; l += V::kLanes) {
    D x = V::LoadU(pivotRow + l);
    M rare;
    D q = V::Round(V::Div(x, pivot), rare);
    if (V::Any(rare)) [[unlikely]]
      q = EachLane<V, RealQuotientOf>(x, pivot);
    V::StoreU(pivotRow + l, q);
  }
  // x - a * t is x + a * (-t): the same product with its sign turned, the
  // same double sum.
  for (int r = 0; r < n; ++r) {
    if (r == p) continue;
    double* row = matrix + r * kLaneMatrixWidth;
    const D t = V::Set(row[p]);
    const D minusT = V::Set(-row[p]);
    row[p] = 0.0;
    for (int l = 0; l <= n; l += V::kLanes) {
      D a = V::LoadU(pivotRow + l);
      D x = V::LoadU(row + l);
      M rare;
      D difference = MultiplyAdd<V>(x, a, minusT, rare);
      if (V::Any(rare)) [[unlikely]]
        difference = EachLane<V, RealDifferenceOf>(x, EachLane<V, RealProductOf>(a, t));
      V::StoreU(row + l, difference);
    }
  }
}

template <class V>
const LaneKernels& KernelTable() {
  static constexpr LaneKernels table{&DivideAll<V>, &PowerRows<V>, &FittedValues<V>, &NormalSums<V>,
                                     &PivotStep<V>};
  return table;
}

}  // namespace lanes

}  // namespace
}  // namespace kurvato
