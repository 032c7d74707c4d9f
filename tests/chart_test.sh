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
grep -q '^Error 2: ' stderr || fail "a missing log gives no system error: $(cat stderr)"

"$tool" --chart >stdout 2>stderr; rc=$?
[ $rc -eq 2 ] || fail "--chart without a file exits $rc"
grep -q 'Usage:' stderr || fail "--chart without a file prints no usage"
"$tool" --no-such-option >stdout 2>stderr; rc=$?
[ $rc -eq 2 ] || fail "an unknown option exits $rc"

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
