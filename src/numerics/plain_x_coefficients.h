// The fitted function in the data's own X: F(X) = c0 + c1 X + ... + cn X^n.
#pragma once

#include <gmpxx.h>

#include <optional>
#include <vector>

#include "core/fit_result.h"

namespace kurvato {

// c(k-1) = Favg * A(k) / Xavg^(k-1) for k = 1..NumTerms, from the program's
// own coefficients and means, in exact rationals: c0 + c1 X + ... is exactly
// Favg * (A1 + A2 (X / Xavg) + ...). Xavg must not be 0.
std::vector<mpq_class> ExactPlainXCoefficients(const FitResult& fit);

// The same, each rounded once to the nearest double; none for a coefficient
// beyond the range of double.
std::vector<std::optional<double>> PlainXCoefficients(const FitResult& fit);

}  // namespace kurvato
