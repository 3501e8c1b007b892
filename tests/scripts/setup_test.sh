#!/usr/bin/env bash
# scripts/setup.sh on a fake Debian (fake_system.sh): who installs the
# missing packages (root itself, sudo without a password, sudo asking on the
# terminal), the message and status 1 where nobody can, which set each of
# --run and --test asks for, and apt's output kept off standard output.
#   tests/scripts/setup_test.sh SOURCE_DIR
set -euo pipefail
SETUP="$(cd "${1:?usage: setup_test.sh SOURCE_DIR}" && pwd)/scripts/setup.sh"
. "$(dirname "$0")/fake_system.sh"

missing() { printf '%s\n' "$@" > "$STATE/missing"; }
expect_status() { [ "$STATUS" -eq "$1" ] || fail "status $STATUS, not $1; stderr: $(cat "$WORK/err")"; }
expect_no_stdout() { [ ! -s "$WORK/out" ] || fail "wrote to standard output: $(head -3 "$WORK/out")"; }
expect_call() { grep -qxF -- "$1" "$CALLS" || fail "no call '$1'; calls: $(cat "$CALLS")"; }
expect_no_calls() { [ ! -s "$CALLS" ] || fail "called $(cat "$CALLS")"; }
expect_err() { grep -qF -- "$1" "$WORK/err" || fail "stderr lacks '$1': $(cat "$WORK/err")"; }

# Each: name, uid, sudo, what sudo is called as ("" for none), the option.
install_cases=(
  "root installs with apt-get|0|none||--test"
  "root, sudo there but not used|0|nopass||--test"
  "a user with sudo without a password|1000|nopass|sudo -n|--test"
  "the default is --test|1000|nopass|sudo -n|"
)
for c in "${install_cases[@]}"; do
  IFS='|' read -r CASE uid sudo prefix option <<< "$c"
  missing tmux file
  FAKE_UID=$uid FAKE_SUDO=$sudo on_fake_system "$SETUP" $option
  expect_status 0
  expect_no_stdout
  expect_err "setup: installing 2 packages: tmux file"
  expect_call "apt-get update -q"
  expect_call "apt-get install -y -q --no-install-recommends tmux file"
  if [ -n "$prefix" ]; then
    expect_call "$prefix DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends tmux file"
  else
    grep -q '^sudo' "$CALLS" && fail "root went through sudo: $(cat "$CALLS")"
  fi
  [ ! -s "$STATE/missing" ] || fail "left missing: $(cat "$STATE/missing")"
done

CASE="nothing missing: nothing called, nothing said"
missing
FAKE_UID=1000 FAKE_SUDO=none on_fake_system "$SETUP"
expect_status 0
expect_no_stdout
expect_no_calls
[ ! -s "$WORK/err" ] || fail "said $(cat "$WORK/err")"

CASE="--run leaves the test packages alone"
missing tmux clang cmake
FAKE_UID=0 FAKE_SUDO=none on_fake_system "$SETUP" --run
expect_status 0
expect_err "setup: installing 1 package: cmake"
expect_call "apt-get install -y -q --no-install-recommends cmake"
[ "$(cat "$STATE/missing")" = "$(printf 'tmux\nclang')" ] || fail "installed $(cat "$CALLS")"

CASE="a user without sudo: the message, status 1"
missing tmux file
FAKE_UID=1000 FAKE_SUDO=none on_fake_system "$SETUP"
expect_status 1
expect_no_stdout
expect_no_calls
expected="setup: missing packages: tmux file
setup: installing them needs root, and there is no sudo; as root, run:
  apt-get update && apt-get install --no-install-recommends tmux file"
[ "$(cat "$WORK/err")" = "$expected" ] || fail "said: $(cat "$WORK/err")"

CASE="sudo wants a password and there is no terminal: the message, status 1"
missing file
FAKE_UID=1000 FAKE_SUDO=password on_fake_system "$SETUP"
expect_status 1
expect_no_stdout
grep -q 'apt-get' "$CALLS" && fail "called apt-get: $(cat "$CALLS")"
expected="setup: missing packages: file
setup: installing them needs root, and sudo cannot ask for a password here; run:
  sudo apt-get update && sudo apt-get install --no-install-recommends file"
[ "$(cat "$WORK/err")" = "$expected" ] || fail "said: $(cat "$WORK/err")"

CASE="sudo wants a password and there is a terminal: sudo asks there"
missing file
# script(1) gives the run a terminal of its own; what it shows comes out on
# its standard output.
FAKE_UID=1000 FAKE_SUDO=password on_fake_system script -qec "$SETUP" /dev/null
expect_status 0
expect_call "sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends file"
grep -q 'setup: sudo may ask for your password' "$WORK/out" ||
  fail "did not say that sudo may ask: $(cat "$WORK/out")"

CASE="apt-get fails: its output shown, status 1"
missing file
FAKE_UID=0 FAKE_APT_STATUS=100 on_fake_system "$SETUP"
expect_status 1
expect_no_stdout
expect_err "Reading package lists... Done"
expect_err "setup: apt-get failed (its whole output is in"

CASE="the Latin-1 locale is made through sudo"
missing
printf 'C\nPOSIX\n' > "$STATE/locales"
FAKE_UID=1000 FAKE_SUDO=nopass on_fake_system "$SETUP"
expect_status 0
expect_call "sudo -n localedef -i de_DE -f ISO-8859-1 de_DE.ISO-8859-1"

CASE="an unknown option"
FAKE_UID=0 on_fake_system "$SETUP" --everything
expect_status 2
expect_no_stdout
expect_err "usage: scripts/setup.sh [--run | --test]"

finish
