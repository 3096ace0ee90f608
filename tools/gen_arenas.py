#!/usr/bin/env python3
"""Generates Halvaster's twenty battle arenas.

Writes resources/scenes/<scene>.json for every battle scene that the level table names, and
lists them in resources/scenes/build.json after Gate, Loading and Main. Four settings, each with
a boss arena, two wipe-out arenas, a defence arena and a snipe arena; the frame they share (the
ground, the walls and the invisible containment over them, the spawn slots, the anchors) is the
one in resources/GameData/README.md, and
tools/arenas/ holds the builders.

    python3 tools/gen_arenas.py           # write the scenes, then check them
    python3 tools/gen_arenas.py --check   # regenerate in memory and compare with the files
    python3 tools/gen_arenas.py --report  # also print the renderer and piece counts
    python3 tools/gen_arenas.py --navbake build/release/tools/navbake/navbake

Each arena's navigation mesh is baked beside it (resources/scenes/<scene>.nav, Detour's tile
format) by the project's own baker, navbake, which loads the scene as the game does; --check
also compares the stored meshes with fresh bakes. The baker is found by --navbake, else
$HV_NAVBAKE, else build/release/tools/navbake/navbake, which is built when it is missing
(`cmake --build build/release --target navbake`, configuring build/release first when there is
no such tree); a baker named by --navbake or $HV_NAVBAKE that is not there fails the command.

Standard library only; the output is byte-identical on every run. Before writing, the geometry
is checked: no solid piece within 8 units of a spawn slot, a start or a trigger guard, nor within
6 of a path point, patrol point or layout enemy; nothing through the boundary; every off-mesh
link joins two walkable surfaces; lava 12 away from every such point; at most 400 renderers;
whatever is drawn where the follow camera goes lies within a Wall collider, and the scenery
beyond the walls keeps out of its reach and of the opening glide's path (tools/arenas/sight.py).
The game's own test (tests/game/enemies/ArenaTest.cpp) bakes each navmesh and checks the anchors
on it.
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from arenas.arena import Arena, layout_points  # noqa: E402
from arenas import city, desert, factory, volcano  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SCENES = os.path.join(ROOT, "resources", "scenes")
FIXED_SCENES = ["Gate", "Loading", "Main"]

# scene -> (kit, layout)
ARENAS = {
    "chengShi_JianMie_01": (city.City, city.downtown),
    "chengShi_JianMie_02": (city.City, city.market),
    "chengShi_ShouHu": (city.City, city.relay),
    "chengShi_ZuJi": (city.City, city.courier),
    "chengShi_Boss": (city.City, city.city_hall),
    "gongChang_JianMie_01": (factory.Factory, factory.smelter),
    "gongChang_JianMie_02": (factory.Factory, factory.assembly),
    "gongChang_ShouHu": (factory.Factory, factory.reactor),
    "gongChang_ZuJi": (factory.Factory, factory.railyard),
    "gongChang_Boss": (factory.Factory, factory.foundry),
    "shaMo_JianMie_01": (desert.Desert, desert.canyon),
    "shaMo_JianMie_02": (desert.Desert, desert.dune_sea),
    "shaMo_ShouHu": (desert.Desert, desert.oasis),
    "shaMo_ZuJi": (desert.Desert, desert.caravan),
    "shaMo_Boss": (desert.Desert, desert.colosseum),
    "huoShan_JianMie_01": (volcano.Volcano, volcano.obsidian_ridge),
    "huoShan_JianMie_02": (volcano.Volcano, volcano.ash_fields),
    "huoShan_Shouhu": (volcano.Volcano, volcano.geothermal),
    "huoShan_ZuJi": (volcano.Volcano, volcano.magma_run),
    "huoShan_Boss": (volcano.Volcano, volcano.caldera),
}


class Refused(Exception):
    """A condition that stops the generator with a message instead of a traceback."""


def level_scenes():
    path = os.path.join(ROOT, "resources", "GameData", "LevelData.txt")
    if not os.path.isfile(path):
        raise Refused("%s is missing: the level table names the arenas" % os.path.relpath(path, ROOT))
    with open(path) as f:
        rows = [line.split(",") for line in f.read().splitlines()[1:] if line.strip()]
    seen = []
    for r in rows:
        if r[3] not in seen:
            seen.append(r[3])
    return seen


def build_all():
    extras = layout_points()
    out, errs = {}, []
    for name, (kit, layout) in ARENAS.items():
        arena = kit(Arena(name, kit.setting, extras)).build(layout)
        errs += arena.check(extras)
        out[name] = (arena, json.dumps(arena.document(), indent=1, sort_keys=False) + "\n")
    return out, errs


def build_list(names):
    return json.dumps({"scenes": FIXED_SCENES + names}) + "\n"


BUILD = os.path.join(ROOT, "build", "release")


def find_navbake(argv):
    """(path of the baker, whether it may be built when it is missing)."""
    if "--navbake" in argv:
        i = argv.index("--navbake")
        if i + 1 >= len(argv):
            raise Refused("--navbake needs the path of the navbake executable")
        return argv[i + 1], False
    if os.environ.get("HV_NAVBAKE"):
        return os.environ["HV_NAVBAKE"], False
    return os.path.join(BUILD, "tools", "navbake", "navbake"), True


def build_navbake():
    """Builds the baker in build/release (a CI run removes that tree once its tests are done);
    the caller looks for it afterwards."""
    steps = []
    if not os.path.isfile(os.path.join(BUILD, "CMakeCache.txt")):
        steps.append(["cmake", "-S", ROOT, "-B", BUILD, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo"])
    steps.append(["cmake", "--build", BUILD, "--target", "navbake"])
    for cmd in steps:
        print("gen_arenas: no navbake yet, so: %s" % " ".join(os.path.relpath(c, ROOT) if c.startswith(ROOT) else c
                                                           for c in cmd), flush=True)
        try:
            if subprocess.run(cmd, stdin=subprocess.DEVNULL).returncode != 0:
                return
        except OSError as e:
            print("gen_arenas: cannot run %s: %s" % (cmd[0], e.strerror))
            return


def navmeshes(navbake, may_build, names, check_only):
    """Bakes (or checks) the stored navmeshes of the named scenes; True when all is well."""
    def usable():
        return os.path.isfile(navbake) and os.access(navbake, os.X_OK)
    if not usable() and may_build:
        build_navbake()
    if not usable():
        print("NAVMESHES NOT %s: no navbake at %s (build it with `cmake --build build/release --target navbake`"
              " or pass --navbake PATH)" % ("CHECKED" if check_only else "BAKED", navbake))
        return False
    cmd = [navbake] + (["--check"] if check_only else []) + ["--resources", os.path.join(ROOT, "resources")] + names
    return subprocess.run(cmd, stdin=subprocess.DEVNULL).returncode == 0


def main(argv):
    try:
        return run(argv)
    except Refused as e:
        print("gen_arenas:", e, file=sys.stderr)
        return 2


def run(argv):
    check_only = "--check" in argv
    navbake, may_build = find_navbake(argv)
    if not os.path.isdir(SCENES):
        raise Refused("%s is missing: the arenas are written into the scenes folder beside Gate, Loading and Main"
                      % os.path.relpath(SCENES, ROOT))
    scenes, errs = build_all()
    wanted = level_scenes()
    missing = [s for s in wanted if s not in scenes]
    if missing and check_only:
        errs.append("no arena is generated for %s" % ", ".join(missing))
    files = {os.path.join(SCENES, n + ".json"): text for n, (_, text) in scenes.items()}
    files[os.path.join(SCENES, "build.json")] = build_list([s for s in wanted if s in scenes])
    if errs:
        for e in errs:
            print("CHECK FAILED:", e)
        print("%d problem(s)" % len(errs))
        return 1
    if check_only:
        stale = []
        for path, text in sorted(files.items()):
            try:
                with open(path) as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        for p in stale:
            print("OUT OF DATE:", os.path.relpath(p, ROOT))
        if stale:
            print("run python3 tools/gen_arenas.py to regenerate")
            return 1
        print("arenas OK: %d scenes match the generator" % len(scenes))
        return 0 if navmeshes(navbake, may_build, list(scenes), True) else 1
    written = 0
    for path, text in sorted(files.items()):
        try:
            with open(path) as f:
                if f.read() == text:
                    continue
        except OSError:
            pass
        with open(path + ".tmp", "w") as f:  # a reader never sees half a scene
            f.write(text)
        os.replace(path + ".tmp", path)
        written += 1
    if "--report" in argv:
        for n, (arena, _) in scenes.items():
            print("%-22s %3d renderers %3d solids %2d links" % (n, arena.renderers(), len(arena.solids()),
                                                              len(arena.links)))
    print("%d arenas and build.json: %d file(s) changed" % (len(scenes), written))
    return 0 if navmeshes(navbake, may_build, list(scenes), False) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
