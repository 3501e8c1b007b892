#!/bin/sh
# The real program in a real terminal: tmux runs a shell, the shell runs the
# program, and the test reads the pane as a person would see it.
#
#   tmux_test.sh PATH/TO/kurvato
#
# Exit status 0 when every case passed, 1 on a failure (the pane is printed),
# 77 when tmux is not installed.
set -u

BIN=${1:?usage: tmux_test.sh PATH/TO/kurvato}
SOCKET_PREFIX=kurvato-e2e
. "$(dirname "$0")/tmux_harness.sh"

# Each case stops at its first failure: what follows depends on it.

# Quit from the menu, with a look at what the screen shows on the way.
case_quit() {
  start quit 80 25 || return
  expect_notice || return
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput Edit LsqFit Graph Zap Save Interpolate Print Help Dir Quit *$' 1 ||
    return
  pane -e | sed -n 1p | grep -q "$ESC\[97m$ESC\[44mKbdInput" || {
    fail "the menu line is not white on blue"
    return
  }
  expect 'Kurvato Ver:2\.[0-9][0-9] ' 10 || return
  t send-keys -t "$SESSION" E
  expect '^ERROR: You must first enter X and F\(x\) data' 1 || return
  t send-keys -t "$SESSION" Q
  # Row 1 holds the command that started the program; its final screen follows:
  # an empty line, then the thank-you line.
  expect '^Thank YOU for using Kurvato!$' 3 || return
  expect '^ended with 0$' 4 || return
  if [ -n "$(pane | sed -n 2p)" ]; then
    fail "row 2 should be the final screen's empty first line"
    return
  fi
  if pane | grep -q 'KbdInput FileInput'; then
    fail "the menu line stayed on the normal screen"
    return
  fi
  expect_shell_back
}

case_ctrl_c() {
  start ctrl-c 80 25 || return
  expect_notice || return
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput' 1 || return
  t send-keys -t "$SESSION" C-c
  expect '^TERMINATING DUE TO USER CTRL-BREAK$' 2 || return
  expect '^Thank YOU for using Kurvato!$' 4 || return
  expect '^ended with 0$' 5 || return
  expect_shell_back
}

# A window made bigger: the screen stays at the top left, and the normal
# screen afterwards holds nothing of the program's own.
case_grow() {
  start grow 80 25 || return
  expect_notice || return
  t resize-window -t "$SESSION" -x 100 -y 30
  sleep 0.3
  expect 'interactive least-squares curve fitting' 3 || return
  expect '^HIT RETURN FOR COMMAND MENU *$' 25 || return
  t send-keys -t "$SESSION" C-c
  expect '^TERMINATING DUE TO USER CTRL-BREAK$' 2 || return
  if pane | grep -q 'interactive least-squares'; then
    fail "the program's screen leaked onto the normal screen"
    return
  fi
  expect_shell_back
}

# Many terminals open with 24 rows: the program asks for one more, and goes
# on when it has it. A key typed meanwhile waits for the screen.
case_small() {
  start small 80 24 || return
  expect 'Kurvato needs a terminal of at least 80x25 characters; this one is 80x24\.' || return
  t send-keys -t "$SESSION" Enter
  sleep 0.3
  if pane | grep -q 'KbdInput'; then
    fail "a key acted while the screen could not be seen"
    return
  fi
  t resize-window -t "$SESSION" -x 80 -y 25
  expect '^KbdInput FileInput' 1 || return
  t send-keys -t "$SESSION" Q
  expect '^Thank YOU for using Kurvato!$' || return
  expect_shell_back
}

# NO_COLOR: the same screens without a single colour.
case_no_color() {
  start no-color 80 25 NO_COLOR=1 || return
  expect_notice || return
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput' 1 || return
  if pane -e | grep -Eq "$ESC\[(3|4|9|10)[0-9]m"; then
    fail "colours with NO_COLOR set"
    return
  fi
  t send-keys -t "$SESSION" Q
  expect '^ended with 0$'
}

# Asked to end by a signal: the terminal is given back all the same.
case_sigterm() {
  start sigterm 80 25 || return
  expect_notice || return
  signal_program TERM || return
  expect '^ended with 0$' || return
  # It ends as Quit does: the farewell line stays on the normal screen.
  if ! pane | grep -q 'Thank YOU for using Kurvato!'; then
    fail "no farewell line after SIGTERM"
    return
  fi
  if pane | grep -q 'HIT RETURN FOR COMMAND MENU'; then
    fail "the program's screen stayed"
    return
  fi
  expect_shell_back
}

# SIGQUIT from outside (a raw terminal sends no signal for Ctrl-\) ends the
# program as SIGTERM does, and the terminal's modes are the shell's again.
case_sigquit() {
  start sigquit 80 25 || return
  expect_notice || return
  signal_program QUIT || return
  expect '^ended with 0$' || return
  expect '^\$ *$' || return
  t send-keys -t "$SESSION" "stty -a | tr ' ' '\\n' | grep -Ex -- '-?(icanon|echo|isig)' | tr '\\n' ' '; echo" Enter
  expect '^isig icanon echo *$' || {
    fail "the terminal modes were not given back"
    return
  }
  expect_shell_back
}

# A terminal that cannot move its cursor is refused in one line, and asked
# nothing: the reply tmux would give to a question would land on the shell's
# command line.
case_dumb() {
  start dumb 80 25 TERM=dumb || return
  expect 'terminal type dumb cannot move its cursor' || return
  expect '^ended with 2$' || return
  expect '^\$ *$' || return
  sleep 0.3
  if pane | grep -q '1;2c'; then
    fail "the terminal was asked about itself"
    return
  fi
  expect_shell_back
}

