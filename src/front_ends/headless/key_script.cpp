#include "front_ends/headless/key_script.h"

#include <charconv>
#include <optional>
#include <utility>

#include "pc/key_names.h"

namespace kurvato {
namespace {

bool ParseNumber(std::string_view s, int& value) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size();
}

bool ParseName(std::string_view name, ScriptStep& step) {
  if (std::optional<PcKey> key = KeyNamed(name)) {
    step = ScriptStep{ScriptStep::Kind::kKey, *key, 0};
    return true;
  }
  if (name == "Break") {
    step = ScriptStep{ScriptStep::Kind::kBreak, {}, 0};
    return true;
  }
  int n = 0;
  if (name.size() == 2 && name[0] == '^') {
    char c = name[1];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < '@' || c > '_') return false;
    step = ScriptStep{ScriptStep::Kind::kKey, PcKey::Char(static_cast<std::uint8_t>(c - '@')), 0};
    return true;
  }
  if (name.size() >= 2 && name[0] == '#' && ParseNumber(name.substr(1), n) && n >= 0 && n <= 255) {
    step = ScriptStep{ScriptStep::Kind::kKey, PcKey::Char(static_cast<std::uint8_t>(n)), 0};
    return true;
  }
  if (name.starts_with("Wait ") && ParseNumber(name.substr(5), n) && n >= 0) {
    step = ScriptStep{ScriptStep::Kind::kWait, {}, n};
    return true;
  }
  return false;
}

}  // namespace

bool ParseKeyScript(std::string_view text, KeyScript& script, std::string& error) {
  script.steps.clear();
  bool lineStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (lineStart && c == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    lineStart = false;
    if (c == '\n' || c == '\r') {
      lineStart = c == '\n';
      continue;
    }
    if (c == '}') {
      if (i + 1 < text.size() && text[i + 1] == '}') ++i;
      script.steps.push_back({ScriptStep::Kind::kKey, PcKey::Char('}'), 0});
      continue;
    }
    if (c != '{') {
      script.steps.push_back(
          {ScriptStep::Kind::kKey, PcKey::Char(static_cast<std::uint8_t>(c)), 0});
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      script.steps.push_back({ScriptStep::Kind::kKey, PcKey::Char('{'), 0});
      continue;
    }
    std::size_t close = text.find('}', i + 1);
    if (close == std::string_view::npos) {
      error = "unclosed { at offset " + std::to_string(i);
      return false;
    }
    std::string_view name = text.substr(i + 1, close - i - 1);
    ScriptStep step;
    if (!ParseName(name, step)) {
      error = "unknown key {" + std::string(name) + "} at offset " + std::to_string(i);
      return false;
    }
    script.steps.push_back(step);
    i = close;
  }
  return true;
}

}  // namespace kurvato
