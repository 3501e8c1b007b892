// Every standard real field reads back as the value it shows, in both builds.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/number_forms.h"
#include "core/number_reader.h"
#include "support/builds.h"
#include "support/random_real.h"

namespace kurvato {
namespace {

using testing::CloseEnough;
using testing::kBothBuilds;
using testing::RandomReal;
using testing::RandomTyped;

std::string Token(const std::string& field) {
  return field[0] == ' ' ? field.substr(1) : field;
}

TEST(RoundTrip, EveryFieldReadsBackWithinItsDigits) {
  std::mt19937_64 rng(20240601);
  for (const auto& b : kBothBuilds) {
    const Build& build = b.build();
    for (int i = 0; i < 20000; ++i) {
      Real v = RandomReal(rng);
      Real w;
      ASSERT_TRUE(ParseRealToken(Token(RealField(v, build)), build, w)) << RealField(v, build);
      if (build.extended) {
        ASSERT_EQ(w, v) << b.name << RealField(v, build);
      } else {
        ASSERT_TRUE(CloseEnough(v, w, build)) << RealField(v, build) << " " << RealField(w, build);
      }
      // Typed with at most 11 digits: exact in both builds.
      std::string typed = RandomTyped(rng);
      Real t, back;
      ASSERT_TRUE(ParseRealToken(typed, build, t)) << typed;
      ASSERT_TRUE(ParseRealToken(Token(RealField(t, build)), build, back));
      ASSERT_EQ(back, t) << b.name << " " << typed << " " << RealField(t, build);
    }
  }
}

}  // namespace
}  // namespace kurvato
