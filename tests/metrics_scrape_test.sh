#!/bin/sh
# The metrics file read by the real servers: Debian's node_exporter serves it
# from its textfile folder without a scrape error, and a Prometheus server
# that scrapes node_exporter every second answers a query for it. Both run
# on free loopback ports in a private folder and are stopped on any exit.
#   metrics_scrape_test.sh TOOL
set -u
tool=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
exporter_pid=
server_pid=
cleanup() {
  for pid in $exporter_pid $server_pid; do
    kill -TERM "$pid" 2>/dev/null
  done
  for pid in $exporter_pid $server_pid; do
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

free_port() {
  /usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
# The body of a local URL, or nothing when it does not answer.
fetch() {
  /usr/bin/python3 - "$1" <<'EOF' 2>/dev/null
import sys, urllib.request
sys.stdout.write(urllib.request.urlopen(sys.argv[1], timeout=2).read().decode())
EOF
}
# poll SECONDS COMMAND...: runs the command every 0.2 s until it succeeds.
poll() {
  _limit=$(($1 * 5))
  shift
  _tries=0
  until "$@"; do
    _tries=$((_tries + 1))
    [ $_tries -lt $_limit ] || return 1
    sleep 0.2
  done
}

mkdir textfile data
OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs-real/dell-xps15-9560-notcharging" \
  "$tool" --metrics textfile/ohmbrook.prom 2>stderr || fail "--metrics exits non-zero: $(cat stderr)"
[ "$(ls textfile)" = ohmbrook.prom ] || fail "the textfile folder holds more than the file: $(ls textfile)"
health=$(sed -n 's/^ohmbrook_battery_health_ratio{battery="BAT0"} //p' textfile/ohmbrook.prom)
[ "$health" = 0.3374 ] || fail "the file's health is '$health'"

# Under timeout, so that neither outlives the test even when it is killed
# before its trap can run.
exporter_port=$(free_port)
timeout 85 /usr/bin/prometheus-node-exporter --collector.disable-defaults --collector.textfile \
  --collector.textfile.directory="$work/textfile" --web.listen-address="127.0.0.1:$exporter_port" \
  >exporter.log 2>&1 &
exporter_pid=$!
exporter_metrics() { fetch "http://127.0.0.1:$exporter_port/metrics" >exported; [ -s exported ]; }
poll 15 exporter_metrics || { fail "node_exporter does not answer: $(tail -5 exporter.log)"; exit 1; }
grep -qx 'node_textfile_scrape_error 0' exported || fail "node_exporter: $(grep textfile_scrape_error exported)"
grep -qx 'ohmbrook_battery_health_ratio{battery="BAT0"} 0.3374' exported ||
  fail "node_exporter does not serve the health: $(grep ohmbrook_battery_health exported)"
grep -qx 'ohmbrook_battery_state{battery="BAT0",state="not_charging"} 1' exported ||
  fail "node_exporter does not serve the state"
grep -q '^# TYPE ohmbrook_battery_info gauge' exported || fail "node_exporter lost a family's type"

server_port=$(free_port)
cat >prometheus.yml <<EOF
global:
  scrape_interval: 1s
  evaluation_interval: 1s
scrape_configs:
  - job_name: node
    static_configs:
      - targets: ['127.0.0.1:$exporter_port']
EOF
timeout 85 /usr/bin/prometheus --config.file="$work/prometheus.yml" --storage.tsdb.path="$work/data" \
  --web.listen-address="127.0.0.1:$server_port" >server.log 2>&1 &
server_pid=$!
query() {
  fetch "http://127.0.0.1:$server_port/api/v1/query?query=ohmbrook_battery_health_ratio" >answer
  grep -q '"value":\[[0-9.]*,"0.3374"\]' answer
}
poll 40 query || fail "Prometheus does not answer the health: $(cat answer 2>/dev/null) $(tail -5 server.log)"
grep -q '"battery":"BAT0"' answer && grep -q '"job":"node"' answer || fail "the answer lacks its labels: $(cat answer)"

[ $failures -eq 0 ] || exit 1
echo "metrics scrape: ok"
