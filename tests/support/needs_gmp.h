// Tests that replay the arithmetic in exact rationals need GMP. Without it
// they are still there, and say why they did not run.
#pragma once

#include <gtest/gtest.h>

#define KURVATO_SKIPPED_WITHOUT_GMP(suite, name)                                          \
  TEST(suite, name) {                                                                     \
    GTEST_SKIP() << "GMP (libgmp-dev) is not installed: no exact replay to compare with"; \
  }
