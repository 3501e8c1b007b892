// The table reader on its own: separators and their detection, quotes, the
// decimal comma, headers, blank lines and line ends, and every fault with the
// line it names.
#include "formats/csv_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/number_reader.h"

namespace kurvato {
namespace {

struct Point {
  double x, fx;
};

std::vector<TablePoint> Points(const std::vector<Point>& points) {
  std::vector<TablePoint> out;
  for (const Point& p : points) out.push_back({Real::FromDouble(p.x), Real::FromDouble(p.fx)});
  return out;
}

std::string Rows(int count, int first = 1) {
  std::string text;
  for (int i = first; i < first + count; ++i) text += std::to_string(i) + ",0.5\r\n";
  return text;
}

std::vector<Point> RowPoints(int count) {
  std::vector<Point> points;
  for (int i = 1; i <= count; ++i) points.push_back({static_cast<double>(i), 0.5});
  return points;
}

std::string Repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(CsvTable, TablesThatRead) {
  struct Case {
    const char* name;
    std::string text;
    char separator;
    std::vector<Point> points;
    std::optional<std::string> heading;  // none: no header
    TableKind kind = TableKind::kCsv;
  } cases[] = {
      {"commas, a header, CR LF",
       "X,F(x)\r\n1,2\r\n3.5,-4e2\r\n",
       ',',
       {{1, 2}, {3.5, -400}},
       "X,F(x)"},
      {"commas, no header, LF", "1,2\n+2.5E-1,-1\n", ',', {{1, 2}, {0.25, -1}}, std::nullopt},
      {"CR alone, no end on the last line", "1,2\r3,4", ',', {{1, 2}, {3, 4}}, std::nullopt},
      {"semicolons and the decimal comma",
       "x;y\n1,5;2,25\n-0,5;1e3\n",
       ';',
       {{1.5, 2.25}, {-0.5, 1000}},
       "x;y"},
      {"semicolons, points too", "1.5;2\n", ';', {{1.5, 2}}, std::nullopt},
      {"Tabs, shown as blanks in the heading", "a\tb\n1\t2\n", '\t', {{1, 2}}, "a b"},
      {"a .tsv file", "a,b\tc\n1\t2\n", '\t', {{1, 2}}, "a,b c", TableKind::kTsv},
      {"quoted fields and blanks around numbers",
       "\"X\",\"F, x\"\n\"1.5\" , \" 2 \"\n  3 ,4  \n",
       ',',
       {{1.5, 2}, {3, 4}},
       "X,F, x"},
      {"a quote inside quotes", "\"say \"\"hi\"\"\",y\n1,2\n", ',', {{1, 2}}, "say \"hi\",y"},
      {"quoted decimal commas", "\"1,5\";\"2,5\"\n", ';', {{1.5, 2.5}}, std::nullopt},
      {"a line end inside a quoted header", "\"X\nunit\",Y\n1,2\n", ',', {{1, 2}}, "X"},
      {"blank lines and rows of empty cells",
       "\n\nX,Y\n\n1,2\n,\n  \n\"\",\n3,4\n\n",
       ',',
       {{1, 2}, {3, 4}},
       "X,Y"},
      {"further columns are not read",
       "1,2,abc,\"q\n\"\n3,4\n",
       ',',
       {{1, 2}, {3, 4}},
       std::nullopt},
      {"a comma file splits 1,5", "1,2\n1,5,2,5\n", ',', {{1, 2}, {1, 5}}, std::nullopt},
      {"a one-cell title line is a header", "My data\n1,2\n", ',', {{1, 2}}, "My data"},
      {"an empty cell makes a header", ",Value\n1,2\n", ',', {{1, 2}}, ",Value"},
      {"a byte order mark",
       "\xEF\xBB\xBF"
       "1,2\n",
       ',',
       {{1, 2}},
       std::nullopt},
      {"a byte order mark before a header", "\xEF\xBB\xBFX,Y\n1,2\n", ',', {{1, 2}}, "X,Y"},
      {"a semicolon in a comma file's header",
       "Time; s,Value\n1.5,2\n",
       ',',
       {{1.5, 2}},
       "Time; s,Value"},
      {"the heading is cut to 60",
       std::string(70, 'h') + ",y\n1,2\n",
       ',',
       {{1, 2}},
       "hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh"},
      {"a UTF-8 heading in code page 437",
       "Zeit s;\"H\xc3\xb6he m\"\n1;2\n",
       ';',
       {{1, 2}},
       "Zeit s;H\x94he m"},
      {"a Latin-1 heading", "H\xf6he;t\n1;2\n", ';', {{1, 2}}, "H\x94he;t"},
      {"what code page 437 lacks is a \"?\"",
       "\xe2\x82\xac,\xe2\x98\xba,\x07,\xc2\x85\n1,2\n",
       ',',
       {{1, 2}},
       "?,?,?,?"},
      {"Latin-1's control row is a \"?\"", "\x80\xe9,y\n1,2\n", ',', {{1, 2}}, "?\x82,y"},
      {"a UTF-8 heading cut to 60 characters",
       "x," + Repeated("\xc3\xa9", 200) + "\n1,2\n",
       ',',
       {{1, 2}},
       "x," + std::string(58, '\x82')},
      {"a cell cut as a typed token is",
       "1." + std::string(68, '0') + "7,2\n",
       ',',
       {{1, 2}},
       std::nullopt},
      {"300 rows", Rows(300), ',', RowPoints(300), std::nullopt},
      {"300 rows under a header", "X,Y\r\n" + Rows(300), ',', RowPoints(300), "X,Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CsvTable t = ReadCsvTable(c.text, c.kind, SoftwareRealBuild());
    EXPECT_EQ(t.fault, TableFault::kNone) << "line " << t.faultLine;
    EXPECT_EQ(t.separator, c.separator);
    EXPECT_EQ(t.points, Points(c.points));
    EXPECT_EQ(t.hasHeader, c.heading.has_value());
    EXPECT_EQ(t.heading, c.heading.value_or(""));
    // A character at a time, as a file is read, gives the same table.
    CsvTableReader reader(c.kind, SoftwareRealBuild());
    for (char ch : c.text) reader.Feed(ch);
    EXPECT_EQ(reader.Finish(), t);
  }
}

// What rows appended to a table are written in: its separator and its
// decimal mark.
TEST(CsvTable, TheSeparatorAndDecimalMarkOfTheFile) {
  const struct {
    const char* text;
    char separator, decimalMark;
  } cases[] = {
      {"1,5;2\n", ';', ','},        {"1;2\n", ';', ','},   {"1.5;2\n", ';', '.'},
      {"1.5;2\n3;4,5\n", ';', ','}, {"1.5,2\n", ',', '.'}, {"1,5\t2\n", '\t', '.'},
      {"\"a\";\"b\"\n", ';', ','},  {"a,b\n", ',', '.'},   {"a\tb;c\n", '\t', '.'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    CsvTable t = ReadCsvTable(c.text, TableKind::kCsv, SoftwareRealBuild());
    EXPECT_EQ(t.separator, c.separator);
    EXPECT_EQ(t.decimalMark, c.decimalMark);
  }
}

TEST(CsvTable, TablesThatBreak) {
  struct Case {
    const char* name;
    std::string text;
    TableFault fault;
    int line;
    std::size_t pointsBefore;
    TableKind kind = TableKind::kCsv;
  } cases[] = {
      {"301 rows", Rows(301), TableFault::kTooManyRows, 301, 300},
      {"301 rows under a header, blank lines between", "X,Y\n\n" + Rows(300) + "\n301,1\n",
       TableFault::kTooManyRows, 304, 300},
      {"one column", "1\n2\n", TableFault::kFewFields, 1, 0},
      {"one column under a header", "X\n1\n2\n", TableFault::kFewFields, 2, 0},
      {"a short row later", "1,2\n3\n", TableFault::kFewFields, 2, 1},
      {"a bad cell", "X,Y\n1,2\n3,x\n", TableFault::kNotANumber, 3, 1},
      {"an empty cell", "1,2\n,5\n", TableFault::kNotANumber, 2, 1},
      {"two numbers in a cell", "1,2\n3 4,5\n", TableFault::kNotANumber, 2, 1},
      {"text after a closing quote", "1,2\n\"3\"x,5\n", TableFault::kNotANumber, 2, 1},
      {"no digit before the point", "1,2\n.5,1\n", TableFault::kNotANumber, 2, 1},
      {"no digit after the point", "1,2\n1.,1\n", TableFault::kNotANumber, 2, 1},
      {"too large for a Real", "1,2\n1E39,1\n", TableFault::kNotANumber, 2, 1},
      {"a quote that is not closed", "1,2\n\"3,4\n5,6\n", TableFault::kOpenQuote, 2, 1},
      {"an empty file", "", TableFault::kNoPoints, 0, 0},
      {"blank lines only", "\r\n \r\n,\r\n", TableFault::kNoPoints, 0, 0},
      {"a header only", "X,Y\n", TableFault::kNoPoints, 0, 0},
      {"a comma file named .tsv", "1,2\n3,4\n", TableFault::kFewFields, 2, 0, TableKind::kTsv},
      {"a decimal comma in a .tsv file", "X\tY\n1.5\t2,5\n", TableFault::kNotANumber, 2, 0,
       TableKind::kTsv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CsvTable t = ReadCsvTable(c.text, c.kind, SoftwareRealBuild());
    EXPECT_EQ(t.fault, c.fault);
    EXPECT_EQ(t.faultLine, c.line);
    EXPECT_EQ(t.points.size(), c.pointsBefore);
  }
}

TEST(CsvTable, EachBuildReadsCellsAsItReadsTypedNumbers) {
  // Exponents beyond 63 are refused only by kurvato; 0.1 is the Real of each.
  for (const Build* build : {&SoftwareRealBuild(), &CoprocessorBuild()}) {
    CsvTable t = ReadCsvTable("0.1;1e-70\n", TableKind::kCsv, *build);
    if (build->extended) {
      ASSERT_EQ(t.fault, TableFault::kNone);
      ASSERT_EQ(t.points.size(), 1u);
      EXPECT_EQ(t.points[0].fx, Real());
    } else {
      EXPECT_TRUE(t.hasHeader);
      EXPECT_EQ(t.fault, TableFault::kNoPoints);
    }
    Real typed;
    ASSERT_TRUE(ParseRealToken("0.1", *build, typed));
    CsvTable comma = ReadCsvTable("0,1;2\n", TableKind::kCsv, *build);
    ASSERT_EQ(comma.points.size(), 1u);
    EXPECT_EQ(comma.points[0].x, typed);
  }
}

TEST(CsvTable, TheNamesThatAreTables) {
  struct Case {
    const char* name;
    TableKind kind;
  } cases[] = {
      {"a.csv", TableKind::kCsv},   {"A.CSV", TableKind::kCsv},  {"dir\\x.CsV", TableKind::kCsv},
      {".csv", TableKind::kCsv},    {"b.tsv", TableKind::kTsv},  {"B.TSV", TableKind::kTsv},
      {"a.dat", TableKind::kNone},  {"csv", TableKind::kNone},   {"a.csv.dat", TableKind::kNone},
      {"a.csvx", TableKind::kNone}, {"a_csv", TableKind::kNone}, {"x.csv\\y", TableKind::kNone},
      {"", TableKind::kNone},       {"a.txt", TableKind::kNone},
  };
  for (const Case& c : cases) EXPECT_EQ(TableKindOf(c.name), c.kind) << c.name;
}

}  // namespace
}  // namespace kurvato
