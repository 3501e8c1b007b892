// How many digits of a written coefficient are true: its leading significant
// digits measured against the exact least-squares solution.
#pragma once

#include <gmpxx.h>

#include <string_view>
#include <vector>

#include "core/build.h"
#include "core/fit_result.h"
#include "numerics/exact_fit.h"

namespace kurvato {

// The number j (0 .. its digits) of leading significant digits of the written
// value (a standard real field, " d.ddddE+dd") that are true of exact: the
// largest j with |written - exact| <= 1/2 * 10^(E - j + 1), E the written
// exponent, so that the first j digits carry at most half a unit of their
// last place of error. A written 0 has all its digits true of an exact 0 and
// none of anything else. Exact rational arithmetic; a field that is not a
// standard real field throws std::invalid_argument.
int TrueDigits(std::string_view field, const mpq_class& exact);

// TrueDigits of each coefficient A1..A(NumTerms) as the report writes it in
// this build, against the exact solution of the same normalised problem
// (exact.solved must hold and its NumTerms match). Index 0 is A1.
std::vector<int> CoefficientTrueDigits(const Build& build, const FitResult& fit,
                                       const ExactFit& exact);

}  // namespace kurvato
