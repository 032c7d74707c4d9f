#!/bin/sh
# The chart of the two-battery log as a browser shows it: Debian's chromium
# opens the page headless, must report no error, and draws it in the light
# and the dark scheme. With OHMBROOK_SCREENSHOT_DIR set the pictures are kept
# there (scripts/screenshots does so for docs/screenshots).
# With "health" after the tool: the same for the battery health page, of the
# real reports of two laptops imported into a history of its own.
# Exit 77 (skipped) only when chromium cannot start at all.
#   chart_render_test.sh TOOL [health]
set -u
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Root needs --no-sandbox; a local page needs no sandbox either way.
browse() { HOME="$work" timeout 120 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars \
  --no-first-run --user-data-dir="$work/profile" "$@"; }

if ! command -v chromium >/dev/null 2>&1; then
  echo "SKIP: chromium is not installed (scripts/setup installs it)"
  exit 77
fi
if ! browse --dump-dom about:blank >blank.html 2>start.log || ! grep -q '<body>' blank.html; then
  echo "SKIP: chromium cannot start here:"
  tail -5 start.log
  exit 77
fi

if [ "${2:-}" = health ]; then
  name=health-chart
  charts=2
  size=880,1120
  reports="$here/fixtures/history-real"
  OHMBROOK_STATE_DIR="$work/state" "$tool" --import-history "$reports/lenovo-thinkbook-20ym/batteryreport.html" \
    "$reports/hp-pavilion-15-dk0xxx/battery-report.html" >/dev/null || fail "--import-history exits non-zero"
  OHMBROOK_STATE_DIR="$work/state" "$tool" --health -o chart.html || fail "--health -o exits non-zero"
else
  name=battery-chart
  charts=4
  size=880,1500
  "$tool" --chart "$here/fixtures/chart/two_batteries_day.log" -o chart.html || fail "--chart exits non-zero"
fi
page="file://$work/chart.html"

browse --enable-logging=stderr --v=0 --dump-dom "$page" >dom.html 2>console.log || fail "chromium could not open the chart"
grep 'CONSOLE' console.log && fail "the page logs errors in the browser"
[ "$(grep -o '<svg class="chart' dom.html | wc -l)" -eq $charts ] || fail "the browser does not see $charts charts"

for scheme in light dark; do
  shot="$name-$scheme.png"
  flag=""
  [ $scheme = dark ] && flag="--force-dark-mode --blink-settings=preferredColorScheme=0"
  # shellcheck disable=SC2086
  browse $flag --window-size=$size --screenshot="$work/$shot" "$page" >/dev/null 2>&1
  [ -s "$shot" ] || { fail "no $scheme screenshot"; continue; }
  colours=$(convert "$shot" -format %k info:)
  [ "$colours" -gt 50 ] || fail "the $scheme screenshot looks empty ($colours colours)"
  # The page's background: white in the light scheme, near black in the dark one.
  corner=$(convert "$shot" -crop 1x1+2+2 -format '%[fx:int(255*luminance)]' info:)
  case $scheme in
    light) [ "$corner" -gt 200 ] || fail "the light page is not light ($corner)" ;;
    dark) [ "$corner" -lt 60 ] || fail "the dark page is not dark ($corner)" ;;
  esac
  if [ -n "${OHMBROOK_SCREENSHOT_DIR:-}" ]; then cp "$shot" "$OHMBROOK_SCREENSHOT_DIR/"; fi
done

echo "$failures failed"
[ $failures -eq 0 ]
