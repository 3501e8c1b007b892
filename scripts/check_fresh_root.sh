#!/usr/bin/env bash
# Tries the README's two commands on a fresh Debian: makes a minimal root
# with debootstrap from this machine's own apt sources (plus git), clones the
# committed HEAD of this checkout into it, and there
#   - as a user without root or sudo, scripts/run.sh must stop with the
#     message that names the missing packages (status 1);
#   - as root, scripts/run.sh --fit share/samples/ROCKET.DAT --order 2 --json
#     must write that fit's JSON and nothing else to standard output, having
#     installed only what building and running needs;
#   - scripts/test.sh must pass, with no test skipped for want of a package.
#   scripts/check_fresh_root.sh [--keep] [DIR]   (default DIR: build-fresh-root)
# Needs root (debootstrap, chroot, mounts). Every mount is undone and every
# process left in the new root is ended on every way out; the root itself is
# removed unless --keep is given. KURVATO_JOBS is passed on to the builds.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
say() { echo "check_fresh_root: $*" >&2; }
keep=no
if [ "${1:-}" = --keep ]; then keep=yes; shift; fi
if [ $# -gt 1 ] || [[ "${1:-}" == -* ]]; then
  echo "usage: scripts/check_fresh_root.sh [--keep] [DIR]" >&2
  exit 2
fi
dir="${1:-$top/build-fresh-root}"

if [ "$(id -u)" -ne 0 ]; then
  say "needs root (debootstrap, chroot, mounts): run it as root, e.g. sudo $0"
  exit 1
fi
for tool in git findmnt; do
  command -v "$tool" > /dev/null || { say "needs $tool"; exit 1; }
done
if ! command -v debootstrap > /dev/null; then
  say "installing debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap \
    > /dev/null || { say "could not install debootstrap"; exit 1; }
fi
start=$SECONDS
mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
root="$dir/root"

# Processes still running inside the new root (a daemon a package started, a
# test's server), and the mounts under it, deepest first.
processes_in_root() {
  local p link
  for p in /proc/[0-9]*; do
    link="$(readlink "$p/root" 2> /dev/null)" || continue
    if [ "$link" = "$root" ] || [[ "$link" == "$root/"* ]]; then echo "${p#/proc/}"; fi
  done
}
mounts_in_root() {
  findmnt -rn -o TARGET | awk -v r="$root" '$0 == r || index($0, r "/") == 1' | sort -r
}
cleanup() {
  local status=$? pids m
  pids="$(processes_in_root)"
  if [ -n "$pids" ]; then
    kill $pids 2> /dev/null || true
    sleep 1
    pids="$(processes_in_root)"
    [ -z "$pids" ] || kill -KILL $pids 2> /dev/null || true
  fi
  for m in $(mounts_in_root); do
    umount "$m" 2> /dev/null || umount -l "$m" || say "could not unmount $m"
  done
  if [ -n "$(mounts_in_root)" ]; then
    say "mounts are left under $root: not removing it"
  elif [ "$keep" = no ]; then
    rm -rf --one-file-system "$root"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# A root left by an earlier run goes first.
for m in $(mounts_in_root); do umount "$m" || umount -l "$m"; done
rm -rf --one-file-system "$root"

# This machine's Debian sources: one "URI SUITE COMPONENTS" line for each
# suite of its release (the release, its updates and its security updates),
# from the one-line lists and the deb822 files that apt reads.
. /etc/os-release
codename="${VERSION_CODENAME:?no VERSION_CODENAME in /etc/os-release}"
sources="$(
  {
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      sed -e 's/#.*//' -e 's/\[[^]]*\]//' "$f" | awk '$1 == "deb" { $1 = ""; print }'
    done
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      awk 'function flush() {
             if (types ~ /(^| )deb( |$)/ && enabled != "no")
               for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print u[i], s[j], comps
             types = ""; enabled = ""; comps = ""; nu = 0; ns = 0
           }
           /^#/ { next }
           /^[ \t]*$/ { flush(); next }
           /^[ \t]/ { line = $0; sub(/^[ \t]+/, "", line); value = value " " line }
           !/^[ \t]/ { field = tolower($1); $1 = ""; value = $0; sub(/^ +/, "", value) }
           field == "types:" { types = value }
           field == "enabled:" { enabled = tolower(value) }
           field == "uris:" { nu = split(value, u, " ") }
           field == "suites:" { ns = split(value, s, " ") }
           field == "components:" { comps = value }
           END { flush() }' "$f"
    done
  } | awk -v c="$codename" '$2 == c || $2 == c "-updates" || $2 == c "-security" { $1 = $1; print }'
)"
mirror="$(awk -v c="$codename" '$2 == c { print $1; exit }' <<< "$sources")"
if [ -z "$mirror" ]; then
  say "found no source for $codename in /etc/apt/sources.list*"
  exit 1
fi

say "making a minimal $codename root in $root from $mirror"
log="$dir/debootstrap.log"
if ! debootstrap --variant=minbase --include=git,ca-certificates "$codename" "$root" "$mirror" \
  > "$log" 2>&1; then
  tail -n 30 "$log" >&2
  say "debootstrap failed (its output is in $log)"
  exit 1
