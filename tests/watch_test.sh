#!/bin/sh
# --watch as a user sees it: in a real terminal (tmux) it redraws in place on
# the alternate screen, q or Ctrl+C quits and the terminal is as it was; in a
# pipe it writes one JSON document per line.
set -u
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
socket="ohmbrook-watch-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
. "$here/process_wait.sh"
tree="$here/fixtures/sysfs/two_batteries"

screen() { tmux -L "$socket" capture-pane -p -t w "$@"; }
# Waits up to five seconds for the screen to show the text.
wait_for() {
  tries=0
  while ! screen | grep -q -- "$1"; do
    tries=$((tries + 1))
    [ $tries -lt 50 ] || return 1
    sleep 0.1
  done
}

tmux -L "$socket" new-session -d -s w -x 100 -y 40 sh
for quit in q C-c; do
  tmux -L "$socket" send-keys -t w "clear; echo BEFORE-WATCH; OHMBROOK_SYSFS_ROOT='$tree' '$tool' --watch 1; echo EXIT=\$?" Enter
  wait_for "BAT1: Bay Pack" || fail "$quit: the watch shows no battery: $(screen)"
  screen | grep -q BEFORE-WATCH && fail "$quit: the watch is not on the alternate screen"
  first=$(screen | head -1)
  tries=0
  while [ "$(screen | head -1)" = "$first" ] && [ $tries -lt 40 ]; do sleep 0.1; tries=$((tries + 1)); done
  second=$(screen | head -1)
  [ "$second" != "$first" ] || fail "$quit: no second refresh: '$first'"
  screen | grep -q "BAT0: Main Pack" || fail "$quit: the second refresh lost the battery"
  [ "$(screen | grep -c 'BAT0: Main Pack')" -eq 1 ] || fail "$quit: the refresh did not redraw in place"
  tmux -L "$socket" send-keys -t w "$quit"
  wait_for "EXIT=" || fail "$quit does not end the watch"
  screen | grep -q "EXIT=0" || fail "$quit: the watch exits $(screen | grep EXIT=)"
  screen | grep -q BEFORE-WATCH || fail "$quit: the screen before the watch is not back"
  screen | grep -q "Main Pack" && fail "$quit: the watch is left on the screen"
done
# A short terminal: each battery's name, state and time come first, the rest
# is cut at the bottom with a mark; a resize redraws long before the next
# refresh (a minute away).
tmux -L "$socket" resize-window -t w -x 40 -y 8 2>/dev/null || tmux -L "$socket" resize-pane -t w -x 40 -y 8
tmux -L "$socket" send-keys -t w "clear; OHMBROOK_SYSFS_ROOT='$tree' '$tool' --watch 60; echo WATCH-DONE" Enter
wait_for "more lines" || fail "a short terminal shows no mark of hidden lines: $(screen)"
for text in "BAT0: Main Pack" "BAT1: Bay Pack" "Charging, 51.0%" "Discharging, 50.0%" "Time to full" "Time left"; do
  screen | grep -q "$text" || fail "a short terminal does not show '$text': $(screen)"
done
[ "$(screen | grep -c .)" -le 8 ] || fail "the page is longer than the terminal"
tmux -L "$socket" resize-window -t w -x 100 -y 40 2>/dev/null || tmux -L "$socket" resize-pane -t w -x 100 -y 40
wait_for "AC Power" || fail "a resize does not redraw: $(screen)"
screen | grep -q "more lines" && fail "the mark stays after the terminal grew"
tmux -L "$socket" send-keys -t w q
wait_for "WATCH-DONE" || fail "q does not end the watch after a resize"

# The alerts of --notify on the page: low after two reads at 8 %, with its time.
cp -r "$here/fixtures/sysfs/one_discharging" low
echo 8 >low/BAT0/capacity
tmux -L "$socket" send-keys -t w "clear; OHMBROOK_SYSFS_ROOT='$work/low' '$tool' --watch 1; echo WATCH-DONE" Enter
wait_for "Battery low, 8% left, [0-9]*:[0-9][0-9] remaining (" || fail "the watch shows no low alert: $(screen)"
tmux -L "$socket" send-keys -t w q
wait_for "WATCH-DONE" || fail "q does not end the watch with an alert"

# Echo and line editing are back.
tmux -L "$socket" send-keys -t w "clear; stty -a | tr ' ' '\n' | grep -x -e -icanon -e icanon -e echo -e -echo | tr '\n' ' '; echo" Enter
wait_for "canon" || fail "stty printed nothing"
screen | grep -q "^icanon echo" || fail "the terminal modes are not restored: $(screen | grep canon)"

# The summary has colour on a terminal, and none with NO_COLOR.
# Each run ends with its own mark, which the typed command line does not show
# as such, so that no wait ends on the screen of the run before.
tmux -L "$socket" send-keys -t w "clear; OHMBROOK_SYSFS_ROOT='$tree' '$tool'; echo SUMMARY-\$((0+1))" Enter
wait_for "^SUMMARY-1" || fail "the summary did not show: $(screen)"
screen -e | grep -q "$(printf '\033')\[1mBAT0" || fail "no colour on a terminal"
tmux -L "$socket" send-keys -t w "clear; NO_COLOR=1 OHMBROOK_SYSFS_ROOT='$tree' '$tool'; echo SUMMARY-\$((1+1))" Enter
wait_for "^SUMMARY-2" || fail "the summary did not show with NO_COLOR: $(screen)"
screen | grep -q "AC Power" || fail "the summary with NO_COLOR is not on the screen: $(screen)"
screen -e | grep -q "$(printf '\033')\[[0-9;]*m[^ ]" && fail "colour despite NO_COLOR: $(screen -e | head -3 | od -c | head)"

# Not a terminal: JSON Lines, ended by SIGINT with exit 0. The signal goes to
# the tool's own pid once, as from kill(1); a second one during the
# sanitizer's exit scan would stall it.
: >lines.json
OHMBROOK_SYSFS_ROOT="$tree" "$tool" --watch 1 </dev/null >lines.json 2>stderr &
watcher=$!
# Two lines: the handler is in place before the first one is written.
tries=0
while [ "$(wc -l <lines.json)" -lt 2 ] && [ $tries -lt 300 ]; do sleep 0.1; tries=$((tries + 1)); done
kill -INT $watcher
if wait_for_exit $watcher 30; then
  [ $exit_status -eq 0 ] || fail "the JSON watch exits $exit_status on SIGINT"
else
  fail "the JSON watch does not end within 30 s of SIGINT"
fi
[ "$(wc -l <lines.json)" -ge 2 ] || fail "the JSON watch wrote $(wc -l <lines.json) lines"
while IFS= read -r line; do
  printf '%s' "$line" >one.json
  /usr/bin/python3 "$here/json_check.py" --file one.json sysfs/two_batteries >/dev/null || fail "a JSON line is wrong: $line"
done <lines.json

echo "$failures failed"
[ $failures -eq 0 ]
