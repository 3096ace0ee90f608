#!/usr/bin/env python3
"""A payout and a purchase are all or nothing: the game is killed, or its disk fills up or fails,
at every call that changes a file of its data folder from the moment the change begins (and the
game killed at random moments around it), and each time a restart must find the progress wholly
as before or wholly as after. The moments come from tests/harness/fault_shim.c, preloaded into
the game. Then journals that are not the folder's own are planted (kept aside, the next victory
stored, also beside an identity file an editor changed), victories that cannot be stored
whole are played (nothing stored, status 8), and the data folder is renamed, replaced or
removed under a battle (the run stays with the folder it opened; a removed one: status 8).

    progress_test.py EXECUTABLE FAULT_SHIM
"""
import concurrent.futures
import json
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

exe, shim = sys.argv[1], sys.argv[2]
work = tempfile.mkdtemp(prefix="hv-progress-")
failures = []
base_env = dict(os.environ, SDL_AUDIODRIVER="dummy")
# A preloaded library before the sanitizer runtime: allowed, the shim only forwards calls.
base_env["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
# A coarse virtual clock: the same battle in fewer frames, so the many runs stay short.
common = ["--headless", "--seed", "1", "--fixed-dt", "0.05"]


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


def game(data, args, fault=None, timeout=300):
    env = dict(base_env)
    if fault:
        env.update(LD_PRELOAD=shim, HV_FAULT_DIR=data, **fault)
    p = subprocess.run([exe, *common, "--data-dir", data, *args], env=env, stdout=subprocess.PIPE,
                       stderr=subprocess.STDOUT, text=True, timeout=timeout)
    return p.returncode, p.stdout


def restart(data, project):
    """The state a restart finds (a short run that only starts the game), projected."""
    dump = data + ".dump.json"
    rc, log = game(data, ["--frames", "3", "--dump-state", dump])
    if rc != 0:
        return None, log
    if os.path.exists(os.path.join(data, "progress.journal")):
        return "a journal is left after the restart", log
    with open(dump) as f:
        return project(json.load(f)), log


def seed(data, prefs):
    os.makedirs(data, exist_ok=True)
    if not prefs:
        return
    c = sqlite3.connect(os.path.join(data, "prefs.sqlite"))
    c.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)")
    c.executemany("INSERT OR REPLACE INTO prefs VALUES(?, 'int', ?)", prefs.items())
    c.commit()
    c.close()


def rows(d, name, key):
    return {r[key]: r for r in d["saves"][name].get("rows", [])}


def case_battle():
    """A victory's payout: level 5, a boss level whose win also moves the chapter on."""
    keys = {"GOLDNUM": 5000, "EXPERIENCENUM": 0, "GRADENUM": 1, "OVERLEVELNUM": 0, "OVERBOSSNUM": 0,
            "VICTORYSUCCESSCOUNT": 0, "LASTTIMEGAMERESULT": 1, "CURRENTCHAPTERNUM": 1}

    def project(d):
        p = d["preferences"]
        lv = rows(d, "PlayerLevelData", "levelID")
        return tuple(p.get(k, v) for k, v in keys.items()) + tuple(
            tuple(lv[n][f] for f in ("isUnlock", "grade", "isGetStarSecond", "isGetStarThird")) for n in (5, 6))

    args = ["--level", "5", "--pilot", "bot", "--gear", "6:10,8:5,14:5,20:5,2:5", "--frames", "20000"]
    return "payout", {}, args, "battle result:", project


def case_purchase():
    """The first laser bought in the hangar: 2500 gold charged, the laser granted."""
    script = os.path.join(work, "buy.script")
    marker = os.path.join(work, "chosen.json")
    with open(script, "w") as f:
        f.write("\n".join([
            "clock 2027-01-03T09:00:00", 'wait-for "UI Root/UIMain" 5', 'wait-for "UI Root/UISevenDayLoad" 2',
            "wait 0.5", 'tap "UI Root/UISevenDayLoad/btnExit"', "wait 0.2", 'tap "UI Root/UIMain/Buttons/btnRobotHouse"',
            'wait-for "UI Root/UIRobotHouse" 5', "wait 0.5", 'tap "UI Root/UIRobotHouse/btnWeaponLeft"',
            'wait-for "UI Root/UIWeaponsShow" 3', "wait 0.5", 'tap "UI Root/UIWeaponsShow/btnLaser"', "wait 0.3",
            'tap "UI Root/UIWeaponsShow/scrollView/gridLaser/btnWeapon_01"', "wait 0.3", "dump " + marker,
            'tap "UI Root/UIWeaponsShow/btnWeaponState"', "wait 0.5", ""]))
    prefs = {"ISOVERNEWPLAYERLEADENTERGAME": 1, "ISOVERNEWPLAYERLEADENTERLEVELTWO": 1, "ISOVERNEWPLAYERLEADROBOTBUY": 1}

    def project(d):
        w = rows(d, "PlayerWeaponData", "weaponNatureID")
        p = d["preferences"]
        return (p.get("GOLDNUM", 5000), w[9]["weaponBuyState"], p.get("ISOVERNEWPLAYERLEADWEAPONBUY", 0))

    return "purchase", prefs, ["--script", script], "state dump written: " + marker, project


