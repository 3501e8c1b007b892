// The data file reader row by row: rows on one line (read a run at a time),
// rows spread over lines, cut tokens and faults, each told with its line.
#include "formats/point_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/number_reader.h"
#include "os/text_file_source.h"

namespace kurvato {
namespace {

struct Row {
  int point;
  std::string x, fx;  // the tokens the values are typed as
};

TEST(PointFile, RowsAsTheReaderTakesThem) {
  const std::string long63 = "1." + std::string(61, '5');  // 63 characters
  const struct {
    const char* name;
    std::string text;
    std::vector<Row> rows;
    const char* refusal;  // "" for a complete read
  } cases[] = {
      {"rows on their lines",
       "2\r\nh\r\n1 1.5 -2\r\n2 2.5E1 4e-1\r\n",
       {{1, "1.5", "-2"}, {2, "2.5E1", "4e-1"}},
       ""},
      {"more after the third number",
       "2\nh\n1 1 2 7.5 x y\n2\t3\t4\t\n",
       {{1, "1", "2"}, {2, "3", "4"}},
       ""},
      {"a row spread over lines",
       "2\rh\r1\r\r 5\r  6 junk\r2 7 8",
       {{1, "5", "6"}, {2, "7", "8"}},
       ""},
      {"a token cut at 64", "1\nh\n1 " + long63 + "99 3\n", {{1, long63 + "9", "3"}}, ""},
      {"the rows after the count's row unread", "1\nh\n1 1 1\n2 x\n", {{1, "1", "1"}}, ""},
      {"not a number",
       "3\nh\n1 1 1\n2 1,5 2\n3 1 1\n",
       {{1, "1", "1"}},
       "X of point 2 in line 4 is not a number"},
      {"a point number beyond 300",
       "2\nh\n1 1 1\n301 1 1\n",
       {{1, "1", "1"}},
       "The point number 301 in line 4 is not 1 to 300"},
      {"the end before the last row",
       "3\nh\n1 1 1\n2 2",
       {{1, "1", "1"}},
       "The file ends before point 3"},
      {"a Ctrl-Z ends the input",
       "2\nh\n1 1 1\x1a\n2 2 2\n",
       {{1, "1", "1"}},
       "The file ends before point 2"},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    TextFileSource source;
    source.file.OpenBytes(tc.text);
    PointFile file = ReadPoints(SoftwareRealBuild(), "rows.dat", source);
    ASSERT_EQ(file.rows.size(), tc.rows.size());
    for (std::size_t i = 0; i < tc.rows.size(); ++i) {
      EXPECT_EQ(file.rows[i].point, tc.rows[i].point);
      Real x, fx;
      ASSERT_TRUE(ParseRealToken(tc.rows[i].x, SoftwareRealBuild(), x));
      ASSERT_TRUE(ParseRealToken(tc.rows[i].fx, SoftwareRealBuild(), fx));
      EXPECT_EQ(file.rows[i].x, x) << i;
      EXPECT_EQ(file.rows[i].fx, fx) << i;
    }
    EXPECT_EQ(file.refusal.value_or(""), tc.refusal);
  }
}

}  // namespace
}  // namespace kurvato
