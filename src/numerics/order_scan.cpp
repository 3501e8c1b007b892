#include "numerics/order_scan.h"

#include <algorithm>
#include <stdexcept>

#include "numerics/exact_fit.h"
#include "numerics/true_digits.h"

namespace kurvato {

OrderScan ScanOrders(const Build& build, const PointArray& X, const PointArray& Fx, std::int16_t N,
                     int first, int last) {
  if (first < 1 || first > last || last > std::min<int>(kMaxFitOrder, N - 1)) {
    throw std::out_of_range("ScanOrders: orders outside 1 .. min(14, N - 1)");
  }
  OrderScan scan;
  for (int order = first; order <= last; ++order) {
    const auto numTerms = static_cast<std::int16_t>(order + 1);
    PolynomialFit fit = FitPolynomial(build, X, Fx, N, numTerms);
    OrderScanEntry entry;
    entry.order = order;
    entry.outcome = fit.outcome;
    if (fit.Fitted()) {
      ExactFit exact = FitExactly(X, Fx, N, numTerms, fit.result.Xavg, fit.result.Favg);
      if (exact.solved) {
        entry.statistics = StatisticsOf(exact);
        std::vector<int> digits = CoefficientTrueDigits(build, fit.result, exact);
        entry.leastTrueDigits = *std::min_element(digits.begin(), digits.end());
      }
    }
    scan.orders.push_back(entry);
  }
  scan.recommended = RecommendedOrder(scan.orders, N);
  return scan;
}

std::optional<int> RecommendedOrder(const std::vector<OrderScanEntry>& orders, int N) {
  const OrderScanEntry* best = nullptr;
  auto better = [](const OrderScanEntry& a, const OrderScanEntry& b) {
    const FitStatistics &sa = *a.statistics, &sb = *b.statistics;
    if (sa.exactFit != sb.exactFit) return sa.exactFit;
    if (!sa.exactFit && *sa.BIC != *sb.BIC) return *sa.BIC < *sb.BIC;
    return a.order < b.order;
  };
  for (const OrderScanEntry& e : orders) {
    bool qualifies = e.outcome.Fitted() && e.statistics && e.leastTrueDigits &&
                     *e.leastTrueDigits >= kTrueDigitsToRecommend && N - (e.order + 1) >= 1 &&
                     (e.statistics->exactFit || e.statistics->BIC);
    if (qualifies && (best == nullptr || better(e, *best))) best = &e;
  }
  if (best == nullptr) return std::nullopt;
  return best->order;
}

}  // namespace kurvato
