#!/bin/sh
# The Linux tool end to end: exit codes and outputs of its roads.
set -u
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# The tool's settings folder: only what the tests put there.
export XDG_CONFIG_HOME="$work/config"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
. "$here/process_wait.sh"

out=$("$tool" --help) || fail "--help exits non-zero"
case "$out" in *Usage:*"/stext"*) ;; *) fail "--help prints no usage" ;; esac

"$tool" /deleteregkey >stdout 2>stderr; rc=$?
[ $rc -eq 0 ] || fail "/deleteregkey exits $rc"
[ ! -s stdout ] && [ ! -s stderr ] || fail "/deleteregkey printed something"
[ "$(ls)" = "$(printf 'stderr\nstdout')" ] || fail "/deleteregkey left files: $(ls)"

# /deleteregkey ends at once even beside an export.
"$tool" /deleteregkey /stext out.txt >/dev/null 2>&1 || fail "/deleteregkey with an export exits non-zero"
[ ! -e out.txt ] || fail "/deleteregkey wrote the export"

# --report shows the information page as text in UTF-8.
OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/one_discharging" "$tool" --report >page.txt 2>&1 || fail "the page road exits non-zero"
grep -q '^Description       : Battery Name' page.txt || fail "the page road prints no readable report"

# The page road builds the report in memory: it needs no temporary folder and leaves nothing in one.
mkdir temp
TMPDIR="$work/temp" OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/one_discharging" "$tool" --report >page2.txt 2>&1 || fail "the page road exits non-zero with a temporary folder"
[ -z "$(ls -A temp)" ] || fail "the page road left files in the temporary folder: $(ls -A temp)"
TMPDIR="$work/no/such/folder" OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/one_discharging" "$tool" --report >page3.txt 2>&1 || fail "the page road needs a temporary folder"
grep -q '^Description       : Battery Name' page3.txt || fail "the page road prints nothing without a temporary folder"

# A file name is bytes: one that is no UTF-8 names exactly that file.
name=$(printf 'r\351port.txt')
OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/one_discharging" "$tool" /stext "$name" || fail "an export to a Latin-1 name exits non-zero"
[ -s "$name" ] || fail "the Latin-1 name was not written as given: $(ls | od -c | head -4)"
rm -f "$name"

# The language file lands beside the program, even in a dotted folder.
mkdir -p .local/bin
cp "$tool" .local/bin/ohmbrook
lang=.local/bin/ohmbrook_lng.ini
.local/bin/ohmbrook /savelangfile >stdout 2>stderr || fail "/savelangfile exits non-zero"
[ ! -s stdout ] && [ ! -s stderr ] || fail "/savelangfile printed something"
[ -f "$lang" ] || fail "/savelangfile wrote no $lang"
text=$(iconv -f UTF-16 -t UTF-8 "$lang")
case "$text" in "[general]"*) ;; *) fail "the language file does not start with [general]" ;; esac
echo "$text" | grep -q '^\[strings\]' || fail "the language file has no strings section"
echo "$text" | grep -q '^1220=Total time for charging the battery (Estimated)' || fail "string 1220 is missing"
echo "$text" | grep -q '^\[menu_' && fail "the Linux language file has menus"
cp "$lang" first.ini
.local/bin/ohmbrook /savelangfile
cmp -s "$lang" first.ini || fail "a second /savelangfile changed the file"

# A translation reaches the reports.
printf '[strings]\r\n1101=Beschreibung\r\n' >"$lang"
OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/no_battery" .local/bin/ohmbrook /stab "" /nosort >translated.tab
head -1 translated.tab | grep -q '^Beschreibung	Value' || fail "the translated title is not in the report"

# Bad usage: "ohmbrook: PROBLEM" and a hint to --help on standard error,
# nothing on standard output, nothing written, exit 2.
while IFS='|' read -r args says; do
  eval "set -- $args"
  "$tool" "$@" >stdout 2>stderr; rc=$?
  [ $rc -eq 2 ] || fail "'$args' exits $rc"
  case "$(head -1 stderr)" in "ohmbrook: $says"*) ;; *) fail "'$args' says: $(cat stderr)" ;; esac
  [ ! -s stdout ] && [ "$(sed -n 2p stderr)" = "Try 'ohmbrook --help' for more information." ] ||
    fail "'$args' gives no hint to --help: $(cat stderr)"
