// The help viewer over any help file: it must page through it and end, never
// failing, whatever bytes, line ends and line lengths the file holds.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "commands/command_loop.h"
#include "front_ends/headless/headless_front_end.h"
#include "front_ends/headless/key_script.h"
#include "pc/pc.h"
#include "session/session.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

const std::filesystem::path& WorkFolder() {
  static const std::filesystem::path folder = [] {
    char pattern[] = "/tmp/kurvato-fuzz-help-XXXXXX";
    ::setenv("KURVATO_SHARE", "", 1);
    return std::filesystem::path(::mkdtemp(pattern));
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kurvato;
  std::filesystem::current_path(WorkFolder());
  std::ofstream(WorkFolder() / "KURVATO.HLP", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Help, then page on with blanks to the end (the viewer asks after every
  // page and after the last line), then Quit.
  std::string keys = "H";
  std::size_t pages = size / 24 + 2;
  for (std::size_t i = 0; i < pages && i < 4000; ++i) keys += ' ';
  keys += "{Esc}Q";
  KeyScript script;
  std::string error;
  Check(ParseKeyScript(keys, script, error));
  HeadlessFrontEnd frontEnd(script);
  Pc pc(frontEnd);
  Session s(pc, SoftwareRealBuild());
  Check(RunProgram(s) == 0);
  Check(!s.endedBy || !s.endedBy->location);
  return 0;
}
