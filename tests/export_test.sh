#!/bin/sh
# The command-line export end to end: the real program on fixture battery
# trees, its reports compared byte for byte with the golden files.
#   export_test.sh native PATH/TO/ohmbrook
#   export_test.sh wine   PATH/TO/Ohmbrook.exe   (a build with the test hooks)
#   export_test.sh wine32 PATH/TO/Ohmbrook.exe   (the same for the i686 build)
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
# The user's settings folder holds only what the tests put there.
export XDG_CONFIG_HOME="$work/config"
OHMBROOK_STATE_DIR=$(echo "Z:$work/state" | tr / '\\')
export OHMBROOK_STATE_DIR
# Both Windows builds must give the same bytes: they share the golden files.
case "$mode" in
  wine) runner="$here/scripts/wine-run" ;;
  wine32) runner="$here/scripts/wine32-run" ;;
  *) runner= ;;
esac
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

sysfs_root() {  # the fixture tree as the program sees it
  if [ -n "$runner" ]; then echo "Z:$fixtures/sysfs/$1" | tr / '\\'; else echo "$fixtures/sysfs/$1"; fi
}
# A trailing empty argument is dropped by the Windows rules, so the reports to
# standard output below are followed by "/nosaveload", which an export ignores.
run() {  # run TREE ARGS... (stdout to ./stdout, stderr to ./stderr)
  tree=$1; shift
  if [ -n "$runner" ]; then
    OHMBROOK_SYSFS_ROOT=$(sysfs_root "$tree") timeout 300 "$runner" "$exe" "$@" >stdout 2>stderr
  else
    OHMBROOK_SYSFS_ROOT=$(sysfs_root "$tree") "$exe" "$@" >stdout 2>stderr
  fi
}
# The Linux tool writes the same text as Linux text: UTF-8 without a
# byte-order mark, LF, no blanks at line ends.
linux_text() {  # linux_text GOLDEN >TEXT
  case "$1" in *.comma) cat "$golden/$1" ;; *) iconv -f UTF-16 -t UTF-8 "$golden/$1" ;; esac | sed 's/\r$//; s/ *$//'
}
same() {  # same FILE GOLDEN WHAT
  if [ -z "$runner" ]; then
    linux_text "$2" >expected.txt
    cmp -s "$1" expected.txt || fail "$3 differs from $2 as Linux text"
    return
  fi
  if ! cmp -s "$1" "$golden/$2"; then fail "$3 differs from $2"; fi
}
# A report to standard output: the Windows program writes the file's bytes,
# the Linux tool the same text as Linux text.
same_stdout() {  # same_stdout GOLDEN WHAT
  same stdout "$1" "$2"
}

# Every format, from the two-battery tree, without settings.
for format in text tab tabular comma html verhtml xml; do
  rm -f out
  run two_batteries "/s$format" out; rc=$?
  [ $rc -eq 0 ] || fail "/s$format exits $rc"
  golden_name="two_batteries.$format"
  # The comma format is in the ANSI code page: Windows-1252 under Wine, UTF-8 on Linux.
  if [ "$format" = comma ] && [ -n "$runner" ]; then golden_name="$golden_name-cp1252"; fi
  same out "$golden_name" "/s$format"
done

run two_batteries /STEXT upper.txt
same upper.txt two_batteries.text "/STEXT"

run two_batteries /stext a.txt /shtml b.html
[ ! -e a.txt ] || fail "/stext a.txt /shtml b.html wrote a.txt"
same b.html two_batteries.html "/shtml after /stext"

run two_batteries /stext "" /sort 1
same_stdout two_batteries.text "/stext to standard output"
run two_batteries /stab "" /nosort
same_stdout two_batteries.tab "/nosort"
run two_batteries /stab "" /sort "~1"
same_stdout two_batteries_reversed.tab "/sort ~1"

# Settings beside the program: Description hidden, the second Value column first.
printf '[General]\r\nShowCapacityInmAh=1\r\nBatInfoColumns=00 00 01 00 64 00 02 00 C8 00 00 00 00 00 03 00 00 00 04 00\r\n' >"$cfg"
run two_batteries /stab "" /nosaveload
same_stdout two_batteries_settings.tab "the stored layout and mAh"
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

