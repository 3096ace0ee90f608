#!/usr/bin/env python3
"""Generates Halvaster's battle gameplay templates.

Writes, under resources/templates/: the six player robots and their display twins (robots/),
the eight AI robots, four flying units, the defended building, the two snipe targets and the four
bosses as the driver places them (enemies/), the gun mounts and gun emitters with their bullet
pools, the laser and launcher mounts (weapons/), the shared effect pools (effects/), the battle's
kept services (services/) and the first form of the battle screens (ui/). Each gameplay template
nests its visual model from resources/templates/models/ (tools/gen_models.py) and fits its
components onto the model's named nodes.

    python3 tools/gen_battle_templates.py            # write the files
    python3 tools/gen_battle_templates.py --check    # regenerate in memory and compare

Pool sizes come from the design tables (resources/GameData), so that the shipped layouts never
run a pool dry. Standard library only, deterministic.
"""

import json
import math
import os
import sys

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
    n = {"template": template, "name": name}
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
    if comps:
        n["components"] = comps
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
    model, _, _, _, top = PLAYER_ROBOTS[group - 1]
    n = WALKER_NODES
    comps = [comp("RobotLoadWeaponEquipment", leftPosition=n["mountLeft"], rightPosition=n["mountRight"],
                  topPosition=n["mountTop"] if top else None)]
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
AI_DETECT = ["Wall", "Ground", "PlayerRobot"]


def ai_robot(index):
    model, radius, height, avoids = AI_ROBOTS[index - 1]
    n = WALKER_NODES
    overrides = {}
    thruster_fittings(overrides)
    fit(overrides, n["body"], comp("DetectVisible", aiCtrl=""))
    comps = [
        comp("Rigidbody", mass=50.0, constraints=112),
        comp("CapsuleCollider", center=[0, r(height / 2), 0], radius=radius, height=height),
        comp("NavMeshAgent", speed=6.0, acceleration=3.0, angularSpeed=240.0, stoppingDistance=2.0, radius=radius,
             height=height, autoTraverseOffMeshLink=False),
        comp("AIControl", canAvoidMissile=avoids, damagePoint=n["damagePoint"], body=n["body"], leg=n["legRenderer"],
             head=n["head"], center=n["center"], centerLeft=n["centerLeft"], centerRight=n["centerRight"],
             thrusterUp=n["thrusterUp"], thrusterDown_01=n["thrusterDown_01"], thrusterDown_02=n["thrusterDown_02"],
             detectLayer=AI_DETECT),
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
             height=2.0, baseOffset=30.0),
        comp("AIControl", damagePoint="shangShen/DamagePoint", body="shangShen/Hull/Body", head="shangShen",
             center="shangShen/Center", centerLeft="shangShen/CenterLeft", centerRight="shangShen/CenterRight",
             detectLayer=AI_DETECT),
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
        comp("NPCSnipe", canAvoidMissile=False, center=center, damagePoint=damage, cameraPosition=camera),
    ]
    return nest("models/enemies/" + model, "NPCSnipe%d" % index, comps, overrides, layer="AIRobot")


BOSSES = [("Tank", "BossTank", 7.0, 8.0), ("Engineer", "BossEngineer", 4.0, 14.0), ("Ship", "BossShip", 7.0, 6.0),
          ("Fire", "BossFire", 4.0, 14.0)]


