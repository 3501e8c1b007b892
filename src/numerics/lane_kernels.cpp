#include "numerics/lane_kernels.h"

namespace kurvato {

// Defined by each unit's own file, compiled for that unit.
const LaneKernels& Avx2Kernels();
const LaneKernels& Avx512Kernels();

const LaneKernels* KernelsFor(VectorUnit unit) {
  if (!CanRun(unit)) return nullptr;
#if defined(__x86_64__) || defined(__i386__)
  switch (unit) {
    case VectorUnit::kScalar:
      return nullptr;
    case VectorUnit::kAvx2:
      return &Avx2Kernels();
    case VectorUnit::kAvx512:
      return &Avx512Kernels();
  }
#endif
  return nullptr;
}

double RealProductOf(double a, double b) {
  return (Real::FromDouble(a) * Real::FromDouble(b)).ToDouble();
}

double RealSumOf(double a, double b) {
  return (Real::FromDouble(a) + Real::FromDouble(b)).ToDouble();
}

double RealDifferenceOf(double a, double b) {
  return (Real::FromDouble(a) - Real::FromDouble(b)).ToDouble();
}

double RealQuotientOf(double a, double b) {
  return (Real::FromDouble(a) / Real::FromDouble(b)).ToDouble();
}

}  // namespace kurvato
