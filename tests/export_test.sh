#!/bin/sh
# The command-line export end to end: the real program on fixture battery
# trees, its reports compared byte for byte with the golden files.
#   export_test.sh native PATH/TO/ohmbrook
#   export_test.sh wine   PATH/TO/Ohmbrook.exe   (a build with the test hooks)
set -u
mode=$1
here=$(cd "$(dirname "$0")/.." && pwd)
fixtures="$here/tests/fixtures"
golden="$fixtures/export"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$2" "$work/"
exe="$work/$(basename "$2")"
cfg="${exe%.exe}.cfg"
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

sysfs_root() {  # the fixture tree as the program sees it
  if [ "$mode" = wine ]; then echo "Z:$fixtures/sysfs/$1" | tr / '\\'; else echo "$fixtures/sysfs/$1"; fi
}
# A trailing empty argument is dropped by the Windows rules, so the reports to
# standard output below are followed by "/nosaveload", which an export ignores.
run() {  # run TREE ARGS... (stdout to ./stdout, stderr to ./stderr)
  tree=$1; shift
  if [ "$mode" = wine ]; then
    OHMBROOK_SYSFS_ROOT=$(sysfs_root "$tree") timeout 300 "$here/scripts/wine-run" "$exe" "$@" >stdout 2>stderr
  else
    OHMBROOK_SYSFS_ROOT=$(sysfs_root "$tree") "$exe" "$@" >stdout 2>stderr
  fi
}
same() {  # same FILE GOLDEN WHAT
  if ! cmp -s "$1" "$golden/$2"; then fail "$3 differs from $2"; fi
}

# Every format, from the two-battery tree, without settings.
for format in text tab tabular comma html verhtml xml; do
  rm -f out
  run two_batteries "/s$format" out; rc=$?
  [ $rc -eq 0 ] || fail "/s$format exits $rc"
  golden_name="two_batteries.$format"
  # The comma format is in the ANSI code page: Windows-1252 under Wine, UTF-8 on Linux.
  if [ "$format" = comma ] && [ "$mode" = wine ]; then golden_name="$golden_name-cp1252"; fi
  same out "$golden_name" "/s$format"
done

run two_batteries /STEXT upper.txt
same upper.txt two_batteries.text "/STEXT"

run two_batteries /stext a.txt /shtml b.html
[ ! -e a.txt ] || fail "/stext a.txt /shtml b.html wrote a.txt"
same b.html two_batteries.html "/shtml after /stext"

run two_batteries /stext "" /sort 1
same stdout two_batteries.text "/stext to standard output"
run two_batteries /stab "" /nosort
same stdout two_batteries.tab "/nosort"
run two_batteries /stab "" /sort "~1"
same stdout two_batteries_reversed.tab "/sort ~1"

# Settings beside the program: Description hidden, the second Value column first.
printf '[General]\r\nShowCapacityInmAh=1\r\nBatInfoColumns=00 00 01 00 64 00 02 00 C8 00 00 00 00 00 03 00 00 00 04 00\r\n' >"$cfg"
run two_batteries /stab "" /nosaveload
same stdout two_batteries_settings.tab "the stored layout and mAh"
[ "$(cat "$cfg")" = "$(printf '[General]\r\nShowCapacityInmAh=1\r\nBatInfoColumns=00 00 01 00 64 00 02 00 C8 00 00 00 00 00 03 00 00 00 04 00\r\n')" ] ||
  fail "an export wrote the settings file"

# Bad settings give a working export with the fallbacks.
for bad in 'Columns=00 00 00 00\r\nBatInfoColumns=00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00' \
           'BatInfoColumns=30 75 00 00 30 75 01 00' 'BatInfoSort=65535' 'DisplayMode=-7'; do
  printf "[General]\r\n$bad\r\n" >"$cfg"
  run two_batteries /stab bad.tab; rc=$?
  [ $rc -eq 0 ] && [ -s bad.tab ] || fail "settings '$bad' break the export (exit $rc)"
done
head -c 3000 /dev/urandom >"$cfg"
run two_batteries /stab noise.tab; rc=$?
[ $rc -eq 0 ] && [ -s noise.tab ] || fail "a settings file of random bytes breaks the export"
rm -f "$cfg"

# Failures exit 1 and say why on standard error.
run two_batteries /stext missing-folder/out.txt; rc=$?
[ $rc -eq 1 ] || fail "an export to a missing folder exits $rc"
grep -q '^Error [0-9]*: ' stderr || fail "no error text on standard error: $(cat stderr)"

if [ "$mode" = native ]; then
  # A full disk fails at the first item; a closed standard output fails without a crash.
  run two_batteries /stab /dev/full; rc=$?
  [ $rc -eq 1 ] && grep -q '^Error [0-9]*: ' stderr || fail "a report to a full disk exits $rc: $(cat stderr)"
  OHMBROOK_SYSFS_ROOT=$(sysfs_root two_batteries) "$exe" /stab "" /nosort >&- 2>stderr; rc=$?
  [ $rc -eq 1 ] || fail "a report to a closed standard output exits $rc"
fi

# Other trees: no battery, a broken one.
run no_battery /stab "" /nosaveload
same stdout no_battery.tab "no battery"
run broken /stab "" /nosaveload; rc=$?
[ $rc -eq 0 ] || fail "the broken tree exits $rc"

echo "$failures failed"
[ $failures -eq 0 ]