def check_case(name, prefs, args, marker, project):
    start = time.monotonic()
    fresh = os.path.join(work, name + "-fresh")
    seed(fresh, prefs)
    before, log = restart(fresh, project)
    if not isinstance(before, tuple):
        fail(f"{name}: the state before cannot be read: {before} {log[-400:]}")
        return
    traced = os.path.join(work, name + "-traced")
    seed(traced, prefs)
    trace = os.path.join(work, name + ".trace")
    t0 = time.monotonic()
    rc, log = game(traced, args, {"HV_FAULT_ARM": marker, "HV_FAULT_TRACE": trace})
    span = time.monotonic() - t0
    after, _ = restart(traced, project)
    if rc != 0 or not isinstance(after, tuple) or after == before:
        fail(f"{name}: the change itself did not happen (status {rc}, after {after}): {log[-600:]}")
        return
    calls = open(trace).read().splitlines() if os.path.exists(trace) else []
    if not calls:
        fail(f"{name}: no write was counted after the marker")
        return
    # The change's own calls run up to the journal's removal; the one after it is killed too.
    change = next((i + 1 for i, c in enumerate(calls) if "progress.journal" in c and " unlink" in c), len(calls))
    runs = [("kill", n) for n in range(1, min(len(calls), change + 1) + 1)]
    runs += [(mode, n) for mode in ("enospc", "eio") for n in range(1, change + 1)]
    runs += [("moment", i) for i in range(4)]

    def one(run):
        mode, n = run
        data = os.path.join(work, f"{name}-{mode}-{n}")
        seed(data, prefs)
        if mode == "moment":
            moment(data, args, marker, span, n)
            rc, log = -9, ""
        else:
            rc, log = game(data, args, {"HV_FAULT_ARM": marker, "HV_FAULT_AT": str(n), "HV_FAULT_MODE": mode})
        if mode in ("kill", "moment") and rc != -9:
            return mode, n, f"not killed (status {rc})"
        if mode not in ("kill", "moment"):
            unstored = log.count("progress not stored")
            if rc not in (0, 8) or (rc == 8) != (unstored == 1):
                return mode, n, f"status {rc} with {unstored} 'progress not stored' lines: {log[-600:]}"
            if rc == 0 and log.count("cannot store the progress") > 1:
                return mode, n, "the failure was reported more than once"
        state, rlog = restart(data, project)
        if state not in (before, after):
            return mode, n, f"torn: {state} (before {before}, after {after}) {rlog[-400:]}"
        shutil.rmtree(data, ignore_errors=True)
        return mode, n, None

    with concurrent.futures.ThreadPoolExecutor(max_workers=min(6, os.cpu_count() or 1)) as pool:
        for mode, n, problem in pool.map(one, runs):
            if problem:
                fail(f"{name}: {mode} at call {n}: {problem}")
    print(f"{name}: {len(calls)} calls after the marker ({change} in the change), {len(runs)} faulted runs, "
          f"{time.monotonic() - start:.1f} s", flush=True)


def moment(data, args, marker, span, n):
    """Killed at a random moment after the marker, within the span of a whole run."""
    env = dict(base_env)
    p = subprocess.Popen([exe, *common, "--data-dir", data, *args], env=env, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True)
    for line in p.stdout:
        if marker in line:
            time.sleep(random.Random(n).uniform(0.0, min(0.2, span / 4)))
            p.kill()
            break
    p.communicate()


VICTORY = ["--level", "5", "--pilot", "bot", "--gear", "6:10,8:5,14:5,20:5,2:5", "--frames", "20000"]


def journal_text(folder, prefs, files):
    """A journal as the game writes it: the folder's identity, integer keys, whole files."""
    out = b"halvaster progress journal 1\n" + (b"folder " + folder.encode() + b"\n" if folder else b"")
    for key, value in prefs.items():
        k, v = key.encode(), str(value).encode()
        out += b"P %d i %d\n" % (len(k), len(v)) + k + v + b"\n"
    for name, text in files.items():
        n = name.encode()
        out += b"F %d %d\n" % (len(n), len(text)) + n + text + b"\n"
    return out + b"E %d\n" % (len(prefs) + len(files))


