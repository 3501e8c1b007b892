#!/usr/bin/env bash
# Installs what Kurvato needs on Debian, and only what is missing: running it
# twice does nothing the second time.
#   scripts/setup.sh [--run | --test]
#     --run    what building and running the programs needs (scripts/run.sh)
#     --test   that, and what the tests, the package check, the layout check
#              and the fuzzers add (scripts/test.sh; the default)
# As root it runs apt-get itself, otherwise through sudo; where neither can be
# had it names the missing packages and the command that installs them, and
# ends with status 1. Everything it says goes to standard error, so that the
# output of a program started after it stays the program's own; apt's output
# goes to a log, shown when apt fails.
set -euo pipefail
exec 1>&2

what=test
case "${1:-}" in
  --run) what=run ;;
  --test | "") what=test ;;
  *)
    echo "usage: scripts/setup.sh [--run | --test]"
    exit 2
    ;;
esac

run_packages=(
  cmake ninja-build g++ pkg-config
  libncurses-dev libpng-dev zlib1g-dev
  libgmp-dev  # the batch fit's exact reference: true digits, order scans, bands
  libsdl2-dev  # the window front end, loaded only for --window
)
test_packages=(
  git python3  # the layout check: the tracked files, the include graph
  clang libclang-rt-14-dev  # the sanitizer build and the fuzzers
  clang-format clang-tidy  # the layout check fails without the formatter
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  gnuplot-nox  # the batch fit's --expr gnuplot line is run by gnuplot itself
  python3-numpy  # bench/speed_ratios.py times numpy.polyfit beside the fit
  tmux procps  # the end-to-end tests: the terminal, and pgrep for the program's pid
  cups-daemon cups-client cups-bsd  # the printer tests print through a scheduler of their own
  libsixel-bin  # sixel2png reads back the sixel pictures
  strace  # the tests that kill a Save at each of its system calls
  xvfb  # the window opened on a display
  locales  # localedef and its charmaps: the number tests build a decimal-comma locale
  # The Debian package: cpack's file type check, its dependencies
  # (dpkg-shlibdeps), the manual pages' check, the icon's PNG sizes, the
  # desktop entry's check.
  file dpkg-dev man-db groff-base librsvg2-bin desktop-file-utils
)
packages=("${run_packages[@]}")
if [ "$what" = test ]; then packages+=("${test_packages[@]}"); fi

# How commands that need root are run here: directly, through sudo (which
# may ask for a password where there is a terminal to ask on), or not at all.
as_root=(env)
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo > /dev/null; then
    as_root=()
  elif sudo -n true 2> /dev/null; then
    as_root=(sudo -n)
  elif (: < /dev/tty) 2> /dev/null; then
    as_root=(sudo)
  else
    as_root=()
  fi
fi

installed() { dpkg-query -W -f='${Status}' "$1" 2> /dev/null | grep -q "install ok installed"; }
missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done

if ((${#missing[@]})); then
  if ((${#as_root[@]} == 0)); then
    install="apt-get install --no-install-recommends ${missing[*]}"
    if command -v sudo > /dev/null; then
      why="sudo cannot ask for a password here; run:"
      install="sudo apt-get update && sudo $install"
    else
      why="there is no sudo; as root, run:"
      install="apt-get update && $install"
    fi
    echo "setup: missing packages: ${missing[*]}"
    echo "setup: installing them needs root, and $why"
    echo "  $install"
    exit 1
  fi
  log="$(mktemp "${TMPDIR:-/tmp}/kurvato-setup.XXXXXX")"
  count="${#missing[@]} packages"
  ((${#missing[@]} > 1)) || count="1 package"
  echo "setup: installing $count: ${missing[*]}"
  if [ "${as_root[*]}" = sudo ]; then echo "setup: sudo may ask for your password"; fi
  if ! "${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get update -q > "$log" 2>&1 ||
    ! "${as_root[@]}" DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -q --no-install-recommends "${missing[@]}" >> "$log" 2>&1; then
    tail -n 30 "$log"
    echo "setup: apt-get failed (its whole output is in $log)"
    exit 1
  fi
  still=()
  for p in "${missing[@]}"; do installed "$p" || still+=("$p"); done
  if ((${#still[@]})); then
    echo "setup: apt-get did not install ${still[*]} (its output is in $log)"
    exit 1
  fi
  rm -f "$log"
fi

# A Latin-1 locale, so that the terminal tests run one besides UTF-8 and C.
if [ "$what" = test ] && ! locale -a 2> /dev/null | grep -qix 'de_DE\.iso88591'; then
  if ((${#as_root[@]} == 0)) ||
    ! "${as_root[@]}" localedef -i de_DE -f ISO-8859-1 de_DE.ISO-8859-1 > /dev/null 2>&1; then
    echo "setup: no Latin-1 locale (localedef failed): its terminal test will be skipped"
  fi
fi
