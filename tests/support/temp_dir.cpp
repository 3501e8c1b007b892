#include "support/temp_dir.h"

namespace kurvato::testing {

CurrentTempDir::CurrentTempDir() : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(path());
}

CurrentTempDir::~CurrentTempDir() {
  // The test may have changed directory (Dir does); going back must not throw.
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  if (ec) std::filesystem::current_path("/", ec);
}

}  // namespace kurvato::testing
