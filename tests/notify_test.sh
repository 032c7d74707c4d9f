#!/bin/sh
# ohmbrook --notify against a real notification server: a private session bus
# (dbus-run-session), dunst on its own Xvfb display, dbus-monitor recording
# the Notify calls. The battery's `capacity` is a named pipe that this test
# feeds, so that each read of the tool sees exactly the level the test gives
# it: a one-read flicker is one read.
#   notify_test.sh PATH/TO/ohmbrook
set -u
exe=$1
here=$(cd "$(dirname "$0")" && pwd)

if [ "${2:-}" != "--inside" ]; then
  # Without a session bus: exit code 1 and the reason, at once.
  out=$(DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus XDG_RUNTIME_DIR=/nonexistent \
    OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/one_discharging" timeout 10 "$exe" --notify --interval 1 2>&1)
  code=$?
  if [ "$code" -ne 1 ] || ! printf '%s\n' "$out" | grep -q '^ohmbrook: --notify: no session bus: '; then
    echo "FAIL: --notify without a session bus gave exit code $code and: $out"
    exit 1
  fi
  echo "ok: without a session bus: $out"
  # Without the library (the system's library folder hidden in a mount
  # namespace of our own, where one can be made): --notify says so, the other
  # commands run.
  empty=$(mktemp -d)
  # Only a static tool starts with the folder hidden: a sanitizer build
  # needs its runtime from there.
  if ! ldd "$exe" >/dev/null 2>&1 && unshare -m true 2>/dev/null; then
    out=$(OHMBROOK_SYSFS_ROOT="$here/fixtures/sysfs/one_discharging" timeout 10 unshare -m /bin/sh -c '
      mount --bind "$1" /usr/lib/x86_64-linux-gnu || exit 9
      "$2" --notify; echo "notify=$?"
      "$2" >/dev/null; echo "summary=$?"' sh "$empty" "$exe" 2>&1)
    rmdir "$empty"
    case $out in
      *"ohmbrook: --notify: libsystemd.so.0 cannot be loaded: "*notify=1*summary=0*) echo "ok: without the library" ;;
      *) echo "FAIL: --notify without libsystemd.so.0: $out"; exit 1 ;;
    esac
  else
    rmdir "$empty"
    echo "note: a dynamic tool or no mount namespace here; the case without the library is not run"
  fi
  exec timeout 100 dbus-run-session -- "$0" "$exe" --inside
fi

tmp=$(mktemp -d)
pids=""
cleanup() {
  for pid in $pids; do kill "$pid" 2>/dev/null; done
  for pid in $pids; do wait "$pid" 2>/dev/null; done
  rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() {
  echo "FAIL: $*"
  echo "--- dbus-monitor:"
  cat "$tmp/monitor.txt" 2>/dev/null
  echo "--- ohmbrook:"
  cat "$tmp/tool.txt" 2>/dev/null
  exit 1
}

# Up to 10 s for a condition.
wait_for() {
  i=0
  while ! eval "$1"; do
    i=$((i + 1))
    [ "$i" -le 100 ] || fail "waited in vain for: $1"
    sleep 0.1
  done
}

# A display of our own, the first free one of :94 to :99 in random order.
display=""
for n in $(shuf -i 94-99); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
    display=$n
    break
  fi
done
[ -n "$display" ] || fail "no free display among :94 to :99"
Xvfb ":$display" -nolisten tcp -screen 0 640x480x24 >"$tmp/xvfb.txt" 2>&1 &
pids="$pids $!"
wait_for '[ -e /tmp/.X11-unix/X$display ]'

mkdir -p "$tmp/config"
XDG_CONFIG_HOME="$tmp/config" DISPLAY=":$display" dunst >"$tmp/dunst.txt" 2>&1 &
pids="$pids $!"
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.freedesktop.Notifications 2>/dev/null | grep -q 'boolean true'
}
wait_for owned

dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
  "type='method_return',sender='org.freedesktop.Notifications'" >"$tmp/monitor.txt" 2>&1 &
pids="$pids $!"
wait_for '[ -s "$tmp/monitor.txt" ]'

cp -r "$here/fixtures/sysfs/one_discharging" "$tmp/sysfs"
battery="$tmp/sysfs/BAT0"
rm "$battery/capacity"
mkfifo "$battery/capacity"

XDG_CONFIG_HOME="$tmp/config" OHMBROOK_SYSFS_ROOT="$tmp/sysfs" "$exe" --notify --interval 1 >"$tmp/tool.txt" 2>&1 &
tool=$!
pids="$tool $pids"

# One read of the tool at this level; the other files are changed between reads.
read_at() {
  printf '%s\n' "$1" >"$battery/capacity" || fail "the tool stopped reading"
  sleep 0.3
}
calls() { grep -c 'member=Notify' "$tmp/monitor.txt"; }

for level in 60 60 9 60 60; do read_at "$level"; done
[ "$(calls)" -eq 0 ] || fail "a notification for a one-read flicker"
for level in 9 9; do read_at "$level"; done
wait_for '[ "$(calls)" -eq 1 ]'
for level in 8 4 4; do read_at "$level"; done
wait_for '[ "$(calls)" -eq 2 ]'
# Plugged in at 4 %: neither low nor critical while charging.
echo 1 >"$tmp/sysfs/AC/online"
echo Charging >"$battery/status"
for level in 4 4 4 5; do read_at "$level"; done
sleep 0.5
[ "$(calls)" -eq 2 ] || fail "a notification while charging"
kill "$tool"
wait "$tool"
code=$?
[ "$code" -eq 0 ] || fail "--notify ended with exit code $code on SIGTERM"

# The calls' arguments and the ids that came back, in order.
python3 - "$tmp/monitor.txt" <<'EOF' || fail "the Notify calls are not as expected"
import re, sys
text = open(sys.argv[1], encoding="utf-8").read()
blocks = re.split(r"\n(?=method call|method return|signal|error)", text)
calls, serials, returns = [], {}, {}
for block in blocks:
    head = block.split("\n", 1)[0]
    if head.startswith("method call") and "member=Notify" in head:
        values = re.findall(r'^\s+(?:variant\s+)?(string|uint32|int32|byte) "?(.*?)"?$', block, re.M)
        calls.append(values)
        serials[len(calls) - 1] = re.search(r" serial=(\d+)", head).group(1)
    elif head.startswith("method return"):
        id_ = re.search(r"^\s+uint32 (\d+)$", block, re.M)
        if id_:
            returns[re.search(r"reply_serial=(\d+)", head).group(1)] = id_.group(1)
ok = True
def expect(what, got, want):
    global ok
    if got != want:
        print(f"{what}: {got!r}, expected {want!r}")
        ok = False
expect("calls", len(calls), 2)
if len(calls) == 2:
    for n, (summary, urgency, body) in enumerate([("Battery low", "1", "9% left"), ("Battery critical", "2", "4% left")]):
        values = calls[n]
        expect(f"call {n + 1} app name", values[0], ("string", "Ohmbrook"))
        expect(f"call {n + 1} summary", values[3], ("string", summary))
        expect(f"call {n + 1} body begins", values[4][1].split(",")[0], body)
        expect(f"call {n + 1} urgency", ("byte", urgency) in values, True)
    first_id = returns.get(serials[0])
    expect("the first call's replaces_id", calls[0][1], ("uint32", "0"))
    expect("the second call replaces the first's id", calls[1][1], ("uint32", first_id))
    expect("an id came back", first_id is not None and first_id != "0", True)
sys.exit(0 if ok else 1)
EOF
grep -q '^Battery low: 9% left' "$tmp/tool.txt" || fail "no line for the journal"
echo "ok: low and critical notified once each, in place, critical with urgency 2; nothing for a flicker or while charging"