def npc_boss(index):
    model, name, radius, height = BOSSES[index - 1]
    comps = [
        comp("CapsuleCollider", center=[0, r(height / 2), 0], radius=radius, height=max(height, 2 * radius)),
        comp("BossControl", canAvoidMissile=False, npcDamagePoint="Center", center="Center"),
    ]
    return nest("models/bosses/" + model, name, comps, layer="AIRobot")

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
        "services/BattleCamera": node("Main Camera", tag="MainCamera", pos=(0, 30, -60), rot=(20, 0, 0), comps=[
            comp("Camera", fieldOfView=60.0, nearClipPlane=0.5, farClipPlane=1500.0),
            comp("AudioListener"),
            comp("SmoothFollowPlayer", detectLayer=["Wall"], shakeDistance=6.0, shakeEuler=8.0,
                 uiOriginPosition=[0, 30, -60], uiOriginEulerAngles=[20, 0, 0]),
        ]),
        "services/LockAimDetect": node("LockAimDetect", comps=[comp("LockAimDetect")]),
        "services/WeaponRecycleAll": node("WeaponRecycleAll", comps=[comp("WeaponRecycleAll")]),
    }

# --------------------------------------------------------------------------
# The first form of the battle screens
# --------------------------------------------------------------------------


def sprite(name, sprite_name, size, depth, color=None, active=True, pos=None):
    c = comp("UISprite", sprite=sprite_name, width=size[0], height=size[1], depth=depth)
    if color:
        c["color"] = color
    return node(name, pos=pos, comps=[c], active=active)


def screens():
    play = node("UIPlay", comps=[
        comp("UIPanel", depth=10),
        comp("UIPlay", sightBead="SightBead", lockSprite="LockRing", rocketLockSprite="RocketLock", warningSprite="Warning"),
        comp("UIJoyStick"),
        comp("GestureRecognition"),
    ], kids=[
        sprite("SightBead", "sight_bead", (56, 56), 5, active=False),
        sprite("LockRing", "lock_ring", (200, 200), 4, color="#ff5a3c", active=False),
        sprite("RocketLock", "rocket_lock", (200, 200), 3, color="#ffd24a", active=False),
        node("Warning", pos=(0, 150, 0), active=False, comps=[comp("UILabel", text="WARNING", fontSize=40, color="#ff4a3a",
                                                                   width=400, height=60, alignment="Center", depth=6)]),
    ])
    return {
        "ui/UIPlay": play,
        "ui/UILoading": node("UILoading", comps=[comp("UILoading")]),
        "ui/UIHintPanel": node("UIHintPanel", comps=[comp("UIHintPanel")]),
        "ui/UIPlayPause": node("UIPlayPause", comps=[comp("UIPlayPause")]),
        "ui/UIPlaySuccess": node("UIPlaySuccess", comps=[comp("UIPlaySuccess")]),
        "ui/UIPlayFail": node("UIPlayFail", comps=[comp("UIPlayFail")]),
    }

# --------------------------------------------------------------------------
# Stand-in models: plain shapes with the models' node names and clips, used inline while
# resources/templates/models/ is not there yet.
# --------------------------------------------------------------------------

MODELS_DIR = os.path.join(OUT, "models")


def mesh(name, shape, pos, scale, color, rot=None, kids=None, active=True, material=None):
    c = comp("MeshRenderer", shape=shape, color=color)
    if material:
        c["material"] = material
    return node(name, pos, rot, scale, [c], kids, active)


def clip(name, length, wrap, curves):
    return {"name": name, "length": r(length), "wrapMode": wrap,
            "curves": [{"path": p, "property": prop, "keys": [[r(x) for x in k] for k in keys]} for p, prop, keys in curves]}


def flame(name, pos, rot):
    kids = [mesh("Outer", "Cone", (0, 0, 0.8), (0.7, 1.6, 0.7), "#4aa0ff", rot=(90, 0, 0), material="Effect/Thruster")]
    anim = comp("Animation", clip="ThrusterUV", playAutomatically=True, wrapMode="Loop",
                clips=[clip("ThrusterUV", 0.2, "Loop", [("Outer", "scale", [[0, 0.7, 1.6, 0.7], [0.1, 0.8, 1.9, 0.8],
                                                                              [0.2, 0.7, 1.6, 0.7]])])])
    return node(name, pos, rot, None, [anim], kids, active=False)


