#!/usr/bin/env bash
# Builds the Debian package and checks it as a user would get it: its control
# fields, its files, both programs run from the unpacked tree with their help
# file and samples, and the manual pages without warnings.
#   scripts/check_package.sh [BUILD_DIR]     (default: build-ci-deb)
#
# The package is built from a copy of the sources inside BUILD_DIR, which is
# moved away while the unpacked programs run: the programs know the source
# tree they were built from, and must not find their help file there.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:-$top/build-ci-deb}" && cd "${1:-$top/build-ci-deb}" && pwd)"
jobs="${KURVATO_JOBS:-$(nproc)}"
((jobs > 8)) && jobs=8

failures=0
fail() {
  echo "check_package: FAIL: $*" >&2
  failures=$((failures + 1))
}
note() { echo "check_package: $*"; }

# A fresh copy of the sources, timestamps kept so that a second run rebuilds
# only what changed.
rm -rf "$out/src" "$out/src.away"
mkdir -p "$out/src"
if git -C "$top" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  # Tracked files deleted in the work tree are left out.
  (cd "$top" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    xargs -0 cp -a --parents -t "$out/src")
else
  (cd "$top" && tar -cf - --exclude='./build*' --exclude=./.git .) | tar -xf - -C "$out/src"
fi

cmake -S "$out/src" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr -DKURVATO_WERROR=ON -DKURVATO_TESTS=OFF \
  -DKURVATO_BENCHMARKS=OFF -DKURVATO_FUZZ=OFF -DKURVATO_SOURCE_TREE_HELP=OFF > /dev/null
cmake --build "$out/build" -j "$jobs"
rm -f "$out/build"/kurvato_*.deb
(cd "$out/build" && cpack -G DEB > /dev/null)

version="$(sed -n 's/^project(kurvato VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")"
arch="$(dpkg --print-architecture)"
deb="$out/build/kurvato_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
  fail "no kurvato_${version}_${arch}.deb: $(ls "$out/build"/*.deb 2> /dev/null || echo none made)"
  exit 1
fi
note "built $deb"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kurvato ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Description)" ] || fail "no Description"
changelog="$(dpkg-parsechangelog -l "$top/packaging/changelog" -S Version)"
[ "$changelog" = "$version" ] || fail "packaging/changelog is at $changelog, the program at $version"
depends="$(field Depends)"
# The batch fit's exact reference computes in GMP, linked as a shared library.
grep -q 'libgmp10' <<< "$depends" || fail "Depends names no GMP library: $depends"
grep -q 'libsdl2-2.0-0' <<< "$(field Recommends)" || fail "Recommends lacks libsdl2-2.0-0"

# Every file under /usr, and each of the ones a user needs.
listing="$(dpkg-deb -c "$deb" | awk '{ sub(/ -> .*/, ""); print $6 }')"
outside="$(grep -v '^\./usr/' <<< "$listing" | grep -v '^\./$' || true)"
[ -z "$outside" ] || fail "files outside /usr: $outside"
for f in bin/kurvato bin/kurvato87 share/kurvato/KURVATO.HLP \
  share/kurvato/samples/{COOLING,NOISY,ROCKET,THERMO}.DAT \
  share/man/man1/kurvato.1.gz share/man/man1/kurvato87.1.gz \
  share/doc/kurvato/copyright share/doc/kurvato/README.md share/doc/kurvato/changelog.gz \
  share/doc/kurvato/docs/design.md share/applications/kurvato.desktop \
  share/icons/hicolor/scalable/apps/kurvato.svg \
  share/bash-completion/completions/kurvato share/bash-completion/completions/kurvato87; do
  grep -qx "\./usr/$f" <<< "$listing" || fail "the package lacks /usr/$f"
done

root="$(mktemp -d)"
trap 'rm -rf "$root"; [ -d "$out/src.away" ] && mv "$out/src.away" "$out/src"' EXIT
dpkg-deb -x "$deb" "$root"

# ncurses is a dependency where the programs link it as a shared library;
# linked in, only the terminal descriptions of the essential ncurses-base stay
# the system's.
if readelf -d "$root/usr/bin/kurvato" | grep -q 'NEEDED.*libncurses'; then
  grep -q 'libncurses' <<< "$depends" || fail "Depends names no ncurses library: $depends"
elif grep -q 'libncurses' <<< "$depends"; then
  fail "Depends names ncurses though neither program links it: $depends"
fi

