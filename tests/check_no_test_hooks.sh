#!/bin/sh
# The test seams' environment variable names in an executable, looked for as
# ASCII and as UTF-16LE: a release build holds neither form, a test-hook build
# holds one (which proves that the search finds them).
#   check_no_test_hooks.sh absent|present EXE
set -eu
want=$1 exe=$2
[ -s "$exe" ] || { echo "$exe: missing or empty"; exit 1; }
status=0
for name in OHMBROOK_BATTERY_FILE OHMBROOK_SYSFS_ROOT; do
  wide=$(printf '%s' "$name" | sed 's/./&\\x00/g')
  found=absent
  for pattern in "$name" "$wide"; do
    if LC_ALL=C grep -a -q -P "$pattern" "$exe"; then found=present; fi
  done
  [ "$found" = "$want" ] || { echo "$exe: $name is $found"; status=1; }
done
[ $status -ne 0 ] || echo "$exe: test hook names $want"
exit $status
