#!/usr/bin/env python3
"""Generates Halvaster's battle gameplay templates.

Writes, under resources/templates/: the six player robots and their display twins (robots/),
the eight AI robots, four flying units, the defended building, the two snipe targets and the four
bosses as the driver places them (enemies/), the gun mounts and gun emitters with their bullet
pools, the laser and launcher mounts and their emitters with beam and missile pools (weapons/),
the shared effect pools (effects/) and the battle's kept services (services/); the battle screens
come from tools/gen_battle_screens.py. Each gameplay template nests its visual model from
resources/templates/models/ (tools/gen_models.py) and fits its components onto the model's named
nodes.

    python3 tools/gen_battle_templates.py            # write the files
    python3 tools/gen_battle_templates.py --check    # regenerate in memory and compare

Pool sizes come from the design tables (resources/GameData), so that the shipped layouts never
run a pool dry. Standard library only, deterministic.
"""

import json
import math
import os
import sys

from template_files import write_or_check

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "resources", "templates")
DATA = os.path.join(ROOT, "resources", "GameData")

# --------------------------------------------------------------------------
# Design data the templates are sized from
# --------------------------------------------------------------------------


def read_table(name):
    with open(os.path.join(DATA, name + ".txt"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    head = lines[0].split(",")
    return [dict(zip(head, line.split(","))) for line in lines[1:] if line]


WEAPONS = read_table("WeaponData")
FIXED_DT = 0.02  # the frame the pools are sized for (50 frames per second)


def in_flight(row, ai):
    """Bullets of one gun emitter in flight at once, at worst: the gun's timer runs at two frame
    times per frame, so a shot comes every ceil(emitRate / 2dt) + 1 frames; a bullet lives
    min(5 s, range / speed)."""
    rate = int(row["shootSpeed"]) * (0.5 if ai else 1.0)
    emit = 1.0 / rate
    frames = math.floor(emit / (2 * FIXED_DT)) + 1
    shots_per_s = 1.0 / (frames * FIXED_DT)
    life = min(5.0, float(row["distanceAlive"]) / max(1.0, float(row["speed"])))
    return math.ceil(shots_per_s * life) + 2


def pool_size(large):
    """The bullets under one emitter template: normal guns (models 1, 2, 4, 6, 8) or shells (3, 5, 7),
    for the busiest gun of that kind on either side, with room to spare."""
    need = 0
    for row in WEAPONS:
        if row["weaponType"] != "1":
            continue
        is_large = row["weaponModelID"] in ("3", "5", "7")
        if is_large == large:
            need = max(need, in_flight(row, ai=False), in_flight(row, ai=True))
    return max(need + 8, 12 if large else 40)


NORMAL_BULLETS = pool_size(False)
SHELLS = pool_size(True)
BULLET_HITS = 48        # 0.5 s each: the player's fastest gun and a dozen firing enemies
EXPLOSIONS = 32         # a salvo of 12 missiles with the last one still exploding, plus deaths
BOSS_EXPLOSIONS = 8

MISSILE_LIFE = 5.0      # seconds a missile that touches nothing flies
WIND_UP = 1.0           # a launcher's EMITTING time before its salvo
TUTORIAL_RELOAD = 2.0   # the player's reload before the first battle's tutorial is done


def salvo_spread(row):
    """Seconds from a salvo's first launch to its last: staggered patterns launch one missile
    every 0.3 s (IntervalEmit 4, DoubleCurveEmit 5) or a second half-volley after 1.5 s (6)."""
    n = int(row["magazineSize"])
    kind = row["missileEmitType"]
    return {"4": 0.3 * (n - 1), "5": 0.3 * (n - 1), "6": 1.5}.get(kind, 0.0)


def missiles_in_flight(row, reload):
    """Missiles of one launcher in flight at once, at worst: salvos come at least reload + wind-up
    apart and each missile flies at most its lifetime (a frame more for the frame steps)."""
    every = reload + WIND_UP
    salvos = math.ceil((MISSILE_LIFE + salvo_spread(row) + FIXED_DT) / every)
    return salvos * int(row["magazineSize"])


def missile_pool_size():
    need = 0
    for row in WEAPONS:
        if row["weaponType"] != "3":
            continue
        reload = float(row["reloadTime"])
        need = max(need, missiles_in_flight(row, reload), missiles_in_flight(row, 2 * reload))
        if row["unlockGrade"] == "1":  # a launcher the first battle can carry, before its tutorial ends
            need = max(need, missiles_in_flight(row, TUTORIAL_RELOAD))
    return need


MISSILES = missile_pool_size()
# One beam per firing span; a stopped beam fades for 0.5 s, so a few taps of the laser's button
# within that half second each need their own beam.
LASER_BEAMS = 4
# A beam resting on a body plays a 1 s hit effect at each ray test, every 2nd frame at the highest
# quality (25 a second): six beams at once, the player's three mounts and three enemies'.
LASER_HITS = 6 * 25
LASER_DETECT = ["Default", "PlayerRobot", "AIRobot", "NPCBuilding", "Ground", "Wall"]

# --------------------------------------------------------------------------
# Helpers
# --------------------------------------------------------------------------


def r(x):
    v = round(float(x), 3)
    if v == 0:
        return 0
    return int(v) if v == int(v) else v


def vec(v):
    return [r(x) for x in v]


def node(name, pos=None, rot=None, scale=None, comps=None, kids=None, active=True, layer=None, tag=None):
    n = {"name": name}
    if layer:
        n["layer"] = layer
    if tag:
        n["tag"] = tag
    if not active:
        n["active"] = False
    if pos is not None and any(abs(x) > 1e-9 for x in pos):
        n["position"] = vec(pos)
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        n["rotation"] = vec(rot)
    if scale is not None:
        n["scale"] = vec(scale)
    if comps:
        n["components"] = comps
    if kids:
        n["children"] = kids
    return n


def nest(template, name, comps=None, overrides=None, layer=None, pos=None, rot=None, active=True, tag=None):
    """A node that places a model template, with components on its root and fittings below."""
    n = {"template": template}
    n.update(node(name, pos, rot, None, comps, None, active, layer, tag))
    if overrides:
        n["overrides"] = overrides
    return n


def comp(type_, **fields):
    c = {"type": type_}
    for k, v in fields.items():
        c[k] = r(v) if isinstance(v, float) else v
    return c


def fit(overrides, path, *components):
    overrides.setdefault(path, {}).setdefault("components", []).extend(components)

# --------------------------------------------------------------------------
# Robots
# --------------------------------------------------------------------------

# Player robots by group: model, jump-flies (else dashes), capsule (radius, height), top mount.
PLAYER_ROBOTS = [
    ("Rook", True, 1.5, 8.0, False),
    ("Warden", True, 1.6, 8.5, True),
    ("Bastion", True, 1.8, 9.5, True),
    ("Striker", False, 1.4, 8.0, True),
    ("Titan", True, 2.0, 10.5, True),
    ("Valkyrie", False, 1.5, 8.5, True),
]

WALKER_NODES = {
    "head": "shangShen",
    "leg": "xiaShen",
    "body": "shangShen/Torso/Chest",
    "legRenderer": "xiaShen/Hips/Pelvis",
    "damagePoint": "shangShen/Torso/DamagePoint",
    "center": "shangShen/Torso/Center",
    "centerLeft": "shangShen/Torso/CenterLeft",
    "centerRight": "shangShen/Torso/CenterRight",
    "centerEmitter": "shangShen/Torso/CenterEmitter",
    "thrusterUp": "shangShen/Torso/ThrusterUp",
    "thrusterDown_01": "shangShen/Torso/ThrusterDown_01",
    "thrusterDown_02": "shangShen/Torso/ThrusterDown_02",
    "flyBack": "shangShen/Torso/FlyBack",
    "mountLeft": "shangShen/Torso/MountLeft",
    "mountRight": "shangShen/Torso/MountRight",
    "mountTop": "shangShen/Torso/MountTop",
}


def thruster_fittings(overrides):
    for t in ("thrusterUp", "thrusterDown_01", "thrusterDown_02"):
        fit(overrides, WALKER_NODES[t], comp("ThrusterControl", rotateSpeed=200.0))


def player_robot(group):
    model, jumps, radius, height, top = PLAYER_ROBOTS[group - 1]
    n = WALKER_NODES
    overrides = {}
    thruster_fittings(overrides)
    # Above the lowest quality each mount, with its model and emitter, turns toward the point
    # under the crosshair: a laser's beam leaves along its emitter's forward.
    for mount in ("mountLeft", "mountRight") + (("mountTop",) if top else ()):
        fit(overrides, n[mount], comp("LookAtAim", rotateSpeed=2.0))
    comps = [
        comp("Rigidbody", mass=50.0, constraints=112),
        comp("CapsuleCollider", center=[0, r(height / 2), 0], radius=radius, height=height),
        comp("RobotControl", head=n["head"], leg=n["leg"], damagePoint=n["damagePoint"], centerEmitter=n["centerEmitter"],
             isJumpRobot=jumps, thrusterUp=n["thrusterUp"], thrusterDown_01=n["thrusterDown_01"],
             thrusterDown_02=n["thrusterDown_02"], flyBack=n["flyBack"], shadowLow="ShadowLow", shadowHigh="ShadowHigh"),
        comp("RobotLoadWeaponEquipment", leftPosition=n["mountLeft"], rightPosition=n["mountRight"],
             topPosition=n["mountTop"] if top else None),
    ]
    return nest("models/robots/" + model, "PlayerRobot%d" % group, comps, overrides, layer="PlayerRobot")


def show_robot(group):
    model, jumps, _, _, top = PLAYER_ROBOTS[group - 1]
    n = WALKER_NODES
    # TrunRobot (the menus) turns the display robot on its stand and says whether it jumps.
    comps = [comp("RobotLoadWeaponEquipment", leftPosition=n["mountLeft"], rightPosition=n["mountRight"],
                  topPosition=n["mountTop"] if top else None),
             comp("TrunRobot", isJumpRobot=jumps)]
    return nest("models/robots/" + model, "ShowRobot%d" % group, comps)


# AI robots by template number: model, capsule (radius, height), reacts to the missile warning.
AI_ROBOTS = [
    ("Scout", 1.3, 7.0, True),
    ("Trooper", 1.5, 8.0, True),
    ("Lancer", 1.5, 8.5, True),
    ("Brute", 1.9, 9.5, True),
    ("Sentinel", 1.7, 9.0, True),
    ("Juggernaut", 2.1, 10.5, True),
    ("Escort", 1.4, 7.5, False),
    ("EscortHeavy", 1.8, 9.0, False),
]
FLYERS = [("Drone", 2.2), ("Gunship", 3.0), ("Hornet", 2.4), ("Raptor", 2.8)]
# What the line-of-fire and cover rays test: the two targets and what blocks a shot.
AI_DETECT = ["Wall", "Ground", "PlayerRobot", "NPCBuilding"]
# Turning factors (fraction of the remaining turn per second) of the head and of the eluding legs:
# the head comes round to a target in about a second.
AI_TURN = 3.0
AI_LEG_TURN = 2.0


def model_node(model, path):
    """The node at `path` (names joined with /) below a model's root, from its generated JSON."""
    with open(os.path.join(OUT, "models", model + ".json"), encoding="utf-8") as f:
        n = json.load(f)
    for name in path.split("/"):
        n = next(c for c in n.get("children", []) if c.get("name") == name)
    return n


def line_of_fire_origins(overrides, model, radius):
    """The line-of-fire rays start inside the robot's own capsule, level with the side mounts: a
    robot pressed against what it shoots at (the defended building) still casts from outside it."""
    y = model_node(model, WALKER_NODES["centerLeft"]).get("position", [0, 0, 0])[1]
    kids = [node("LineOfFire" + side, (sx * 0.55 * radius, y, 0)) for side, sx in (("Left", -1), ("Right", 1))]
    overrides.setdefault("shangShen/Torso", {}).setdefault("children", []).extend(kids)


def ai_robot(index):
    model, radius, height, avoids = AI_ROBOTS[index - 1]
    n = WALKER_NODES
    overrides = {}
    thruster_fittings(overrides)
    fit(overrides, n["body"], comp("DetectVisible", aiCtrl=""))
    line_of_fire_origins(overrides, "enemies/" + model, radius)
    comps = [
        comp("Rigidbody", mass=50.0, constraints=112),
        comp("CapsuleCollider", center=[0, r(height / 2), 0], radius=radius, height=height),
        comp("NavMeshAgent", speed=6.0, acceleration=3.0, angularSpeed=240.0, stoppingDistance=2.0, radius=radius,
             height=height, autoTraverseOffMeshLink=False),
        comp("AIControl", canAvoidMissile=avoids, damagePoint=n["damagePoint"], body=n["body"], leg=n["legRenderer"],
             head=n["head"], center=n["center"], centerLeft="shangShen/Torso/LineOfFireLeft",
             centerRight="shangShen/Torso/LineOfFireRight", thrusterUp=n["thrusterUp"],
             thrusterDown_01=n["thrusterDown_01"], thrusterDown_02=n["thrusterDown_02"], detectLayer=AI_DETECT,
             rotateSpeed=AI_TURN, legRotateSpeed=AI_LEG_TURN),
        comp("AILoadWeaponEquipment", leftPosition=n["mountLeft"], rightPosition=n["mountRight"], topPosition=n["mountTop"]),
    ]
    return nest("models/enemies/" + model, "AIRobot%d" % index, comps, overrides, layer="AIRobot")


def fly_npc(index):
    model, radius = FLYERS[index - 1]
    overrides = {}
    fit(overrides, "shangShen/Hull/Body", comp("DetectVisible", aiCtrl=""))
    comps = [
        comp("Rigidbody", mass=50.0, useGravity=False, constraints=112),
        comp("SphereCollider", radius=radius),
        comp("NavMeshAgent", speed=8.0, acceleration=4.0, angularSpeed=180.0, stoppingDistance=2.0, radius=radius,
             height=2.0, baseOffset=30.0, autoTraverseOffMeshLink=False),
        comp("AIControl", damagePoint="shangShen/DamagePoint", body="shangShen/Hull/Body", head="shangShen",
             center="shangShen/Center", centerLeft="shangShen/CenterLeft", centerRight="shangShen/CenterRight",
             detectLayer=AI_DETECT, rotateSpeed=AI_TURN),
        comp("AILoadWeaponEquipment", leftPosition="shangShen/MountLeft", rightPosition="shangShen/MountRight",
             topPosition="shangShen/MountTop"),
    ]
    return nest("models/enemies/" + model, "FlyNPC%d" % index, comps, overrides, layer="AIRobot")


def npc_defense():
    overrides = {}
    fit(overrides, "Station/Body", comp("DetectVisibleDefense", npcCtrl=""))
    comps = [
        comp("BoxCollider", center=[0, 6, 0], size=[16, 12, 16]),
        comp("NPCDefense", body="Station/Body", leg="Base", center="Center", damagePoint="DamagePoint",
             cameraPosition="CameraPosition"),
    ]
    return nest("models/enemies/DefenseStation", "NPCDefense", comps, overrides, layer="NPCBuilding")


SNIPES = [("Courier", "shangShen/Torso/Chest", "shangShen/Torso/Center", "shangShen/Torso/DamagePoint",
           "shangShen/cameraPosition", 1.5, 8.0),
          ("Hauler", "Body/Chassis", "Center", "DamagePoint", "cameraPosition", 3.0, 7.0)]


def npc_snipe(index):
    model, body, center, damage, camera, radius, height = SNIPES[index - 1]
    overrides = {}
    fit(overrides, body, comp("DetectVisibleNPC", npcCtrl=""))
    comps = [
        comp("Rigidbody", mass=50.0, constraints=112),
        comp("CapsuleCollider", center=[0, r(height / 2), 0], radius=radius, height=height),
        comp("NavMeshAgent", speed=6.0, acceleration=3.0, radius=radius, height=height, autoTraverseOffMeshLink=False),
        comp("NPCSnipe", canAvoidMissile=False, body=body, center=center, damagePoint=damage, cameraPosition=camera),
    ]
    return nest("models/enemies/" + model, "NPCSnipe%d" % index, comps, overrides, layer="AIRobot")


# --------------------------------------------------------------------------
# Bosses, their mounts and projectile pools, and the barrage's ground warnings
# --------------------------------------------------------------------------

BOSS_WEAPONS = read_table("BossWeaponData")

# Attack types (BossAttackType) and the seconds one projectile of each can stay out at most:
# flight and lifetime (a mine lies 30 s, a fire bomb burns 5 s after up to 3 s of flight).
NORMAL, BARRAGE, CARPET, MINE, FIRE, AIR, LASER, CALL, LOCK = range(1, 10)
PROJECTILE_LIFE = {NORMAL: None, BARRAGE: 5.0, CARPET: 5.0, MINE: 30.5, FIRE: 8.0, AIR: 2.0, LASER: 5.0, CALL: 0.0,
                   LOCK: 5.0}
# The floors the design data README asks for.
BOSS_POOL_FLOOR = {NORMAL: 6, BARRAGE: 12, CARPET: 10, MINE: 20, FIRE: 6, AIR: 5, LASER: 8, CALL: 1, LOCK: 5}
BARRAGE_HINTS = 16  # a whole volley of marks (at most 12) and a few to spare; a mark lasts 6 s


def shots_in_window(row, window):
    """The most shots of one mount inside any span of `window` seconds: warm-up, a magazine one
    interval apart, the shortest cooldown the mount can draw (the row's cdTime - 5, at least a
    frame), and the next volley two frames later."""
    ready, interval = float(row["attackReadyTime"]), float(row["attackInterval"])
    mag = max(1, int(row["magazineSize"]))
    cd = max(FIXED_DT, int(float(row["cdTime"])) - 5)
    times, t0 = [], 0.0
    while t0 < 200.0:
        shots = [t0 + ready + k * max(interval, FIXED_DT) for k in range(1, mag + 1)]
        times += shots
        t0 = shots[-1] + cd + 2 * FIXED_DT
    best = 0
    for i, a in enumerate(times):
        best = max(best, sum(1 for b in times[i:] if b - a <= window))
    return best


def boss_pool_size(attack_type):
    need = 1
    for row in BOSS_WEAPONS:
        if int(row["attackType"]) != attack_type:
            continue
        life = PROJECTILE_LIFE[attack_type]
        if life is None:
            life = min(5.0, float(row["attackDistance"]) / max(1.0, float(row["speed"])))
        need = max(need, shots_in_window(row, life) + 2 if life > 0 else 1)
    return max(need, BOSS_POOL_FLOOR[attack_type])


# Projectile kinds: model, component, trigger radius, extra settings.
PROJECTILES = {
    NORMAL: ("BossNormalMissile", "NormalMissile", 0.7),
    BARRAGE: ("BossBarrageMissile", "BarrageMissile", 0.6),
    CARPET: ("BossCarpetMissile", "MissileCarpet", 0.8),
    MINE: ("BossMineMissile", "MineMissile", 0.8),
    FIRE: ("BossFireMissile", "MissileFire", 0.9),
    AIR: ("BossAirMissile", "MissileAir", 6.0),
    LASER: ("BossLaserMissile", "MissileLaser", 0.6),
    CALL: ("BossCallRobot", "MissileCallRobot", 0.0),
    LOCK: ("BossLockMissile", "MissileLock", 0.6),
}
MINE_RING_RADIUS = 6.0  # the model's ring; it decides the blast range


def boss_projectile(attack_type, path):
    """The projectile under a pool at `path` (from the boss template's root)."""
    model, kind, radius = PROJECTILES[attack_type]
    me = path + "/Projectile"
    overrides = {}
    # Kinds flown by code ride kinematic bodies, so that their triggers sweep along each step.
    kinematic = attack_type in (BARRAGE, CARPET, LOCK, MINE)
    comps = [comp("Rigidbody", mass=1.0, useGravity=False, isKinematic=kinematic, constraints=112)]
    if attack_type == CALL:
        comps = [comp(kind)]
    elif attack_type == FIRE:
        comps += [comp("SphereCollider", radius=radius),
                  comp(kind, fireEffect=me + "/FirePatch", fireBackEffect=me + "/FireBack", thisCollider=me)]
    elif attack_type == MINE:
        comps += [comp("SphereCollider", isTrigger=True, radius=radius), comp(kind, roundLight=me + "/RoundLight")]
        # The ring is a body of its own on the default layer: the player's bullets pass through it.
        fit(overrides, "RoundLight", comp("Rigidbody", isKinematic=True, useGravity=False),
            comp("SphereCollider", isTrigger=True, radius=MINE_RING_RADIUS), comp("MineRoundLight", thisMissle=me))
    else:
        comps += [comp("SphereCollider", isTrigger=True, radius=radius), comp(kind)]
    return nest("models/projectiles/" + model, "Projectile", comps, overrides, layer="AIMissile")


# The flash each shot shows at a mount: model and the way it points (launchers that fire upward).
MUZZLE_FLASH = {NORMAL: ("MuzzleFlash", None), BARRAGE: ("MuzzleFlash", None), CARPET: ("MuzzleFlash", (-90, 0, 0)),
                FIRE: ("MuzzleFlash", None), LASER: ("LaserMuzzleGlow", None), LOCK: ("MuzzleFlash", (-90, 0, 0))}


def boss_mount(overrides, path, attack_type):
    pool = node("Pool", comps=[comp("BossMissileControl", needMissileCount=boss_pool_size(attack_type))],
                kids=[boss_projectile(attack_type, path + "/Pool")])
    mount = dict(attackType=attack_type, bossWeaponControl=path + "/Pool")
    kids = [pool]
    if attack_type in MUZZLE_FLASH:
        model, rot = MUZZLE_FLASH[attack_type]
        kids.append(nest("models/effects/" + model, "MuzzleFlash", rot=rot))
        mount["muzzleFlash"] = path + "/MuzzleFlash"
    fit(overrides, path, comp("BossWeaponEmitter", **mount))
    overrides[path].setdefault("children", []).extend(kids)


# Bosses by template number (bossType): model, template, visible body, health-bar anchor, aim
# point, head, capsule (radius, height), mounts (path, attack type) one, two and the tank's lock,
# and the boss's own settings.
BOSSES = [
    ("Tank", "BossTank", "Hull/Body", "Center", "DamagePoint", "Hull/Turret", 7.0, 14.0,
     [("Hull/Turret/Cannon/MountOne", NORMAL), ("Hull/Turret/NormalMissileEquipment/MountTwo", BARRAGE),
      ("Hull/Turret/BarrageMissileEquipment/MountLock", LOCK)],
     dict(rotateSpeed=3.0, downSpeed=50.0, agent=True, gravity=True)),
    ("Engineer", "BossEngineer", "shangShen/Torso/Chest", "Center", "shangShen/Torso/DamagePoint", "shangShen", 4.0, 17.0,
     [("shangShen/Torso/MountOne", CARPET), ("shangShen/Torso/MountTwo", CALL)],
     dict(rotateSpeed=5.0, downSpeed=50.0, agent=True, gravity=True)),
    ("Ship", "BossShip", "shangShen/Hull/Body", "shangShen/Center", "shangShen/DamagePoint", "shangShen", 7.5, 15.0,
     [("shangShen/Hull/Turret/MountOne", LASER), ("shangShen/Hull/MountTwo", MINE)],
     dict(rotateSpeed=2.0, downSpeed=0.0, agent=False, gravity=False)),
    ("Fire", "BossFire", "shangShen/Torso/Chest", "Center", "shangShen/Torso/DamagePoint", "shangShen", 4.0, 17.0,
     [("shangShen/Torso/MountOne", FIRE), ("shangShen/Torso/MountTwo", AIR)],
     dict(rotateSpeed=5.0, downSpeed=50.0, agent=True, gravity=True)),
]
TANK_WHEELS = 4


def npc_boss(index):
    model, name, body, center, aim, head, radius, height, mounts, extra = BOSSES[index - 1]
    overrides = {}
    fit(overrides, body, comp("DetectVisibleNPC", npcCtrl=""))
    for path, attack_type in mounts:
        boss_mount(overrides, path, attack_type)
    # The ship flies: its capsule lies along its length around the hull.
    capsule_center = [0, 0, 0] if index == 3 else [0, r(height / 2), 0]
    comps = [
        comp("Rigidbody", mass=200.0, useGravity=extra["gravity"], constraints=112),
        comp("CapsuleCollider", center=capsule_center, radius=radius, height=max(height, 2 * radius),
             direction=2 if index == 3 else 1),
    ]
    if extra["agent"]:
        comps.append(comp("NavMeshAgent", speed=8.0, acceleration=4.0, angularSpeed=30.0, stoppingDistance=3.0,
                          radius=radius, height=height, autoTraverseOffMeshLink=False))
    boss = dict(canAvoidMissile=False, bossType=index, npcDamagePoint=aim, center=center, body=body, head=head,
                weaponEmitterOne=mounts[0][0], weaponEmitterTwo=mounts[1][0],
                explosionPoints=[("shangShen/" if index == 3 else "") + "ExplosionPoints/P%d" % i for i in range(1, 7)],
                robotMass=200.0, rotateSpeed=extra["rotateSpeed"], downSpeed=extra["downSpeed"])
    if index == 1:
        boss.update(weaponEmitterLock=mounts[2][0], centerPos="Hull/Turret/CenterPos", maxdistanceAlive=100.0,
                    detectLayer=["Wall", "Ground", "PlayerRobot"], trackFlowControl="Tracks",
                    leftWheelControl="TrackLeft", rightWheelControl="TrackRight",
                    normalMissileEquipment="Hull/Turret/NormalMissileEquipment",
                    barrageMissileEquipment="Hull/Turret/BarrageMissileEquipment")
        fit(overrides, "Tracks", comp("LavaFlowControlUV", flowSpeedY=-160.0, enabled=False))
        for side in ("TrackLeft", "TrackRight"):
            fit(overrides, side, comp("WheelControl"))
            for i in range(1, TANK_WHEELS + 1):
                fit(overrides, "%s/Wheel_%d" % (side, i), comp("Wheel"))
    if index == 4:
        boss["fireThruster"] = "shangShen/Torso/fireThruster"
    comps.append(comp("BossControl", **boss))
    return nest("models/bosses/" + model, name, comps, overrides, layer="AIRobot")


def barrage_hint_pool():
    kids = [nest("models/effects/WarningMarker", "Hint%02d" % i,
                 [comp("HintBarrageMissile", timeAlive=6.0, delectLayer=["Ground", "Wall"])], active=False)
            for i in range(BARRAGE_HINTS)]
    return node("BarrageHintPool", comps=[comp("AttackHintControl", attackHintType=1)], kids=kids)

# --------------------------------------------------------------------------
# Weapons
# --------------------------------------------------------------------------

# Spinning barrel groups of the gun models.
GUN_SPINNERS = {2: ["Barrels"], 8: ["BarrelsTop", "BarrelsBottom"]}


def gun_equipment(n):
    overrides = {}
    for path in GUN_SPINNERS.get(n, []):
        fit(overrides, path, comp("GunGuanTurns", speedRotate=900))
    return nest("models/weapons/Gun%d" % n, "GunEquipment%d" % n, None, overrides)


def plain_equipment(kind, n):
    return nest("models/weapons/%s%d" % (kind, n), "%sEquipment%d" % (kind, n))


def missile_equipment(n):
    """A launcher mount: its pod tilts up for each launch."""
    return nest("models/weapons/Missile%d" % n, "MissileEquipment%d" % n, [comp("WeaponEquipmentControl", rotateTrackSpeed=5.0)])


def bullet(i, large):
    model = "models/projectiles/Shell" if large else "models/projectiles/Bullet"
    comps = [
        comp("Bullet"),
        comp("Rigidbody", mass=0.1, useGravity=False, constraints=112),
        comp("SphereCollider", isTrigger=True, radius=0.6 if large else 0.4),
    ]
    return nest(model, "Bullet%02d" % i, comps, active=False)


def gun_emitter(index):
    large = index == 2
    count = SHELLS if large else NORMAL_BULLETS
    pool = node("Bullets", comps=[comp("BulletControl")], kids=[bullet(i, large) for i in range(count)])
    kids = [
        node("bulletShotBack", kids=[nest("models/effects/ShellCasings", "ShellCasings")]),
        nest("models/effects/MuzzleFlash", "MuzzleFlash"),
        pool,
    ]
    comps = [comp("GunEmitter", bulletCtrl="Bullets", bulletShine="MuzzleFlash", bulletBack="bulletShotBack/ShellCasings")]
    return node("GunEmitter%d" % index, comps=comps, kids=kids)

LASER_MATERIALS = {"materialBule": "Weapon/LaserBlue", "materialRed": "Weapon/LaserRed", "materialYellow": "Weapon/LaserYellow"}
GLOW_MATERIALS = {"materialBule": "Weapon/LaserGlowBlue", "materialRed": "Weapon/LaserGlowRed",
                  "materialYellow": "Weapon/LaserGlowYellow"}


def laser_emitter():
    """The laser: its muzzle glow and a pool of beams with their direction marker. A beam's body
    is a small trigger that stays at the muzzle while firing and runs to the beam's front as it
    fades."""
    beams = [nest("models/projectiles/LaserBeam", "Beam%02d" % i,
                  [comp("Laser", detectLayer=LASER_DETECT, **LASER_MATERIALS), comp("SphereCollider", isTrigger=True, radius=1.0)],
                  layer="PlayerLaser", active=False) for i in range(LASER_BEAMS)]
    pool = node("Beams", comps=[comp("LaserControl", laserDirection="Beams/Direction")], kids=[node("Direction")] + beams)
    glow = nest("models/effects/LaserMuzzleGlow", "LaserMuzzleGlow")
    comps = [comp("LightLaserEmitter", laserCtrl="Beams", laserBack="LaserMuzzleGlow", **GLOW_MATERIALS)]
    return node("LaserEmitter", comps=comps, kids=[glow, pool])


def missile(i):
    comps = [
        comp("Missile"),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("SphereCollider", isTrigger=True, radius=0.8),
    ]
    return nest("models/projectiles/Missile", "Missile%02d" % i, comps, layer="PlayerMissile", active=False)


def missile_emitter():
    pool = node("Missiles", comps=[comp("MissileControl")], kids=[missile(i) for i in range(MISSILES)])
    return node("MissileEmitter", comps=[comp("TrackMissileEmitter", missileCtrl="Missiles")], kids=[pool])

# --------------------------------------------------------------------------
# Effect pools and services
# --------------------------------------------------------------------------

EXPLOSION_PARTS = ["Flash", "Core", "Fireball", "Sparks", "Smoke"]


def bullet_hit_pool():
    kids = []
    for i in range(BULLET_HITS):
        name = "Hit%02d" % i
        kids.append(nest("models/effects/BulletHit", name, [comp("BulletGoldEffect", particle=name + "/Sparks", anim=name)],
                         active=False))
    return node("BulletHitPool", comps=[comp("BulletGoldEffectControl")], kids=kids)


def laser_hit_pool():
    kids = []
    for i in range(LASER_HITS):
        name = "Hit%03d" % i
        kids.append(nest("models/effects/LaserHit", name, [comp("LaserEffect", particle=name + "/Sparks")], active=False))
    return node("LaserHitPool", comps=[comp("LaserEffectControl")], kids=kids)


def explosion_pool(name, model, count):
    kids = []
    for i in range(count):
        item = "Explosion%02d" % i
        kids.append(nest(model, item, [comp("MissileEffect", particles=[item + "/" + p for p in EXPLOSION_PARTS])],
                         active=False))
    return node(name, comps=[comp("MissileEffectControl")], kids=kids)


def services():
    return {
        "services/UIRoot": node("UI Root", layer="UI", comps=[comp("UIRoot"), comp("UIMyRoot"), comp("UIControlLevel")]),
        # One camera is kept for the whole run, made by whichever scene comes first (the menu
        # scene, or a battle started from the command line), so it carries the menu scene's rest
        # pose (tools/gen_menu_templates.py, CAMERA_POSITION and CAMERA_ANGLES) and leaves the
        # hangar overlay's layer "GUI" (19) to the overlay camera.
        "services/BattleCamera": node("Main Camera", tag="MainCamera", pos=(0, 6.6, 19.5), rot=(7, 180, 0), comps=[
            comp("Camera", fieldOfView=60.0, nearClipPlane=0.5, farClipPlane=1500.0, cullingMask=~(1 << 19)),
            comp("AudioListener"),
            comp("SmoothFollowPlayer", detectLayer=["Wall"], shakeDistance=6.0, shakeEuler=8.0,
                 uiOriginPosition=[0, 6.6, 19.5], uiOriginEulerAngles=[7, 180, 0]),
        ]),
        "services/LockAimDetect": node("LockAimDetect", comps=[comp("LockAimDetect")]),
        "services/WeaponRecycleAll": node("WeaponRecycleAll", comps=[comp("WeaponRecycleAll")]),
    }

# --------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------


def templates():
    t = {}
    for g in range(1, 7):
        t["robots/PlayerRobot%d" % g] = player_robot(g)
        t["robots/ShowRobot%d" % g] = show_robot(g)
    for i in range(1, 9):
        t["enemies/AIRobot%d" % i] = ai_robot(i)
    for i in range(1, 5):
        t["enemies/FlyNPC%d" % i] = fly_npc(i)
    t["enemies/NPCDefense"] = npc_defense()
    for i in range(1, 3):
        t["enemies/NPCSnipe%d" % i] = npc_snipe(i)
    for i in range(1, 5):
        t["enemies/" + BOSSES[i - 1][1]] = npc_boss(i)
    for i in range(1, 9):
        t["weapons/GunEquipment%d" % i] = gun_equipment(i)
    for i in range(1, 7):
        t["weapons/LaserEquipment%d" % i] = plain_equipment("Laser", i)
        t["weapons/MissileEquipment%d" % i] = missile_equipment(i)
    for i in (1, 2):
        t["weapons/GunEmitter%d" % i] = gun_emitter(i)
    t["weapons/LaserEmitter"] = laser_emitter()
    t["weapons/MissileEmitter"] = missile_emitter()
    t["effects/BulletHitPool"] = bullet_hit_pool()
    t["effects/LaserHitPool"] = laser_hit_pool()
    t["effects/ExplosionPool"] = explosion_pool("ExplosionPool", "models/effects/Explosion", EXPLOSIONS)
    t["effects/BossDeathExplosionPool"] = explosion_pool("BossDeathExplosionPool", "models/effects/BossDeathExplosion",
                                                         BOSS_EXPLOSIONS)
    t["effects/BarrageHintPool"] = barrage_hint_pool()
    t.update(services())
    return t


def main(argv):
    files = {os.path.join(OUT, name + ".json"): tree for name, tree in templates().items()}
    return write_or_check(files, "gen_battle_templates", "--check" in argv,
                          "bullets %d per gun, %d per shell gun, %d missiles per launcher" %
                          (NORMAL_BULLETS, SHELLS, MISSILES))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
