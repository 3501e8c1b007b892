#include "front_ends/headless/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/key_names.h"

namespace kurvato {
namespace {

ScriptStep Key(PcKey k) {
  return ScriptStep{ScriptStep::Kind::kKey, k, 0};
}
ScriptStep Char(char c) {
  return Key(PcKey::Char(static_cast<std::uint8_t>(c)));
}
ScriptStep Ext(std::uint8_t scan) {
  return Key(PcKey::Extended(scan));
}

TEST(KeyScript, ParsesEachForm) {
  const struct {
    const char* text;
    std::vector<ScriptStep> steps;
  } cases[] = {
      {"", {}},
      {"Ab", {Char('A'), Char('b')}},
      {"1\n2\r\n3", {Char('1'), Char('2'), Char('3')}},
      {"# a comment\nQ", {Char('Q')}},
      {"Q# not a comment",
       {Char('Q'), Char('#'), Char(' '), Char('n'), Char('o'), Char('t'), Char(' '), Char('a'),
        Char(' '), Char('c'), Char('o'), Char('m'), Char('m'), Char('e'), Char('n'), Char('t')}},
      {"{Enter}{Esc}{Tab}{BS}{Space}", {Char(13), Char(27), Char(9), Char(8), Char(' ')}},
      {"{S-Tab}", {Ext(scan::kShiftTab)}},
      {"{Left}{C-Right}{C-PgUp}{Del}",
       {Ext(scan::kLeft), Ext(scan::kCtrlRight), Ext(scan::kCtrlPgUp), Ext(scan::kDel)}},
      {"{F1}{F10}{F11}{F12}", {Ext(scan::kF1), Ext(scan::kF10), Ext(scan::kF11), Ext(scan::kF12)}},
      {"{^Z}{^a}{^@}", {Char(26), Char(1), Char(0)}},
      {"{#0}{#255}{#65}", {Char(0), Key(PcKey::Char(255)), Char('A')}},
      {"{{}}}", {Char('{'), Char('}'), Char('}')}},
      {"{Break}", {ScriptStep{ScriptStep::Kind::kBreak, {}, 0}}},
      {"{Wait 250}", {ScriptStep{ScriptStep::Kind::kWait, {}, 250}}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.text);
    KeyScript script;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(tc.text, script, error)) << error;
    EXPECT_EQ(script.steps, tc.steps);
  }
}

TEST(KeyScript, RefusesWhatItCannotRead) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"ab{Enter", "unclosed { at offset 2"},
      {"{Return}", "unknown key {Return} at offset 0"},
      {"{F13}", "unknown key {F13} at offset 0"},
      {"{F0}", "unknown key {F0} at offset 0"},
      {"{#256}", "unknown key {#256} at offset 0"},
      {"{#-1}", "unknown key {#-1} at offset 0"},
      {"{#12x}", "unknown key {#12x} at offset 0"},
      {"{^1}", "unknown key {^1} at offset 0"},
      {"{Wait -5}", "unknown key {Wait -5} at offset 0"},
      {"{Wait 5ms}", "unknown key {Wait 5ms} at offset 0"},
      {"{enter}", "unknown key {enter} at offset 0"},
  };
  for (const auto& tc : cases) {
    KeyScript script;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(tc.text, script, error)) << tc.text;
    EXPECT_EQ(error, tc.error);
  }
}

// Every name in the table reads back as its own key, and no two names share
// a key, so the script syntax and the front ends cannot drift apart.
TEST(KeyScript, EveryKeyNameReadsAsItsKey) {
  std::vector<PcKey> seen;
  for (const KeyName& k : KeyNames()) {
    KeyScript script;
    std::string error;
    ASSERT_TRUE(ParseKeyScript("{" + std::string(k.name) + "}", script, error)) << error;
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0], Key(k.key)) << k.name;
    for (const PcKey& other : seen) EXPECT_FALSE(other == k.key) << k.name;
    seen.push_back(k.key);
  }
  EXPECT_EQ(KeyNamed("F11"), PcKey::Extended(133));
  EXPECT_EQ(KeyNamed("S-Tab"), PcKey::Extended(15));
  EXPECT_FALSE(KeyNamed("Nothing").has_value());
}

}  // namespace
}  // namespace kurvato
