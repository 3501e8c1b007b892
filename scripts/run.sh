#!/usr/bin/env bash
# Installs what is missing, builds Kurvato (release) and starts it:
#   scripts/run.sh [kurvato87] [options]
# Standard output is the program's alone (scripts/run.sh --fit FILE --json >
# fit.json writes JSON and nothing else): setup and the build say what they do
# on standard error, and the build's own output goes to a log in the build
# folder, shown when the build fails. KURVATO_BUILD_DIR chooses that folder
# (default: build-release in the project).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${KURVATO_BUILD_DIR:-$top/build-release}"
program=kurvato
if [ "${1:-}" = kurvato87 ] || [ "${1:-}" = kurvato ]; then program="$1"; shift; fi

"$top/scripts/setup.sh" --run

mkdir -p "$build"
log="$build/run-build.log"
built() {
  # ninja's dry run says "no work to do" when both programs are up to date,
  # the configuration included.
  [ -f "$build/build.ninja" ] &&
    cmake --build "$build" --target kurvato kurvato87 -- -n 2> /dev/null | grep -q 'no work to do'
}
if ! built; then
  echo "run: building kurvato (in $build)" >&2
  if ! { [ -f "$build/build.ninja" ] ||
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DKURVATO_TESTS=OFF -DKURVATO_BENCHMARKS=OFF; } > "$log" 2>&1 ||
    ! cmake --build "$build" ${KURVATO_JOBS:+-j "$KURVATO_JOBS"} --target kurvato kurvato87 \
      >> "$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "run: the build failed (its whole output is in $log)" >&2
    exit 1
  fi
fi
exec "$build/src/$program" "$@"
