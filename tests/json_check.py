#!/usr/bin/python3
"""The JSON document end to end: valid against docs/ohmbrook.schema.json, every
key present and in the schema's order, and each value as the fixture tree
means it.

  json_check.py TOOL               runs TOOL --json and TOOL /sjson FILE on every tree
  json_check.py --file FILE TREE   checks a document written elsewhere (the Windows build)
"""
import json
import os
import subprocess
import sys
import tempfile

import jsonschema

HERE = os.path.dirname(os.path.abspath(__file__))
SCHEMA_PATH = os.path.join(HERE, "..", "docs", "ohmbrook.schema.json")
FIXTURES = os.path.join(HERE, "fixtures")

# Battery values in key order, from id to estimate_basis; device values from id to state.
EXPECTED = {
    "sysfs/one_discharging": {
        "ac_online": False,
        "batteries": [
            ('BAT0', 'DELTA-57', 'Ohm Cells', '00412', '2021-03-14', 'LION', 'discharging', 60.0, 30780, 51300, 57000, 90.0, 11850, -9250, 123, 30.5, 2565, None, None, 11979, None, 'driver_rate'),
        ],
        "devices": [
        ],
    },
    "sysfs/two_batteries": {
        "ac_online": True,
        "batteries": [
            ('BAT0', 'Main Pack', 'Ohm Cells', 'A-1', None, 'LiP', 'charging', 51.0, 40000, 78000, 80000, 97.5, 16900, 25100, 7, -4.8, 3900, None, None, None, 5450, 'driver_rate'),
            ('BAT1', 'Bay Pack', 'Ohm Cells', 'B-2', None, 'NiMH', 'discharging', 50.0, 22800, 45600, 50160, 90.9, 12300, -14760, 300, None, 2280, None, None, 6000, None, 'driver_rate'),
        ],
        "devices": [
        ],
    },
    "sysfs/no_battery": {
        "ac_online": True,
        "batteries": [
        ],
        "devices": [
        ],
    },
    "sysfs/overfull_on_usb": {
        "ac_online": True,
        "batteries": [
            ('BAT0', 'Overfull Pack', None, None, None, None, 'unknown', 100.0, 50000, 50000, 60000, 83.3, None, None, None, 25.0, None, None, None, None, None, None),
            ('BAT1', 'Level Only', None, None, None, None, 'discharging', None, None, None, None, None, None, None, None, None, None, None, None, None, None, None),
        ],
        "devices": [
            ('hidpp_battery_1', 'Keyboard', None, 40, None, 'discharging'),
        ],
    },
    "sysfs-real/asus-c300-chromebook": {
        "ac_online": None,
        "batteries": [
            ('BAT0', 'C300-42', 'AS19IVD', '0639', None, 'LION', 'full', 100.0, 40561, 40561, 48336, 83.9, 12867, 0, None, None, None, None, None, None, None, None),
        ],
        "devices": [
        ],
    },
    "sysfs-real/dell-tlp-thresholds": {
        "ac_online": None,
        "batteries": [
            ('BAT0', 'DELL 7RDGP45O', 'BYD', '419', None, 'LiP', 'charging', 81.0, 34143, 42009, 42009, 100.0, 12559, 23523, 5, 19.6, 4195, None, 100, None, 1326, 'driver_rate'),
        ],
        "devices": [
        ],
    },
    "sysfs-real/dell-xps13-ucsi-usbc": {
        "ac_online": False,
        "batteries": [
        ],
        "devices": [
        ],
    },
    "sysfs-real/dell-xps15-9560-notcharging": {
        "ac_online": True,
        "batteries": [
            ('BAT0', 'DELL GPM0365', 'SMP', '79', None, 'LION', 'not_charging', 94.0, 30928, 32729, 97003, 33.7, 12652, 0, None, None, None, None, None, None, None, None),
        ],
        "devices": [
        ],
    },
    "sysfs-real/logitech-m560-hidpp": {
        "ac_online": None,
        "batteries": [
        ],
        "devices": [
            ('hidpp_battery_5', 'Wireless Mouse M560', 'Logitech', None, 'normal', 'discharging'),
        ],
    },
    "sysfs-real/thinkpad-acpi-peer": {
        "ac_online": None,
        "batteries": [
            ('BAT0', None, None, None, None, None, 'unknown', 61.0, 23600, 46590, 45280, 102.9, None, None, None, None, None, None, None, None, None, None),
        ],
        "devices": [
        ],
    },
    "sysfs-real/thinkpad-x1e-threshold": {
        "ac_online": None,
        "batteries": [
            ('BAT0', '5B10V98091', 'Celxpert', None, None, None, 'not_charging', 94.5, 65440, 69240, 80400, 86.1, None, 0, 326, None, None, None, 95, None, None, None),
        ],
        "devices": [
        ],
    },
}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def check(text, tree, what):
    if text.startswith("\ufeff"):
        fail(f"{what}: starts with a byte-order mark")
    try:
        document = json.loads(text)
    except ValueError as error:
        return fail(f"{what}: not JSON: {error}")
    schema = json.load(open(SCHEMA_PATH, encoding="utf-8"))
    for error in jsonschema.Draft202012Validator(schema).iter_errors(document):
        fail(f"{what}: {error.message} at {list(error.absolute_path)}")
    defs = schema["$defs"]
    if list(document) != schema["required"]:
        fail(f"{what}: top-level keys {list(document)}")
    expected = EXPECTED[tree]
    if document.get("ac_online") != expected["ac_online"]:
        fail(f"{what}: ac_online is {document.get('ac_online')}")
    for kind, key_order in (("batteries", defs["battery"]["required"]), ("devices", defs["device"]["required"])):
        got = document.get(kind, [])
        if len(got) != len(expected[kind]):
            fail(f"{what}: {len(got)} {kind}, not {len(expected[kind])}")
            continue
        for item, values in zip(got, expected[kind]):
            if list(item) != key_order:
                fail(f"{what}: {kind} keys {list(item)}")
            for key, want in zip(key_order, values):
                have = item.get(key)
                # 50 and 50.0 are different texts: numbers keep their kind.
                if have != want or type(have) is not type(want):
                    fail(f"{what}: {item.get('id')} {key} is {have!r}, not {want!r}")


def run_tool(tool):
    for tree in EXPECTED:
        env = dict(os.environ, OHMBROOK_SYSFS_ROOT=os.path.join(FIXTURES, tree))
        out = subprocess.run([tool, "--json"], env=env, capture_output=True)
        if out.returncode != 0:
            fail(f"{tree}: --json exits {out.returncode}")
        check(out.stdout.decode("utf-8"), tree, f"{tree} --json")
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "out.json")
            out = subprocess.run([tool, "/sjson", path], env=env, capture_output=True)
            if out.returncode != 0 or out.stdout:
                fail(f"{tree}: /sjson exits {out.returncode} or prints")
            with open(path, "rb") as file:
                check(file.read().decode("utf-8"), tree, f"{tree} /sjson")


if len(sys.argv) == 4 and sys.argv[1] == "--file":
    with open(sys.argv[2], "rb") as file:
        check(file.read().decode("utf-8"), sys.argv[3], sys.argv[2])
else:
    run_tool(sys.argv[1])
print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