def gold_and_unlock(d):
    return d["preferences"].get("GOLDNUM", 5000), rows(d, "PlayerLevelData", "levelID")[6]["isUnlock"]


def level_1_won(d):
    """The gold, level 2's unlock and level 1's stars."""
    levels = rows(d, "PlayerLevelData", "levelID")
    return d["preferences"].get("GOLDNUM", 5000), levels[2]["isUnlock"], levels[1]["grade"]


def stored_gold(data):
    c = sqlite3.connect(os.path.join(data, "prefs.sqlite"))
    try:
        row = c.execute("SELECT value FROM prefs WHERE key = 'GOLDNUM'").fetchone()
    finally:
        c.close()
    return row[0] if row else None


def each_case(cases, one, named):
    """Runs one((name, case)) for every case at once; each problem it returns fails, introduced by
    named (a format of the case's name)."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(6, os.cpu_count() or 1, len(cases))) as pool:
        for what, problems in pool.map(one, cases.items()):
            for problem in problems:
                fail(f"{named.format(what)}: {problem}")


def played_folder(name):
    """A folder a first start made: its saves, its preferences and its identity."""
    data = os.path.join(work, name)
    rc, log = game(data, ["--frames", "3"])
    if rc != 0:
        fail(f"{name}: the first start failed with {rc}: {log[-400:]}")
    folder = open(os.path.join(data, "data-folder.id")).read().split()[-1]
    return data, folder


def check_foreign_journals():
    """A journal that is not this folder's is kept aside with one line; the victory after it is stored."""
    def plant_fifo(path, folder):
        os.mkfifo(path)

    def plant_link(path, folder):
        with open(path + "-elsewhere", "wb") as f:
            f.write(journal_text(folder, {"GOLDNUM": 999999}, {}))
        os.symlink(path + "-elsewhere", path)

    def plant_folder(path, folder):
        os.mkdir(path)

    def plant_oversized(path, folder):
        with open(path, "wb") as f:
            f.truncate((16 << 20) + 1)

    def plant_notes(path, folder):
        with open(path, "wb") as f:
            f.write(journal_text(folder, {}, {"notes.txt": b"HELLO"}))

    def plant_other_folder(path, folder):
        with open(path, "wb") as f:
            f.write(journal_text("0123456789abcdef0123456789abcdef", {"GOLDNUM": 5900}, {}))

    def beside_edited_id(text):
        """The folder's identity file as an editor leaves it: still this folder's identity."""
        def plant(path, folder):
            with open(os.path.join(os.path.dirname(path), "data-folder.id"), "wb") as f:
                f.write(text(folder))
            plant_other_folder(path, folder)
        return plant

    plants = {"a FIFO": plant_fifo, "a symbolic link": plant_link, "a folder": plant_folder,
              "a file over the limit": plant_oversized, "naming notes.txt": plant_notes,
              "of another folder": plant_other_folder,
              "of another folder, the id file with CRLF": beside_edited_id(
                  lambda folder: b"halvaster data folder " + folder.encode() + b"\r\n"),
              "of another folder, the id file in upper case": beside_edited_id(
                  lambda folder: b"halvaster data folder " + folder.upper().encode() + b"\n")}

    def one(item):
        what, plant = item
        data, folder = played_folder("journal " + what)
        journal = os.path.join(data, "progress.journal")
        plant(journal, folder)
        rc, log = game(data, VICTORY)
        problems = []
        if rc != 0 or log.count("kept aside as") != 1 or log.count("[error]") != 1:
            problems.append(f"status {rc}, not one line keeping it aside: {log[-600:]}")
        if os.path.lexists(journal) or not os.path.lexists(journal + ".damaged-1"):
            problems.append("the journal was not kept aside")
        if os.path.exists(os.path.join(data, "notes.txt")):
            problems.append("notes.txt was created")
        state, rlog = restart(data, gold_and_unlock)
        if state != (6700, 1):
            problems.append(f"the victory after it was not stored: {state} {rlog[-300:]}")
        return what, problems

    each_case(plants, one, "a journal that is {}")
    print(f"journals not of this folder: {len(plants)} kinds", flush=True)


