#!/usr/bin/python3
"""The battery history end to end, through the tool as a user runs it: every
read keeps at most a line a battery a day (also when several runs race), the
settings and --no-history turn it off, Windows' battery reports are imported
once, a file that is no report changes nothing, and --health shows it all as
text, as JSON valid against docs/ohmbrook-health.schema.json and as a page.

  health_check.py TOOL
"""
import datetime
import json
import os
import shutil
import subprocess
import sys
import tempfile

import jsonschema

HERE = os.path.dirname(os.path.abspath(__file__))
SCHEMA = json.load(open(os.path.join(HERE, "..", "docs", "ohmbrook-health.schema.json")))
SYSFS = os.path.join(HERE, "fixtures", "sysfs")
REPORTS = os.path.join(HERE, "fixtures", "history-real")
THINKBOOK = os.path.join(REPORTS, "lenovo-thinkbook-20ym", "batteryreport.html")
ALIENWARE = os.path.join(REPORTS, "alienware-17-r5", "battery_report.xml")
DESKTOP = os.path.join(REPORTS, "desktop-no-battery", "battery-report.xml")

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def run(tool, *args, state, tree="two_batteries", config=None):
    env = dict(os.environ)
    env["OHMBROOK_STATE_DIR"] = state
    env["OHMBROOK_SYSFS_ROOT"] = os.path.join(SYSFS, tree)
    env["XDG_CONFIG_HOME"] = config or os.path.join(state, "no-config")
    return subprocess.run([tool, *args], env=env, capture_output=True, text=True, timeout=60)


def ledger_lines(state):
    path = os.path.join(state, "battery-history.tsv")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [line for line in f.read().split("\n") if line and not line.startswith("#")]


