#!/bin/sh
# The Windows tests of the window's sizes, in a Wine prefix of their own whose
# display DPI (LogPixels) is the one given. The prefix is made on first use,
# next to the test executable, and kept for later runs.
#   dpi_test.sh DPI PATH/TO/ohm_tests.exe
set -eu
dpi=$1
tests=$2
here=$(cd "$(dirname "$0")/.." && pwd)
prefix=$("$here/scripts/dpi-prefix" "$dpi" "$(dirname "$tests")")
status=0
OHM_WINEPREFIX="$prefix" OHM_TEST_DPI=$dpi timeout 600 "$here/scripts/wine-run" "$tests" --gtest_brief=1 \
  --gtest_filter='MainWindowDpi*:DarkDialogsTest.*MessageBox*' || status=$?
WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
exit $status
