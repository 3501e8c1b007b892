// The number reader over any bytes, read as a file: numbers, whole numbers,
// line rests and lines in an order the input chooses. Every value read must
// write and read back: exactly in kurvato87's 15 digits, and to the same
// 11-digit field in kurvato.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/number_forms.h"
#include "core/number_reader.h"
#include "os/text_file_source.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

std::string Token(const std::string& field) {
  return field[0] == ' ' ? field.substr(1) : field;
}

void CheckWritten(kurvato::Real v, const kurvato::Build& build) {
  std::string field = kurvato::RealField(v, build);
  Check(static_cast<int>(field.size()) == build.RealFieldWidth());
  kurvato::Real back;
  Check(kurvato::ParseRealToken(Token(field), build, back));
  if (build.extended) {
    Check(back == v);
  } else {
    Check(kurvato::RealField(back, build) == field);
  }
}

void ReadAll(const std::string& bytes, const kurvato::Build& build) {
  kurvato::TextFileSource source;
  source.file.OpenBytes(bytes);
  std::size_t op = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
  // Every four passes take at least one character (line ends count as two).
  for (std::size_t pass = 0; !source.file.AtEnd(); ++pass) {
    Check(pass <= 8 * bytes.size() + 8);
    switch ((op + pass) % 4) {
      case 0: {
        kurvato::Real v;
        if (kurvato::ReadReal(source, build, v)) CheckWritten(v, build);
        break;
      }
      case 1: {
        std::int16_t n = 0;
        if (kurvato::ReadWhole(source, n)) {
          std::int16_t back = 0;
          Check(kurvato::ParseWholeToken(kurvato::WholeNumber(n), back) && back == n);
        }
        break;
      }
      case 2:
        kurvato::DiscardRestOfLine(source);
        break;
      default:
        Check(kurvato::ReadLineText(source, 80).size() <= 80);
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadAll(bytes, kurvato::SoftwareRealBuild());
  ReadAll(bytes, kurvato::CoprocessorBuild());
  // The whole input as one token, as a typed number would be.
  if (size <= 64) {
    for (const kurvato::Build* build :
         {&kurvato::SoftwareRealBuild(), &kurvato::CoprocessorBuild()}) {
      kurvato::Real v;
      if (kurvato::ParseRealToken(bytes, *build, v)) CheckWritten(v, *build);
    }
  }
  return 0;
}
