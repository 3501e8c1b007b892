#!/usr/bin/env bash
# Builds Kurvato and runs every test: the gcc build, the Debian package built
# and tried, the clang build with the sanitizers (ASan + UBSan), the fuzzers
# for a bounded time, all with warnings as errors.
#   scripts/test.sh [--quick]   (--quick: the gcc build and the package only)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
"$top/scripts/setup.sh" --test

jobs="${KURVATO_JOBS:-$(nproc)}"
((jobs > 8)) && jobs=8

build_and_test() {  # name, ctest label filter, cmake args...
  local name="$1"; shift
  echo "=== $name"
  cmake -S "$top" -B "$top/build-ci-$name" -G Ninja -DKURVATO_WERROR=ON "$@" > /dev/null
  cmake --build "$top/build-ci-$name" -j "$jobs"
  ctest --test-dir "$top/build-ci-$name" --output-on-failure -j "$jobs" --timeout 600
}

"$top/scripts/check_layout.sh"
build_and_test gcc -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++
echo "=== package"
KURVATO_JOBS="$jobs" "$top/scripts/check_package.sh" "$top/build-ci-deb"
if [ "${1:-}" = --quick ]; then exit 0; fi
export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
build_and_test asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DKURVATO_SANITIZE=ON \
  -DKURVATO_BENCHMARKS=OFF
if [ -x "$top/scripts/run_fuzzers.sh" ]; then
  "$top/scripts/run_fuzzers.sh" "${KURVATO_FUZZ_SECONDS:-30}"
fi
echo "=== all tests passed"