# Failures exit 1 and say why on standard error; the Windows program names the file.
run two_batteries /stext missing-folder/out.txt; rc=$?
[ $rc -eq 1 ] || fail "an export to a missing folder exits $rc"
if [ -n "$runner" ]; then
  grep -q '^missing-folder/out.txt: Error 3: ' stderr || fail "the error does not name the file: $(cat stderr)"
else
  grep -q '^ohmbrook: missing-folder/out.txt: ' stderr || fail "the error does not name the file: $(cat stderr)"
fi

# A chart whose log cannot be read names the log.
printf '[General]\r\nLogFilename=no-such.log\r\n' >"$cfg"
run two_batteries /schart chart.html; rc=$?
rm -f "$cfg"
if [ -n "$runner" ]; then said='^no-such.log: Error 2: '; else said='^ohmbrook: no-such.log: '; fi
[ $rc -eq 1 ] && grep -q "$said" stderr || fail "/schart of a missing log exits $rc and says: $(cat stderr)"

if [ -n "$runner" ]; then
  # A command line that the Windows program cannot follow ends it with exit
  # code 2 and the usage on standard error, never with a window that a script
  # would wait on: such a run would hit the time limit (exit 124).
  brief() {  # brief ARGS... (as run, with a shorter limit)
    OHMBROOK_SYSFS_ROOT=$(sysfs_root two_batteries) timeout 60 "$runner" "$exe" "$@" >stdout 2>stderr
  }
  while IFS='|' read -r args says; do
    # shellcheck disable=SC2086 # the table's arguments are words
    brief $args; rc=$?
    [ $rc -eq 2 ] || fail "'$args' exits $rc, not 2"
    grep -qF "$says" stderr && grep -q '^Usage: Ohmbrook' stderr || fail "'$args' says: $(cat stderr)"
    [ ! -s stdout ] || fail "'$args' printed to standard output"
  done <<'TABLE'
/stab|/stab: a file name must follow.
/SJSON|/SJSON: a file name must follow.
/schart|/schart: a file name must follow.
/stext a.txt /shtml|/shtml: a file name must follow.
/frobnicate|/frobnicate: unknown option.
/stab out.tab /sorted 1|/sorted: unknown option.
TABLE
  [ ! -e a.txt ] && [ ! -e out.tab ] || fail "a usage error wrote a report"
  # "" without standard output: tests/win/usage_without_output_test.cpp.

  brief '/?'; rc=$?
  [ $rc -eq 0 ] && grep -q '^Usage: Ohmbrook' stdout && grep -q '^  /sjson FILE' stdout || fail "/? exits $rc: $(cat stdout)"

  # A trailing "" (an unset variable in a script) is standard output, here a pipe.
  OHMBROOK_SYSFS_ROOT=$(sysfs_root two_batteries) timeout 300 "$runner" "$exe" /stab "" 2>stderr | cat >piped
  same piped two_batteries.tab "/stab \"\" into a pipe"
fi

if [ "$mode" = native ]; then
  # A full disk fails at the first item; a closed standard output fails without a crash.
  run two_batteries /stab /dev/full; rc=$?
  [ $rc -eq 1 ] && grep -q -e '^Error [0-9]*: ' -e '^ohmbrook: /dev/full: ' stderr || fail "a report to a full disk exits $rc: $(cat stderr)"
  OHMBROOK_SYSFS_ROOT=$(sysfs_root two_batteries) "$exe" /stab "" /nosort >&- 2>stderr; rc=$?
  [ $rc -eq 1 ] || fail "a report to a closed standard output exits $rc"
fi

