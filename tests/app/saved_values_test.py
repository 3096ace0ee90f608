#!/usr/bin/env python3
"""Stray values in a saved file, end to end: a number too large for the game (20 digits, one past
the int range) is read as a new game's value with one warning naming the file, line and column,
and every other record is kept (level 1's three stars survive level 3's star field
99999999999999999999); text that is no number still makes the file damaged (kept aside, started
anew). A design-table row of another robot's group is read as the robot's own row at its grade.
Values whose readers bound them (a star grade of 4, an unlock flag of 7) are kept as stored and
written back unchanged by the next victory.

    saved_values_test.py EXECUTABLE
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

exe = sys.argv[1]
work = tempfile.mkdtemp(prefix="hv-saved-values-")
failures = []
env = dict(os.environ, SDL_AUDIODRIVER="dummy")
common = ["--headless", "--seed", "1", "--fixed-dt", "0.05"]
WIN_LEVEL_1 = ["--level", "1", "--pilot", "bot", "--frames", "20000"]


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


def game(data, args):
    p = subprocess.run([exe, *common, "--data-dir", data, *args], env=env, stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, text=True, timeout=120)
    return p.returncode, p.stdout


def shifted(text, amount):
    """The saved files' scrambling: every UTF-16 unit moved by amount (0x0123 up to store)."""
    units = text.encode("utf-16-le")
    return b"".join(((int.from_bytes(units[i:i + 2], "little") + amount) % 65536).to_bytes(2, "little")
                    for i in range(0, len(units), 2)).decode("utf-16-le")


def read_save(data, name):
    with open(os.path.join(data, name + ".txt"), encoding="utf-8-sig") as f:
        return shifted(f.read(), -0x0123).split("\n")


def plant(data, name, changes):
    """Replaces record lines (1-based) of a saved file the game wrote."""
    lines = read_save(data, name)
    for k, line in changes.items():
        lines[k] = line
    with open(os.path.join(data, name + ".txt"), "w", encoding="utf-8") as f:
        f.write(shifted("\n".join(lines), 0x0123))


def started(name):
    data = os.path.join(work, name)
    rc, log = game(data, ["--frames", "3"])
    if rc != 0:
        fail(f"{name}: the first start failed with {rc}: {log[-400:]}")
    return data


def level_rows(data):
    dump = data + ".json"
    rc, log = game(data, ["--frames", "3", "--dump-state", dump])
    with open(dump) as f:
        return {r["levelID"]: r for r in json.load(f)["saves"]["PlayerLevelData"]["rows"]}, log



# A number the game cannot hold: one warning, nothing kept aside, every other record as stored.
UNHELD = [
    ("level 3's star grade of 20 digits", "PlayerLevelData", {3: "3,1,99999999999999999999,0,0"},
     "line 4, column 3 (等级): star grade 99999999999999999999 is past the integer range; read as 0"),
    ("an unlock flag one past the int range", "PlayerLevelData", {3: "3,2147483648,0,0,0"},
     "line 4, column 2 (是否解锁): unlocked flag 2147483648 is past the integer range; read as 0"),
    ("a weapon grade below the int range", "PlayerWeaponData", {1: "1,1,1,1,-2147483649,1"},
     "line 2, column 5 (武器等级): grade -2147483649 is past the integer range; read as 1"),
    ("a robot group of 20 digits", "PlayerRobotData", {1: "99999999999999999999,1,1,2,1,15,9,1,"},
     "line 2, column 1 (机器人组ID): robot group 99999999999999999999 is past the integer range; read as 1"),
]
for what, name, changes, warning in UNHELD:
    data = started("unheld " + what)
    rc, log = game(data, WIN_LEVEL_1)  # level 1's three stars
    plant(data, name, changes)
    rows, log = level_rows(data)
    if f"{name}.txt: {warning}" not in log or log.count("[warning]") != 1:
        fail(f"{what}: not the one warning naming the file, line and column: {log[-600:]}")
    if "kept aside" in log or os.path.exists(os.path.join(data, name + ".txt.damaged-1")):
        fail(f"{what}: the file was kept aside")
    if rows[1]["grade"] != 3 or rows[2]["isUnlock"] != 1:
        fail(f"{what}: level 1's stars or level 2's unlock are gone: {rows[1]}, {rows[2]}")

# Level 3's star field of 20 digits: the next victory stores the new game's grade in its place.
data = os.path.join(work, "unheld level 3's star grade of 20 digits")
rc, log = game(data, ["--level", "2", "--pilot", "bot", "--gear", "6:10,8:5,14:5,20:5,2:5", "--frames", "20000"])
lines = read_save(data, "PlayerLevelData")
if rc != 0 or "outcome=victory" not in log or lines[1] != "1,1,3,1,1" or lines[3] != "3,1,0,0,0":
    fail(f"the victory after a 20-digit grade: status {rc}, levels 1 and 3 stored as {lines[1]!r}, {lines[3]!r}")

# A design-table row of another robot's group (row 60: robot 6 at grade 10, 207,810 health): robot 1
# fights with its own row at its stored grade, 2, with one warning.
data = started("another group's row")
plant(data, "PlayerRobotData", {1: "1,2,60,2,1,15,9,1,"})
rc, log = game(data, WIN_LEVEL_1)
warning = "PlayerRobotData.txt: line 2, column 3 (机器人ID): design-table row 60 is of group 6, not 1; read as 2"
if warning not in log or log.count("[warning]") != 1 or "health=2540/2540" not in log:
    fail(f"another group's row: not the one warning and robot 1's grade-2 health: {log[-600:]}")
if read_save(data, "PlayerRobotData")[1] != "1,2,60,2,1,15,9,1,":
    fail("another group's row: the file was rewritten though nothing of the robots changed")

# Text that is no number still damages the file: kept aside whole, the game starts anew.
for field in ("1x", "abc"):
    data = started("not a number " + field)
    game(data, WIN_LEVEL_1)
    plant(data, "PlayerLevelData", {3: f"3,1,{field},0,0"})
    rows, log = level_rows(data)
    aside = os.path.join(data, "PlayerLevelData.txt.damaged-1")
    if f'line 4, column 3 (等级): "{field}" is not an integer' not in log or "kept aside as " + aside not in log:
        fail(f"{field}: not said damaged and kept aside: {log[-600:]}")
    if not os.path.exists(aside) or rows[1]["grade"] != 0:
        fail(f"{field}: not kept aside and started anew: {rows[1]}")

# Values whose readers bound them, kept as stored through a victory of level 1.
data = started("bounded")
plant(data, "PlayerLevelData", {2: "2,1,4,1,1", 3: "3,7,2,1,0"})
rc, log = game(data, WIN_LEVEL_1)
lines = read_save(data, "PlayerLevelData")
if rc != 0 or "outcome=victory" not in log or "[warning]" in log:
    fail(f"bounded values: status {rc}, or a warning: {log[-600:]}")
if lines[1:4] != ["1,1,3,1,1", "2,1,4,1,1", "3,7,2,1,0"]:
    fail(f"bounded values: the victory stored {lines[1:4]}")

shutil.rmtree(work, ignore_errors=True)
print(f"saved values: {len(UNHELD)} numbers too large, another group's row, 2 texts no number, 2 bounded values",
      flush=True)
sys.exit(1 if failures else 0)
