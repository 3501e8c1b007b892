#!/usr/bin/env bash
# scripts/run.sh's standard output is the program's own, byte for byte,
# whatever setup and the build print: on a fake Debian (fake_system.sh) whose
# apt-get and cmake write noise on both streams, the build folder a temporary
# one, and the "build" a copy of the program under test.
#   tests/scripts/run_output_test.sh PROGRAM SOURCE_DIR
set -euo pipefail
PROGRAM="$(cd "$(dirname "${1:?usage: run_output_test.sh PROGRAM SOURCE_DIR}")" && pwd)/$(basename "$1")"
SOURCE="$(cd "${2:?usage: run_output_test.sh PROGRAM SOURCE_DIR}" && pwd)"
. "$(dirname "$0")/fake_system.sh"
export PROGRAM

# cmake: configuring writes build.ninja; ninja's dry run says whether the
# programs are there; building copies the program in, unless FAKE_BUILD_FAILS.
fake cmake '
echo "cmake $*" >> "$CALLS"
echo "-- The CXX compiler identification is GNU"
if [ "$1" = -S ]; then
  while [ "$1" != -B ]; do shift; done
  touch "$2/build.ninja"
  echo "-- Configuring done"
  exit 0
fi
build=$2
if [ "${*: -1}" = -n ]; then
  if [ -x "$build/src/kurvato" ]; then echo "ninja: no work to do."; else echo "[1/2] Building"; fi
  exit 0
fi
echo "[1/2] Building CXX object src/main.cpp.o"
echo "warning: a warning on standard error" >&2
if [ -n "${FAKE_BUILD_FAILS:-}" ]; then echo "FAILED: src/main.cpp.o"; exit 1; fi
mkdir -p "$build/src"
cp "$PROGRAM" "$build/src/kurvato"
cp "$PROGRAM" "$build/src/kurvato87"'

export KURVATO_BUILD_DIR=$WORK/build
rocket=share/samples/ROCKET.DAT
cd "$SOURCE"
run() { on_fake_system "$SOURCE/scripts/run.sh" "$@"; }
same_as_program() {  # the arguments run.sh was given (without a program name)
  local status=0
  "$PROGRAM" "$@" > "$WORK/expected" 2> /dev/null || status=$?
  [ "$STATUS" -eq "$status" ] || fail "status $STATUS, the program's $status"
  cmp -s "$WORK/out" "$WORK/expected" ||
    fail "standard output is not the program's:"$'\n'"$(diff "$WORK/expected" "$WORK/out" | head -10)"
}

CASE="a first run: setup installs, cmake configures and builds"
printf 'cmake\n' > "$STATE/missing"
FAKE_UID=0 run --fit "$rocket" --order 2 --json
same_as_program --fit "$rocket" --order 2 --json
grep -q '^  "points": 17,$' "$WORK/out" || fail "no fit of ROCKET: $(head -5 "$WORK/out")"
grep -qx 'setup: installing 1 package: cmake' "$WORK/err" || fail "setup did not say: $(cat "$WORK/err")"
grep -qx "run: building kurvato (in $WORK/build)" "$WORK/err" || fail "the build did not say: $(cat "$WORK/err")"
grep -q '^cmake -S .* -B '"$WORK/build"' ' "$CALLS" || fail "not configured in the build folder: $(cat "$CALLS")"
grep -q '^cmake --build '"$WORK/build"' .*--target kurvato kurvato87' "$CALLS" ||
  fail "did not build both programs: $(cat "$CALLS")"

# Once built, every run is the program's output alone, and the build says
# nothing.
runs=(
  "--fit $rocket --order 2 --json"
  "--fit $rocket --order 3"
  "--fit missing.dat --order 2"
  "--version"
  "kurvato87 --fit $rocket --order 2 --json"
)
for args in "${runs[@]}"; do
  CASE="up to date: run.sh $args"
  FAKE_UID=0 run $args
  same_as_program ${args#kurvato87 }
  grep -q 'building' "$WORK/err" && fail "built again: $(cat "$WORK/err")"
done

CASE="the build fails: nothing on standard output, the build's output on standard error"
rm -rf "$WORK/build"
FAKE_UID=0 FAKE_BUILD_FAILS=1 run --fit "$rocket" --order 2 --json
[ "$STATUS" -eq 1 ] || fail "status $STATUS, not 1"
[ ! -s "$WORK/out" ] || fail "wrote to standard output: $(head -3 "$WORK/out")"
grep -qx 'FAILED: src/main.cpp.o' "$WORK/err" || fail "the build's output not shown: $(cat "$WORK/err")"
grep -q '^run: the build failed (its whole output is in ' "$WORK/err" || fail "no word of the failure"

CASE="setup cannot install: run.sh stops before building"
printf 'cmake\n' > "$STATE/missing"
FAKE_UID=1000 FAKE_SUDO=none run --version
[ "$STATUS" -eq 1 ] || fail "status $STATUS, not 1"
[ ! -s "$WORK/out" ] || fail "wrote to standard output: $(head -3 "$WORK/out")"
grep -q '^cmake' "$CALLS" && fail "built all the same: $(cat "$CALLS")"

finish