def check_unstorable_victories():
    """A victory that cannot be stored whole stores nothing of it, and the run ends with 8 and one line."""
    def blocked(data, folder):  # the last run's journal cannot be completed: the preferences are a FIFO
        journal = os.path.join(data, "progress.journal")
        with open(journal, "wb") as f:
            f.write(journal_text(folder, {"DIAMONDNUM": 40}, {}))
        os.remove(os.path.join(data, "prefs.sqlite"))
        os.mkfifo(os.path.join(data, "prefs.sqlite"))
        return [journal, os.path.join(data, "PlayerLevelData.txt")]

    def level_file(kind):
        def plant(data, folder):
            save = os.path.join(data, "PlayerLevelData.txt")
            os.rename(save, save + "-real")
            if kind == "link":
                os.symlink(save + "-real", save)
            else:
                os.mkfifo(save)
            return [save + "-real"]
        return plant

    cases = {"a blocked session": blocked, "the level file as a link": level_file("link"),
             "the level file as a FIFO": level_file("fifo")}

    def one(item):
        what, plant = item
        data, folder = played_folder("unstorable " + what)
        kept = plant(data, folder)
        before = {path: open(path, "rb").read() for path in kept}
        rc, log = game(data, VICTORY)
        problems = []
        if "outcome=victory" not in log:
            problems.append(f"no victory: {log[-400:]}")
        if rc != 8 or log.count("progress not stored") != 1:
            problems.append(f"status {rc} with {log.count('progress not stored')} 'progress not stored' lines")
        for path, content in before.items():
            if open(path, "rb").read() != content:
                problems.append(f"{os.path.basename(path)} changed")
        if what != "a blocked session":
            if stored_gold(data) is not None:
                problems.append(f"the gold was stored without the level's stars: {stored_gold(data)}")
            if os.path.lexists(os.path.join(data, "progress.journal")):
                problems.append("a journal was left")
        return what, problems

    each_case(cases, one, "{}")
    print(f"victories that cannot be stored whole: {len(cases)} cases", flush=True)


def snapshot(folder):
    """Each file of a folder and its bytes (the lock file's too)."""
    return {n: open(os.path.join(folder, n), "rb").read() for n in sorted(os.listdir(folder))}


def check_moved_folders():
    """The data folder renamed, replaced or removed while a battle runs: the run stays with the folder
    it opened (renamed, it holds the whole victory; a folder put at the old path is left as it is),
    and a removed one ends the run with status 8 and one line."""
    def renamed(d):
        os.rename(d, d + ".old")
        os.mkdir(d)

    def removed(d):
        shutil.rmtree(d)

    def copied(d):
        shutil.copytree(d, d + ".copy", symlinks=True)
        os.rename(d, d + ".old")
        os.rename(d + ".copy", d)

    def other(d):
        e, _ = played_folder(os.path.basename(os.path.dirname(d)) + "-other")
        os.rename(d, d + ".old")
        os.rename(e, d)

    def one(item):
        what, change = item
        os.makedirs(os.path.join(work, "moved " + what))
        data = os.path.join(work, "moved " + what, "D")
        p = subprocess.Popen([exe, "--headless", "--seed", "1", "--data-dir", data, "--level", "1", "--pilot", "bot"],
                             env=base_env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        log = ""
        for line in p.stdout:
            log += line
            if "battle run: level 1" in line:
                p.send_signal(19)  # SIGSTOP: the folder changes while the battle is held still
                change(data)
                at_path = snapshot(data) if os.path.isdir(data) else None
                p.send_signal(18)  # SIGCONT
                break
        log += p.communicate(timeout=300)[0]
        problems = []
        if "outcome=victory" not in log:
            problems.append(f"no victory: {log[-400:]}")
        if what == "removed":
            if p.returncode != 8 or log.count("progress not stored") != 1:
                problems.append(f"status {p.returncode}, {log.count('progress not stored')} 'progress not stored' lines")
            if os.path.exists(data):
                problems.append("a folder was made at the removed one's path")
            return what, problems
        if p.returncode != 0:
            problems.append(f"status {p.returncode}: {log[-400:]}")
        if os.path.isdir(data) and snapshot(data) != at_path:
            problems.append("the folder put at the old path was changed")
        state, rlog = restart(data + ".old", level_1_won)
        if state != (5900, 1, 3):
            problems.append(f"the renamed folder does not hold the whole victory: {state} {rlog[-300:]}")
        return what, problems

    cases = {"renamed": renamed, "removed": removed, "replaced by a copy": copied, "replaced by another": other}
    each_case(cases, one, "the data folder {} during a battle")
    print(f"data folders moved during a battle: {len(cases)} cases", flush=True)


try:
    for case in (case_battle(), case_purchase()):
        check_case(*case)
    check_foreign_journals()
    check_unstorable_victories()
    check_moved_folders()
finally:
    shutil.rmtree(work, ignore_errors=True)
sys.exit(1 if failures else 0)
