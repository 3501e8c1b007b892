// What the data file tests share: commands run on their own over typed keys,
// a data set put straight into the workspace, and places that cannot be
// written.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "front_ends/headless/key_script.h"
#include "support/scenario.h"
#include "support/unwritable_dir.h"

namespace kurvato::testing {

// Runs one command, as the command loop would after its screen, over the keys.
inline void RunCommand(Scenario& sc, void (*command)(Session&), std::string_view keys) {
  sc.Type(keys);
  command(sc.session());
}

// A Real from random bits: every exponent and fraction the format holds.
inline Real RandomReal(std::mt19937_64& rng) {
  std::uint8_t bytes[6];
  std::uint64_t bits = rng();
  for (std::uint8_t& b : bytes) {
    b = static_cast<std::uint8_t>(bits);
    bits >>= 8;
  }
  if (bytes[0] == 0) bytes[0] = 1;
  return Real::FromBytes(bytes);
}

inline void SetPoints(Workspace& ws, const std::vector<double>& x, const std::vector<double>& fx) {
  ws.NumPoints = static_cast<std::int16_t>(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    ws.X[static_cast<int>(i) + 1] = Real::Exact(x[i]);
    ws.Fx[static_cast<int>(i) + 1] = Real::Exact(fx[i]);
  }
  ws.HaveData = !x.empty();
  ws.HaveFit = false;
}

}  // namespace kurvato::testing