# SDL2 is a recommendation only once the programs load it for --window alone;
# while they still link it, dpkg-shlibdeps rightly puts it in Depends.
if readelf -d "$root/usr/bin/kurvato" "$root/usr/bin/kurvato87" | grep -q 'NEEDED.*libSDL2'; then
  note "the programs still link SDL2: not checking that Depends leaves it out"
elif grep -q 'libsdl2' <<< "$depends"; then
  fail "Depends names SDL2 though neither program links it: $depends"
fi

# Both programs, from the unpacked tree, with the sources out of reach.
mv "$out/src" "$out/src.away"
run="$root/run"
mkdir -p "$run"
printf 'H' > "$run/help.keys"
printf 'Fusr/share/kurvato/samples/ROCKET{Enter}N\nL2{Enter}N' > "$run/fit.keys"
screen() {  # program, key script, then variables to set
  local program="$1" keys="$2"
  shift 2
  (cd "$root" && env "$@" "$root/usr/bin/$program" --keys "$run/$keys" --print-screen)
}
for program in kurvato kurvato87; do
  if [ -e /usr/share/kurvato/KURVATO.HLP ]; then
    note "/usr/share/kurvato is installed here: not checking $program's own way to its help file"
  else
    screen "$program" help.keys -u KURVATO_SHARE > "$run/help.txt" ||
      fail "$program ended with status $? on the help script"
    grep -q 'K U R V A T O   -   the help file' "$run/help.txt" ||
      fail "$program did not find the help file beside it: $(head -3 "$run/help.txt")"
  fi
  screen "$program" help.keys KURVATO_SHARE="$root/usr/share/kurvato" > "$run/help.txt" ||
    fail "$program ended with status $? on the help script"
  grep -q 'K U R V A T O   -   the help file' "$run/help.txt" ||
    fail "$program did not find the help file in KURVATO_SHARE: $(head -3 "$run/help.txt")"
  screen "$program" fit.keys > "$run/fit.txt" || fail "$program ended with status $? on the fit"
  grep -q '^Correlation coefficient is 0.9999' "$run/fit.txt" ||
    fail "$program did not fit the ROCKET sample: $(cat "$run/fit.txt")"
  [ "$("$root/usr/bin/$program" --version)" != "" ] || fail "$program --version wrote nothing"
  (cd "$root" && "$root/usr/bin/$program" --fit usr/share/kurvato/samples/ROCKET.DAT --order 2 \
    --json) > "$run/fit.json" || fail "$program --fit ended with status $?"
  grep -q "^  \"program\": \"$program\",\$" "$run/fit.json" && grep -q '^  "points": 17,$' "$run/fit.json" ||
    fail "$program --fit --json wrote no fit of the ROCKET sample: $(head -5 "$run/fit.json")"
done

# The manual pages, installed and in the source tree.
for page in "$root/usr/share/man/man1/kurvato.1.gz" "$root/usr/share/man/man1/kurvato87.1.gz" \
  "$top/man/kurvato.1" "$top/man/kurvato87.1"; do
  warnings="$(MANWIDTH=80 man --warnings -l "$page" 2>&1 > /dev/null)" || fail "man cannot show $page"
  [ -z "$warnings" ] || fail "man warns about $page: $warnings"
done
man -l "$root/usr/share/man/man1/kurvato87.1.gz" 2> /dev/null | grep -q 'kurvato87' ||
  fail "the kurvato87 page does not tell of kurvato87"
# What apropos and whatis find: the NAME line says what the program is.
whatis="$(lexgrog "$root/usr/share/man/man1/kurvato.1.gz" 2>&1)" || fail "lexgrog: $whatis"
grep -q 'curve fitting' <<< "$whatis" || fail "apropos curve would not find kurvato: $whatis"

# The bash completion, as bash-completion loads it for each program.
for program in kurvato kurvato87; do
  offered="$(cd "$root" && bash -c "source usr/share/bash-completion/completions/$program
    COMP_WORDS=($program --adapter ''); COMP_CWORD=2; _kurvato; echo \"\${COMPREPLY[*]}\"
    complete -p $program" 2>&1)" || fail "the bash completion of $program does not load: $offered"
  grep -qx 'ega vga cga mono' <<< "$offered" && grep -q "complete -F _kurvato $program" <<< "$offered" ||
    fail "the bash completion of $program offers no adapters: $offered"
done

if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$root/usr/share/applications/kurvato.desktop" ||
    fail "the desktop entry does not validate"
fi

if ((failures)); then
  echo "check_package: $failures check(s) failed" >&2
  exit 1
fi
note "the package and its programs are fine"
