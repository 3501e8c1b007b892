#!/usr/bin/env bash
# Keeps the architecture honest: the include graph follows the layers (no
# cycle, numerics reaches no console or session), only the terminal front end
# includes curses, only the window front end includes SDL, and the code is
# formatted. A missing clang-format is a failure, not a skip.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
fail=0
if ! python3 "$top/scripts/check_includes.py"; then
  echo "check_layout: the include graph breaks the layers (see above)"; fail=1
fi
if grep -rlE '#include *[<"](n?curses|ncursesw/|term\.h)' src | grep -v '^src/front_ends/terminal/'; then
  echo "check_layout: curses included outside src/front_ends/terminal/"; fail=1
fi
if grep -rlE '#include *[<"]SDL' src | grep -v '^src/front_ends/window/'; then
  echo "check_layout: SDL included outside src/front_ends/window/"; fail=1
fi
if ! command -v clang-format > /dev/null; then
  echo "check_layout: clang-format is missing (scripts/setup.sh installs it)"; exit 1
fi
files=$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'fuzz/*.cpp')
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if [ -n "$files" ] && ! clang-format --dry-run --Werror $files 2> "$log"; then
  head -n 20 "$log"
  echo "check_layout: run clang-format -i on the files above"; fail=1
fi
exit $fail
