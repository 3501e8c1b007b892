#include "commands/dir.h"

#include <string>

#include "core/number_forms.h"
#include "session/prompts.h"

namespace kurvato {
namespace {

// A whole number right-aligned in width columns (more when it needs them).
std::string RightAligned(long long n, std::size_t width) {
  std::string digits = std::to_string(n);
  if (digits.size() >= width) return digits;
  return std::string(width - digits.size(), ' ') + digits;
}

std::string LeftAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Linux names may hold control characters, which the console would act on
// (a line feed, a bell): they are shown as "?" so that the columns stay.
std::string Printable(std::string_view name) {
  std::string text(name);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 32) c = '?';
  }
  return text;
}

}  // namespace

void WriteTwoDigits(Console& con, std::int16_t n) {
  if (n < 10) {
    con.Write("0" + WholeNumber(n));
  } else {
    con.Write(RightAligned(n, 2));
  }
}

void WriteNameExt(Console& con, std::string_view name) {
  std::string_view base = name, ext;
  std::size_t dot = name.find('.');
  if (dot != name.npos) {
    base = name.substr(0, dot);
    ext = name.substr(dot + 1, 3);
  }
  std::string text = Printable(base);
  con.Write(text.size() >= 10 ? text + " " : LeftAligned(text, 10));
  con.Write(LeftAligned(Printable(ext), 5));
}

void WriteDateTime(Console& con, const DateTime& dt) {
  con.Write(RightAligned(dt.month, 2));
  con.Write("-");
  WriteTwoDigits(con, dt.day);
  con.Write("-");
  WriteTwoDigits(con, static_cast<std::int16_t>(dt.year % 100));
  con.Write(" ");
  int hour = dt.hour % 12 == 0 ? 12 : dt.hour % 12;
  con.Write(RightAligned(hour, 2));
  con.Write(":");
  WriteTwoDigits(con, dt.min);
  con.Write(dt.hour < 12 ? "a" : "p");
}

void WriteEntry(Console& con, const DirEntry& entry) {
  WriteNameExt(con, entry.name);
  if (entry.attr & dos_attr::kDirectory) {
    con.Write(" <DIR>");
  } else {
    con.Write(RightAligned(entry.size, 10));
    con.Write("  ");
    DateTime dt;
    UnpackTime(entry.time, dt);
    WriteDateTime(con, dt);
  }
  con.WriteLine();
}

void DirCommand(Session& s) {
  Console& con = s.con();
  con.Write("Enter path name :");
  std::string path = PromptLine(s, kMaxPathLength);
  if (path.empty()) return;
  SearchRec search;
  for (int rc = FindFirst(path, dos_attr::kAnyFile, search); rc == 0; rc = FindNext(search)) {
    WriteEntry(con, search.entry);
  }
  con.WriteLine();
  if (ChangeDirectory(path) != 0) return;
  con.WriteLine("Changed to new path: " + path);
}

}  // namespace kurvato
