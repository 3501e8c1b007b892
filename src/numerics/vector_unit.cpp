#include "numerics/vector_unit.h"

#include <cstdlib>
#include <cstring>

namespace kurvato {
namespace {

VectorUnit WidestUnit() {
#if defined(__x86_64__) || defined(__i386__)
  static const VectorUnit widest = [] {
    __builtin_cpu_init();
    // Every CPU with AVX-512F has AVX2 and FMA; asked all the same, as the
    // AVX-512 lanes' file is compiled for all three.
    bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    if (avx2 && __builtin_cpu_supports("avx512f")) return VectorUnit::kAvx512;
    if (avx2) return VectorUnit::kAvx2;
    return VectorUnit::kScalar;
  }();
  return widest;
#else
  return VectorUnit::kScalar;
#endif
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
