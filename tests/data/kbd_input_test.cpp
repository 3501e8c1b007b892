#include <gtest/gtest.h>
#include "support/scenario.h"
namespace kurvato { namespace {
TEST(KbdInputProbe, Dump) {
  testing::Scenario sc(SoftwareRealBuild());
  sc.Run("KA1.5e3{Enter}2{Enter}Y3{Enter}4{Enter}N");
  std::cout << sc.Dump();
  testing::Scenario sc2(SoftwareRealBuild());
  sc2.Run("KM5{Enter}1{Enter}2{Enter}0{Enter}E{Enter}D1{Enter}0{Enter}");
  std::cout << sc2.Dump();
}
}}