done <<'TABLE'
--bogus|unknown option '--bogus'
/bogus|unknown option '/bogus'
abc|unexpected argument 'abc'
-|unexpected argument '-'
/no/such/dir|unexpected argument '/no/such/dir'
--watch 0|--watch: '0' is not a whole number
--watch abc|--watch: 'abc' is not a whole number
--watch 1.5|--watch: '1.5' is not a whole number
--log|--log needs a FILE
--chart|--chart needs a LOGFILE
--interval x --log f|--interval: 'x' is not a whole number
--interval 5|--interval is only for --log
--interval 5 --json|--interval is only for --log
-o x.html|-o is only for --chart
--json --report|only one of
/stab|/stab needs a FILE
/stext|/stext needs a FILE
/sjson|/sjson needs a FILE
/schart|/schart needs a FILE
/sort|/sort needs a COLUMN
TABLE
[ ! -e f ] && [ ! -e x.html ] || fail "bad usage wrote a file"

# "-" is the standard output for every FILE.
for option in /stab /sjson; do
  OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/two_batteries" "$tool" $option - >stdout 2>stderr || fail "$option - exits non-zero"
  [ -s stdout ] && [ ! -e ./- ] || fail "$option - wrote no standard output or a file named -"
done

# Errors name the file; a failed write to standard output says "standard output".
OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/two_batteries" "$tool" /stext missing-folder/out.txt 2>stderr; rc=$?
[ $rc -eq 1 ] && [ "$(cat stderr)" = "ohmbrook: missing-folder/out.txt: No such file or directory" ] ||
  fail "a report to a missing folder exits $rc: $(cat stderr)"
"$tool" --chart missing.log -o out.html 2>stderr; rc=$?
[ $rc -eq 1 ] && [ "$(cat stderr)" = "ohmbrook: missing.log: No such file or directory" ] ||
  fail "a missing log to chart exits $rc: $(cat stderr)"
"$tool" --version >/dev/full 2>stderr; rc=$?
[ $rc -eq 1 ] && [ "$(cat stderr)" = "ohmbrook: standard output: No space left on device" ] ||
  fail "--version to a full disk exits $rc: $(cat stderr)"
# A battery folder that is not there is a failed read; a machine without batteries is not.
OHMBROOK_SYSFS_ROOT="$work/no-such-tree" "$tool" >stdout 2>stderr; rc=$?
[ $rc -eq 1 ] && [ "$(cat stderr)" = "ohmbrook: $work/no-such-tree: No such file or directory" ] ||
  fail "a missing battery folder exits $rc: $(cat stderr)"
OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/no_battery" "$tool" >stdout 2>stderr; rc=$?
[ $rc -eq 0 ] && grep -q "No battery found." stdout stderr || fail "a machine without batteries exits $rc"

# Linux text: UTF-8 without a byte-order mark, LF, no blanks at line ends;
# the .cfg's WindowsFileBytes=1 gives a file the Windows program's bytes.
cr=$(printf '\r')
for road in "--report" "/stext -" "/stext report.txt"; do
  rm -f report.txt
  eval "OHMBROOK_SYSFS_ROOT=\"\$here/fixtures/sysfs/two_batteries\" \"\$tool\" $road" >stdout || fail "'$road' exits non-zero"
  [ -e report.txt ] && mv report.txt stdout
  [ "$(head -c 1 stdout)" = "=" ] && grep -q '^Description  *: Battery Name$' stdout ||
    fail "'$road' is not the text report without a byte-order mark: $(head -c 16 stdout | od -c)"
  ! grep -q -e "$cr" -e ' $' stdout || fail "'$road' has CR or blanks at line ends"
  [ "$(tail -c 1 stdout | od -An -c | tr -d ' ')" = '\n' ] || fail "'$road' does not end in LF"