# Without a .cfg beside the program its settings come from the user's folder
# (%APPDATA%\Ohmbrook, here OHMBROOK_STATE_DIR; $XDG_CONFIG_HOME/ohmbrook);
# one beside it makes the program portable and wins.
if [ -n "$runner" ]; then user_cfg="$work/state/Ohmbrook.cfg"; else user_cfg="$work/config/ohmbrook/ohmbrook.cfg"; fi
mkdir -p "$(dirname "$user_cfg")"
printf '[General]\r\nShowCapacityInmAh=1\r\nBatInfoColumns=00 00 01 00 64 00 02 00 C8 00 00 00 00 00 03 00 00 00 04 00\r\n' >"$user_cfg"
cp "$user_cfg" user.cfg
run two_batteries /stab "" /nosaveload
same_stdout two_batteries_settings.tab "the user's settings"
printf '[General]\r\n' >"$cfg"
run two_batteries /stab "" /nosaveload
same_stdout two_batteries.tab "a .cfg beside the program over the user's"
cmp -s "$user_cfg" user.cfg && [ "$(cat "$cfg")" = "$(printf '[General]\r\n')" ] || fail "an export wrote a settings file"
rm -f "$cfg" "$user_cfg" user.cfg

# The JSON document: UTF-8, valid against the schema, the values of the tree.
run two_batteries /sjson out.json; rc=$?
[ $rc -eq 0 ] && [ ! -s stdout ] || fail "/sjson exits $rc or prints"
/usr/bin/python3 "$here/tests/json_check.py" --file out.json sysfs/two_batteries || fail "/sjson wrote a wrong document"

# The metrics: the same text from every build for the same batteries (the
# read's time aside), and a text Prometheus' own checker accepts.
run two_batteries /smetrics out.prom; rc=$?
[ $rc -eq 0 ] && [ ! -s stdout ] || fail "/smetrics exits $rc or prints"
grep -v '^ohmbrook_last_update_timestamp_seconds ' out.prom >metrics.txt
cmp -s metrics.txt "$golden/two_batteries.prom" || fail "/smetrics differs from two_batteries.prom: $(diff metrics.txt "$golden/two_batteries.prom" | head -5)"
grep -q '^ohmbrook_last_update_timestamp_seconds [0-9]*$' out.prom || fail "/smetrics gives no time of the read"
/usr/bin/promtool check metrics <out.prom >promtool.txt 2>&1 || fail "promtool finds: $(cat promtool.txt)"

# Other trees: no battery, a broken one.
run no_battery /stab "" /nosaveload
same_stdout no_battery.tab "no battery"
run broken /stab "" /nosaveload; rc=$?
[ $rc -eq 0 ] || fail "the broken tree exits $rc"

if [ -n "$runner" ]; then
  # Real machines through the driver road: each battery.ini stands in for the
  # battery class driver. Expected texts were checked by hand against what
  # Windows showed for the machine; where they differ, on purpose:
  # - a cycle count of 0 or none is empty (Windows: 0 or "-");
  # - the percentage has one decimal where Windows rounds down to a whole one;
  # - "LIon" and "Li-I" are named "Lithium Ion" (Windows: the four letters);
  # - a name given as bytes shows the text up to its first zero ("532N",
  #   Windows: 0x35,0x33,0x32,0x4E,0x00,0x00,0x00);
  # - a battery on AC below full that does not charge is held (Windows: AC Power);
  # - the time to empty is the rate's, 38,441 mWh at 32,391 mW (Windows'
  #   own estimate, 4,012 s, is 6 % shorter).
  real="$fixtures/windows-real"
  last_machine=
  while IFS='|' read -r machine title want; do
    [ -n "$machine" ] || continue
    if [ "$machine" != "$last_machine" ]; then
      file=$(echo "Z:$real/$machine/battery.ini" | tr / '\\')
      OHMBROOK_BATTERY_FILE=$file timeout 300 "$runner" "$exe" /stab "" /nosaveload >stdout 2>stderr ||
        fail "$machine exits $?"
      iconv -f UTF-16LE -t UTF-8 stdout | tr -d '\r' >page
      last_machine=$machine
    fi
    got=$(awk -F '\t' -v t="$title" '$1 == t { print $2; exit }' page)
    [ "$got" = "$want" ] || fail "$machine: $title is '$got', not '$want'"
  done <<'TABLE'
