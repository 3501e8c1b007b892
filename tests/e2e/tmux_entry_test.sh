#!/bin/sh
# Typing and pasting into the real program in a real terminal: typed lines that
# wrap, columns pasted from a spreadsheet, and file names beyond ASCII. tmux
# runs a shell, the shell runs the program, and the test reads the pane and the
# files the program saved.
#
#   tmux_entry_test.sh PATH/TO/kurvato
#
# Exit status 0 when every case passed, 1 on a failure (the pane is printed),
# 77 when tmux is not installed.
set -u

BIN=${1:?usage: tmux_entry_test.sh PATH/TO/kurvato}
SOCKET_PREFIX=kurvato-e2e-entry
. "$(dirname "$0")/tmux_harness.sh"

# The menu, from the notice.
to_menu() {
  expect_notice || return
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput' 1
}

# From the end of a command back to the menu, then Save under a name; the
# program ends with Quit.
save_as() {
  expect '^HIT RETURN FOR COMMAND MENU' 25 || return
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput' 1 || return
  t send-keys -t "$SESSION" S
  expect '^Enter filename' 1 || return
  t send-keys -t "$SESSION" -l "$1"
  t send-keys -t "$SESSION" Enter
  expect "^Data saved in file: $1" || return
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput' 1 || return
  t send-keys -t "$SESSION" Q
  expect '^ended with 0$'
}

# The point rows of a saved data file, as "X F(x)" lines.
points_of() {
  tr -d '\r' <"$WORK/$1" | awk 'NR > 2 && NF >= 3 { print $2, $3 }'
}

# A typed line that wrapped past column 80: Backspace goes back over the wrap,
# and what the screen shows is what is read.
case_wrapped_line() {
  start wrapped-line 80 25 || return
  to_menu || return
  t send-keys -t "$SESSION" K A
  expect '^Enter  X\[1\] =$' 2 || return
  t send-keys -t "$SESSION" -l "$(printf '%60s' '')12345678"
  expect '^Enter  X\[1\] = {61}123456$' 2 || return
  expect '^78$' 3 || return
  t send-keys -t "$SESSION" BSpace BSpace BSpace BSpace BSpace 9
  expect '^Enter  X\[1\] = {61}1239$' 2 || return
  if [ -n "$(pane | sed -n 3p | tr -d ' ')" ]; then
    fail "the erased characters stayed on the next row"
    return
  fi
  # The cursor stands after the 9, on the same row.
  cursor=$(t display-message -p -t "$SESSION" '#{cursor_x},#{cursor_y}')
  if [ "$cursor" != "78,1" ]; then
    fail "the cursor is at $cursor, not after the 9"
    return
  fi
  t send-keys -t "$SESSION" Enter 5 Enter N
  save_as wrap.dat || return
  if [ "$(points_of wrap.dat)" != "1.2390000000E+03 5.0000000000E+00" ]; then
    fail "saved points: $(points_of wrap.dat)"
    return
  fi
  expect_shell_back
}

# Two columns pasted as a spreadsheet copies them: X, a Tab, F(x) and a line
# end per row, into automatic entry.
case_pasted_columns() {
  start pasted-columns 80 25 || return
  to_menu || return
  t send-keys -t "$SESSION" K A
  expect '^Enter  X\[1\] =$' 2 || return
  t set-buffer -b columns "$(printf '1\t10\n2.5\t-20\n-3\t0.25\n4e2\t7\n')"
  # paste-buffer turns each line feed into the carriage return of Enter.
  t paste-buffer -b columns -t "$SESSION"
  t send-keys -t "$SESSION" Enter
  expect '^Enter  X\[4\] = 4e2 7$' || return
  expect 'Enter More Data Y/N\?$' || return
  t send-keys -t "$SESSION" N
  expect '^Total points entered = 4$' || return
  save_as columns.dat || return
  want=$(printf '%s\n' '1.0000000000E+00 1.0000000000E+01' '2.5000000000E+00 -2.0000000000E+01' \
    '-3.0000000000E+00 2.5000000000E-01' '4.0000000000E+02 7.0000000000E+00')
  if [ "$(points_of columns.dat)" != "$want" ]; then
    fail "saved points: $(points_of columns.dat)"
    return
  fi
  expect_shell_back
}

# A name beyond ASCII: saved as a UTF-8 name, listed by Dir as typed, and read
# back by FileInput.
case_utf8_name() {
  start utf8-name 80 25 || return
  to_menu || return
  t send-keys -t "$SESSION" K A 1 Enter 2 Enter N
  save_as 'Grüße.dat' || return
  if [ ! -f "$WORK/Grüße.dat" ]; then
    fail "no file named Grüße.dat (UTF-8): $(ls "$WORK" | od -c | head -3)"
    return
  fi
  start utf8-name-back 80 25 || return
  to_menu || return
  t send-keys -t "$SESSION" D
  expect '^Enter path name :' 1 || return
  t send-keys -t "$SESSION" -l 'gr*.*'
  t send-keys -t "$SESSION" Enter
  expect '^Grüße +dat +[0-9]+ ' 2 || return
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput' 1 || return
  t send-keys -t "$SESSION" F
  expect '^Enter filename' 1 || return
  t send-keys -t "$SESSION" -l 'GRüßE.DAT'
  t send-keys -t "$SESSION" Enter
  expect 'List contents' || return
  t send-keys -t "$SESSION" N
  expect '^Reading data from : GRüßE\.DAT$' || return
  expect '^HIT RETURN FOR COMMAND MENU' 25 || return
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput' 1 || return
  t send-keys -t "$SESSION" E
  expect '^pt:  1  X =  1\.0000000000E\+00  F\(x\) =  2\.0000000000E\+00$' 1 || return
  t send-keys -t "$SESSION" Enter
  expect '^KbdInput FileInput' 1 || return
  t send-keys -t "$SESSION" Q
  expect '^ended with 0$' || return
  expect_shell_back
}

case_wrapped_line
case_pasted_columns
case_utf8_name

if [ "$FAILURES" -ne 0 ]; then
  echo "$FAILURES failure(s)"
  exit 1
fi
echo "all cases passed"
