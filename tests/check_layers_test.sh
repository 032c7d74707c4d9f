#!/bin/sh
# The layering check on small planted trees: it passes a tree whose includes
# go down and names every kind of breach it exists to catch.
set -u
check=$(cd "$(dirname "$0")/../scripts" && pwd)/check-layers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

tree() {  # tree NAME: a clean tree with a file in each of three layers
  mkdir -p "$work/$1/core" "$work/$1/gui" "$work/$1/app"
  printf '#pragma once\n#include <cstdint>\n' >"$work/$1/core/text.h"
  printf '#include <windows.h>\n#include "core/text.h"\n#include "res/resource_ids.h"\n' >"$work/$1/gui/box_win32.cpp"
  printf '#include "gui/box_win32.h"\n' >"$work/$1/app/main.cpp"
}

# expect NAME RC TEXT: the check on the tree exits RC and, when TEXT is set, says it.
expect() {
  out=$("$check" "$work/$1" 2>&1); rc=$?
  [ "$rc" -eq "$2" ] || fail "$1: exit $rc, wanted $2: $out"
  [ -z "$3" ] || case "$out" in *"$3"*) ;; *) fail "$1: no '$3' in: $out" ;; esac
}

tree clean
expect clean 0 "every include goes down"

tree upward
printf '#include "app/roads.h"\n' >>"$work/upward/core/text.h"
expect upward 1 "core/text.h:3: core/ includes from app/, a higher layer"

tree windows_in_core
printf '#  include <Windows.h>\n' >"$work/windows_in_core/core/clock_win32.cpp"
expect windows_in_core 1 "core/clock_win32.cpp:1: windows.h in core/"

tree windows_in_portable
printf '#include "windows.h"\n' >"$work/windows_in_portable/app/roads.cpp"
expect windows_in_portable 1 "app/roads.cpp:1: windows.h in a portable file"

tree unknown
mkdir -p "$work/unknown/support"
printf '#include "support/old.h"\n' >>"$work/unknown/app/main.cpp"
printf '\n' >"$work/unknown/support/old.h"
expect unknown 1 "app/main.cpp:2: includes from support/, which is in no layer"
expect unknown 1 "support/old.h: folder support/ is in no layer"

# A comment that names windows.h is no include.
tree comment
printf '// no windows.h here: #include <windows.h>\n' >>"$work/comment/core/text.h"
expect comment 0 ""

[ "$failures" -eq 0 ] && echo "check-layers: all planted breaches found"
exit "$failures"
