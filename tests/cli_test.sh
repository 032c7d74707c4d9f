#!/bin/sh
# The Linux tool end to end: exit codes and outputs of its roads.
set -u
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out=$("$tool" --help) || fail "--help exits non-zero"
case "$out" in *Usage:*"/stext"*) ;; *) fail "--help prints no usage" ;; esac

"$tool" /deleteregkey >stdout 2>stderr; rc=$?
[ $rc -eq 0 ] || fail "/deleteregkey exits $rc"
[ ! -s stdout ] && [ ! -s stderr ] || fail "/deleteregkey printed something"
[ "$(ls)" = "$(printf 'stderr\nstdout')" ] || fail "/deleteregkey left files: $(ls)"

# /deleteregkey ends at once even beside an export.
"$tool" /deleteregkey /stext out.txt >/dev/null 2>&1 || fail "/deleteregkey with an export exits non-zero"
[ ! -e out.txt ] || fail "/deleteregkey wrote the export"

echo "$failures failed"
[ $failures -eq 0 ]
