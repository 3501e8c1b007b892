# What the tmux tests share, sourced by each after it has set BIN (the
# program) and SOCKET_PREFIX (its tmux server's name): the checks before a
# run, the work folder, and the helpers that start the program in a pane and
# read what it shows.
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIP: tmux is not installed"
  exit 77
fi
if [ ! -x "$BIN" ]; then
  echo "FAIL: $BIN is not an executable"
  exit 1
fi
BIN=$(cd "$(dirname "$BIN")" && pwd)/$(basename "$BIN")

SOCKET=$SOCKET_PREFIX-$$
WORK=$(mktemp -d)
trap 'tmux -L "$SOCKET" kill-server 2>/dev/null; rm -rf "$WORK"' EXIT INT TERM
unset TMUX

TERMTYPE=tmux-256color
infocmp "$TERMTYPE" >/dev/null 2>&1 || TERMTYPE=screen-256color

ESC=$(printf '\033')
FAILURES=0
CASE=""
SESSION=""

t() { tmux -L "$SOCKET" "$@"; }

pane() { t capture-pane -p -t "$SESSION" "$@"; }

fail() {
  echo "FAIL [$CASE]: $*"
  echo "---- pane ----"
  pane
  echo "--------------"
  FAILURES=$((FAILURES + 1))
}

# Waits up to ten seconds for the pane to show a line matching an extended
# regular expression (on the given row when one is given).
wait_for() {
  pattern=$1
  row=${2:-}
  i=0
  while [ $i -lt 100 ]; do
    if [ -n "$row" ]; then
      pane | sed -n "${row}p" | grep -Eq -- "$pattern" && return 0
    else
      pane | grep -Eq -- "$pattern" && return 0
    fi
    sleep 0.1
    i=$((i + 1))
  done
  return 1
}

expect() {
  wait_for "$@" && return 0
  fail "expected /$1/${2:+ on row $2}"
  return 1
}

# A shell in a fresh window of the given size, in an empty directory and with
# a UTF-8 locale, that runs the program and then says how it ended.
start() {
  CASE=$1
  cols=$2
  rows=$3
  shift 3
  SESSION=$CASE
  t -f /dev/null new-session -d -s "$SESSION" -x "$cols" -y "$rows" -c "$WORK" \
    "env -u NO_COLOR PS1='$ ' LANG=C.UTF-8 TERM=$TERMTYPE sh" || {
    fail "tmux would not start"
    return 1
  }
  t set-option -t "$SESSION" status off >/dev/null
  wait_for '^\$' || {
    fail "no shell prompt"
    return 1
  }
  t send-keys -t "$SESSION" "$* '$BIN'; echo \"ended with \$?\"" Enter
}

# The guard: the program really runs and shows its start-up notice.
expect_notice() {
  expect 'interactive least-squares curve fitting' && expect '^HIT RETURN FOR COMMAND MENU' 25
}

# After the program: the shell reads and echoes a line again. Typed only once
# the shell is back at its prompt, so that the line is the shell's to echo.
expect_shell_back() {
  expect '^ended with [0-9]+$' || return
  expect '^\$ *$' || return
  token=alive-$$-$(date +%N)
  t send-keys -t "$SESSION" "echo $token" Enter
  wait_for "^$token\$" || fail "the shell did not come back in a usable state"
}

# Sends a signal to the program that the pane's shell runs.
signal_program() {
  shell=$(t display-message -p -t "$SESSION" '#{pane_pid}')
  program=$(pgrep -P "$shell" | head -n 1)
  if [ -z "$program" ]; then
    fail "no program under the shell"
    return 1
  fi
  kill "-$1" "$program"
}
