#include "numerics/vector_unit.h"

#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace kurvato {
namespace {

#if defined(__x86_64__) || defined(__i386__)
// CPUID and XCR0 asked when a fit first needs them. (gcc's __builtin_cpu_supports
// would link in a constructor that asks at every start, a trap to the
// hypervisor on a virtual machine.)
VectorUnit Detect() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0) return VectorUnit::kScalar;
  if ((c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0 || (c & bit_FMA) == 0) {
    return VectorUnit::kScalar;
  }
  unsigned xcr0 = 0, xcr0High = 0;
  __asm__("xgetbv" : "=a"(xcr0), "=d"(xcr0High) : "c"(0));
  constexpr unsigned kAvxState = 0x6;      // the system saves SSE and AVX registers
  constexpr unsigned kAvx512State = 0xE0;  // ... and the mask and upper ZMM registers
  if ((xcr0 & kAvxState) != kAvxState || __get_cpuid_max(0, nullptr) < 7) {
    return VectorUnit::kScalar;
  }
  __cpuid_count(7, 0, a, b, c, d);
  if ((b & bit_AVX2) == 0) return VectorUnit::kScalar;
  if ((b & bit_AVX512F) != 0 && (xcr0 & kAvx512State) == kAvx512State) return VectorUnit::kAvx512;
  return VectorUnit::kAvx2;
}
#else
VectorUnit Detect() {
  return VectorUnit::kScalar;
}
#endif

VectorUnit WidestUnit() {
  static const VectorUnit widest = Detect();
  return widest;
}

}  // namespace

bool CanRun(VectorUnit unit) {
  return static_cast<int>(unit) <= static_cast<int>(WidestUnit());
}

std::vector<VectorUnit> AvailableVectorUnits() {
  std::vector<VectorUnit> units;
  for (VectorUnit unit : {VectorUnit::kScalar, VectorUnit::kAvx2, VectorUnit::kAvx512}) {
    if (CanRun(unit)) units.push_back(unit);
  }
  return units;
}

const char* VectorUnitName(VectorUnit unit) {
  switch (unit) {
    case VectorUnit::kScalar:
      return "scalar";
    case VectorUnit::kAvx2:
      return "avx2";
    case VectorUnit::kAvx512:
      return "avx512";
  }
  return "?";
}

VectorUnit VectorUnitNamed(const char* name) {
  for (VectorUnit unit : AvailableVectorUnits()) {
    if (name != nullptr && std::strcmp(name, VectorUnitName(unit)) == 0) return unit;
  }
  return WidestUnit();
}

VectorUnit ChosenVectorUnit() {
  static const VectorUnit chosen = VectorUnitNamed(std::getenv("KURVATO_VECTOR_UNIT"));
  return chosen;
}

}  // namespace kurvato