fi
sed 's/^/deb /' <<< "$sources" > "$root/etc/apt/sources.list"
# No service a package brings starts inside this root: it would outlive
# the check and hold the root's mounts.
printf '#!/bin/sh\nexit 101\n' > "$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

mount -t proc proc "$root/proc"
mount -t sysfs -o ro sysfs "$root/sys"
# A /dev of its own: the usual nodes and a private pseudo-terminal instance
# (for the terminal tests), nothing of this machine's disks.
mount -t tmpfs -o mode=755,nosuid devices "$root/dev"
for node in "null c 1 3" "zero c 1 5" "full c 1 7" "random c 1 8" "urandom c 1 9" "tty c 5 0"; do
  set -- $node
  mknod -m 666 "$root/dev/$1" "$2" "$3" "$4"
done
mkdir "$root/dev/pts" "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666,mode=620,gid=5 devpts "$root/dev/pts"
ln -s pts/ptmx "$root/dev/ptmx"
mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
ln -s /proc/self/fd "$root/dev/fd"
ln -s /proc/self/fd/0 "$root/dev/stdin"
ln -s /proc/self/fd/1 "$root/dev/stdout"
ln -s /proc/self/fd/2 "$root/dev/stderr"

commit="$(git -C "$top" rev-parse HEAD)"
if [ -n "$(git -C "$top" status --porcelain --untracked-files=no)" ]; then
  say "note: this checkout has uncommitted changes; the check tries the commit $commit"
fi
git clone -q --no-hardlinks --no-checkout "$top" "$root/root/kurvato"
git -C "$root/root/kurvato" checkout -q --detach "$commit"
say "cloned $(git -C "$top" log -1 --format='%h %s' | cut -c1-60)"

path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
in_root() {  # runs a command in the project's clone, as root of the new system
  chroot "$root" /usr/bin/env -i HOME=/root PATH="$path" TERM="${TERM:-dumb}" \
    ${KURVATO_JOBS:+KURVATO_JOBS="$KURVATO_JOBS"} /bin/bash -c 'cd /root/kurvato && "$@"' - "$@"
}
failures=0
fail() {
  say "FAIL: $*"
  failures=$((failures + 1))
}

say "step 1: scripts/run.sh as a user without root or sudo"
chroot "$root" /usr/sbin/useradd -m -u 4242 -U kurvato
chmod 755 "$root/root"
set +e
chroot --userspec=4242:4242 "$root" /usr/bin/env -i HOME=/home/kurvato PATH="$path" \
  /bin/bash -c 'cd /root/kurvato && scripts/run.sh --version' > "$dir/user.out" 2> "$dir/user.err" < /dev/null
status=$?
set -e
sed 's/^/  | /' "$dir/user.err" >&2
[ "$status" -eq 1 ] || fail "run.sh as a user ended with status $status, not 1"
[ -s "$dir/user.out" ] && fail "run.sh as a user wrote to standard output: $(head -3 "$dir/user.out")"
grep -q '^setup: missing packages: .*cmake' "$dir/user.err" &&
  grep -q 'apt-get install --no-install-recommends .*cmake' "$dir/user.err" ||
  fail "run.sh as a user did not name the missing packages and the command"

say "step 2: scripts/run.sh --fit share/samples/ROCKET.DAT --order 2 --json > run.json"
set +e
in_root scripts/run.sh --fit share/samples/ROCKET.DAT --order 2 --json > "$dir/run.json" \
  2> "$dir/run.err" < /dev/null
status=$?
set -e
sed 's/^/  | /' "$dir/run.err" >&2
if [ "$status" -ne 0 ]; then
  fail "run.sh ended with status $status"
else
  in_root build-release/src/kurvato --fit share/samples/ROCKET.DAT --order 2 --json \
    > "$dir/direct.json" < /dev/null
  cmp -s "$dir/run.json" "$dir/direct.json" ||
    fail "run.sh's standard output is not the program's: $(diff "$dir/direct.json" "$dir/run.json" | head -10)"
  grep -q '^  "points": 17,$' "$dir/run.json" || fail "run.sh wrote no fit of ROCKET: $(head -5 "$dir/run.json")"
  for p in clang googletest tmux cups-daemon; do
    if in_root dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q 'install ok installed'; then
      fail "run.sh installed $p, which only the tests need"
    fi
  done
fi

say "step 3: scripts/test.sh (its output is in $dir/test.log)"
set +e
in_root scripts/test.sh < /dev/null 2>&1 | tee "$dir/test.log"
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || fail "test.sh ended with status $status"
skipped="$(grep -E '\*\*\*Skipped|Not Run' "$dir/test.log" || true)"
[ -z "$skipped" ] || fail "tests skipped on the fresh root:"$'\n'"$skipped"
if [ -s "$dir/run.json" ] && ! in_root python3 -m json.tool < "$dir/run.json" > /dev/null; then
  fail "run.sh's output is not JSON"
fi

elapsed=$((SECONDS - start))
if ((failures)); then
  say "$failures check(s) failed after $((elapsed / 60)) min $((elapsed % 60)) s"
  exit 1
fi
say "the README's commands work on a fresh $codename root ($((elapsed / 60)) min $((elapsed % 60)) s)"
