// The range of a data array, for the plot scales.
#pragma once

#include <cstdint>

#include "core/point_arrays.h"
#include "core/real.h"

namespace kurvato {

// Min and Max of A[1..N], by exact strict comparisons in increasing index
// order. Both start as A[1], so N <= 0 gives A[1] for both, whatever it holds.
void ArrayMinMax(Real& Min, Real& Max, const PointArray& A, std::int16_t N);

}  // namespace kurvato
