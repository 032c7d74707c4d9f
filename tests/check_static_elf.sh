#!/bin/sh
# The Linux tool runs by itself: no program interpreter, no shared library,
# and so no libstdc++ or libgcc at run time.
#   check_static_elf.sh READELF PATH/TO/ohmbrook
set -u
readelf=$1
exe=$2
headers=$("$readelf" -lW "$exe") || { echo "FAIL: $exe is no ELF file"; exit 1; }
needed=$("$readelf" -dW "$exe" | grep NEEDED)
echo "$exe: $(stat -c %s "$exe") bytes"
if printf '%s\n' "$headers" | grep -q INTERP; then
  echo "FAIL: $exe asks for a program interpreter: $(printf '%s\n' "$headers" | grep -A1 INTERP | tail -1)"
  exit 1
fi
if [ -n "$needed" ]; then
  echo "FAIL: $exe needs shared libraries:"
  printf '%s\n' "$needed"
  exit 1
fi
echo "static"