def burst(name, color, count, speed, size, life=0.4, looping=False, rate=0, active=True):
    c = comp("ParticleSystem", material="Effect/Explosion", duration=0.5, looping=looping, playOnAwake=False,
             startLifetime=life, startSpeed=speed, startSize=size, startColor=color, endColor=color[:7] + "00",
             endSize=0.3, emissionRate=rate, maxParticles=max(count, 8), shape="Sphere", shapeRadius=0.3,
             simulationSpace="World", randomness=0.5)
    if count:
        c["bursts"] = [{"time": 0, "count": count}]
    return node(name, comps=[c], active=active)


def walker(main, dark, glow, height, top):
    s = height / 8.0
    hip = 3.6 * s

    def leg(side):
        x = -0.7 * s if side == "L" else 0.7 * s
        knee = node("Knee" + side, (0, -1.8 * s, 0), kids=[mesh("Shin", "Cube", (0, -0.9 * s, 0), (0.6 * s, 1.8 * s, 0.7 * s), main),
                                                          mesh("Foot", "Cube", (0, -1.75 * s, 0.3 * s), (0.8 * s, 0.3 * s, 1.3 * s), dark)])
        return node("Hip" + side, (x, hip, 0), kids=[mesh("Thigh", "Cube", (0, -0.9 * s, 0), (0.65 * s, 1.8 * s, 0.75 * s), dark), knee])

    torso_kids = [
        mesh("Abdomen", "Cube", (0, 0.4 * s, 0), (1.6 * s, 0.8 * s, 1.1 * s), dark),
        mesh("Chest", "Cube", (0, 1.6 * s, 0), (2.8 * s, 1.8 * s, 1.7 * s), main),
        mesh("Cockpit", "Cube", (0, 2.9 * s, 0.15 * s), (1.1 * s, 0.8 * s, 1.1 * s), dark,
             kids=[mesh("Visor", "Cube", (0, 0.1, 0.5), (0.8, 0.25, 0.08), glow, material="Effect/Flash")]),
        node("MountLeft", (-2.0 * s, 1.7 * s, 0.2 * s)),
        node("MountRight", (2.0 * s, 1.7 * s, 0.2 * s)),
        node("DamagePoint", (0, 1.5 * s, 0)),
        node("Center", (0, 4.2 * s, 0)),
        node("CenterLeft", (-2.0 * s, 1.7 * s, 0)),
        node("CenterRight", (2.0 * s, 1.7 * s, 0)),
        node("CenterEmitter", (0, 1.7 * s, 0)),
        flame("ThrusterUp", (0, 1.4 * s, -1.0 * s), (0, 180, 0)),
        flame("ThrusterDown_01", (-0.6 * s, 0.3 * s, -0.7 * s), (90, 0, 0)),
        flame("ThrusterDown_02", (0.6 * s, 0.3 * s, -0.7 * s), (90, 0, 0)),
        node("FlyBack", (0, 0.2 * s, -0.7 * s), (90, 0, 0), comps=[comp(
            "ParticleSystem", material="Effect/Thruster", duration=1.0, looping=True, playOnAwake=False, startLifetime=0.35,
            startSpeed=12.0, startSize=1.2, startColor="#4aa0ff", endColor="#4aa0ff00", endSize=0.3, emissionRate=30,
            maxParticles=24, shape="Cone", shapeRadius=0.3, shapeAngle=12.0, simulationSpace="World", randomness=0.4)]),
    ]
    if top:
        torso_kids.insert(4, node("MountTop", (0, 2.9 * s, -0.9 * s)))
    shang = node("shangShen", (0, hip + 0.4 * s, 0), kids=[
        node("Torso", kids=torso_kids),
        node("cameraNormalPos", (0, 9.0 * s, -21)),
        node("cameraFlyPos", (0, 11.0 * s, -24)),
        node("cameraDir", (0, 3.0 * s, 0)),
        node("cameraDirToPlayer", (0, 3.0 * s, 0)),
    ])
    xia = node("xiaShen", kids=[node("Hips", (0, hip, 0), kids=[mesh("Pelvis", "Cube", (0, 0, 0), (1.9 * s, 0.8 * s, 1.2 * s), dark)]),
                                leg("L"), leg("R")])
    shadows = [node("ShadowLow", (0, 0.05, 0), (90, 0, 0), (3.2 * s, 3.2 * s, 1),
                    [comp("MeshRenderer", shape="Quad", color="#00000080")]),
               node("ShadowHigh", (0, 0.05, 0), (90, 0, 0), (4 * s, 4 * s, 1),
                    [comp("MeshRenderer", shape="Quad", color="#000000a0")], active=False)]

    def swing(a, knee):
        return [("HipL", "rotation", [[0, a, 0, 0], [0.5, -a, 0, 0], [1, a, 0, 0]]),
                ("HipR", "rotation", [[0, -a, 0, 0], [0.5, a, 0, 0], [1, -a, 0, 0]]),
                ("HipL/KneeL", "rotation", [[0, 0, 0, 0], [0.25, knee, 0, 0], [0.5, 0, 0, 0], [1, 0, 0, 0]]),
                ("HipR/KneeR", "rotation", [[0, 0, 0, 0], [0.5, 0, 0, 0], [0.75, knee, 0, 0], [1, 0, 0, 0]])]

    def pose(hipA, kneeA, torsoA, length=0.4):
        return [("HipL", "rotation", [[0, hipA, 0, 0], [length, hipA, 0, 0]]),
                ("HipR", "rotation", [[0, hipA, 0, 0], [length, hipA, 0, 0]]),
                ("HipL/KneeL", "rotation", [[0, kneeA, 0, 0], [length, kneeA, 0, 0]]),
                ("HipR/KneeR", "rotation", [[0, kneeA, 0, 0], [length, kneeA, 0, 0]]),
                ("shangShen/Torso", "rotation", [[0, torsoA, 0, 0], [length, torsoA, 0, 0]])]

    def rename(curves):
        return [("xiaShen/" + p if p.startswith("Hip") else p, prop, keys) for p, prop, keys in curves]

    clips = [
        clip("Zou", 1.0, "Loop", rename(swing(28, 40))),
        clip("ZhanLi", 0.4, "Loop", rename(pose(0, 0, 0))),
        clip("QiTiao", 0.4, "ClampForever", rename(pose(-30, 50, 8))),
        clip("ChongCi", 0.4, "ClampForever", rename(pose(15, 20, 18))),
        clip("XiaLuo", 0.5, "Once", rename([("HipL", "rotation", [[0, -25, 0, 0], [0.5, 0, 0, 0]]),
                                            ("HipR", "rotation", [[0, -25, 0, 0], [0.5, 0, 0, 0]]),
                                            ("HipL/KneeL", "rotation", [[0, 45, 0, 0], [0.5, 0, 0, 0]]),
                                            ("HipR/KneeR", "rotation", [[0, 45, 0, 0], [0.5, 0, 0, 0]])])),
    ]
    for death in ("SiWang", "SiWang_01"):
        clips.append(clip(death, 1.0, "ClampForever", rename([("shangShen/Torso", "rotation", [[0, 0, 0, 0], [1, 55, 0, 0]]),
                                                              ("HipL", "rotation", [[0, 0, 0, 0], [1, -40, 0, 0]]),
                                                              ("HipR", "rotation", [[0, 0, 0, 0], [1, -40, 0, 0]])])))
    anim = comp("Animation", clip="ZhanLi", playAutomatically=True, wrapMode="Loop", clips=clips)
    return node("Walker", comps=[anim], kids=[xia, shang] + shadows)


