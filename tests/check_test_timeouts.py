#!/usr/bin/python3
"""Fails when a test of a build has no time limit.

    check_test_timeouts.py BUILD_DIR

Reads what CTest itself registered (ctest --show-only=json-v1), so a test
added by any means is seen.
"""
import json
import subprocess
import sys

build = sys.argv[1]
listing = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"],
                         capture_output=True, text=True, timeout=120, check=True)
tests = json.loads(listing.stdout)["tests"]
missing = []
for test in tests:
    limits = [p["value"] for p in test.get("properties", []) if p["name"] == "TIMEOUT"]
    if not limits or float(limits[0]) <= 0:
        missing.append(test["name"])
if not tests:
    print(f"{build}: CTest lists no test")
    sys.exit(1)
for name in missing:
    print(f"{build}: {name} has no TIMEOUT")
limits = ", ".join(f'{t["name"]} {next(p["value"] for p in t.get("properties", []) if p["name"] == "TIMEOUT")} s'
                   for t in tests if t["name"] not in missing)
print(f"{build}: {limits}")
sys.exit(1 if missing else 0)
