/*
 * Takes centred window means over an untouched copy, so that no smoothed value feeds another
 * window, then averages the two ends from smoothed values. SmoothArray wraps this so that an
 * overflow leaves the array unchanged.
 */
#include "numerics/smoothing.h"

namespace kurvato {
namespace {

Real DivideByCount(const Build& build, Real sum, int n) {
  if (build.extended) return Real::FromExtended(sum.ToExtended() / n);
  return sum / Real::FromInt(n);
}

// The mean of B[centre - h .. centre + h].
Real WindowMean(const Build& build, const PointArray& B, int centre, int h) {
  Real sum;
  for (int j = centre - h; j <= centre + h; ++j) sum = sum + B[j];
  return DivideByCount(build, sum, 2 * h + 1);
}

}  // namespace

void ApplySmoothing(const Build& build, std::int16_t N, std::int16_t M, PointArray& A) {
  if (M < 3 || M > N || M % 2 == 0 || N > kMaxPoints) return;  // no such smoothing
  const PointArray B = A;
  int width = M;
  int h = (width - 1) / 2;
  for (int i = h + 1; i <= N - h; ++i) A[i] = WindowMean(build, B, i, h);
  // With M = 5 and N = 10 the loop above fills A[3..8]; here width 3 gives A[2] and A[9], and
  // width 1 copies B[1] and B[10].
  while (width > 2) {
    width -= 2;
    h = (width - 1) / 2;
    A[h + 1] = WindowMean(build, B, h + 1, h);
    A[N - h] = WindowMean(build, B, N - h, h);
  }
  // The order matters when N = 3: A[N - 2] is then the A[1] stored here.
  A[1] = DivideByCount(build, (A[1] + A[2]) + A[3], 3);
  A[N] = DivideByCount(build, (A[N] + A[N - 1]) + A[N - 2], 3);
}

bool SmoothArray(const Build& build, std::int16_t N, std::int16_t M, PointArray& A) {
  const PointArray before = A;
  try {
    ApplySmoothing(build, N, M, A);
  } catch (const RealOverflow&) {
    A = before;
    return false;
  }
  return true;
}

}  // namespace kurvato
