// What the data file tests share: commands run on their own over typed keys,
// a data set put straight into the workspace, and places that cannot be
// written.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "front_ends/headless/key_script.h"
#include "support/random_real.h"
#include "support/scenario.h"
#include "support/unwritable_dir.h"

namespace kurvato::testing {

// Runs one command, as the command loop would after its screen, over the keys.
inline void RunCommand(Scenario& sc, void (*command)(Session&), std::string_view keys) {
  sc.Type(keys);
  command(sc.session());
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
