// An order scan as JSON: one object per order, and the order the rule picks.
#pragma once

#include <string>
#include <string_view>

#include "numerics/order_scan.h"

namespace kurvato {

// The rule that picks the recommended order, as the output and --help say it.
inline constexpr std::string_view kRecommendationRule =
    "the lowest BIC among the orders fitted without refusal that leave a degree of freedom and "
    "whose every coefficient keeps at least 2 true digits (an exact fit first)";

// "fitted", "caution" (the fit stands, a coefficient error at the CAUTION
// limit) or "refused".
std::string_view OrderStatus(const OrderScanEntry& entry);

// [{"order": 1, "status": "fitted", "refusal": null, "rss": ..., "residual_sd":
// ..., "r_squared": ..., "adjusted_r_squared": ..., "aicc": ..., "bic": ...,
// "least_digits": ...}, ...]: every member in every object, null where an
// order has no such figure; "refusal" holds the program's line when refused.
std::string JsonOrders(const OrderScan& scan);

// The recommended order, or null.
std::string JsonRecommended(const OrderScan& scan);

}  // namespace kurvato