def flyer(main, dark, glow, radius):
    s = radius / 2.5
    shang = node("shangShen", kids=[
        node("Hull", kids=[mesh("Body", "Sphere", (0, 0, 0), (3.0 * s, 1.3 * s, 4.2 * s), main),
                           mesh("WingL", "Cube", (-2.4 * s, 0, -0.3 * s), (2.6 * s, 0.25 * s, 1.6 * s), dark),
                           mesh("WingR", "Cube", (2.4 * s, 0, -0.3 * s), (2.6 * s, 0.25 * s, 1.6 * s), dark),
                           mesh("Eye", "Sphere", (0, 0.1 * s, 1.9 * s), (0.8 * s, 0.5 * s, 0.5 * s), glow, material="Effect/Flash")]),
        node("MountLeft", (-2.6 * s, -0.3 * s, 0.6 * s)),
        node("MountRight", (2.6 * s, -0.3 * s, 0.6 * s)),
        node("MountTop", (0, 0.9 * s, 0)),
        node("DamagePoint"),
        node("Center", (0, 2.2 * s, 0)),
        node("CenterLeft", (-2.6 * s, 0, 0)),
        node("CenterRight", (2.6 * s, 0, 0)),
    ])
    hover = clip("Hover", 2.0, "Loop", [("shangShen/Hull", "position", [[0, 0, 0, 0], [1, 0, 0.4, 0], [2, 0, 0, 0]])])
    return node("Flyer", comps=[comp("Animation", clip="Hover", playAutomatically=True, wrapMode="Loop", clips=[hover])],
                kids=[shang])


