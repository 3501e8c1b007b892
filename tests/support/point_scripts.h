// Key scripts that type a data set, and the checks on the table it leaves.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/workspace.h"

namespace kurvato::testing {

// "K", automatic sequence: point i typed as X = i, F(x) = 10 i, each answered
// Y but the last. Leaves the total on the screen and the return prompt.
inline std::string AutomaticPoints(int count) {
  std::string keys = "KA";
  for (int i = 1; i <= count; ++i) {
    keys += std::to_string(i) + "{Enter}" + std::to_string(10 * i) + "{Enter}";
    keys += i < count ? "Y" : "N";
  }
  return keys;
}

// Three points typed in automatic sequence: (1, 2), (2, 4), (3, 7).
inline constexpr const char* kThreeTypedPoints =
    "KA1{Enter}2{Enter}{Enter}2{Enter}4{Enter}{Enter}3{Enter}7{Enter}N";

// A value as typed: 1, 0.25, -2.
inline std::string ValueText(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// The table holds exactly these points, and HaveData says whether it holds any.
inline void ExpectPoints(const Workspace& ws, const std::vector<double>& x,
                         const std::vector<double>& fx) {
  ASSERT_EQ(x.size(), fx.size());
  EXPECT_EQ(ws.NumPoints, static_cast<int>(x.size()));
  EXPECT_EQ(ws.HaveData, !x.empty());
  for (std::size_t i = 0; i < x.size() && i < static_cast<std::size_t>(kMaxPoints); ++i) {
    int p = static_cast<int>(i) + 1;
    EXPECT_EQ(ws.X[p], Real::FromDouble(x[i])) << "X[" << p << "]";
    EXPECT_EQ(ws.Fx[p], Real::FromDouble(fx[i])) << "Fx[" << p << "]";
  }
}

// Bad input to put before one answer of a command: what goes before an answer
// that is one key, and before one that is a typed line (empty: none).
struct InputNoise {
  const char* name;
  std::string atKey;
  std::string atLine;
};

inline std::vector<InputNoise> InputNoises() {
  return {
      {"long line", std::string(300, 'x'), std::string(300, 'x') + "{Enter}"},
      {"control characters", "{^A}{^B}{Tab}{BS}{#127}{#255}{^Z}",
       "{^A}{^B}{Tab}{BS}{#127}{#255}{Enter}"},
      {"extended keys", "{PgDn}{F1}{Up}{Del}{C-Left}{Home}", "{PgDn}{F1}{Up}{Del}{C-Left}{Home}"},
      {"line cleared by Esc", "", "999{Esc}"},
      {"empty lines", "", "{Enter}{Space}{Enter}"},
      {"overlong number", "", "1" + std::string(69, '0') + "{Enter}"},
  };
}

// One answer of a command's dialogue: a single key, or a typed line.
struct AnswerStep {
  const char* answer;
  bool key;
};

// The answers in order with the noise put before answer `at`; nothing when the
// noise has nothing for that kind of answer.
inline std::optional<std::string> WithNoiseBefore(const std::vector<AnswerStep>& steps,
                                                  std::size_t at, const InputNoise& noise) {
  const std::string& extra = steps[at].key ? noise.atKey : noise.atLine;
  if (extra.empty()) return std::nullopt;
  std::string keys;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (i == at) keys += extra;
    keys += steps[i].answer;
  }
  return keys;
}

}  // namespace kurvato::testing
