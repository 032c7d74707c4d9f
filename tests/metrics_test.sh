#!/bin/sh
# --metrics and /smetrics end to end: Debian's promtool finds nothing to say
# about the text of any fixture tree; the file is UTF-8 without a byte-order
# mark, LF, a final newline, and is replaced whole; --interval rewrites it
# until SIGTERM; a file that cannot be written is an error that names it.
#   metrics_test.sh TOOL
set -u
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/process_wait.sh"
work=$(mktemp -d)
loop_pid=
cleanup() {
  [ -n "$loop_pid" ] && kill -KILL "$loop_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

trees=0
for tree in "$here"/fixtures/sysfs/* "$here"/fixtures/sysfs-real/*/; do
  [ -d "$tree" ] || continue
  trees=$((trees + 1))
  name=$(basename "$tree")
  OHMBROOK_SYSFS_ROOT="$tree" "$tool" --metrics - >stdout.prom 2>stderr || fail "$name: --metrics - exits non-zero: $(cat stderr)"
  /usr/bin/promtool check metrics <stdout.prom >promtool.out 2>&1 || fail "$name: promtool exits non-zero"
  [ ! -s promtool.out ] || fail "$name: promtool says: $(cat promtool.out)"
  [ "$(tail -c 1 stdout.prom | od -An -c | tr -d ' ')" = '\n' ] || fail "$name: no final newline"
  ! grep -q "$(printf '\r')" stdout.prom || fail "$name: CR in the text"
  iconv -f UTF-8 -t UTF-8 stdout.prom >/dev/null || fail "$name: not UTF-8"
  [ "$(head -c 3 stdout.prom)" != "$(printf '\357\273\277')" ] || fail "$name: a byte-order mark"
  ! grep -q -i nan stdout.prom || fail "$name: NaN"
  # Every family is named before its samples.
  for family in $(grep -v '^#' stdout.prom | sed 's/[{ ].*//' | sort -u); do
    grep -q "^# HELP $family " stdout.prom && grep -q "^# TYPE $family " stdout.prom || fail "$name: $family without HELP or TYPE"
  done
  # The same text as a file, from both options.
  OHMBROOK_SYSFS_ROOT="$tree" "$tool" --metrics out.prom || fail "$name: --metrics FILE exits non-zero"
  OHMBROOK_SYSFS_ROOT="$tree" "$tool" /smetrics smetrics.prom || fail "$name: /smetrics FILE exits non-zero"
  for file in out.prom smetrics.prom; do
    grep -v '^ohmbrook_last_update_timestamp_seconds ' "$file" >a
    grep -v '^ohmbrook_last_update_timestamp_seconds ' stdout.prom >b
    cmp -s a b || fail "$name: $file differs from the standard output"
  done
done
[ $trees -ge 12 ] || fail "only $trees fixture trees"
[ "$(ls -A | grep -c tmp)" -eq 0 ] || fail "a temporary file was left: $(ls -A)"

# The samples of one tree as a collector reads them.
OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/two_batteries" "$tool" --metrics - >two.prom
for line in 'ohmbrook_battery_power_watts{battery="BAT1"} -14.76' 'ohmbrook_battery_charge_ratio{battery="BAT0"} 0.51' \
  'ohmbrook_battery_state{battery="BAT1",state="discharging"} 1' 'ohmbrook_ac_online 1'; do
  grep -qxF "$line" two.prom || fail "two_batteries lacks: $line"
done

# A file in a folder that is not there is a failed write that names it.
OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/two_batteries" "$tool" --metrics missing/m.prom 2>stderr; rc=$?
[ $rc -eq 1 ] && [ "$(cat stderr)" = "ohmbrook: missing/m.prom: No such file or directory" ] ||
  fail "--metrics to a missing folder exits $rc: $(cat stderr)"
OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/two_batteries" "$tool" --metrics missing/m.prom --interval 1 2>stderr; rc=$?
[ $rc -eq 1 ] && grep -q 'missing/m.prom' stderr || fail "the --interval loop to a missing folder exits $rc: $(cat stderr)"

# --interval: the file is replaced (a new inode) every second, and states
# its interval; SIGTERM ends the loop with exit code 0.
mkdir loop
OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/two_batteries" "$tool" --metrics loop/m.prom --interval 1 2>loop.err &
loop_pid=$!
tries=0
while [ ! -s loop/m.prom ] && [ $tries -lt 50 ]; do sleep 0.1; tries=$((tries + 1)); done
first=$(stat -c %i loop/m.prom 2>/dev/null)
tries=0
while [ "$(stat -c %i loop/m.prom 2>/dev/null)" = "$first" ] && [ $tries -lt 50 ]; do sleep 0.1; tries=$((tries + 1)); done
[ -n "$first" ] && [ "$(stat -c %i loop/m.prom)" != "$first" ] || fail "--interval 1 did not replace the file"
grep -qx 'ohmbrook_update_interval_seconds 1' loop/m.prom || fail "the loop's file does not state its interval"
kill -TERM "$loop_pid"
if wait_for_exit "$loop_pid" 5; then
  [ "$exit_status" -eq 0 ] || fail "the loop exits $exit_status on SIGTERM"
else
  fail "the loop does not stop on SIGTERM"
fi
loop_pid=
[ "$(ls -A loop)" = m.prom ] || fail "the loop left files: $(ls -A loop)"
[ ! -s loop.err ] || fail "the loop said: $(cat loop.err)"

# --interval without a number: the .cfg file's log interval.
mkdir -p config/ohmbrook cfgloop
printf '[General]\r\nLogInfoTime=7\r\n' >config/ohmbrook/ohmbrook.cfg
XDG_CONFIG_HOME="$work/config" OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/two_batteries" \
  "$tool" --metrics cfgloop/m.prom --interval 2>cfgloop.err &
loop_pid=$!
tries=0
while [ ! -s cfgloop/m.prom ] && [ $tries -lt 50 ]; do sleep 0.1; tries=$((tries + 1)); done
grep -qx 'ohmbrook_update_interval_seconds 7' cfgloop/m.prom || fail "the .cfg's interval is not taken: $(grep interval cfgloop/m.prom)"
kill -TERM "$loop_pid"
wait_for_exit "$loop_pid" 5 || fail "the .cfg loop does not stop on SIGTERM"
loop_pid=

[ $failures -eq 0 ] || exit 1
echo "metrics: $trees trees, ok"