def gun_model(n):
    twin = n >= 3
    big = n in (3, 5, 7)
    color = ["#8a9099", "#6f7680", "#545b66", "#7d848e", "#5e656f", "#8a9099", "#4d535c", "#6f7680"][n - 1]
    d = 0.55 if big else 0.35
    length = 3.2 if big else 2.6
    kids = [mesh("Housing", "Cube", (0, 0, 0.4), (1.0, 1.1 if twin else 0.8, 1.8), color)]
    if twin:
        for label, y in (("Top", 1.0), ("Bottom", -1.0)):
            kids.append(mesh("Barrel" + label, "Cylinder", (0, y, length * 0.5), (d, length * 0.5, d), "#2c3036", rot=(90, 0, 0)))
            kids.append(node("Muzzle" + label, (0, y, length)))
        if n == 8:
            kids = [k for k in kids if not k["name"].startswith("Barrel")]
            kids += [node("Barrels" + label, (0, y, 0), kids=[
                mesh("Barrel", "Cylinder", (0.15, 0, length * 0.5), (d, length * 0.5, d), "#2c3036", rot=(90, 0, 0)),
                mesh("Barrel2", "Cylinder", (-0.15, 0, length * 0.5), (d, length * 0.5, d), "#2c3036", rot=(90, 0, 0))])
                     for label, y in (("Top", 1.0), ("Bottom", -1.0))]
    else:
        barrels = [mesh("Barrel", "Cylinder", (0, 0, length * 0.5), (d, length * 0.5, d), "#2c3036", rot=(90, 0, 0))]
        if n == 2:
            kids.append(node("Barrels", kids=barrels + [mesh("Barrel2", "Cylinder", (0.2, 0.1, length * 0.5), (d * 0.7, length * 0.5, d * 0.7),
                                                             "#2c3036", rot=(90, 0, 0))]))
        else:
            kids += barrels
        kids.append(node("Muzzle", (0, 0, length)))
    return node("Gun", kids=kids)


def pod_model(kind, n):
    color = "#5fa8ff" if kind == "Laser" else "#c8ccd2"
    kids = [mesh("Case", "Cube", (0, 0, 0.5), (1.2, 1.2, 2.2), "#6f7680"),
            mesh("Tip", "Cylinder" if kind == "Laser" else "Cube", (0, 0, 1.9), (0.5, 0.6, 0.5) if kind == "Laser" else (1.0, 1.0, 0.4),
                 color, rot=(90, 0, 0) if kind == "Laser" else None),
            node("Muzzle", (0, 0, 2.3))]
    return node(kind, kids=kids)


