// The fit as a line of Python, gnuplot, C and a spreadsheet formula: the
// lines as written, and each run by its own interpreter or compiler.
#include "formats/fit_expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "numerics/least_squares_reference.h"
#include "numerics/polynomial_fit.h"
#include "support/builds.h"
#include "support/temp_dir.h"

namespace kurvato {
namespace {

using testing::kBothBuilds;
using testing::PointSet;

FitResult SmallFit() {
  FitResult fit;
  fit.NumTerms = 3;
  fit.Xavg = Real::FromInt(2);
  fit.Favg = Real::FromInt(-4);
  fit.A[1] = Real::FromDouble(0.15);
  fit.A[2] = Real::FromInt(-1);
  fit.A[3] = Real::FromDouble(0.5);
  return fit;
}

TEST(FitExpression, TheLineOfEachLanguage) {
  const struct {
    ExpressionLanguage language;
    const char* line;
  } cases[] = {
      {ExpressionLanguage::kPython,
       "F = lambda x: -4.0000000000E+00 * (1.5000000000E-01 + (x / 2.0000000000E+00) * "
       "(-1.0000000000E+00 + (x / 2.0000000000E+00) * 5.0000000000E-01))"},
      {ExpressionLanguage::kGnuplot,
       "F(x) = -4.0000000000E+00 * (1.5000000000E-01 + (x / 2.0000000000E+00) * "
       "(-1.0000000000E+00 + (x / 2.0000000000E+00) * 5.0000000000E-01))"},
      {ExpressionLanguage::kC,
       "double F(double x) { const double t = x / 2.0000000000E+00; return -4.0000000000E+00 * "
       "(1.5000000000E-01 + t * (-1.0000000000E+00 + t * 5.0000000000E-01)); }"},
      {ExpressionLanguage::kSpreadsheet,
       "=-4.0000000000E+00*(1.5000000000E-01+(A1/2.0000000000E+00)*(-1.0000000000E+00+(A1/"
       "2.0000000000E+00)*5.0000000000E-01))"},
  };
  for (const auto& tc : cases) {
    EXPECT_EQ(FitExpression(SmallFit(), SoftwareRealBuild(), tc.language), tc.line);
  }
  // A negative Xavg and last coefficient follow their operators in
  // parentheses; kurvato87 writes its own 15 digits.
  FitResult line;
  line.NumTerms = 2;
  line.Xavg = Real::FromInt(-3);
  line.Favg = Real::FromInt(1);
  line.A[1] = Real::FromInt(1);
  line.A[2] = Real::FromInt(-2);
  EXPECT_EQ(FitExpression(line, CoprocessorBuild(), ExpressionLanguage::kGnuplot),
            "F(x) = 1.00000000000000E+0000 * (1.00000000000000E+0000 + (x / "
            "(-3.00000000000000E+0000)) * (-2.00000000000000E+0000))");
}

TEST(FitExpression, LanguagesByName) {
  EXPECT_EQ(ExpressionLanguageNamed("python"), ExpressionLanguage::kPython);
  EXPECT_EQ(ExpressionLanguageNamed("gnuplot"), ExpressionLanguage::kGnuplot);
  EXPECT_EQ(ExpressionLanguageNamed("c"), ExpressionLanguage::kC);
  EXPECT_EQ(ExpressionLanguageNamed("spreadsheet"), ExpressionLanguage::kSpreadsheet);
  for (const char* name : {"", "Python", "C", "excel", "python3"}) {
    EXPECT_FALSE(ExpressionLanguageNamed(name)) << name;
  }
}

// What a command writes to its standard output; "" when it cannot be run.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  return ::pclose(pipe) == 0 ? out : "";
}

bool Have(const char* program) {
  return !Output(std::string("command -v ") + program + " 2>/dev/null").empty();
}

struct Case {
  std::string name;
  FitResult fit;
  const Build* build;
  std::vector<double> x, fcalc;  // the data X and the report's F(X) CALC
};

PointSet NegativeMeans() {
  PointSet p;
  for (int i = 1; i <= 12; ++i) p.Add(-0.5 * i, -3 - 0.4 * i + 0.02 * i * i * i + 0.1 * (i % 3));
  return p;
}

std::vector<Case> Fits() {
  const struct {
    const char* name;
    PointSet points;
    int order;
  } sets[] = {
      {"rocket",
       testing::ReadPointRows(std::string(KURVATO_SOURCE_DIR) + "/share/samples/ROCKET.DAT"), 2},
      {"noisy order 5", testing::NoisySample(), 5},
      {"negative means", NegativeMeans(), 3},
      {"wave order 6", testing::WaveOf300Points(), 6}};
  std::vector<Case> cases;
  for (const auto& b : kBothBuilds) {
    for (const auto& s : sets) {
      PolynomialFit fit = FitPolynomial(b.build(), s.points.X, s.points.Fx, s.points.N,
                                        static_cast<std::int16_t>(s.order + 1));
      EXPECT_TRUE(fit.Fitted()) << s.name;
      Case c{std::string(b.name) + " " + s.name, fit.result, &b.build(), {}, {}};
      for (int i = 1; i <= s.points.N; ++i) {
        c.x.push_back(s.points.X[i].ToDouble());
        c.fcalc.push_back((fit.result.FCalc[i] * fit.result.Favg).ToDouble());
      }
      cases.push_back(c);
    }
  }
  return cases;
}

// The values a run printed, one a line, against the report's, to 1e-9.
void ExpectReportValues(const std::string& printed, const std::vector<Case>& cases,
                        const char* language) {
  std::istringstream in(printed);
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < c.x.size(); ++i) {
      double value = NAN;
      ASSERT_TRUE(in >> value) << language << ": " << c.name << " point " << i + 1;
      ASSERT_NEAR(value, c.fcalc[i], 1e-9 * std::fabs(c.fcalc[i]))
          << language << ": " << c.name << " at X = " << c.x[i];
    }
  }
}

