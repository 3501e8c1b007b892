// Runs of a file taken whole (Ahead, Skip) read the same characters, line
// ends and line numbers as a character at a time.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "os/text_file.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

struct Step {
  int c;
  int line;
  bool lineStart;
  friend bool operator==(const Step&, const Step&) = default;
};

// The characters a reader presents, a character at a time, or (runs) taking
// part of each run at hand whenever there is one.
std::vector<Step> Read(TextFileReader& reader, bool runs, std::mt19937& gen) {
  std::vector<Step> steps;
  for (;;) {
    if (runs) {
      std::string_view ahead = reader.Ahead();
      EXPECT_EQ(ahead.find_first_of("\r\n\x1a"), std::string_view::npos);
      if (!ahead.empty()) {
        const std::size_t n = 1 + gen() % ahead.size();
        for (std::size_t i = 0; i < n; ++i) {
          steps.push_back({static_cast<unsigned char>(ahead[i]), reader.LineNumber(), false});
        }
        const bool endsToken = reader.AheadEndsToken();
        reader.Skip(n);
        steps.back().lineStart = reader.AtLineStart();
        // A run said to end a token is followed by a line end or the end.
        if (n == ahead.size() && endsToken) {
          const int next = reader.Peek();
          EXPECT_TRUE(next == '\r' || next == TextFileReader::kEnd) << next;
        }
        continue;
      }
    }
    const int c = reader.Peek();
    if (c == TextFileReader::kEnd) return steps;
    const int line = reader.LineNumber();
    reader.Next();
    steps.push_back({c, line, reader.AtLineStart()});
  }
}

TEST(TextFileRuns, ReadAsACharacterAtATime) {
  testing::CurrentTempDir dir;
  std::mt19937 gen(3);
  const char alphabet[] = "ab 1.5E-3\t\r\n";
  for (int round = 0; round < 40; ++round) {
    // Short files, and files beyond one read of 64 KiB; line ends of every
    // kind, long lines, and now and then a code 26 that ends the input.
    const std::size_t size = round % 4 == 0 ? 70000 + gen() % 70000 : gen() % 300;
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
      text += gen() % 50 == 0 ? std::string(40 + gen() % 60, 'x')
                              : std::string(1, alphabet[gen() % (sizeof alphabet - 1)]);
    }
    if (round % 5 == 1) text.insert(gen() % (text.size() + 1), 1, '\x1a');
    testing::WriteWholeFile("runs.txt", text);
    for (bool fromFile : {true, false}) {
      SCOPED_TRACE(std::to_string(round) + (fromFile ? " file" : " bytes"));
      auto open = [&](TextFileReader& r) {
        if (fromFile) {
          ASSERT_TRUE(r.Open("runs.txt"));
        } else {
          r.OpenBytes(text);
        }
      };
      TextFileReader plain, inRuns;
      open(plain);
      open(inRuns);
      const std::vector<Step> want = Read(plain, false, gen);
      EXPECT_EQ(Read(inRuns, true, gen), want);
    }
  }
}

}  // namespace
}  // namespace kurvato
