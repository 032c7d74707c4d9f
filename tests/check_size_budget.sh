#!/bin/sh
# The executable fits its byte budget; its size is printed either way. With a
# strip program, a stripped copy is measured: the release build is stripped.
#   check_size_budget.sh BUDGET_BYTES PATH/TO/Ohmbrook.exe [STRIP]
set -u
budget=$1
exe=$2
strip=${3:-}
[ -f "$exe" ] || { echo "FAIL: no $exe"; exit 1; }
measured=$exe
if [ -n "$strip" ]; then
  measured=$(mktemp)
  trap 'rm -f "$measured"' EXIT
  "$strip" --strip-all -o "$measured" "$exe" || { echo "FAIL: $strip cannot strip $exe"; exit 1; }
fi
size=$(stat -c %s "$measured")
echo "$exe${strip:+ (stripped)}: $size bytes, budget $budget bytes"
if [ "$size" -gt "$budget" ]; then
  echo "FAIL: $((size - budget)) bytes over the budget"
  exit 1
fi