asus-k52f|Battery Name|K52F-44
asus-k52f|Manufacture Name|ASUSTek
asus-k52f|Chemistry|Lithium Ion
asus-k52f|Designed Capacity|48,400 mWh
asus-k52f|Full Charged Capacity|47,157 mWh
asus-k52f|Battery Health|97.4%
asus-k52f|Number of charge/discharge cycles|
asus-k52f|Serial Number|
dell-latitude-5330|Battery Name|DELL Y86WG26
dell-latitude-5330|Manufacture Name|SMP
dell-latitude-5330|Serial Number|9616
dell-latitude-5330|Manufacture Date|6/1/2022
dell-latitude-5330|Power State|Discharging
dell-latitude-5330|Current Capacity (in %)|95.2%
dell-latitude-5330|Current Capacity Value|38,441 mWh
dell-latitude-5330|Full Charged Capacity|40,371 mWh
dell-latitude-5330|Designed Capacity|58,003 mWh
dell-latitude-5330|Battery Health|69.6%
dell-latitude-5330|Voltage|15,329 millivolts
dell-latitude-5330|Charge/Discharge Rate|-32,391 milliwatts
dell-latitude-5330|Chemistry|LiP
dell-latitude-5330|Low Battery Capacity (1)|1,748 mWh
dell-latitude-5330|Low Battery Capacity (2)|5,791 mWh
dell-latitude-5330|Number of charge/discharge cycles|363
dell-latitude-5330|Battery Temperature|
dell-latitude-5330|Remaining battery time for the current activity (Estimated)|01:11:12
dell-latitude-5330|Full battery time for the current activity (Estimated)|01:14:47
dell-latitude-5330|Remaining time for charging the battery (Estimated)|
dell-inspiron-3525|Battery Name|532N
dell-inspiron-3525|Manufacture Name|COM
dell-inspiron-3525|Serial Number|1A06
dell-inspiron-3525|Chemistry|Lithium Ion
dell-inspiron-3525|Current Capacity (in %)|20.4%
dell-inspiron-3525|Designed Capacity|40,995 mWh
dell-inspiron-3525|Full Charged Capacity|27,866 mWh
dell-inspiron-3525|Number of charge/discharge cycles|
dell-inspiron-3525|Power State|
dell-inspiron-3525|Voltage|
dell-inspiron-3525|Charge/Discharge Rate|
asus-rog-zephyrus-g14|Battery Name|ASUS Battery
asus-rog-zephyrus-g14|Serial Number|
asus-rog-zephyrus-g14|Chemistry|Lithium Ion
asus-rog-zephyrus-g14|Power State|Held (not charging), AC Power
asus-rog-zephyrus-g14|Current Capacity (in %)|79.4%
asus-rog-zephyrus-g14|Designed Capacity|76,000 mWh
asus-rog-zephyrus-g14|Full Charged Capacity|66,376 mWh
asus-rog-zephyrus-g14|Number of charge/discharge cycles|
asus-rog-zephyrus-g14|Charge/Discharge Rate|
asus-rog-zephyrus-g14|Remaining battery time for the current activity (Estimated)|
lenovo-83jc|Battery Name|L23M4PK4
lenovo-83jc|Serial Number|782
lenovo-83jc|Chemistry|LiP
lenovo-83jc|Current Capacity (in %)|89.5%
lenovo-83jc|Designed Capacity|60,000 mWh
lenovo-83jc|Full Charged Capacity|62,370 mWh
lenovo-83jc|Battery Health|104.0%
lenovo-83jc|Number of charge/discharge cycles|39
sisiya-ac-idle|Power State|AC Power
sisiya-ac-idle|Current Capacity Value|55,152 mWh
sisiya-ac-idle|Voltage|16,447 millivolts
sisiya-ac-idle|Charge/Discharge Rate|0 milliwatts
sisiya-ac-idle|Current Capacity (in %)|
sisiya-ac-idle|Designed Capacity|
sisiya-ac-idle|Battery Name|
TABLE
fi

echo "$failures failed"
[ $failures -eq 0 ]
