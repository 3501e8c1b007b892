// Every prompt of every command, fed hostile input: very long lines, control
// characters, bytes above 127, extended keys, Ctrl-Z, numbers at the edges of
// the Real and 16-bit ranges. The program must neither fail nor stop taking
// keys, and the workspace must stay consistent.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "os/printer.h"
#include "support/scenario.h"
#include "support/session_checks.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::Scenario;

// Four points, typed: the data commands need them.
constexpr const char* kData =
    "KA1{Enter}2{Enter}{Enter}2{Enter}3{Enter}{Enter}3{Enter}5{Enter}{Enter}4{Enter}4{Enter}N";

struct Prompt {
  const char* name;
  std::string keys;  // the keys that reach the prompt
};

std::vector<Prompt> Prompts() {
  const std::string d = kData;
  const std::string fit = d + "L1{Enter}N";
  return {
      {"entry question", "K"},
      {"entry X", "KA"},
      {"entry Fx", "KA1{Enter}"},
      {"entry more", "KA1{Enter}2{Enter}"},
      {"manual point", "KM"},
      {"manual X", "KM2{Enter}"},
      {"editor menu", d + "E"},
      {"modify", d + "EM"},
      {"modify X", d + "EM2{Enter}"},
      {"delete", d + "ED"},
      {"insert", d + "EI"},
      {"insert X", d + "EI2{Enter}"},
      {"order", d + "L"},
      {"report question", d + "L1{Enter}"},
      {"graph options", d + "G"},
      {"title", d + "GT"},
      {"scale change", d + "GG"},
      {"min x", d + "GGY"},
      {"max x", d + "GGY1{Enter}"},
      {"min y", d + "GGN" + "Y"},
      {"existing scales", d + "GG{Enter}{Enter}G{Enter}"},
      {"zap", d + "Z"},
      {"smoothing order", d + "ZB"},
      {"interpolate question", fit + "I"},
      {"manual interpolate", fit + "IM"},
      {"more interpolation", fit + "IM1{Enter}"},
      {"cursor", fit + "IG" + "N" + "N"},
      {"save name", d + "S"},
      {"file name", "F"},
      {"help", "H"},
      {"dir", "D"},
  };
}

const char* const kHostile[] = {
    "{#1}{#2}{Tab}{#127}{#8}{#0}x{Enter}",
    "{#200}{#255}{#130}{#176}{Enter}",
    "{PgDn}{F1}{C-Right}{Del}{Up}{Ins}",
    "{^Z}{Enter}",
    "{^Z}",
    "5{^Z}7{Enter}",
    "1E38{Enter}",
    "-1.7E38{Enter}",
    "1.8E38{Enter}",
    "1E-39{Enter}",
    "32767{Enter}",
    "-32768{Enter}",
    "32768{Enter}",
    "$7FFF{Enter}",
    "$8000{Enter}",
    "99999999999999999999999999999999999999999999999{Enter}",
    "{Esc}{Esc}{Enter}",
    "{BS}{BS}{BS}{Enter}",
};

std::string LongLine(char c) {
  return std::string(300, c) + "{Enter}";
}

void ExpectConsistent(Scenario& sc, const std::string& what) {
  EXPECT_EQ(testing::WorkspaceInconsistency(sc.session()), "") << what << sc.Dump();
  const auto& end = sc.session().endedBy;
  EXPECT_FALSE(end && end->location) << what << " ended with " << end->exitCode << sc.Dump();
}

TEST(HostileInput, EveryPromptSurvivesIt) {
  testing::TempDir dir;
  std::filesystem::path home = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  std::vector<std::string> inputs(std::begin(kHostile), std::end(kHostile));
  inputs.push_back(LongLine('7'));
  inputs.push_back(LongLine('x'));
  inputs.push_back(LongLine('.'));
  std::string all;
  for (const std::string& in : inputs) all += in;
  inputs.push_back(all);
  for (const auto& b : testing::kBothBuilds) {
    for (const Prompt& p : Prompts()) {
      for (const std::string& in : inputs) {
        Scenario sc(b.build());
        sc.session().printer = MakeFilePrinter(dir / "printer.txt");
        // After the hostile keys, answers that leave most prompts, then Quit.
        std::string keys = p.keys + in + "0{Enter}{Esc}{Enter}N{Esc}{Enter}";
        EXPECT_EQ(sc.Run(keys), 0) << b.name << " / " << p.name << " / " << in;
        ExpectConsistent(sc, std::string(b.name) + " / " + p.name + " / " + in);
        if (::testing::Test::HasFailure()) {
          std::filesystem::current_path(home);
          return;
        }
      }
    }
  }
  std::filesystem::current_path(home);
}

TEST(HostileInput, CtrlZAtAScalePromptDoesNotSpin) {
  // A Ctrl-Z ends the input: the read gives 0, and the line ends with it, so
  // the next prompt waits for a new line instead of reading 0 forever.
  Scenario sc(SoftwareRealBuild());
  sc.Run("KA1{Enter}2{Enter}Y3{Enter}4{Enter}NG{Enter}Y{^Z}{Enter}5{Enter}");
  EXPECT_FALSE(sc.session().endedBy && sc.session().endedBy->location) << sc.Dump();
  EXPECT_TRUE(sc.frontEnd().ScriptUsedUp());
}

}  // namespace
}  // namespace kurvato
