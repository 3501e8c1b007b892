#include "numerics/vector_unit.h"

#include <cstdlib>
#include <cstring>

namespace kurvato {
namespace {

VectorUnit WidestUnit() {
#if defined(__x86_64__) || defined(__i386__)
  static const VectorUnit widest = [] {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f")) return VectorUnit::kAvx512;
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) return VectorUnit::kAvx2;
    return VectorUnit::kScalar;
  }();
  return widest;
#else
  return VectorUnit::kScalar;
#endif
}

VectorUnit UnitNamed(const char* name, VectorUnit widest) {
  if (name == nullptr) return widest;
  for (VectorUnit unit : {VectorUnit::kScalar, VectorUnit::kAvx2, VectorUnit::kAvx512}) {
    if (std::strcmp(name, VectorUnitName(unit)) == 0 && CanRun(unit)) return unit;
  }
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

VectorUnit ChosenVectorUnit() {
  static const VectorUnit chosen = UnitNamed(std::getenv("KURVATO_VECTOR_UNIT"), WidestUnit());
  return chosen;
}

}  // namespace kurvato
