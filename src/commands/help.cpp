#include "commands/help.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "core/number_reader.h"
#include "os/dos_path.h"
#include "os/file_exists.h"
#include "os/native_name.h"
#include "os/text_file_source.h"
#include "pc/pc_key.h"
#include "session/prompts.h"
#include "session/screens.h"

namespace kurvato {
namespace {

constexpr const char* kHelpName = "KURVATO.HLP";
constexpr std::size_t kShownLength = 80;
constexpr std::int16_t kPageLength = 24;

std::vector<std::string> HelpDirectories() {
  if (const char* share = std::getenv("KURVATO_SHARE")) {
    if (*share == '\0') return {};
    return {share};
  }
  std::vector<std::string> dirs = {KURVATO_DATADIR};
#ifdef KURVATO_SOURCE_SHARE
  dirs.push_back(KURVATO_SOURCE_SHARE);  // a build run from its source tree
#endif
  std::string exe(4096, '\0');
  ssize_t n = ::readlink("/proc/self/exe", exe.data(), exe.size() - 1);
  if (n > 0) {
    exe.resize(static_cast<std::size_t>(n));
    std::size_t slash = exe.rfind('/');
    if (slash != std::string::npos) dirs.push_back(exe.substr(0, slash) + "/../share/kurvato");
  }
  return dirs;
}

// The screen's last line of a page: the prompt, a key, and the prompt gone so
// that the next text starts where it stood.
std::uint8_t MorePrompt(Console& con) {
  int row = con.WhereY();
  con.Write("- more? -");
  std::uint8_t key = con.ReadCharKey();
  con.GotoXY(1, row);
  con.DeleteLine();
  return key;
}

}  // namespace

std::optional<std::string> InstalledHelpFile() {
  for (const std::string& dir : HelpDirectories()) {
    std::string name = NativeNameToDos(dir) + "/" + kHelpName;
    if (FileExists(name)) return FindNativePath(name);
  }
  return std::nullopt;
}

void HelpViewer(Session& s) {
  Workspace& ws = s.ws;
  Console& con = s.con();
  std::optional<std::string> file;
  bool found = false;
  while (!found) {
    found = FileExists(ws.HelpPath);
    if (found) {
      file = FindNativePath(ws.HelpPath);
    } else if (SameNameIgnoringCase(ws.HelpPath, kHelpName)) {
      file = InstalledHelpFile();
      found = file.has_value();
    }
    if (!found) {
      con.Write(kDoubleBell);
      con.WriteLine("HELP  file not found!");
      con.Write("Enter new path d:\\path\\KURVATO.HLP : ");
      ws.HelpPath = PromptLine(s, kMaxPathLength);
      if (ws.HelpPath.empty()) {
        ws.HelpPath = "Kurvato.HLP";
        return;
      }
    }
  }

  // The file was there at the test; it may have gone or be unreadable since.
  // That ends the command with a line of its own, never the program.
  TextFileSource help;
  auto failure = [&](const std::string& reason) {
    con.WriteLine("Cannot read the help file " + ws.HelpPath + ": " + reason);
    MorePrompt(con);
  };
  if (!file || !help.file.Open(*file)) {
    failure(file ? help.file.Error() : ErrorText(ENOENT));
    return;
  }
  std::int16_t count = 0;
  for (;;) {
    do {
      std::string line = ReadLineText(help, kShownLength);
      if (help.file.Failed()) break;
      con.Write(line);
      con.WriteLine();
      ++count;
    } while (!help.file.AtEnd() && count != kPageLength);
    if (help.file.Failed()) {
      failure(help.file.Error());
      return;
    }
    std::uint8_t key = MorePrompt(con);
    if (key == 'N' || key == 'n' || key == key::kEsc) return;
    count = 0;
    if (help.file.AtEnd()) return;
  }
}

}  // namespace kurvato
