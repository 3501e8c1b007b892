#!/usr/bin/env bash
# Installs what building, running and testing Kurvato needs on Debian, and only
# what is missing: running it twice does nothing the second time.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang pkg-config python3
  clang-format clang-tidy  # the layout check fails without the formatter
  libncurses-dev libpng-dev zlib1g-dev libsdl2-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev
  python3-numpy  # bench/speed_ratios.py times numpy.polyfit beside the fit
  libclang-rt-14-dev
  tmux cups-daemon cups-client cups-bsd libsixel-bin
  locales  # localedef and its charmaps: the number tests build a decimal-comma locale
  # The Debian package: its dependencies (dpkg-shlibdeps), the manual pages'
  # check, the icon's PNG sizes, the desktop entry's check.
  dpkg-dev man-db groff-base librsvg2-bin desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A Latin-1 locale, so that the terminal tests run one besides UTF-8 and C.
if ! locale -a 2> /dev/null | grep -qix 'de_DE\.iso88591'; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo localedef -i de_DE -f ISO-8859-1 de_DE.ISO-8859-1 2> /dev/null ||
    echo "setup: no Latin-1 locale (localedef failed): its terminal test will be skipped"
fi