# A locale that is not UTF-8: everything the program writes is ASCII, as the
# raw output recorded from the pane shows; the plot is drawn without braille.
case_c_locale() {
  start c-locale 80 25 LANG=C LC_ALL=C || return
  t pipe-pane -o -t "$SESSION" "cat > '$WORK/c-locale.out'"
  expect_notice || return
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput' 1 || return
  enter_points_and_fit || return
  t send-keys -t "$SESSION" G Enter N N
  expect '^ ?-5\.0000E\+00 ' 25 || return
  if pane | grep -q "$(printf '\342\240')"; then
    fail "braille in the plot"
    return
  fi
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput' 1 || return
  t send-keys -t "$SESSION" Q
  expect '^ended with 0$' || return
  t pipe-pane -t "$SESSION"
  if [ ! -s "$WORK/c-locale.out" ]; then
    fail "nothing was recorded"
    return
  fi
  high=$(LC_ALL=C tr -d '\000-\177' < "$WORK/c-locale.out" | wc -c)
  if [ "$high" -ne 0 ]; then
    fail "$high bytes above 127 reached a terminal in the C locale"
    return
  fi
  expect_shell_back
}

# Types the keys of four points and a fit of order 2, up to its report.
enter_points_and_fit() {
  for key in K A -10 Enter -5 Enter Y 30 Enter 15 Enter Y 10 Enter 5 Enter Y 0 Enter 3 Enter N \
    L 2 Enter; do
    t send-keys -t "$SESSION" -- "$key"
  done
  expect '^Display original and calculated data' || return
  t send-keys -t "$SESSION" N
  expect '^HIT RETURN FOR COMMAND MENU' || return
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput' 1
}

# The plot in characters (tmux shows no pictures), with the interpolation
# cursor: the markers and the cross have glyphs of their own, and the
# readout's row holds its text and nothing else.
case_character_plot() {
  start character-plot 80 25 || return
  expect_notice || return
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput' 1 || return
  enter_points_and_fit || return
  t send-keys -t "$SESSION" I G N N
  expect ' X = .* F\(x\) = ' 1 || return
  marker=$(printf '\342\227\217')
  cross=$(printf '\342\225\263')
  if [ "$(pane | grep -o "$marker" | wc -l)" -ne 4 ]; then
    fail "not four markers"
    return
  fi
  if [ "$(pane | grep -o "$cross" | wc -l)" -ne 1 ]; then
    fail "not one cross"
    return
  fi
  # Along the curve to its top, where the cross reaches into the readout's row.
  for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22; do
    t send-keys -t "$SESSION" C-Right
  done
  expect ' X =  3\.[0-9]+E\+01 ' 1 || return
  if pane | sed -n 1p | grep -q "$(printf '\342\24[0-3]')"; then
    fail "braille dots on the readout's row"
    return
  fi
  t send-keys -t "$SESSION" Enter Enter
  expect '^KbdInput FileInput' 1 || return
  t send-keys -t "$SESSION" Q
  expect '^ended with 0$'
}

# The counts of a glyph on the pane by the foreground colour it is shown in,
# from the pane's colour escapes: "COUNT SGR" lines, SGR the last foreground
# setting before it (39 for the default).
glyph_colours() {
  pane -e | python3 -c '
import re, sys
glyph, counts, fg = sys.argv[1], {}, "39"
for line in sys.stdin.read().split("\n"):
    for escape, text in re.findall(r"\x1b\[([0-9;]*)m|([^\x1b]+)", line):
        if text:
            n = text.count(glyph)
            if n:
                counts[fg] = counts.get(fg, 0) + n
            continue
        codes = escape.split(";") if escape else ["0"]
        i = 0
        while i < len(codes):
            c = codes[i]
            if c in ("0", "39"):
                fg = "39"
            elif c == "38" and i + 2 < len(codes) and codes[i + 1] == "5":
                fg = "38;5;" + codes[i + 2]
                i += 2
            elif re.fullmatch(r"3[0-7]|9[0-7]", c):
                fg = c
            i += 1
for fg, n in sorted(counts.items()):
    print(n, fg)
' "$1"
}

# A sample's plot in characters: each of its 17 points shows as a marker in
# the markers' colour, light red, those the curve runs through too.
case_sample_markers() {
  cp "$(dirname "$0")/../../share/samples/ROCKET.DAT" "$WORK/ROCKET.DAT"
  start sample-markers 80 25 || return
  expect_notice || return
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput' 1 || return
  t send-keys -t "$SESSION" F ROCKET Enter
  expect '^List contents \(Y/N\)\?' || return
  for key in N Enter L 2 Enter; do t send-keys -t "$SESSION" "$key"; done
  expect '^Display original and calculated data' || return
  t send-keys -t "$SESSION" N
  expect '^HIT RETURN FOR COMMAND MENU' || return
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput' 1 || return
  t send-keys -t "$SESSION" G Enter N N
  expect '^ ?6\.1200E\+00 ' 25 || return
  marker=$(printf '\342\227\217')
  colours=$(glyph_colours "$marker")
  # Light red: the terminal's colour 9 (bright red), in either form.
  if [ "$colours" != "17 91" ] && [ "$colours" != "17 38;5;9" ]; then
    fail "not all 17 markers in light red: $(echo "$colours" | tr '\n' ',')"
    return
  fi
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput' 1 || return
  t send-keys -t "$SESSION" Q
  expect '^ended with 0$'
}

case_quit
case_ctrl_c
case_grow
case_small
case_no_color
case_sigterm
case_sigquit
case_dumb
case_c_locale
case_character_plot
case_sample_markers

if [ "$FAILURES" -ne 0 ]; then
  echo "$FAILURES failure(s)"
  exit 1
fi
echo "all cases passed"
