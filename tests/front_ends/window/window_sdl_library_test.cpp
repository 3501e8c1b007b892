// Loading SDL2 at run time: a library that is not there, or is not SDL,
// gives a reason instead of a crash.
#ifdef KURVATO_HAVE_WINDOW

#include <gtest/gtest.h>

#include <string>

#include "front_ends/window/sdl_library.h"

namespace kurvato {
namespace {

TEST(SdlLibraryTest, WhatCannotBeLoadedSaysWhy) {
  struct Case {
    const char* file;
    const char* reason;
  };
  const Case cases[] = {
      {"libkurvato-no-such-library.so.0", "libkurvato-no-such-library.so.0"},
      // Loaded already by the program (through libpng), and no SDL at all.
      {"libz.so.1", "libz.so.1 has no SDL_Init"},
  };
  for (const Case& c : cases) {
    SdlLibrary table;
    std::string error;
    EXPECT_FALSE(LoadSdlLibrary(c.file, table, error)) << c.file;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    EXPECT_EQ(table.Init, nullptr) << "nothing half loaded";
  }
}

}  // namespace
}  // namespace kurvato

#endif  // KURVATO_HAVE_WINDOW
