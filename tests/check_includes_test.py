#!/usr/bin/env python3
"""tools/check-includes on a small tree under the floors of the real game/README.md: nothing in
game/ may include the bot pilot (menus below it, filler beside it), while the bot includes what
it plays through.

Usage: check_includes_test.py REPOSITORY
"""
import os
import shutil
import subprocess
import sys
import tempfile

repo = os.path.abspath(sys.argv[1])
failures = []

with tempfile.TemporaryDirectory() as root:
    game = os.path.join(root, "game")

    def write(rel, text=""):
        path = os.path.join(game, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    os.makedirs(game)
    shutil.copy(os.path.join(repo, "game", "README.md"), os.path.join(game, "README.md"))
    write("bot/BotPilot.h")
    write("bot/BotPilot.cpp", '#include "bot/BotPilot.h"\n#include "menus/UIControlLevel.h"\n#include "battle_ui/UIPlay.h"\n')
    write("menus/UIControlLevel.h")
    write("battle_ui/UIPlay.h")
    write("menus/UIMain.cpp", '#include "menus/UIControlLevel.h"\n#include "bot/BotPilot.h"\n')
    write("filler/Record.cpp", '#include "bot/BotPilot.h"\n')
    run = subprocess.run([sys.executable, os.path.join(repo, "tools", "check-includes"), root],
                         capture_output=True, text=True)
    lines = run.stderr.splitlines()
    want = [
        "game/filler/Record.cpp:1: includes bot/BotPilot.h: bot is on the same floor as filler",
        "game/menus/UIMain.cpp:2: includes bot/BotPilot.h: bot is on a floor above menus",
    ]
    if run.returncode != 1:
        failures.append(f"status {run.returncode}, not 1: {run.stdout}{run.stderr}")
    for line in want:
        if line not in lines:
            failures.append(f"missing: {line}")
    if any("BotPilot.cpp" in line for line in lines):
        failures.append(f"the bot's own includes were refused: {run.stderr}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
