/*
 * Sorts paired arrays in place by exchanging elements a shrinking gap apart.
 */
#include "numerics/point_order.h"

namespace kurvato {

void SwapReals(Real& a, Real& b) {
  Real t = a;
  a = b;
  b = t;
}

void SortPoints(PointArray& Key, PointArray& Companion, std::int16_t N) {
  int gap = N;
  while (gap > 1) {
    // N = 5 gives gaps 2, 1; the clean pass at gap 1 proves the order.
    gap /= 2;
    bool passClean;
    do {
      passClean = true;
      for (int i = 1; i <= N - gap; ++i) {
        int j = i + gap;
        if (Key[i] > Key[j]) {
          SwapReals(Key[i], Key[j]);
          SwapReals(Companion[i], Companion[j]);
          passClean = false;
        }
      }
    } while (!passClean);
  }
}

}  // namespace kurvato
