#include "numerics/array_min_max.h"

namespace kurvato {

void ArrayMinMax(Real& Min, Real& Max, const PointArray& A, std::int16_t N) {
  Min = A[1];
  Max = A[1];
  // A count beyond the array is a caller's slip; it must not run off the end.
  int n = N < kMaxPoints ? N : kMaxPoints;
  for (int i = 1; i <= n; ++i) {
    if (A[i] > Max) Max = A[i];
    if (A[i] < Min) Min = A[i];
  }
}

}  // namespace kurvato