def main(tool):
    work = tempfile.mkdtemp()
    try:
        # Reads keep a line a battery a day, whichever road reads.
        state = os.path.join(work, "reads")
        for args in ([], ["--json"], ["/sjson", os.path.join(work, "out.json")], ["--report"]):
            r = run(tool, *args, state=state)
            check(r.returncode == 0, f"{args}: exit {r.returncode}: {r.stderr}")
        lines = ledger_lines(state)
        check(len(lines) == 2, f"two batteries, four reads: {lines}")
        check(any("\tOhm Cells\tMain Pack\tA-1\t80000\t78000\t7\tLiP" in l for l in lines), f"the main pack's line: {lines}")

        # Runs that race for the file leave one line a battery.
        state = os.path.join(work, "race")
        env = dict(os.environ, OHMBROOK_STATE_DIR=state, OHMBROOK_SYSFS_ROOT=os.path.join(SYSFS, "two_batteries"),
                   XDG_CONFIG_HOME=os.path.join(work, "no-config"))
        runs = [subprocess.Popen([tool, "--json"], env=env, stdout=subprocess.DEVNULL) for _ in range(8)]
        for p in runs:
            check(p.wait(timeout=60) == 0, "a racing run failed")
        check(len(ledger_lines(state)) == 2, f"racing runs: {ledger_lines(state)}")

        # Off by --no-history and by the settings file.
        state = os.path.join(work, "off")
        run(tool, "--no-history", state=state)
        config = os.path.join(work, "config")
        os.makedirs(os.path.join(config, "ohmbrook"))
        with open(os.path.join(config, "ohmbrook", "ohmbrook.cfg"), "w") as f:
            f.write("[General]\nKeepBatteryHistory=0\n")
        run(tool, "--json", state=state, config=config)
        check(not os.path.exists(os.path.join(state, "battery-history.tsv")), "a history kept though turned off")

        # No history yet: said, with the file's name.
        r = run(tool, "--health", state=os.path.join(work, "empty"))
        check(r.returncode == 0 and "battery-history.tsv" in r.stdout, f"no history: {r.returncode} {r.stdout!r}")

        # Import: once, however often; a file that is no report changes nothing.
        state = os.path.join(work, "import")
        r = run(tool, "--import-history", THINKBOOK, ALIENWARE, state=state)
        check(r.returncode == 0, f"import: exit {r.returncode}: {r.stderr}")
        first = open(os.path.join(state, "battery-history.tsv"), "rb").read()
        r = run(tool, "--import-history", ALIENWARE, THINKBOOK, state=state)
        check(r.returncode == 0 and ", 0 new" in r.stdout, f"second import: {r.stdout!r} {r.stderr!r}")
        check(open(os.path.join(state, "battery-history.tsv"), "rb").read() == first, "a second import changed the file")
        r = run(tool, "--import-history", DESKTOP, state=state)
        check(r.returncode == 0 and "nothing to import" in r.stdout, f"desktop: {r.returncode} {r.stdout!r}")
        bogus = os.path.join(work, "notes.html")
        with open(bogus, "w") as f:
            f.write("<html><body><table><tr><td>1</td></tr></table></body></html>\n")
        r = run(tool, "--import-history", THINKBOOK, bogus, state=state)
        check(r.returncode == 1 and "notes.html" in r.stderr, f"no report: {r.returncode} {r.stderr!r}")
        r = run(tool, "--import-history", os.path.join(work, "missing.xml"), state=state)
        check(r.returncode == 1 and "missing.xml" in r.stderr, f"missing file: {r.returncode} {r.stderr!r}")
        check(open(os.path.join(state, "battery-history.tsv"), "rb").read() == first, "a failed import changed the file")

        # A line cut by a power loss stays, and the next write ends it.
        with open(os.path.join(state, "battery-history.tsv"), "ab") as f:
            f.write(b"2027-01-03\tOhm Cells\tMain Pack\tA-1\t80000\t7")
        run(tool, "--json", state=state)
        after = open(os.path.join(state, "battery-history.tsv"), "rb").read()
        check(after.startswith(first + b"2027-01-03\tOhm Cells\tMain Pack\tA-1\t80000\t7\n"), "the torn line was not ended")

        # --health as JSON: valid, keys in order, the imported batteries there.
        r = run(tool, "--health", "--json", state=state)
        check(r.returncode == 0, f"--health --json: {r.stderr}")
        doc = json.loads(r.stdout)
        jsonschema.validate(doc, SCHEMA)
        check(list(doc) == ["schema", "generator", "batteries"], f"top keys {list(doc)}")
        for battery in doc["batteries"]:
            check(list(battery) == SCHEMA["$defs"]["battery"]["required"], f"battery keys {list(battery)}")
            check((battery["forecast"]["health80_date"] is None) == (battery["forecast"]["reason"] is not None),
                  f"a forecast with both or neither of date and reason: {battery['forecast']}")
        names = [b["name"] for b in doc["batteries"]]
        check("Main Pack" in names and "Bay Pack" in names, f"the read batteries: {names}")
        check(len(doc["batteries"]) == 4, f"two imported and two read batteries: {names}")
        thinkbook = [b for b in doc["batteries"] if len(b["samples"]) > 40]
        check(len(thinkbook) == 1, f"the ThinkBook's history: {[len(b['samples']) for b in doc['batteries']]}")
        check(all(b["forecast"]["reason"] == "not enough history yet" for b in doc["batteries"] if b["name"] in ("Main Pack", "Bay Pack")),
              "a day of reads forecasts nothing")

        # --health as text and as a page.
        r = run(tool, "--health", state=state)
        check(r.returncode == 0 and "Main Pack" in r.stdout and "80% health" in r.stdout, f"--health: {r.stdout!r}")
        page = os.path.join(work, "health.html")
        r = run(tool, "--health", "-o", page, state=state)
        check(r.returncode == 0 and os.path.exists(page) and "<svg" in open(page).read(), f"--health -o: {r.stderr}")
        r = run(tool, "--health", "--json", "-o", page, state=state)
        check(r.returncode == 2, f"--json with -o: exit {r.returncode}")
        r = run(tool, "/shealth", os.path.join(work, "health.json"), state=state)
        check(r.returncode == 0 and json.load(open(os.path.join(work, "health.json"))) == doc, "/shealth differs from --health --json")
        # The metrics carry the forecast of a battery whose history has one:
        # the main pack losing 20 mWh a day over 200 days before today.
        state = os.path.join(work, "metrics")
        os.makedirs(state)
        today = datetime.datetime.now(datetime.timezone.utc).date()
        with open(os.path.join(state, "battery-history.tsv"), "w") as f:
            for back in range(200, 0, -5):
                day = today - datetime.timedelta(days=back)
                f.write(f"{day.isoformat()}\tOhm Cells\tMain Pack\tA-1\t80000\t{78000 + 20 * back}\t7\tLiP\n")
        r = run(tool, "--metrics", "-", state=state)
        check(r.returncode == 0, f"--metrics: {r.stderr}")
        # 78,000 now, 20 a day: 64,000 (80 % of 80,000) in 700 days.
        due = int(datetime.datetime.combine(today + datetime.timedelta(days=700), datetime.time(),
                                            datetime.timezone.utc).timestamp())
        sample = f'ohmbrook_battery_health_80_timestamp_seconds{{battery="BAT0"}} {due}'
        check(sample in r.stdout, f"no '{sample}' in the metrics: {[l for l in r.stdout.splitlines() if 'health_80' in l]}")
        check("BAT1\"} " not in "".join(l for l in r.stdout.splitlines() if "health_80" in l), "a forecast for BAT1")
        if shutil.which("promtool"):
            p = subprocess.run(["promtool", "check", "metrics"], input=r.stdout, capture_output=True, text=True, timeout=60)
            check(p.returncode == 0 and not p.stdout.strip() and not p.stderr.strip(),
                  f"promtool: {p.returncode} {p.stdout} {p.stderr}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