def effect_model(kind):
    if kind == "BulletHit":
        anim = comp("Animation", clip="Hit", playAutomatically=False, wrapMode="Once",
                    clips=[clip("Hit", 0.5, "Once", [("Sparks", "scale", [[0, 1, 1, 1], [0.5, 1.2, 1.2, 1.2]])])])
        return node("BulletHit", comps=[anim], kids=[burst("Sparks", "#ffd27a", 10, 9.0, 0.5)])
    if kind in ("Explosion", "BossDeathExplosion"):
        k = 2.0 if kind == "BossDeathExplosion" else 1.0
        return node(kind, kids=[burst("Flash", "#fff2c0", 1, 0.0, 8.0 * k, 0.2), burst("Core", "#ffb347", 12, 6.0 * k, 3.0 * k),
                                burst("Fireball", "#ff6a2a", 16, 9.0 * k, 2.5 * k, 0.5), burst("Sparks", "#ffe08a", 20, 18.0 * k, 0.5),
                                burst("Smoke", "#3a3a3a", 10, 3.0 * k, 4.0 * k, 0.5)])
    if kind == "MuzzleFlash":
        return burst("MuzzleFlash", "#ffe08a", 0, 3.0, 1.4, 0.08, looping=True, rate=40)
    if kind == "ShellCasings":
        return burst("ShellCasings", "#d8a84a", 0, 4.0, 0.25, 0.5, looping=True, rate=12)
    raise KeyError(kind)


def projectile_model(kind):
    if kind == "Bullet":
        return node("Bullet", kids=[mesh("Tracer", "Capsule", (0, 0, 0), (0.25, 1.2, 0.25), "#ffd36a", rot=(90, 0, 0), material="Effect/Flash")])
    return node("Shell", kids=[mesh("Tracer", "Capsule", (0, 0, 0), (0.5, 1.1, 0.5), "#ff9a3a", rot=(90, 0, 0), material="Effect/Flash")])


def boss_model(kind):
    if kind == "Tank":
        kids = [mesh("Hull", "Cube", (0, 2.5, 0), (12, 4, 16), "#6e5a3e", kids=[
            node("Turret", (0, 0.9, 0), kids=[mesh("Dome", "Cube", (0, 0, 0), (0.55, 0.6, 0.4), "#7e6a4a")])])]
    elif kind == "Ship":
        kids = [node("shangShen", kids=[node("Hull", kids=[mesh("Body", "Sphere", (0, 0, 0), (14, 5, 18), "#3c4a5a")])])]
    else:
        kids = [node("shangShen", (0, 7, 0), kids=[mesh("Torso", "Cube", (0, 2, 0), (7, 6, 5), "#7a2a22")]),
                mesh("Legs", "Cube", (0, 3.5, 0), (5, 7, 3), "#3a3a40")]
    return node(kind, kids=kids + [node("Center", (0, 10, 0))])


ENEMY_COLORS = ["#7b8089", "#c23a2e", "#dd7f26", "#7e2520", "#8d939c", "#5a2320", "#e3b23c", "#b38a2a"]


