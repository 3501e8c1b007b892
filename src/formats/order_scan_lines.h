// An order scan as text: a table with a line per order, and the order the
// rule picks.
#pragma once

#include <string>
#include <vector>

#include "numerics/order_scan.h"

namespace kurvato {

// A heading, a line per order (order, status, RSS, s, R^2, adjusted R^2,
// AICc, BIC and the fewest true digits among its coefficients, "-" where an
// order has no such figure; a refused order shows the program's line
// instead), then the recommended order and the rule, in lines of at most 80
// characters. Numbers in C-locale forms: 4 decimals in exponent form, R^2
// with 6 decimals, AICc and BIC with 2.
std::vector<std::string> OrderScanLines(const OrderScan& scan, int NumPoints);

}  // namespace kurvato
