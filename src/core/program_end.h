// How the program ends. Quit, a Ctrl-Break and a fatal error all unwind to the
// top of the run as a ProgramEnd, where the termination handler runs last.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace kurvato {

// The code address of a failure, written as segment:offset in the report. Here
// the segment names the source file and the offset its line.
struct ErrorLocation {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;
};

// Not a std::exception, so that no handler of ordinary failures can swallow it.
struct ProgramEnd {
  int exitCode = 0;
  std::optional<ErrorLocation> location;
};

inline constexpr int kExitCtrlBreak = 255;

// Run-time error numbers, as the report shows them.
namespace runtime_error_code {
inline constexpr int kFileNotFound = 2;
inline constexpr int kDiskWrite = 101;
inline constexpr int kFileNotOpen = 103;
inline constexpr int kDeviceWrite = 160;
inline constexpr int kDeviceRead = 161;
inline constexpr int kDivisionByZero = 200;
inline constexpr int kRangeCheck = 201;
inline constexpr int kHeapOverflow = 203;
inline constexpr int kInvalidOperation = 204;
inline constexpr int kFloatOverflow = 205;
inline constexpr int kInvalidFloat = 207;
}  // namespace runtime_error_code

// The unexpected: an I/O failure the program does not check, an internal error.
class RunTimeError : public std::exception {
 public:
  RunTimeError(int code, ErrorLocation where, std::string what)
      : code_(code), where_(where), what_(std::move(what)) {}
  int Code() const { return code_; }
  ErrorLocation Where() const { return where_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  int code_;
  ErrorLocation where_;
  std::string what_;
};

// A place in the source, taken where it is written (the default arguments).
struct SourcePlace {
  const char* file;
  unsigned line;
  static SourcePlace Here(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    return SourcePlace{file, line};
  }
};

ErrorLocation LocationOf(SourcePlace at);

[[noreturn]] void RaiseRunTimeError(int code, const std::string& what,
                                    SourcePlace at = SourcePlace::Here());

}  // namespace kurvato
