// An order scan as JSON: one object per order, and the order the rule picks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/build.h"
#include "formats/fit_json.h"
#include "numerics/order_scan.h"

namespace kurvato {

// The rule that picks the recommended order, as the output and --help say it.
inline constexpr std::string_view kRecommendationRule =
    "the lowest BIC among the orders fitted without refusal that leave a degree of freedom and "
    "whose every coefficient keeps at least 2 true digits (an exact fit first)";

// "fitted", "caution" (the fit stands, a coefficient error at the CAUTION
// limit) or "refused".
std::string_view OrderStatus(const OrderScanEntry& entry);

// An object per order: {"order": 1, "status": "fitted", "refusal": null,
// "rss": ..., "residual_sd": ..., "r_squared": ..., "adjusted_r_squared": ...,
// "aicc": ..., "bic": ..., "least_digits": ...}, every member in every object,
// null where an order has no such figure; "refusal" holds the program's line
// when refused.
std::vector<std::string> JsonOrderObjects(const OrderScan& scan);
// The same as one array on one line.
std::string JsonOrders(const OrderScan& scan);

// The recommended order, or null.
std::string JsonRecommended(const OrderScan& scan);

// The scan as one object: the lead members, then program, version, points,
// orders, recommended and the rule; indented a member a line and an order a
// line, closed by a line end, or all on one line without it.
void AppendOrderScanJson(std::string& out, const OrderScan& scan, int NumPoints, const Build& build,
                         JsonLayout layout, const std::vector<JsonMember>& lead = {});

}  // namespace kurvato