std::string Hex(double x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", x);
  return buf;
}

TEST(FitExpression, PythonComputesTheReportsValues) {
  if (!Have("python3")) GTEST_SKIP() << "python3 is not installed";
  std::vector<Case> cases = Fits();
  testing::TempDir dir;
  std::ofstream script(dir / "run.py");
  for (const Case& c : cases) {
    script << FitExpression(c.fit, *c.build, ExpressionLanguage::kPython) << "\n";
    for (double x : c.x) script << "print(repr(F(float.fromhex('" << Hex(x) << "'))))\n";
  }
  // The spreadsheet's formula is arithmetic that Python reads the same way.
  for (const Case& c : cases) {
    std::string formula = FitExpression(c.fit, *c.build, ExpressionLanguage::kSpreadsheet);
    script << "formula = '" << formula.substr(1) << "'\n";
    for (double x : c.x) {
      script << "print(repr(eval(formula.replace('A1', '(' + repr(float.fromhex('" << Hex(x)
             << "')) + ')'))))\n";
    }
  }
  script.close();
  std::string printed = Output("python3 " + (dir / "run.py"));
  ASSERT_FALSE(printed.empty());
  std::size_t half = 0;
  for (const Case& c : cases) half += c.x.size();
  std::istringstream in(printed);
  std::string first, second, line;
  for (std::size_t i = 0; std::getline(in, line); ++i) (i < half ? first : second) += line + "\n";
  ExpectReportValues(first, cases, "python");
  ExpectReportValues(second, cases, "spreadsheet formula");
}

TEST(FitExpression, GnuplotComputesTheReportsValues) {
  if (!Have("gnuplot")) GTEST_SKIP() << "gnuplot is not installed (scripts/setup.sh installs it)";
  std::vector<Case> cases = Fits();
  testing::TempDir dir;
  std::ofstream script(dir / "run.gp");
  script << "set print '-'\n";
  for (const Case& c : cases) {
    script << FitExpression(c.fit, *c.build, ExpressionLanguage::kGnuplot) << "\n";
    for (double x : c.x) {
      char number[32];
      std::snprintf(number, sizeof number, "%.17g", x);  // reads back as x itself
      script << "print sprintf('%.17g', F(" << number << "))\n";
    }
  }
  script.close();
  ExpectReportValues(Output("gnuplot " + (dir / "run.gp")), cases, "gnuplot");
}

TEST(FitExpression, CCompilesAndComputesTheReportsValues) {
  std::vector<Case> cases = Fits();
  testing::TempDir dir;
  std::ofstream source(dir / "run.c");
  source << "#include <stdio.h>\n";
  for (std::size_t k = 0; k < cases.size(); ++k) {
    source << "#define F F" << k << "\n"
           << FitExpression(cases[k].fit, *cases[k].build, ExpressionLanguage::kC) << "\n"
           << "#undef F\n";
  }
  source << "int main(void) {\n";
  for (std::size_t k = 0; k < cases.size(); ++k) {
    for (double x : cases[k].x)
      source << "  printf(\"%.17g\\n\", F" << k << "(" << Hex(x) << "));\n";
  }
  source << "  return 0;\n}\n";
  source.close();
  std::string compile = std::string(KURVATO_CXX_COMPILER) + " -x c -std=c99 -Wall -Werror -o " +
                        (dir / "run") + " " + (dir / "run.c") + " 2>&1";
  ASSERT_EQ(::system(compile.c_str()), 0) << compile;
  ExpectReportValues(Output(dir / "run"), cases, "C");
}

}  // namespace
}  // namespace kurvato
