#include "front_ends/terminal/terminal_reply.h"

#include <algorithm>
#include <charconv>

namespace kurvato {
namespace {

constexpr char kEsc = '\x1b';

// Semicolon-separated numbers; an empty field counts as 0.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> out;
  for (;;) {
    const std::size_t end = std::min(text.find(';'), text.size());
    int value = 0;
    std::from_chars(text.data(), text.data() + end, value);
    out.push_back(value);
    if (end == text.size()) return out;
    text.remove_prefix(end + 1);
  }
}

struct Csi {
  char marker = 0;  // '?' or '>' right after the "[", or 0
  std::string_view parameters;
  char final = 0;
};

// A control sequence starting at bytes[at] == ESC, '['; its length in
// next, or 0 when it is not complete.
bool ReadCsi(std::string_view bytes, std::size_t at, Csi& csi, std::size_t& next) {
  std::size_t i = at + 2;
  if (i < bytes.size() && (bytes[i] == '?' || bytes[i] == '>' || bytes[i] == '=')) {
    csi.marker = bytes[i++];
  }
  const std::size_t first = i;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x3f) ++i;
  if (i >= bytes.size() || bytes[i] < 0x40 || bytes[i] > 0x7e) return false;
  csi.parameters = bytes.substr(first, i - first);
  csi.final = bytes[i];
  next = i + 1;
  return true;
}

// An application program command (ESC _ ... ESC \) starting at bytes[at];
// its body in body.
bool ReadApc(std::string_view bytes, std::size_t at, std::string_view& body, std::size_t& next) {
  const std::size_t end = bytes.find("\x1b\\", at + 2);
  if (end == std::string_view::npos) return false;
  body = bytes.substr(at + 2, end - at - 2);
  next = end + 2;
  return true;
}

// "Gi=31;OK": the kitty reply to the query, as opposed to an error such as
// "Gi=31;ENOTSUPPORTED:..." or a reply about another image.
bool KittyOk(std::string_view body) {
  if (body.empty() || body[0] != 'G') return false;
  const std::size_t semicolon = body.find(';');
  if (semicolon == std::string_view::npos) return false;
  std::string_view keys = body.substr(1, semicolon - 1);
  bool ours = false;
  while (!keys.empty()) {
    const std::size_t comma = std::min(keys.find(','), keys.size());
    if (keys.substr(0, comma) == "i=" + std::to_string(kKittyQueryId)) ours = true;
    keys.remove_prefix(std::min(comma + 1, keys.size()));
  }
  return ours && body.substr(semicolon + 1) == "OK";
}

}  // namespace

std::string TerminalQueryText() {
  return "\x1b_Gi=" + std::to_string(kKittyQueryId) +
         ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
         "\x1b[16t"
         "\x1b[14t"
         "\x1b[c";
}

TerminalReplies ParseTerminalReplies(std::string_view bytes) {
  TerminalReplies r;
  std::size_t i = 0;
  while ((i = bytes.find(kEsc, i)) != std::string_view::npos) {
    if (i + 1 >= bytes.size()) break;
    std::size_t next = i + 1;
    if (bytes[i + 1] == '[') {
      Csi csi;
      if (ReadCsi(bytes, i, csi, next)) {
        if (csi.marker == '?' && csi.final == 'c') {
          r.answeredDeviceAttributes = true;
          r.deviceAttributes = Numbers(csi.parameters);
          // The first number is the terminal's class; the rest are features.
          r.sixel = std::find(r.deviceAttributes.begin() + 1, r.deviceAttributes.end(), 4) !=
                    r.deviceAttributes.end();
        } else if (csi.marker == 0 && csi.final == 't') {
          const std::vector<int> n = Numbers(csi.parameters);
          if (n.size() == 3 && n[0] == 6 && n[1] > 0 && n[2] > 0) {
            r.cellHeight = n[1];
            r.cellWidth = n[2];
          } else if (n.size() == 3 && n[0] == 4 && n[1] > 0 && n[2] > 0) {
            r.textAreaHeight = n[1];
            r.textAreaWidth = n[2];
          }
        }
      }
    } else if (bytes[i + 1] == '_') {
      std::string_view body;
      if (ReadApc(bytes, i, body, next) && KittyOk(body)) r.kittyGraphics = true;
    }
    i = next;
  }
  return r;
}

bool RepliesComplete(std::string_view bytes) {
  return ParseTerminalReplies(bytes).answeredDeviceAttributes;
}

TerminalEnvironment EnvironmentFromVariables(const char* tmux, const char* term) {
  TerminalEnvironment env;
  env.insideTmux = tmux != nullptr && *tmux != '\0';
  env.insideScreen =
      !env.insideTmux && term != nullptr && std::string_view(term).starts_with("screen");
  return env;
}

PictureProtocol ChooseProtocol(const TerminalReplies& replies, const TerminalEnvironment& env) {
  if (env.insideTmux || env.insideScreen) return PictureProtocol::kBlocks;
  if (replies.kittyGraphics) return PictureProtocol::kKitty;
  if (replies.sixel) return PictureProtocol::kSixel;
  return PictureProtocol::kBlocks;
}

PixelSize CellPixels(const TerminalReplies& replies, int columns, int rows) {
  if (replies.cellWidth > 0 && replies.cellHeight > 0) {
    return {replies.cellWidth, replies.cellHeight};
  }
  if (replies.textAreaWidth > 0 && replies.textAreaHeight > 0 && columns > 0 && rows > 0) {
    return {replies.textAreaWidth / columns, replies.textAreaHeight / rows};
  }
  return {};
}

}  // namespace kurvato
