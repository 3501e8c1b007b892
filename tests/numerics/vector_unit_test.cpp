#include "numerics/vector_unit.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kurvato {
namespace {

VectorUnit Widest() {
  return AvailableVectorUnits().back();
}

TEST(VectorUnit, ANameAsksForAUnitThisCpuRuns) {
  const struct {
    const char* name;
    VectorUnit asked;
  } cases[] = {{"scalar", VectorUnit::kScalar},
               {"avx2", VectorUnit::kAvx2},
               {"avx512", VectorUnit::kAvx512}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    EXPECT_EQ(VectorUnitNamed(tc.name), CanRun(tc.asked) ? tc.asked : Widest());
  }
  for (const char* name : {static_cast<const char*>(nullptr), "", "AVX2", "sse2", "avx2 "}) {
    SCOPED_TRACE(name == nullptr ? "no name" : name);
    EXPECT_EQ(VectorUnitNamed(name), Widest());
  }
}

TEST(VectorUnit, ScalarIsAlwaysThereAndFirst) {
  std::vector<VectorUnit> units = AvailableVectorUnits();
  ASSERT_FALSE(units.empty());
  EXPECT_EQ(units.front(), VectorUnit::kScalar);
  for (VectorUnit unit : units) EXPECT_TRUE(CanRun(unit));
  EXPECT_EQ(ChosenVectorUnit(), VectorUnitNamed(std::getenv("KURVATO_VECTOR_UNIT")));
}

}  // namespace
}  // namespace kurvato
