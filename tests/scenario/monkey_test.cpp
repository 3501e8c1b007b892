// A seeded random walk of keys through the whole program. After every command
// the workspace and the screen model must still be consistent; a crash, a
// sanitizer report or a hang (the test's timeout) fails it.
//
// KURVATO_MONKEY_KEYS sets the keys per seed (default 4000) and
// KURVATO_MONKEY_SEEDS the number of seeds (default 6), for longer runs on demand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "os/printer.h"
#include "support/scenario.h"
#include "support/session_checks.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::Scenario;
using testing::WorkspaceInconsistency;

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// One random key (or a short burst, such as a long line), in script syntax.
std::string RandomKeys(std::mt19937& gen) {
  static const char* const kSpecial[] = {
      "{Enter}",  "{Enter}", "{Enter}", "{Esc}", "{BS}",   "{Right}", "{Left}", "{C-Right}",
      "{C-Left}", "{PgDn}",  "{PgUp}",  "{F1}",  "{Del}",  "{^Z}",    "{Tab}",  "{#200}",
      "{#7}",     "{#0}",    "{Space}", "{Up}",  "{Home}", "{#255}"};
  static const char kPlain[] = "0123456789-+.eE,$ABCDGHIKLMNOPSVTXYZabcdfgmnsxy";
  static const char kCommands[] = "KFELGZSIPHD";
  std::uniform_int_distribution<int> pick(0, 99);
  int r = pick(gen);
  if (r < 12) return std::string(1, kCommands[gen() % (sizeof kCommands - 1)]);
  if (r < 40) return kSpecial[gen() % (sizeof kSpecial / sizeof kSpecial[0])];
  if (r < 42) {
    // A long line of digits and junk.
    std::string line;
    int n = 60 + static_cast<int>(gen() % 300);
    for (int i = 0; i < n; ++i) line.push_back(kPlain[gen() % (sizeof kPlain - 1)]);
    return line + "{Enter}";
  }
  if (r < 44) return std::string(1 + gen() % 3, '9') + "E" + std::to_string(gen() % 80) + "{Enter}";
  return std::string(1, kPlain[gen() % (sizeof kPlain - 1)]);
}

TEST(Monkey, RandomKeysKeepTheProgramConsistent) {
  const int keysPerSeed = EnvInt("KURVATO_MONKEY_KEYS", 4000);
  const int seeds = EnvInt("KURVATO_MONKEY_SEEDS", 6);
  testing::TempDir dir;
  std::filesystem::path home = std::filesystem::current_path();
  // Deep inside the private folder, so that a Dir to ".." stays inside it.
  std::filesystem::path work = dir.path() / "a" / "b" / "c";
  std::filesystem::create_directories(work);
  std::filesystem::current_path(work);
  long long keysDriven = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    for (const auto& b : testing::kBothBuilds) {
      std::mt19937 gen(static_cast<unsigned>(seed));
      std::string keys;
      // Start with data so the data commands run, then walk.
      keys += "KA1{Enter}2{Enter}{Enter}3{Enter}5{Enter}{Enter}4{Enter}-1{Enter}N";
      for (int i = 0; i < keysPerSeed; ++i) keys += RandomKeys(gen);
      std::filesystem::current_path(work);
      Scenario sc(b.build());
      sc.session().printer = MakeFilePrinter(dir / "printer.txt");
      std::string failure;
      long long commands = 0;
      sc.session().afterCommand = [&](Session& s) {
        ++commands;
        if (failure.empty()) failure = WorkspaceInconsistency(s);
      };
      int status = sc.Run(keys);
      EXPECT_EQ(status, 0) << b.name << " seed " << seed;
      const auto& end = sc.session().endedBy;
      EXPECT_FALSE(end && end->location)
          << b.name << " seed " << seed << " ended with code " << end->exitCode << sc.Dump();
      EXPECT_TRUE(failure.empty()) << b.name << " seed " << seed << ": " << failure << sc.Dump();
      EXPECT_GT(commands, 0) << b.name << " seed " << seed;
      keysDriven += sc.frontEnd().Waits();
    }
  }
  std::filesystem::current_path(home);
  RecordProperty("KeysDriven", std::to_string(keysDriven));
  std::printf("monkey: %lld key waits over %d seeds in both builds\n", keysDriven, seeds);
}

}  // namespace
}  // namespace kurvato
