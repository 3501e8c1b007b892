#!/usr/bin/env bash
# Keeps the architecture honest: only the terminal front end includes curses,
# only the window front end includes SDL, and the code is formatted.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
cd "$top"
fail=0
if grep -rlE '#include *[<"](n?curses|ncursesw/|term\.h)' src | grep -v '^src/platform/terminal/'; then
  echo "check_layout: curses included outside src/platform/terminal/"; fail=1
fi
if grep -rlE '#include *[<"]SDL' src | grep -v '^src/platform/window/'; then
  echo "check_layout: SDL included outside src/platform/window/"; fail=1
fi
if command -v clang-format > /dev/null; then
  files=$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'fuzz/*.cpp' 2>/dev/null || true)
  if [ -n "$files" ] && ! clang-format --dry-run --Werror $files 2> /tmp/kurvato-format.log; then
    head -n 20 /tmp/kurvato-format.log
    echo "check_layout: run clang-format -i on the files above"; fail=1
  fi
fi
exit $fail
