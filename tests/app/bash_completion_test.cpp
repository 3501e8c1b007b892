// The bash completion shipped with the package: it offers every option the
// programs' --help lists and no other, the values the options take, and
// file names where a file goes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/options.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

const std::string kScript = std::string(KURVATO_SOURCE_DIR) + "/packaging/kurvato.bash-completion";

// What completing the last word of the command line offers, sorted.
std::set<std::string> Offered(const testing::TempDir& dir, const std::string& words) {
  const std::string script = dir / "complete.sh";
  testing::WriteWholeFile(script, "source '" + kScript + "'\nCOMP_WORDS=(" + words +
                                      ")\nCOMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n_kurvato\n"
                                      "printf '%s\\n' \"${COMPREPLY[@]}\"\n");
  const std::string out = dir / "out.txt";
  const int status =
      std::system(("cd '" + dir.path().string() + "' && bash " + script + " > " + out).c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << words;
  std::set<std::string> offered;
  std::istringstream lines(testing::ReadWholeFile(out));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) offered.insert(line);
  }
  return offered;
}

TEST(BashCompletion, OffersTheOptionsValuesAndFiles) {
  if (std::system("command -v bash > /dev/null") != 0) GTEST_SKIP() << "no bash";
  testing::TempDir dir;
  std::set<std::string> listed;
  const std::string usage = UsageText("kurvato");
  const std::regex option("(^|[ ,])(--?[a-zA-Z][a-z-]*)");
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), option);
       it != std::sregex_iterator(); ++it) {
    listed.insert((*it)[2]);
  }
  ASSERT_TRUE(listed.count("--fit") && listed.count("-V")) << usage;
  EXPECT_EQ(Offered(dir, "kurvato -"), listed);

  using Set = std::set<std::string>;
  EXPECT_EQ(Offered(dir, "kurvato --adapter ''"), (Set{"cga", "ega", "mono", "vga"}));
  EXPECT_EQ(Offered(dir, "kurvato87 --graphics = s"), Set{"sixel"});
  EXPECT_EQ(Offered(dir, "kurvato --order 1"), (Set{"1", "10", "11", "12", "13", "14"}));
  EXPECT_EQ(Offered(dir, "kurvato --order a"), Set{"all"});
  EXPECT_EQ(Offered(dir, "kurvato --expr ''"), (Set{"c", "gnuplot", "python", "spreadsheet"}));
  EXPECT_EQ(Offered(dir, "kurvato --scale 9"), Set{});
  EXPECT_EQ(Offered(dir, "kurvato --snapshot-format png"), (Set{"png", "png,svg"}));
  testing::WriteWholeFile(dir / "data.dat", "");
  testing::WriteWholeFile(dir / "table.csv", "");
  std::filesystem::create_directory(dir.path() / "plots");
  EXPECT_EQ(Offered(dir, "kurvato d"), Set{"data.dat"});
  EXPECT_EQ(Offered(dir, "kurvato --mono t"), Set{"table.csv"});
  EXPECT_EQ(Offered(dir, "kurvato --fit ta"), Set{"table.csv"});
  EXPECT_EQ(Offered(dir, "kurvato --svg ta"), Set{"table.csv"});
  EXPECT_EQ(Offered(dir, "kurvato --snapshot ''"), Set{"plots"});
}

}  // namespace
}  // namespace kurvato
