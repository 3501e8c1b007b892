#include "numerics/student_t.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kurvato {
namespace {

double CentralProbabilityAtAngle(double theta, int dof) {
  const double c = std::cos(theta), s = std::sin(theta), c2 = c * c;
  if (dof % 2 == 1) {
    double sum = 0, term = c;
    for (int m = 1; 2 * m - 1 <= dof - 2; ++m) {
      sum += term;
      term *= c2 * (2.0 * m) / (2.0 * m + 1);
    }
    return 2 / std::numbers::pi * (theta + s * sum);
  }
  double sum = 0, term = 1;
  for (int m = 1; 2 * (m - 1) <= dof - 2; ++m) {
    sum += term;
    term *= c2 * (2.0 * m - 1) / (2.0 * m);
  }
  return s * sum;
}

}  // namespace

double StudentTCentralProbability(double t, int dof) {
  if (dof < 1 || !(t >= 0)) throw std::invalid_argument("StudentTCentralProbability");
  if (std::isinf(t)) return 1;
  return CentralProbabilityAtAngle(std::atan(t / std::sqrt(static_cast<double>(dof))), dof);
}

double StudentTCentralQuantile(double level, int dof) {
  if (dof < 1 || !(level > 0 && level < 1)) {
    throw std::invalid_argument("StudentTCentralQuantile: level must lie in (0, 1)");
  }
  // The probability grows with the angle; halve the bracket until it is one
  // double wide.
  double low = 0, high = std::numbers::pi / 2;
  for (;;) {
    double mid = low + (high - low) / 2;
    if (mid <= low || mid >= high) break;
    (CentralProbabilityAtAngle(mid, dof) < level ? low : high) = mid;
  }
  return std::sqrt(static_cast<double>(dof)) * std::tan(low + (high - low) / 2);
}

double StudentTQuantile(double p, int dof) {
  if (!(p > 0 && p < 1)) throw std::invalid_argument("StudentTQuantile: p must lie in (0, 1)");
  if (p == 0.5) return 0;
  double t = StudentTCentralQuantile(std::fabs(2 * p - 1), dof);
  return p > 0.5 ? t : -t;
}

}  // namespace kurvato
