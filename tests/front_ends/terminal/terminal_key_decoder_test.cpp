#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front_ends/terminal/key_decoder.h"

namespace kurvato {
namespace {

KeyEvent Key(std::uint8_t c) {
  return KeyEvent::Key(PcKey::Char(c));
}
KeyEvent Ext(std::uint8_t s) {
  return KeyEvent::Key(PcKey::Extended(s));
}

// Every event that is not "nothing", in order.
std::vector<KeyEvent> Decode(const std::string& bytes, CharacterSet set = CharacterSet::kUtf8) {
  KeyDecoder decoder(set);
  std::vector<KeyEvent> events;
  for (char b : bytes) {
    KeyEvent e = decoder.Byte(static_cast<std::uint8_t>(b));
    if (e.kind != KeyEvent::Kind::kNone) events.push_back(e);
  }
  return events;
}

struct ByteCase {
  const char* what;
  std::string bytes;
  std::vector<KeyEvent> events;
};

TEST(TerminalKeyDecoder, TypedBytesBecomePcKeys) {
  const std::vector<ByteCase> cases = {
      {"letters and digits", "aZ7", {Key('a'), Key('Z'), Key('7')}},
      {"Enter as CR or LF", "\r\n", {Key(13), Key(13)}},
      {"Backspace as DEL or BS", "\x7f\b", {Key(8), Key(8)}},
      {"Tab and Esc", "\t\x1b", {Key(9), Key(27)}},
      {"Ctrl-Z is a key, not a suspend", "\x1a", {Key(26)}},
      {"Ctrl-C is the Ctrl-Break", "x\x03y", {Key('x'), KeyEvent::Break(), Key('y')}},
      {"Ctrl-@ gives scan code 3, never a bare 0", std::string(1, '\0'), {Ext(3)}},
      {"accented letters of code page 437",
       "\xc3\xa9\xc3\xbc\xc3\x87",
       {Key(130), Key(129), Key(128)}},
      {"box and block characters",
       "\xe2\x96\x88\xe2\x96\x91\xe2\x95\x94",
       {Key(219), Key(176), Key(201)}},
      {"Greek and maths", "\xcf\x80\xe2\x88\x9a\xc2\xb2", {Key(227), Key(251), Key(253)}},
      {"no-break space and house", "\xc2\xa0\xe2\x8c\x82", {Key(255), Key(127)}},
      {"a character code page 437 lacks",
       "\xe2\x82\xac"
       "a",
       {Key('a')}},
      {"a four-byte character it lacks",
       "\xf0\x9f\x98\x80"
       "b",
       {Key('b')}},
      // Typed pictures of control codes must not act as Enter, Esc or Backspace.
      {"the pictures of codes below 32", "\xe2\x99\xaa\xe2\x86\x90\xe2\x97\x98\xe2\x98\xba", {}},
      {"a lone byte above 127",
       "\xff"
       "c",
       {Key('c')}},
      {"a stray continuation byte",
       "\x80\xbf"
       "d",
       {Key('d')}},
      {"a character cut short by ASCII",
       "\xc3"
       "e",
       {Key('e')}},
      {"a character cut short by another", "\xe2\x96\xc3\xa9", {Key(130)}},
      {"overlong forms", "\xc0\xaf\xe0\x80\xaf\xc1\x81", {}},
      {"a surrogate",
       "\xed\xa0\x80"
       "f",
       {Key('f')}},
      {"beyond U+10FFFF",
       "\xf4\x90\x80\x80\xf5\x80\x80\x80"
       "g",
       {Key('g')}},
  };
  for (const ByteCase& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.events) << c.what;
  }
}

// In a one-byte locale a byte is a character, and UTF-8 means nothing.
TEST(TerminalKeyDecoder, OneByteCharacterSets) {
  struct Case {
    const char* what;
    CharacterSet set;
    std::string bytes;
    std::vector<KeyEvent> events;
  };
  const Case cases[] = {
      {"Latin-1 letters", CharacterSet::kLatin1, "\xe9\xfc\xc7", {Key(130), Key(129), Key(128)}},
      {"Latin-1 signs", CharacterSet::kLatin1, "\xb0\xb1\xa3", {Key(248), Key(241), Key(156)}},
      {"what Latin-1 has and the PC lacks",
       CharacterSet::kLatin1,
       "\xa9\xde"
       "a",
       {Key('a')}},
      {"C1 controls",
       CharacterSet::kLatin1,
       "\x85\x9b"
       "b",
       {Key('b')}},
      {"no lead byte waits for more",
       CharacterSet::kLatin1,
       "\xe2"
       "e",
       {Key(131), Key('e')}},
      {"ASCII takes no byte above 127",
       CharacterSet::kAscii,
       "\xe9\xc3\xa9"
       "c\x1b",
       {Key('c'), Key(27)}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes, c.set), c.events) << c.what;
}

TEST(TerminalKeyDecoder, KeysWithoutCharactersGiveTheirScanCodes) {
  const std::vector<std::pair<NamedKey, KeyEvent>> cases = {
      {NamedKey::kUp, Ext(72)},        {NamedKey::kDown, Ext(80)},
      {NamedKey::kLeft, Ext(75)},      {NamedKey::kRight, Ext(77)},
      {NamedKey::kCtrlLeft, Ext(115)}, {NamedKey::kCtrlRight, Ext(116)},
      {NamedKey::kHome, Ext(71)},      {NamedKey::kEnd, Ext(79)},
      {NamedKey::kCtrlHome, Ext(119)}, {NamedKey::kCtrlEnd, Ext(117)},
      {NamedKey::kPgUp, Ext(73)},      {NamedKey::kPgDn, Ext(81)},
      {NamedKey::kCtrlPgUp, Ext(132)}, {NamedKey::kCtrlPgDn, Ext(118)},
      {NamedKey::kIns, Ext(82)},       {NamedKey::kDel, Ext(83)},
      {NamedKey::kShiftTab, Ext(15)},  {NamedKey::kF1, Ext(59)},
      {NamedKey::kF5, Ext(63)},        {NamedKey::kF10, Ext(68)},
      {NamedKey::kF11, Ext(133)},      {NamedKey::kF12, Ext(134)},
      {NamedKey::kBackspace, Key(8)},  {NamedKey::kEnter, Key(13)},
  };
  for (const auto& [name, event] : cases) {
    EXPECT_EQ(DecodeNamedKey(name), event) << static_cast<int>(name);
  }
}

}  // namespace
}  // namespace kurvato
