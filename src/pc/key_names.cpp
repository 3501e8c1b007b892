#include "pc/key_names.h"

#include <array>

namespace kurvato {
namespace {

constexpr std::array kTable{
    KeyName{"Enter", PcKey::Char(key::kEnter)},
    KeyName{"Esc", PcKey::Char(key::kEsc)},
    KeyName{"Tab", PcKey::Char(key::kTab)},
    KeyName{"S-Tab", PcKey::Extended(scan::kShiftTab)},
    KeyName{"BS", PcKey::Char(key::kBackspace)},
    KeyName{"Space", PcKey::Char(' ')},
    KeyName{"Left", PcKey::Extended(scan::kLeft)},
    KeyName{"Right", PcKey::Extended(scan::kRight)},
    KeyName{"Up", PcKey::Extended(scan::kUp)},
    KeyName{"Down", PcKey::Extended(scan::kDown)},
    KeyName{"Home", PcKey::Extended(scan::kHome)},
    KeyName{"End", PcKey::Extended(scan::kEnd)},
    KeyName{"PgUp", PcKey::Extended(scan::kPgUp)},
    KeyName{"PgDn", PcKey::Extended(scan::kPgDn)},
    KeyName{"Ins", PcKey::Extended(scan::kIns)},
    KeyName{"Del", PcKey::Extended(scan::kDel)},
    KeyName{"C-Left", PcKey::Extended(scan::kCtrlLeft)},
    KeyName{"C-Right", PcKey::Extended(scan::kCtrlRight)},
    KeyName{"C-Home", PcKey::Extended(scan::kCtrlHome)},
    KeyName{"C-End", PcKey::Extended(scan::kCtrlEnd)},
    KeyName{"C-PgUp", PcKey::Extended(scan::kCtrlPgUp)},
    KeyName{"C-PgDn", PcKey::Extended(scan::kCtrlPgDn)},
    KeyName{"F1", PcKey::Extended(scan::FunctionKey(1))},
    KeyName{"F2", PcKey::Extended(scan::FunctionKey(2))},
    KeyName{"F3", PcKey::Extended(scan::FunctionKey(3))},
    KeyName{"F4", PcKey::Extended(scan::FunctionKey(4))},
    KeyName{"F5", PcKey::Extended(scan::FunctionKey(5))},
    KeyName{"F6", PcKey::Extended(scan::FunctionKey(6))},
    KeyName{"F7", PcKey::Extended(scan::FunctionKey(7))},
    KeyName{"F8", PcKey::Extended(scan::FunctionKey(8))},
    KeyName{"F9", PcKey::Extended(scan::FunctionKey(9))},
    KeyName{"F10", PcKey::Extended(scan::FunctionKey(10))},
    KeyName{"F11", PcKey::Extended(scan::FunctionKey(11))},
    KeyName{"F12", PcKey::Extended(scan::FunctionKey(12))},
    KeyName{"Bell", PcKey::Char(key::kBell)},
};

}  // namespace

std::span<const KeyName> KeyNames() {
  return kTable;
}

std::optional<PcKey> KeyNamed(std::string_view name) {
  for (const KeyName& k : kTable) {
    if (k.name == name) return k.key;
  }
  return std::nullopt;
}

}  // namespace kurvato
