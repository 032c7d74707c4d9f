#!/bin/sh
# The Linux tool's chart of a log file, end to end: outputs, skipped lines,
# errors and exit codes.
set -u
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
log="$here/fixtures/chart/two_batteries_day.log"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$tool" --chart "$log" -o chart.html >stdout 2>stderr || fail "--chart -o exits non-zero: $(cat stderr)"
[ ! -s stdout ] && [ ! -s stderr ] || fail "--chart -o printed something"
[ "$(grep -c '^<section>' chart.html)" -eq 2 ] || fail "the chart has no section for each of the two batteries"
[ "$(grep -o '<svg class="chart' chart.html | wc -l)" -eq 4 ] || fail "the chart has not two charts per battery"
for event in e2 e3 e5; do
  grep -q "class=\"event $event\"" chart.html || fail "no marker of event $event"
done
grep -q 'class="skipped"' chart.html && fail "the fixture's lines were not all read"
grep -Eq '<script|src=|href=|url\(' chart.html && fail "the chart reaches outside itself"

"$tool" --chart "$log" >stdout.html 2>stderr || fail "--chart to standard output exits non-zero"
cmp -s chart.html stdout.html || fail "standard output and -o differ"

# The same log in UTF-8 without a byte-order mark, with a line that is no log line.
{ iconv -f UTF-16 -t UTF-8 "$log"; printf 'not a log line\r\n'; } >mixed.log
"$tool" --chart mixed.log -o mixed.html || fail "a log with a broken line exits non-zero"
grep -q '<p class="skipped">1 line(s) of the log could not be read and were skipped.</p>' mixed.html ||
  fail "the skipped line is not counted in the report"

printf 'nothing to chart\r\n' >bad.log
"$tool" --chart bad.log -o bad.html >stdout 2>stderr; rc=$?
[ $rc -eq 1 ] || fail "a log without a usable line exits $rc"
grep -q 'no line that can be charted' stderr || fail "a log without a usable line gives no clear error"
[ ! -e bad.html ] || fail "a log without a usable line still wrote a chart"

"$tool" --chart no-such.log >stdout 2>stderr; rc=$?
[ $rc -eq 1 ] || fail "a missing log exits $rc"
[ "$(cat stderr)" = "ohmbrook: no-such.log: No such file or directory" ] || fail "a missing log is not named: $(cat stderr)"
"$tool" --chart "$log" -o no-such-folder/out.html >stdout 2>stderr; rc=$?
[ $rc -eq 1 ] && [ "$(cat stderr)" = "ohmbrook: no-such-folder/out.html: No such file or directory" ] ||
  fail "an output in a missing folder exits $rc: $(cat stderr)"

"$tool" --chart >stdout 2>stderr; rc=$?
[ $rc -eq 2 ] || fail "--chart without a file exits $rc"
grep -q "^Try 'ohmbrook --help'" stderr || fail "--chart without a file gives no hint to --help"
"$tool" --no-such-option >stdout 2>stderr; rc=$?
[ $rc -eq 2 ] || fail "an unknown option exits $rc"

# "-" reads the log from standard input.
"$tool" --chart - <"$log" >piped.html 2>stderr || fail "--chart - exits non-zero: $(cat stderr)"
cmp -s chart.html piped.html || fail "--chart - differs from the chart of the file"

# The Linux tool's lines: UTF-8, LF, the battery's name last. A battery that
# drops out leaves the other's series whole; a date outside 1970 to 2100 is
# a damaged line; half a minute still gets labels on its time axis.
tab=$(printf '\t')
{
  printf '2026-03-02 07:00:00\tDischarging\t50.0%%\t1\t-2000\t3\tTimer\tMain\t\n'
  printf '2026-03-02 07:00:00\tDischarging\t40.0%%\t1\t-2000\t3\tTimer\tBay\t\n'
  printf '2026-03-02 07:00:15\tDischarging\t39.0%%\t1\t-2000\t3\tTimer\tBay\t\n'
  printf '1601-01-01 00:00:00\tDischarging\t39.0%%\t1\t-2000\t3\tTimer\tBay\t\n'
  printf '2026-03-02 07:00:30\tDischarging\t49.0%%\t1\t-2000\t3\tTimer\tMain\t\n'
  printf '2026-03-02 07:00:30\tDischarging\t38.0%%\t1\t-2000\t3\tTimer\tBay\t\n'
} >named.log
"$tool" --chart named.log -o named.html 2>stderr || fail "a named log exits non-zero: $(cat stderr)"
[ "$(grep -c '^<section>' named.html)" -eq 2 ] || fail "the named log has not two batteries"
grep -q '<p class="skipped">1 line(s)' named.html || fail "the line of 1601 is not counted as skipped"
grep -q '07:00:15' named.html || fail "half a minute has no time labels"
grep -q '1601' named.html && fail "the line of 1601 is charted"

# /schart charts the log file that the settings name.
mkdir bin
cp "$tool" bin/ohmbrook
printf '[General]\r\nLogFilename=%s\r\n' "$log" >bin/ohmbrook.cfg
bin/ohmbrook /schart saved.html || fail "/schart exits non-zero"
cmp -s chart.html saved.html || fail "/schart does not chart the settings' log file"
rm bin/ohmbrook.cfg
bin/ohmbrook /schart saved2.html 2>stderr; rc=$?
[ $rc -eq 1 ] || fail "/schart without a log file in the settings exits $rc"

echo "$failures failed"
[ $failures -eq 0 ]
