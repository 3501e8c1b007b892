// Choosing the order: the fit at each order of a range, with the figures that
// compare them, and the order a stated rule picks.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/build.h"
#include "core/point_arrays.h"
#include "numerics/fit_statistics.h"
#include "numerics/polynomial_fit.h"

namespace kurvato {

// The rule keeps only orders whose every coefficient has this many true digits.
inline constexpr int kTrueDigitsToRecommend = 2;

struct OrderScanEntry {
  int order = 0;
  FitOutcome outcome;  // the program's own fit at this order
  // When the fit stands and the exact problem has a solution: the figures of
  // the exact least-squares solution, and the fewest true digits among the
  // coefficients the program writes.
  std::optional<FitStatistics> statistics;
  std::optional<int> leastTrueDigits;
};

struct OrderScan {
  std::vector<OrderScanEntry> orders;
  std::optional<int> recommended;
};

// Fits every order first..last (1 <= first <= last <= min(14, N - 1)) to the
// points as FitPolynomial does, in this build; X must already be sorted as
// the fit's caller sorts it. For each fit that stands, the exact solution of
// its normalised problem gives the statistics and true digits (the cost of
// FitExactly, per order). Orders outside the range throw std::out_of_range.
OrderScan ScanOrders(const Build& build, const PointArray& X, const PointArray& Fx, std::int16_t N,
                     int first, int last);

// The rule: among the orders whose fit stands, that leave at least one degree
// of freedom and whose coefficients all keep kTrueDigitsToRecommend true
// digits, the one with the lowest BIC (ties to the lower order); an order
// whose residual sum of squares is exactly 0 beats every other, the lowest
// such first. None when no order qualifies.
std::optional<int> RecommendedOrder(const std::vector<OrderScanEntry>& orders, int N);

}  // namespace kurvato
