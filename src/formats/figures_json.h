// The figures the program computes beyond its report (true digits, plain-X
// coefficients, bands, the statistics of an order scan) as JSON values.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kurvato {

// The shortest text that reads back as the same double (12.5, 1e-07,
// -3.0000000000000004); null for none (and for what is not finite).
std::string JsonDouble(std::optional<double> value);

// [1, 2, 3]; null items for none.
std::string JsonDoubles(const std::vector<std::optional<double>>& values);
std::string JsonWholeNumbers(const std::vector<int>& values);

}  // namespace kurvato
