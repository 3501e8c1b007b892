# What the tests of scripts/setup.sh and scripts/run.sh share, sourced by
# each: a work folder, and a PATH on which apt-get, dpkg-query, sudo, id,
# locale, localedef and cmake are fakes that write what they were asked to
# $CALLS, while every other command is this machine's own.
#   FAKE_UID                 what id -u says (default 1000)
#   FAKE_SUDO=none|nopass|password
#                            no sudo on the PATH, sudo -n works, or sudo wants
#                            a password (sudo -n fails)
#   $STATE/missing           the packages dpkg-query does not find; apt-get
#                            install takes the names it installs off it
#   FAKE_APT_STATUS          apt-get's exit status (default 0)
#   $STATE/locales           what locale -a lists
# The fakes write noise on standard output and standard error, as the real
# tools do, so that a test sees where it ends up.
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
STATE=$WORK/state
CALLS=$STATE/calls
FAILURES=0
CASE=""
mkdir -p "$STATE" "$WORK/bin" "$WORK/system"
: > "$CALLS"
: > "$STATE/missing"
printf 'C\nC.utf8\nPOSIX\nde_DE.iso88591\n' > "$STATE/locales"
export STATE CALLS

fail() {
  echo "FAIL [$CASE]: $*"
  FAILURES=$((FAILURES + 1))
}

# This machine's commands, less the ones faked here (sudo among them, so that
# "no sudo" holds whether or not this machine has one).
faked="apt-get dpkg-query sudo id locale localedef cmake"
for d in /usr/local/bin /usr/bin /bin /usr/sbin /sbin; do
  for f in "$d"/*; do
    name=${f##*/}
    case " $faked " in *" $name "*) continue ;; esac
    [ -x "$f" ] && [ ! -e "$WORK/system/$name" ] && ln -s "$f" "$WORK/system/$name"
  done
done

fake() {  # name, then the body of its script
  printf '#!/bin/bash\n%s\n' "$2" > "$WORK/bin/$1"
  chmod +x "$WORK/bin/$1"
}
fake id '[ "$1" = -u ] && { echo "${FAKE_UID:-1000}"; exit 0; }; echo "uid=${FAKE_UID:-1000}"'
fake dpkg-query '
name="${*: -1}"
if grep -qx -- "$name" "$STATE/missing"; then
  echo "dpkg-query: no packages found matching $name" >&2
  exit 1
fi
printf "install ok installed"'
fake apt-get '
echo "apt-get $*" >> "$CALLS"
echo "Reading package lists... Done"
echo "W: apt-get noise on standard error" >&2
status=${FAKE_APT_STATUS:-0}
if [ "$status" -eq 0 ] && [ "$1" = install ]; then
  for a in "$@"; do sed -i "/^$a\$/d" "$STATE/missing"; done
fi
exit "$status"'
fake locale '[ "$1" = -a ] && cat "$STATE/locales"'
fake localedef 'echo "localedef $*" >> "$CALLS"'
# sudo: records the call, then runs the command with the variables given
# before it, as sudo does.
fake sudo '
echo "sudo $*" >> "$CALLS"
nopass=no
while [ $# -gt 0 ]; do
  case "$1" in
    -n) nopass=yes; shift ;;
    -*) shift ;;
    *=*) export "$1"; shift ;;
    *) break ;;
  esac
done
if [ "$nopass" = yes ] && [ "$FAKE_SUDO" = password ]; then
  echo "sudo: a password is required" >&2
  exit 1
fi
exec "$@"'
mv "$WORK/bin/sudo" "$WORK/sudo"

# Runs the rest of the line on the fake system: stdout to $WORK/out, stderr
# to $WORK/err, the status in $STATUS. Without a controlling terminal (a new
# session), so that sudo has none to ask a password on.
on_fake_system() {
  local path="$WORK/bin:$WORK/system"
  if [ "${FAKE_SUDO:-none}" != none ]; then
    ln -sf "$WORK/sudo" "$WORK/bin/sudo"
  else
    rm -f "$WORK/bin/sudo"
  fi
  : > "$CALLS"
  set +e
  env PATH="$path" setsid -w "$@" > "$WORK/out" 2> "$WORK/err" < /dev/null
  STATUS=$?
  set -e
}

finish() {
  if [ "$FAILURES" -ne 0 ]; then
    echo "$FAILURES case(s) failed"
    exit 1
  fi
  echo "all cases passed"
}