def standin(template):
    kind, name = template.split("/")[1:]
    if kind == "robots":
        _, _, _, height, top = next(p for p in PLAYER_ROBOTS if p[0] == name)
        return walker("#e9edf2", "#2f6fd6", "#5fe3ff", height, top)
    if kind == "enemies":
        if name in [a[0] for a in AI_ROBOTS]:
            i = [a[0] for a in AI_ROBOTS].index(name)
            return walker(ENEMY_COLORS[i], "#2d3036", "#ff5a3c", AI_ROBOTS[i][2], True)
        if name in [f[0] for f in FLYERS]:
            i = [f[0] for f in FLYERS].index(name)
            return flyer(ENEMY_COLORS[i + 2], "#2d3036", "#ff5a3c", FLYERS[i][1])
        if name == "Courier":
            w = walker("#e3b23c", "#2c2e33", "#ffd24a", 8.0, False)
            w["children"][1]["children"].append(node("cameraPosition", (0, 25, -40), (25, 0, 0)))
            return w
        if name == "Hauler":
            return node("Hauler", kids=[node("Body", kids=[mesh("Chassis", "Cube", (0, 3, 0), (6, 3, 9), "#e3b23c")]),
                                        node("Center", (0, 6, 0)), node("DamagePoint", (0, 3, 0)),
                                        node("cameraPosition", (0, 25, -40), (25, 0, 0))])
        if name == "DefenseStation":
            return node("DefenseStation", kids=[node("Station", kids=[mesh("Body", "Cube", (0, 6, 0), (14, 12, 14), "#6f8db0")]),
                                                mesh("Base", "Cube", (0, 0.5, 0), (18, 1, 18), "#3a4352"),
                                                node("Center", (0, 13, 0)), node("DamagePoint", (0, 6, 0)),
                                                node("CameraPosition", (0, 30, -50), (25, 0, 0))])
    if kind == "bosses":
        return boss_model(name)
    if kind == "weapons":
        if name.startswith("Gun"):
            return gun_model(int(name[3:]))
        return pod_model("Laser" if name.startswith("Laser") else "Missile", int(name[-1]))
    if kind == "effects":
        return effect_model(name)
    if kind == "projectiles":
        return projectile_model(name)
    raise KeyError(template)


def find(tree, path):
    at = tree
    for part in [p for p in path.split("/") if p]:
        at = next(k for k in at.get("children", []) if k["name"] == part)
    return at


def inline(n):
    """A nested-model node made into a plain tree from the stand-in models."""
    if "template" in n and n["template"].startswith("models/"):
        tree = json.loads(json.dumps(standin(n["template"])))
        for key in ("name", "layer", "tag", "active", "position", "rotation"):
            if key in n:
                tree[key] = n[key]
        tree["components"] = tree.get("components", []) + n.get("components", [])
        for path, ov in n.get("overrides", {}).items():
            target = find(tree, path)
            target["components"] = target.get("components", []) + ov.get("components", [])
        n = tree
    if "children" in n:
        n["children"] = [inline(k) for k in n["children"]]
    # Keys in the order the engine's dumps use, so files read naturally.
    order = ["name", "layer", "tag", "active", "position", "rotation", "scale", "components", "children"]
    return {k: n[k] for k in order if k in n} if "template" not in n else n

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
        t["weapons/MissileEquipment%d" % i] = plain_equipment("Missile", i)
    for i in (1, 2):
        t["weapons/GunEmitter%d" % i] = gun_emitter(i)
    t["effects/BulletHitPool"] = bullet_hit_pool()
    t["effects/ExplosionPool"] = explosion_pool("ExplosionPool", "models/effects/Explosion", EXPLOSIONS)
    t["effects/BossDeathExplosionPool"] = explosion_pool("BossDeathExplosionPool", "models/effects/BossDeathExplosion",
                                                         BOSS_EXPLOSIONS)
    t.update(services())
    t.update(screens())
    if not os.path.isdir(MODELS_DIR):
        t = {k: inline(v) for k, v in t.items()}
    return t


def render(tree):
    return json.dumps(tree, indent=1) + "\n"


def main(argv):
    check = "--check" in argv
    stale = []
    for name, tree in sorted(templates().items()):
        path = os.path.join(OUT, name + ".json")
        text = render(tree)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(name)
            except OSError:
                stale.append(name)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    if check:
        if stale:
            print("gen_battle_templates: out of date (run tools/gen_battle_templates.py): " + ", ".join(stale))
            return 1
        print("gen_battle_templates: %d templates up to date" % len(templates()))
        return 0
    print("gen_battle_templates: wrote %d templates (bullets %d per gun, %d per shell gun)" %
          (len(templates()), NORMAL_BULLETS, SHELLS))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