done
mkdir -p "$XDG_CONFIG_HOME/ohmbrook"
printf '[General]\nWindowsFileBytes=1\n' >"$XDG_CONFIG_HOME/ohmbrook/ohmbrook.cfg"
OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/two_batteries" "$tool" /stext windows.txt
cmp -s windows.txt "$here/fixtures/export/two_batteries.text" || fail "WindowsFileBytes=1 does not give the Windows bytes"
rm "$XDG_CONFIG_HOME/ohmbrook/ohmbrook.cfg"

# The summary of real machines and of the two-battery tree, in a pipe: no colour.
for case in dell-tlp-thresholds:one_battery dell-xps13-ucsi-usbc:no_battery_usb_c logitech-m560-hidpp:mouse; do
  OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs-real/${case%%:*}" "$tool" >summary.txt 2>&1 || fail "${case%%:*}: the summary exits non-zero"
  cmp -s summary.txt "$here/fixtures/summary/${case#*:}.txt" || fail "${case%%:*}: the summary differs: $(diff "$here/fixtures/summary/${case#*:}.txt" summary.txt)"
done
OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/two_batteries" "$tool" >summary.txt 2>&1
cmp -s summary.txt "$here/fixtures/summary/two_batteries.txt" || fail "the two-battery summary differs: $(diff "$here/fixtures/summary/two_batteries.txt" summary.txt)"

# The log without a window: the log file's own bytes, ended by SIGTERM with exit 0.
OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/two_batteries" "$tool" --log battery.log --interval 1 >stdout 2>stderr &
logger=$!
tries=0
while [ "$(iconv -f UTF-16 -t UTF-8 battery.log 2>/dev/null | grep -c Timer)" -lt 4 ] && [ $tries -lt 100 ]; do
  sleep 0.1; tries=$((tries + 1))
done
kill -TERM $logger
if wait_for_exit $logger 30; then
  [ $exit_status -eq 0 ] || fail "--log ends on SIGTERM with exit $exit_status"
else
  fail "--log does not end within 30 s of SIGTERM"
fi
[ "$(head -c 3 battery.log | od -An -tx1 | tr -d ' ')" != efbbbf ] && [ "$(head -c 2 battery.log | od -An -tx1 | tr -d ' ')" != fffe ] ||
  fail "the log file starts with a byte-order mark"
! grep -q "$cr" battery.log || fail "the log file has CR line ends"
cp battery.log log.txt
lines=$(wc -l <log.txt)
[ "$lines" -ge 4 ] && [ $((lines % 2)) -eq 0 ] || fail "--log wrote $lines lines, not whole events of two batteries"
# Each line names its battery in an added last column.
awk -F '\t' '$7 != "Timer" || $8 != (NR % 2 ? "Main Pack" : "Bay Pack") || $9 != "" { bad = 1 } END { exit bad }' log.txt ||
  fail "a log line is not a whole timer line with its battery: $(cat log.txt)"
[ "$(tail -c 1 battery.log | od -An -tx1 | tr -d ' ')" = 0a ] || fail "the log file ends inside a line"
[ ! -s stdout ] || fail "--log printed: $(cat stdout)"
"$tool" --log missing-folder/x.log --interval 1 >stdout 2>stderr; rc=$?
[ $rc -eq 1 ] && [ "$(cat stderr)" = "ohmbrook: missing-folder/x.log: No such file or directory" ] ||
  fail "--log to a missing folder exits $rc: $(cat stderr)"
# --log - writes the lines to standard output.
# The file is there before the tool starts: the shell opens it only in the
# background job, which a loaded machine may start after the wait below.
: >piped.log
OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/two_batteries" "$tool" --log - --interval 1 >piped.log 2>stderr &
logger=$!
wait_for_lines_in() { tries=0; while [ "$(wc -l <"$1")" -lt "$2" ] && [ $tries -lt 300 ]; do sleep 0.1; tries=$((tries + 1)); done; }
wait_for_lines_in piped.log 2
kill -TERM $logger
wait_for_exit $logger 30 || fail "--log - does not end on SIGTERM"
[ "$(grep -c '	Timer	' piped.log)" -ge 2 ] && [ ! -e ./- ] || fail "--log - wrote no lines to standard output: $(cat piped.log)"

# A failed write to standard output exits 1 and says why, on every road.
for road in "" --json --report "/stab \"\""; do
  (export OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/two_batteries"; eval "\"\$tool\" $road") >/dev/full 2>stderr; rc=$?
  [ $rc -eq 1 ] && [ "$(cat stderr)" = "ohmbrook: standard output: No space left on device" ] ||
    fail "'$road' to a full disk exits $rc: $(cat stderr)"
done

# Settings live in $XDG_CONFIG_HOME/ohmbrook. A log file keeps the encoding it
# started with when the .cfg there changes LogFileFormat between runs, in
# the Windows program's bytes.
mkdir -p "$XDG_CONFIG_HOME/ohmbrook"
line_ends() { { tr -cd '\n' <"$1"; } 2>/dev/null | wc -c; }
log_run() {  # log_run FORMAT FILE LINES: --log in that format until FILE holds LINES lines
  printf '[General]\r\nLogFileFormat=%s\r\nWindowsFileBytes=1\r\n' "$1" >"$XDG_CONFIG_HOME/ohmbrook/ohmbrook.cfg"
  OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/two_batteries" "$tool" --log "$2" --interval 1 >stdout 2>stderr &
  logger=$!
  tries=0
  while [ "$(line_ends "$2")" -lt "$3" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
  kill -TERM $logger
  wait_for_exit $logger 30 || fail "--log in format $1 does not end on SIGTERM"
  [ ! -s stderr ] || fail "--log in format $1 said: $(cat stderr)"
}
log_run 2 started-tab.log 2
log_run 4 started-tab.log 4
[ "$(head -c 2 started-tab.log | od -An -tx1 | tr -d ' ')" = fffe ] || fail "the tab log file lost its byte-order mark"
tail -c +3 started-tab.log >body.bin
iconv -f UTF-16LE -t UTF-8 body.bin | tr -d '\r' >started-tab.txt || fail "the tab log file is no UTF-16 after comma lines"
[ "$(LC_ALL=C grep -c -v '^[[:print:]	]*$' started-tab.txt)" -eq 0 ] ||
  fail "the tab log file holds lines in another encoding: $(cat started-tab.txt)"
[ "$(grep -c '	Timer	$' started-tab.txt)" -ge 2 ] && [ "$(grep -c ',Timer$' started-tab.txt)" -ge 2 ] ||
  fail "the tab log file lacks the lines of either format: $(cat started-tab.txt)"

log_run 4 started-comma.log 2
log_run 2 started-comma.log 4
[ "$(head -c 2 started-comma.log | od -An -tx1 | tr -d ' ')" != fffe ] || fail "the comma log file got a byte-order mark"
[ "$(LC_ALL=C grep -c -v '^[[:print:]	]*.$' started-comma.log)" -eq 0 ] ||
  fail "the comma log file holds lines in another encoding: $(od -c started-comma.log | head)"
[ "$(grep -c ',Timer.$' started-comma.log)" -ge 2 ] && [ "$(grep -c '	Timer	.$' started-comma.log)" -ge 2 ] ||
  fail "the comma log file lacks the lines of either format: $(cat started-comma.log)"

# A log file whose folder goes away: said once on standard error, and again
# when it goes away a second time after lines were written in between.
mkdir gone
printf '[General]\r\nLogFileFormat=4\r\n' >"$XDG_CONFIG_HOME/ohmbrook/ohmbrook.cfg"
OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/two_batteries" "$tool" --log gone/x.log --interval 1 >stdout 2>stderr &
logger=$!
wait_for_lines() {  # wait_for_lines FILE LINES
  tries=0
  while [ "$(line_ends "$1")" -lt "$2" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
}
wait_for_lines gone/x.log 2
rm -r gone
sleep 3.5
mkdir gone
wait_for_lines gone/x.log 2
rm -r gone
sleep 2.5
kill -TERM $logger
wait_for_exit $logger 30 || fail "--log to a vanished folder does not end on SIGTERM"
[ "$(grep -c '^ohmbrook: gone/x.log: No such file or directory$' stderr)" -eq 2 ] && [ "$(wc -l <stderr)" -eq 2 ] ||
  fail "a vanished log folder is not said once per episode: $(cat stderr)"

echo "$failures failed"
[ $failures -eq 0 ]
