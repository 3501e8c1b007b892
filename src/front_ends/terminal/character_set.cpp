#include "front_ends/terminal/character_set.h"

#include <langinfo.h>

#include <array>
#include <bit>
#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/cp437.h"
#include "core/utf8.h"

namespace kurvato {
namespace {

// The nearest ASCII character to each PC glyph: codes 0..31, 127, 128..255.
constexpr std::string_view kAsciiLow = " oo****o#o#*****><|!PS=|^v><L-^v";
constexpr std::string_view kAsciiHigh =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    ":%#|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";
// The VT100 line-drawing letter nearest to a glyph; blank where there is none.
constexpr std::string_view kLineDrawingLow = "    `  ~                -.+,    ";
constexpr std::string_view kLineDrawingHigh =
    "                "
    "            }   "
    "                "
    "aaaxuuukkuxkjjjk"
    "mvwtqnttmlvwtqnv"
    "vwwmmllnnjl0    "
    "   {            "
    " gzy    f~~     ";
static_assert(kAsciiLow.size() == 32 && kLineDrawingLow.size() == 32);
static_assert(kAsciiHigh.size() == 128 && kLineDrawingHigh.size() == 128);

char AsciiFor(unsigned char code) {
  if (code < 32) return kAsciiLow[code];
  if (code == 127) return '^';
  if (code < 128) return static_cast<char>(code);
  return kAsciiHigh[code - 128];
}

char LineDrawingFor(unsigned char code) {
  if (code < 32) return kLineDrawingLow[code];
  if (code < 128) return ' ';
  return kLineDrawingHigh[code - 128];
}

// The second choice: a full block is nearer to the stipple than to '#'.
char AlsoLineDrawingFor(unsigned char code) {
  return code == 0xDB ? 'a' : ' ';
}

bool HasLineDrawing(std::string_view set, char letter) {
  for (std::size_t i = 0; i + 1 < set.size(); i += 2) {
    if (set[i] == letter) return true;
  }
  return false;
}

bool IsBraille(char32_t u) {
  return u >= 0x2800 && u <= 0x28FF;
}

// Braille dot bits: column 0 rows 0..3, then column 1 rows 0..3.
constexpr std::uint8_t kLeft[4] = {0x01, 0x02, 0x04, 0x40};
constexpr std::uint8_t kRight[4] = {0x08, 0x10, 0x20, 0x80};
constexpr std::uint8_t kLeftColumn = 0x47, kRightColumn = 0xB8;

struct Stroke {
  std::uint8_t dots;
  char ch;
};

// Each stroke with the dots it stands for; the first of equally near wins.
constexpr auto kStrokes = [] {
  std::array<Stroke, 40> s{};
  std::size_t n = 0;
  s[n++] = {0x00, ' '};
  for (int r = 0; r < 4; ++r) {
    const char ch = r < 2 ? '\'' : '.';
    s[n++] = {kLeft[r], ch};
    s[n++] = {kRight[r], ch};
  }
  for (int r = 0; r < 3; ++r) s[n++] = {static_cast<std::uint8_t>(kLeft[r] | kRight[r]), '-'};
  s[n++] = {static_cast<std::uint8_t>(kLeft[3] | kRight[3]), '_'};
  s[n++] = {kLeftColumn, '|'};
  s[n++] = {kRightColumn, '|'};
  // Rising and falling strokes, steep and shallow.
  s[n++] = {static_cast<std::uint8_t>(kLeft[2] | kLeft[3] | kRight[0] | kRight[1]), '/'};
  s[n++] = {static_cast<std::uint8_t>(kLeft[3] | kRight[0]), '/'};
  s[n++] = {static_cast<std::uint8_t>(kLeft[2] | kRight[1]), '/'};
  s[n++] = {static_cast<std::uint8_t>(kLeft[3] | kRight[2]), '/'};
  s[n++] = {static_cast<std::uint8_t>(kLeft[1] | kRight[0]), '/'};
  s[n++] = {static_cast<std::uint8_t>(kLeft[0] | kLeft[1] | kRight[2] | kRight[3]), '\\'};
  s[n++] = {static_cast<std::uint8_t>(kLeft[0] | kRight[3]), '\\'};
  s[n++] = {static_cast<std::uint8_t>(kLeft[1] | kRight[2]), '\\'};
  s[n++] = {static_cast<std::uint8_t>(kLeft[0] | kRight[1]), '\\'};
  s[n++] = {static_cast<std::uint8_t>(kLeft[2] | kRight[3]), '\\'};
  // A corner or a crossing: a line across and one down.
  for (int r = 0; r < 4; ++r) {
    s[n++] = {static_cast<std::uint8_t>(kLeft[r] | kRight[r] | kLeftColumn), '+'};
    s[n++] = {static_cast<std::uint8_t>(kLeft[r] | kRight[r] | kRightColumn), '+'};
  }
  s[n++] = {0xFF, '#'};
  return std::pair{s, n};
}();

constexpr auto kStrokeOf = [] {
  std::array<char, 256> table{};
  for (int dots = 0; dots < 256; ++dots) {
    int best = 99;
    for (std::size_t i = 0; i < kStrokes.second; ++i) {
      const int d = std::popcount(static_cast<unsigned>(dots ^ kStrokes.first[i].dots));
      if (d < best) {
        best = d;
        table[dots] = kStrokes.first[i].ch;
      }
    }
  }
  return table;
}();

bool NamesUtf8(std::string_view name) {
  std::string lower;
  for (char c : name) {
    if (c != '-' && c != '_')
      lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return lower.find("utf8") != std::string::npos;
}

}  // namespace

CharacterSet CharacterSetFor(const char* requested, std::string_view codeset) {
  if (requested == nullptr || *requested == '\0') return CharacterSet::kUtf8;
  if (NamesUtf8(codeset)) return CharacterSet::kUtf8;
  if (codeset == "ISO-8859-1") return CharacterSet::kLatin1;
  // The C library could not put it in force; it still says what the
  // terminal speaks when it names UTF-8.
  if (codeset == "ANSI_X3.4-1968" && NamesUtf8(requested)) return CharacterSet::kUtf8;
  return CharacterSet::kAscii;
}

char BrailleStroke(char32_t braille) {
  return kStrokeOf[static_cast<std::uint8_t>(braille - 0x2800)];
}

TerminalGlyph GlyphFor(char32_t u, CharacterSet set, bool braille,
                       std::string_view lineDrawingSet) {
  if (IsBraille(u) && (!braille || set != CharacterSet::kUtf8))
    return {static_cast<char32_t>(BrailleStroke(u))};
  if (u == kMarkerGlyph && (!braille || set != CharacterSet::kUtf8)) return {U'o'};
  if (u == kCrossGlyph && (!braille || set != CharacterSet::kUtf8)) return {U'X'};
  if (set == CharacterSet::kUtf8 || u < 0x80) return {u};
  if (set == CharacterSet::kLatin1 && u >= 0xA0 && u <= 0xFF) return {u};
  const std::optional<unsigned char> code = UnicodeToCp437(u);
  if (!code) return {U'?'};
  for (char letter : {LineDrawingFor(*code), AlsoLineDrawingFor(*code)}) {
    if (letter != ' ' && HasLineDrawing(lineDrawingSet, letter)) {
      return {static_cast<char32_t>(letter), true};
    }
  }
  return {static_cast<char32_t>(AsciiFor(*code))};
}

void AppendEncoded(std::string& out, char32_t u, CharacterSet set) {
  if (set != CharacterSet::kUtf8) {
    const TerminalGlyph g = GlyphFor(u, set, false, {});
    out.push_back(static_cast<char>(g.ch));
    return;
  }
  AppendUtf8(out, u);
}

std::string Recoded(std::string_view utf8, CharacterSet set) {
  if (set == CharacterSet::kUtf8) return std::string(utf8);
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t length = 1;
    std::optional<char32_t> u = DecodeUtf8(utf8, i, length);
    if (!u) {
      out.push_back('?');
      ++i;
      continue;
    }
    AppendEncoded(out, *u, set);
    i += length;
  }
  return out;
}

// Follows the locale's character set for the character type only: numbers
// must keep the C locale's forms.
CharacterSet UseLocaleCharacters() {
  const char* requested = nullptr;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != '\0') {
      requested = v;
      break;
    }
  }
  if (std::setlocale(LC_CTYPE, "") == nullptr) std::setlocale(LC_CTYPE, "C");
  const CharacterSet set = CharacterSetFor(requested, nl_langinfo(CODESET));
  if (set == CharacterSet::kUtf8 && std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  return set;
}

}  // namespace kurvato
