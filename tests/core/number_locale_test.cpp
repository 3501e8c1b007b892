// Numbers are read and written the same way whatever LC_NUMERIC the process
// runs in: a front end that calls setlocale(LC_ALL, "") for its wide characters
// must not turn "1.5" into 1 or write "5,0000000000E-01".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/number_forms.h"
#include "core/number_reader.h"

namespace kurvato {
namespace {

namespace fs = std::filesystem;

// A locale whose only change from C is its decimal point, compiled with
// localedef into a folder of the test's own and made current for LC_NUMERIC.
class DecimalPointLocale {
 public:
  explicit DecimalPointLocale(const char* ucsPoint) {
    char dirTemplate[] = "/tmp/kurvato-locale-XXXXXX";
    if (mkdtemp(dirTemplate) == nullptr) return;
    dir_ = dirTemplate;
    std::ofstream(dir_ / "point.src") << "LC_NUMERIC\ndecimal_point \"" << ucsPoint
                                      << "\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n";
    // localedef warns about the categories left out (exit status 1) and writes the locale anyway.
    std::string command = "localedef -c -i '" + (dir_ / "point.src").string() + "' -f UTF-8 '" +
                          (dir_ / "point").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) == -1) return;
    setenv("LOCPATH", dir_.c_str(), 1);
    active_ = std::setlocale(LC_NUMERIC, "point") != nullptr;
  }
  ~DecimalPointLocale() {
    std::setlocale(LC_NUMERIC, "C");
    unsetenv("LOCPATH");
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  bool Active() const { return active_; }

 private:
  fs::path dir_;
  bool active_ = false;
};

// What the C library itself now writes for 1.5: the proof that the locale took effect.
std::string LibraryWrites(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

TEST(NumberLocale, ReadAndWrittenAsInTheCLocale) {
  struct Point {
    const char* ucs;
    const char* written;  // 1.5 as the library writes it in that locale
  };
  // A decimal comma, and the two-byte Arabic decimal separator U+066B.
  const Point points[] = {{"<U002C>", "1,5"}, {"<U066B>", "1\u066B5"}};
  for (const Point& p : points) {
    DecimalPointLocale locale(p.ucs);
    if (!locale.Active()) GTEST_SKIP() << "localedef could not build a test locale";
    ASSERT_EQ(LibraryWrites(1.5), p.written) << p.ucs;

    Real v;
    ASSERT_TRUE(ParseRealToken("1.5", SoftwareRealBuild(), v)) << p.ucs;
    EXPECT_EQ(v, Real::FromDouble(1.5)) << p.ucs;
    ASSERT_TRUE(ParseRealToken("-123.25E-2", CoprocessorBuild(), v)) << p.ucs;
    EXPECT_EQ(v, Real::FromDouble(-1.2325)) << p.ucs;
    EXPECT_FALSE(ParseRealToken("1,5", SoftwareRealBuild(), v)) << p.ucs;

    EXPECT_EQ(RealField(Real::FromDouble(0.5), SoftwareRealBuild()), " 5.0000000000E-01") << p.ucs;
    EXPECT_EQ(RealField(Real::FromDouble(-123.25), CoprocessorBuild()), "-1.23250000000000E+0002")
        << p.ucs;
    EXPECT_EQ(ShortRealField(Real::FromDouble(123.25), SoftwareRealBuild()), " 1.2325E+02")
        << p.ucs;
    EXPECT_EQ(CorrelationField(Real::FromDouble(-0.25)), "-0.25000") << p.ucs;
    EXPECT_EQ(FixedPoint(2.01, 4, 2), "2.01") << p.ucs;
  }
}

}  // namespace
}  // namespace kurvato
