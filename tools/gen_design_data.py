#!/usr/bin/env python3
"""Generates Halvaster's design tables and level layouts.

Writes resources/GameData/<Table>.txt (twelve tables) and
resources/GameData/LevelInfo/level1.txt .. level60.txt, then runs a self-check
(row counts, cross-references, positive divisors, safe wave structure) and a
rough balance model.  Standard library only, deterministic: running it twice
gives byte-identical files.

    python3 tools/gen_design_data.py            # write files, check, print summary
    python3 tools/gen_design_data.py --check    # regenerate and compare with the files on disk
    python3 tools/gen_design_data.py --report   # also print the per-level balance table

The arena frame the layouts assume, and the template index ranges, are
described in resources/GameData/README.md; the constants below are the source
of truth for both.
"""

import math
import os
import sys

from template_files import write_or_check

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "resources", "GameData")
LAYOUT_DIR = os.path.join(OUT, "LevelInfo")

# --------------------------------------------------------------------------
# Frame of the arenas (see README.md)
# --------------------------------------------------------------------------
ARENA_HALF = 100.0              # ground from -100 to 100 on x and z, top at y = 0
MAP_WIDTH = MAP_LENGTH = 180.0  # GameController.mapWidth / mapLength
# The follow anchor is 20 behind the start and the opening glide begins 50 further back: a start
# 45 inside the south wall keeps the anchor 25 inside, out of the wall when the robot is shoved
# back in the first seconds, and the glide comes in over the arenas' gate.
PLAYER_START = (0.0, 0.0, -55.0)
PLAYER_START_DEFENSE = (0.0, 0.0, -35.0)
PLAYER_ROT = (0.0, 0.0, 0.0)    # facing +z
ENEMY_ROT = (0.0, 180.0, 0.0)   # facing -z, toward the player
BUILDING_POS = (0.0, 0.0, -70.0)
BOSS_POS = (0.0, 5.0, 40.0)
# Spawn slots (x, z): every robot / flying unit spawns on one of these.
SLOT_X = (-75, -50, -25, 0, 25, 50, 75)
SLOT_Z = (10, 35, 60, 85)
SLOTS = [(x, z) for z in SLOT_Z for x in SLOT_X]
# Slots of the guards that wait at the boss arenas' trigger volumes 4 and 5.
TRIGGER_VOLUMES = {4: (-50.0, -20.0), 5: (50.0, -20.0)}
# Snipe paths of every *_ZuJi scene: SnipePathInfo 1..3, points (x, z) at ground level.
SNIPE_PATHS = {
    1: [(-20, 30), (-70, 40), (-75, -30), (-20, -50), (40, -30), (80, 20), (85, 85)],
    2: [(20, 30), (70, 40), (75, -30), (20, -50), (-40, -30), (-80, 20), (-85, 85)],
    3: [(0, 40), (-60, 20), (-30, -40), (30, -40), (60, 20), (30, 70), (-85, 85)],
}
# Trigger volume i of a snipe scene (SenceControl.triggerPoints[i-1], TriggerPoint id i) sits on
# path i at the third point.
SNIPE_TRIGGERS = {p: SNIPE_PATHS[p][2] for p in SNIPE_PATHS}
BOSS_PATROL = [(0, 70), (43, 45), (43, -5), (0, -30), (-43, -5), (-43, 45)]
# Level 1 tutorial pieces (scene chengShi_JianMie_01)
TUTORIAL_GUN_TARGET = (0.0, 0.0, -25.0)
TUTORIAL_MOVE_POINTS = ((-20.0, 20.0, -5.0), (20.0, 20.0, -5.0))
TUTORIAL_FIRE_TARGET = (0.0, 0.0, 45.0)
TUTORIAL_ROOKIES = ((-25.0, 0.0, 60.0), (25.0, 0.0, 60.0))

# --------------------------------------------------------------------------
# Template index ranges of NewGameObject's lists (1-based)
# --------------------------------------------------------------------------
TPL_PLAYER_ROBOTS = 6       # playerRobots / playerShowRobots, index = robot group
TPL_AI_ROBOTS = 8           # AIRobots
TPL_FLY = 4                 # flyNPCs
TPL_BOSS = 4                # npcBOSSs: 1 Tank, 2 Engineer, 3 Ship, 4 Fire
TPL_SNIPE = 2               # npcSnipes
TPL_GUN_MODELS = 8          # gunWeaponEquipments (AI: weaponModelID 1..8, player: shape class 1..4)
TPL_LASER_MODELS = 6        # laserWeaponEquipments
TPL_MISSILE_MODELS = 6      # missileWeaponEquipments
TPL_GUN_EMITTERS = 2        # gunWeaponEmitters: 1 normal bullet, 2 large shell
ESCORT_TEMPLATES = (7, 8)   # AI robot templates with canAvoidMissile = false
AI_ROBOT_TEMPLATE_NAMES = ["Scout", "Trooper", "Lancer", "Brute", "Sentinel", "Juggernaut",
                           "Escort", "Escort Heavy"]
FLY_TEMPLATE_NAMES = ["Drone", "Gunship", "Hornet", "Raptor"]
BOSS_KIND_NAMES = ["Tank", "Engineer", "Ship", "Fire"]
# Boss templates carry the attack types of their mounts (BossWeaponEmitter.attackType):
# (mount one, mount two, tank's third mount or None).
BOSS_MOUNT_TYPES = {1: (1, 2, 9), 2: (3, 8, None), 3: (7, 4, None), 4: (5, 6, None)}
BOSS_ATTACK_NAMES = {1: "NormalMissile", 2: "BarrageMissile", 3: "CarpetMissile", 4: "MineMissile",
                     5: "FireMissile", 6: "AirMissile", 7: "LaserMissile", 8: "CallRobot",
                     9: "LockAttack"}

WIPEOUT, DEFENSE, SNIPE, BOSS = 1, 2, 3, 4
MODE_NAMES = {1: "WipeOut", 2: "Defense", 3: "Snipe", 4: "Boss"}
TIME_TRIGGER, POINT_TRIGGER, NORMAL_TRIGGER = 1, 2, 3
N_LEVELS = 60
N_CHAPTERS = 12

# --------------------------------------------------------------------------
# Small helpers
# --------------------------------------------------------------------------


def rnd(v, step):
    """Round to the nearest multiple of step (at least one step)."""
    return max(step, int(round(v / step)) * step)


def ftxt(v):
    """Float text with a decimal point."""
    s = ("%.2f" % v).rstrip("0")
    if s.endswith("."):
        s += "0"
    return s


def vec(v):
    return "%.2f,%.2f,%.2f" % tuple(v)


class Row:
    def __init__(self, **kw):
        self.__dict__.update(kw)


# --------------------------------------------------------------------------
# Robots (PlayerData): 6 groups x 10 grades, row = (group - 1) * 10 + grade
# --------------------------------------------------------------------------
ROBOTS = [
    # name, walk, armour, blood, shield, regen, unlock, buy price, buy currency, upgrade base, mounts, text
    ("Rook", 8, 5, 2400, 1200, 12, 1, 1000, 1, 500, 2, "A sturdy starter frame with two weapon mounts"),
    ("Explorer", 9, 8, 5300, 2600, 26, 1, 3000, 1, 1000, 3, "Adds a top mount for a third weapon"),
    ("Bastion", 9, 11, 11600, 5600, 56, 8, 12000, 1, 2500, 3, "Heavy plating built to hold the line"),
    ("Striker", 11, 14, 25500, 12500, 120, 15, 25000, 1, 6000, 3, "Fast assault frame with reinforced shields"),
    ("Titan", 10, 17, 56000, 27000, 260, 22, 45000, 1, 14000, 3, "Siege colossus that shrugs off fire"),
    ("Valkyrie", 12, 20, 123000, 60000, 560, 29, 500, 2, 26000, 3, "The finest frame ever built in Halvaster"),
]
ROBOT_GROWTH = 1.06
ROBOT_PRICE_GROWTH = 1.2


def build_robots():
    rows = []
    for gi, (name, walk, arm, blood, shield, regen, unlock, price, cur, ubase, mounts, text) in \
            enumerate(ROBOTS, start=1):
        for g in range(1, 11):
            f = ROBOT_GROWTH ** (g - 1)
            if g == 1:
                p, c = price, cur
            else:
                p, c = rnd(ubase * ROBOT_PRICE_GROWTH ** (g - 2), 100), 1
            rows.append(Row(
                id=len(rows) + 1, group=gi, grade=g, name=name,
                desc="%s Mk%d|%s" % (name, g, text),
                weaponNum=mounts,
                walk=walk + (g - 1) // 3,
                blood=rnd(blood * f, 10), armour=min(45, arm + (g - 1) // 2),
                shield=rnd(shield * f, 10), regen=max(1, int(round(regen * f))),
                energy=100 + 10 * g, energyBack=5 + g,
                unlock=min(40, unlock + (g - 1)), money=c, price=p,
                w1=1, w2=71, w3=41))
    return rows


# --------------------------------------------------------------------------
# Weapons (WeaponData): 20 natures x 5 grades, row = (nature - 1) * 5 + grade
# natures 1-8 guns, 9-14 lasers, 15-20 missile launchers
# --------------------------------------------------------------------------
GRADE_MULT = (1.0, 1.3, 1.7, 2.2, 2.9)
GRADE_LETTERS = "DCBAS"
UPGRADE_PRICE = (1.0, 0.5, 0.9, 1.5, 2.4)
UPGRADE_UNLOCK = (0, 2, 4, 7, 10)
DIAMOND_GOLD = 100  # gold value of one diamond for pricing the upgrades of diamond weapons

GUNS = [
    # nature: name, dmg, shootSpeed, magazine, reload, speed, range, unlock, price, currency, text
    (1, "Vulcan", 12, 6, 120, 6.0, 160, 200, 1, 800, 1, "Rotary gun with a deep drum"),
    (2, "Repeater", 20, 7, 150, 6.0, 170, 210, 3, 4500, 1, "Faster rounds and a bigger drum"),
    (3, "Howitzer", 110, 2, 20, 7.0, 140, 220, 6, 9000, 1, "Heavy shells that punch through armour"),
    (4, "Storm", 42, 8, 200, 6.5, 180, 230, 10, 20000, 1, "A hail of rounds for long fights"),
    (5, "Twin Howitzer", 130, 2, 24, 7.0, 150, 240, 14, 38000, 1, "Two shell barrels fire as one"),
    (6, "Twin Gatling", 40, 10, 300, 7.0, 190, 250, 19, 70000, 1, "Paired gatlings shred shields"),
    (7, "Twin Cannon", 300, 2, 26, 7.5, 160, 260, 24, 400, 2, "Paired cannons of the elite guard"),
    (8, "Annihilator", 95, 10, 400, 7.5, 200, 280, 29, 140000, 1, "The deadliest twin gun in Halvaster"),
]
LASERS = [
    # nature: name, dmg per s, recovery, energy s, beam speed, range, cd, unlock, price, currency, text
    (9, "Ray", 60, 2, 6, 150, 180, 4.0, 1, 2500, 1, "Beam weapon that never runs out of rounds"),
    (10, "Beam", 135, 2, 7, 160, 200, 4.0, 5, 8000, 1, "Longer beam time and higher heat"),
    (11, "Lance", 215, 3, 6, 180, 220, 3.5, 11, 24000, 1, "Focused lance that recharges fast"),
    (12, "Prism", 390, 3, 7, 190, 240, 3.5, 17, 55000, 1, "Split light that burns through shields"),
    (13, "Photon", 720, 4, 7, 200, 260, 3.0, 23, 450, 2, "Photon stream of the sky fleet"),
    (14, "Nova", 1500, 4, 8, 220, 300, 3.0, 30, 170000, 1, "A star in a barrel"),
]
MISSILES = [
    # nature: name, dmg, salvo, reload, damage type, emit type, unlock, price, currency, text
    (15, "Swarm", 80, 3, 5.0, 1, 1, 1, 800, 1, "Three lock-on missiles at once"),
    (16, "Pike", 240, 4, 5.0, 2, 4, 4, 6000, 1, "Missiles leave one after another"),
    (17, "Talon", 370, 5, 5.5, 1, 2, 9, 8000, 1, "Missiles climb high and dive on the target"),
    (18, "Viper", 620, 6, 6.0, 2, 5, 15, 25000, 1, "Twin curve flight that is hard to dodge"),
    (19, "Tempest", 420, 8, 6.5, 1, 3, 22, 350, 2, "Missiles swing wide and strike from above"),
    (20, "Doomsday", 2900, 12, 7.0, 2, 6, 31, 160000, 1, "Two full volleys in quick succession"),
]


def build_weapons():
    rows = []

    def price_for(base, cur, g):
        if g == 1:
            return base, cur
        gold_base = base * DIAMOND_GOLD if cur == 2 else base
        return rnd(gold_base * UPGRADE_PRICE[g - 1], 100), 1

    for (n, name, dmg, ss, mag, rl, spd, rng, unlock, price, cur, text) in GUNS:
        for g in range(1, 6):
            m = GRADE_MULT[g - 1]
            p, c = price_for(price, cur, g)
            large = n in (3, 5, 7)
            rows.append(Row(
                id=len(rows) + 1, model=n, name="%s %s" % (name, GRADE_LETTERS[g - 1]),
                desc=text, group=n, grade=g, type=1, dtype=1,
                dmg=int(round(dmg * m)), speed=spd + 10 * (g - 1), ss=ss,
                mag=(mag + 2 * (g - 1)) if large else int(mag * (1 + 0.1 * (g - 1))),
                col12=0, reload=round(rl * (1 - 0.06 * (g - 1)), 2),
                range=rng + 10 * (g - 1), energy=0, unlock=min(40, unlock + UPGRADE_UNLOCK[g - 1]),
                money=c, price=p, emit=1))
    for (n, name, dmg, rec, en, spd, rng, cd, unlock, price, cur, text) in LASERS:
        for g in range(1, 6):
            m = GRADE_MULT[g - 1]
            p, c = price_for(price, cur, g)
            rows.append(Row(
                id=len(rows) + 1, model=n - 8, name="%s %s" % (name, GRADE_LETTERS[g - 1]),
                desc=text, group=n, grade=g, type=2, dtype=2,
                dmg=int(round(dmg * m)), speed=spd + 10 * (g - 1),
                ss=min(5, rec + (1 if g >= 4 else 0)), mag=min(8, en + (1 if g >= 3 else 0)),
                col12=0, reload=round(cd * (1 - 0.05 * (g - 1)), 2),
                range=rng + 10 * (g - 1), energy=10 + 2 * g, unlock=min(40, unlock + UPGRADE_UNLOCK[g - 1]),
                money=c, price=p, emit=1))
    for (n, name, dmg, salvo, rl, dtype, emit, unlock, price, cur, text) in MISSILES:
        for g in range(1, 6):
            m = GRADE_MULT[g - 1]
            p, c = price_for(price, cur, g)
            mag = salvo + (1 if g >= 3 else 0) + (1 if g >= 5 else 0)
            if emit == 6:  # DoubleAllEmit fires two half volleys: keep the salvo even
                mag = (8, 8, 10, 10, 12)[g - 1]
            rows.append(Row(
                id=len(rows) + 1, model=n - 14, name="%s %s" % (name, GRADE_LETTERS[g - 1]),
                desc=text, group=n, grade=g, type=3, dtype=dtype,
                dmg=int(round(dmg * m)), speed=100, ss=1, mag=min(12, mag),
                col12=0, reload=round(rl * (1 - 0.05 * (g - 1)), 2),
                range=300, energy=0, unlock=min(40, unlock + UPGRADE_UNLOCK[g - 1]),
                money=c, price=p, emit=emit))
    return rows


def weapon_id(nature, grade):
    return (nature - 1) * 5 + grade


# --------------------------------------------------------------------------
# Chips (SpecialEquipData): 8 families x 5 grades, row = (family - 1) * 5 + grade
# --------------------------------------------------------------------------
CHIPS = [
    # family (= effect kind): name, effect values, unlock, price, description
    (1, "Leech", (4, 6, 8, 10, 13), 1, 1000,
     "Each kill restores health equal to this share of the foe's health"),
    (2, "Regenerator", (0.3, 0.5, 0.7, 0.9, 1.2), 4, 6000,
     "Restores this share of maximum health every second"),
    (3, "Guardian", (10, 15, 20, 26, 33), 3, 4000,
     "Raises the maximum health of your robot and of a defended core"),
    (4, "Warhead", (10, 18, 26, 35, 45), 6, 8000,
     "Raises the damage of your lock-on missiles"),
    (5, "Scholar", (10, 20, 30, 40, 50), 2, 3000,
     "Raises the experience paid for a victory"),
    (6, "Fortune", (10, 20, 30, 40, 50), 2, 3000,
     "Raises the gold paid for a victory"),
    (7, "Frost", (15, 22, 30, 38, 45), 7, 9000,
     "Your lasers slow the enemies they burn"),
    (8, "Twin Shot", (10, 15, 20, 25, 34), 9, 12000,
     "Part of your gun rounds strike with double damage"),
]
CHIP_PRICE = (1.0, 1.0, 2.0, 3.5, 6.0)
CHIP_UNLOCK = (0, 4, 9, 15, 22)


def build_chips():
    rows = []
    for (fam, name, vals, unlock, price, text) in CHIPS:
        for g in range(1, 6):
            rows.append(Row(id=len(rows) + 1, name="%s %s" % (name, GRADE_LETTERS[g - 1]),
                            desc=text, grade=g, group=fam, value=vals[g - 1],
                            unlock=min(40, unlock + CHIP_UNLOCK[g - 1]),
                            price=rnd(price * CHIP_PRICE[g - 1], 100)))
    return rows


# --------------------------------------------------------------------------
# Level plan: modes per chapter, scenes, rewards, experience
# --------------------------------------------------------------------------
W, D, S, B = WIPEOUT, DEFENSE, SNIPE, BOSS
CHAPTER_MODES = [
    (W, W, D, W, B), (W, D, S, W, B), (W, S, W, D, B), (D, W, S, W, B),
    (W, S, D, W, B), (S, W, D, W, B), (W, D, S, W, B), (W, S, W, D, B),
    (D, W, S, W, B), (W, S, D, W, B), (S, W, D, W, B), (W, D, S, W, B),
]
SETTINGS = ["chengShi", "gongChang", "shaMo", "huoShan"]
SETTING_TITLES = {"chengShi": "City", "gongChang": "Factory", "shaMo": "Desert", "huoShan": "Volcano"}
DEFENSE_SCENE = {"chengShi": "chengShi_ShouHu", "gongChang": "gongChang_ShouHu",
                 "shaMo": "shaMo_ShouHu", "huoShan": "huoShan_Shouhu"}  # sic: small h
MAP_NAMES = [s + suffix for s in SETTINGS for suffix in
             ("_Boss", "_JianMie_01", "_JianMie_02", "_ZuJi")] + list(DEFENSE_SCENE.values())

LEVEL_NAMES = [
    # chapter 1-3 city
    "First Steps", "Neon Alley", "Power Relay", "Overpass", "Iron Warden",
    "Market Square", "Signal Tower", "Fast Courier", "Rooftops", "The Architect",
    "Harbour Gate", "Night Runner", "Old Quarter", "Broadcast Hub", "Sky Barge",
    # chapter 4-6 factory
    "Reactor Core", "Assembly Line", "Freight Lift", "Smelter", "Blaze Foreman",
    "Conveyor Maze", "Cargo Convoy", "Coolant Pumps", "Press Hall", "Heavy Hauler",
    "Gantry Run", "Foundry Floor", "Control Room", "Slag Pits", "Master Builder",
    # chapter 7-9 desert
    "Dune Sea", "Oasis Pump", "Sand Courier", "Canyon Pass", "Mirage Carrier",
    "Glass Flats", "Dust Runner", "Salt Mine", "Solar Array", "Sun Inferno",
    "Buried Depot", "Dry Riverbed", "Caravan Raid", "Last Well", "Desert Colossus",
    # chapter 10-12 volcano
    "Ash Fields", "Magma Courier", "Geothermal Tap", "Obsidian Ridge", "Forge Master",
    "Cinder Escape", "Basalt Steps", "Vent Station", "Lava Falls", "Storm Dreadnought",
    "Caldera Rim", "Heart Shield", "Final Courier", "Molten Gate", "Inferno Lord",
]
MODE_INTROS = {
    WIPEOUT: "Clear the %s arena of every hostile robot",
    DEFENSE: "Hold the %s position and keep the core robot alive",
    SNIPE: "Stop the courier before it escapes the %s",
    BOSS: "Bring down the war machine that rules the %s",
}


def level_mode(L):
    c, p = (L - 1) // 5, (L - 1) % 5
    return CHAPTER_MODES[c][p]


def level_setting(L):
    return SETTINGS[((L - 1) // 5) // 3]


def level_scene(L):
    s, m = level_setting(L), level_mode(L)
    if m == BOSS:
        return s + "_Boss"
    if m == DEFENSE:
        return DEFENSE_SCENE[s]
    if m == SNIPE:
        return s + "_ZuJi"
    if L == 1:
        return s + "_JianMie_01"
    # alternate the two wipe-out arenas of the setting
    nth = sum(1 for k in range(2, L + 1) if level_setting(k) == s and level_mode(k) == WIPEOUT)
    return s + ("_JianMie_02" if nth % 2 == 1 else "_JianMie_01")


def level_gold(L):
    g = rnd(900 * 1.06 ** (L - 1), 50)
    return rnd(g * 1.5, 50) if level_mode(L) == BOSS else g


def level_exp(L):
    e = rnd(50 * 1.05 ** (L - 1), 5)
    return rnd(e * 1.5, 5) if level_mode(L) == BOSS else e


def build_experience():
    # threshold to rise from grade k-1 to k; row 1 is never used by the rise (grade starts at 1)
    rows = []
    for k in range(1, 51):
        if k == 1:
            rows.append(60)
        else:
            rows.append(rnd(76 * 1.0819 ** k, 10))
    return rows


def star_awards():
    rows = []
    for c in range(1, N_CHAPTERS + 1):
        g = level_gold(5 * c)
        rows.append((1, rnd(1.2 * g, 100)))
        rows.append((1, rnd(2.5 * g, 100)))
        rows.append((2, 20 + 10 * c))
    return rows


SEVEN_DAY = [(1, 1000), (1, 2000), (2, 10), (1, 4000), (2, 20), (1, 8000), (2, 50)]
PRICE_GOLD = [(20, 5000), (50, 13500), (100, 30000), (200, 65000), (500, 175000), (1000, 380000)]
PRICE_DIAMOND = [(0.99, 60), (4.99, 330), (9.99, 700), (19.99, 1500), (49.99, 4000), (99.99, 8500)]

MISSIONS = [
    # kind: text pattern, targets per tier, rewards per tier
    (1, "Destroy %d enemy units", (10, 20, 35, 50, 80), (10, 20, 35, 50, 80)),
    (2, "Destroy %d enemy robots", (8, 15, 25, 40, 60), (10, 20, 35, 50, 80)),
    (3, "Shoot down %d flying units", (3, 6, 10, 15, 25), (15, 25, 40, 60, 90)),
    (4, "Win %d battles", (2, 3, 5, 7, 10), (10, 20, 35, 50, 80)),
    (5, "Win %d annihilation battles", (2, 3, 4, 6, 8), (15, 25, 40, 60, 90)),
    (6, "Win %d defence battles", (1, 2, 3, 4, 5), (15, 25, 40, 60, 90)),
    (7, "Win %d pursuit battles", (1, 2, 3, 4, 5), (15, 25, 40, 60, 90)),
    (8, "Win %d boss battles", (1, 1, 2, 3, 4), (20, 30, 50, 70, 100)),
]


def build_missions():
    rows = []
    for (kind, text, nums, rewards) in MISSIONS:
        for t in range(5):
            n = nums[t]
            info = text % n
            if n == 1:
                info = info.replace("battles", "battle").replace("units", "unit")
            rows.append(Row(id=len(rows) + 1, info=info, kind=kind, num=n, reward=rewards[t]))
    return rows


# --------------------------------------------------------------------------
# Combat model (rough; used to size enemies and to check the curve)
# --------------------------------------------------------------------------
PLAYER_ACC = {1: 0.75, 2: 0.65, 3: 0.85}
AI_HIT = {1: 0.5, 2: 0.6, 3: 0.75}  # shares of enemy fire that strike a robot standing still
AI_DUTY = 0.6
# Share of those hits that strike the player's robot while it moves and fights, by chapter. The
# campaign (tools/campaign, docs/campaign.md) measured it: the robot's shield regrows under small
# hits, so enemies sized for a standing target never took the health of a robot that fights them.
# An enemy's weapons are picked 1 / share stronger, and the model counts their fire on the robot at
# this share (their fire on a defended building keeps the standing rates).
MOVING_HIT = {1: 0.2, 2: 1.0, 3: 0.75, 4: 1.5, 5: 1.8, 6: 1.6, 7: 1.5, 8: 1.5, 9: 2.6, 10: 2.5, 11: 3.2, 12: 2.8}


def laser_weight(seconds):
    return sum(min(i + 1, 5) for i in range(int(seconds)))


def player_weapon_dps(w):
    if w.type == 1:
        rate = 2.0 * w.ss
        fire = w.mag / rate
        rl = w.reload / 2.0
        em = 2 if w.group >= 5 else 1
        return w.dmg * rate * fire / (fire + rl) * em * PLAYER_ACC[1]
    if w.type == 2:
        e, b = w.mag, w.ss
        cycle = e + 0.3 * e + 0.65 * e / b
        return w.dmg * laser_weight(e) / cycle * PLAYER_ACC[2]
    return w.dmg * w.mag / (1.0 + w.reload) * PLAYER_ACC[3]


def ai_weapon_dps(w):
    if w is None:
        return 0.0
    if w.type == 1:
        fire = w.mag / float(w.ss)
        em = 2 if w.group >= 5 else 1
        return w.dmg * w.ss * fire / (fire + w.reload) * em * AI_HIT[1]
    if w.type == 2:
        e, b = w.mag, w.ss
        cycle = e + 1.2 * e + 0.69 * e / b
        return w.dmg * laser_weight(e) / cycle * AI_HIT[2]
    return w.dmg * w.mag / (1.0 + 2.0 * w.reload) * AI_HIT[3]


def robot_ehp(r, seconds=0.0):
    k = 1.0 - r.armour / 100.0
    return r.blood / (0.9 * k) + r.shield / 0.9 + 0.5 * r.regen * seconds


def enemy_ehp(blood, shield, armour):
    return blood / (0.9 * (1.0 - armour / 100.0)) + 1.1 * shield


# --------------------------------------------------------------------------
# Economy simulation: a player who clears each level once, in order, and
# spends gold greedily (no diamonds, no replays, no missions, no chips).
# --------------------------------------------------------------------------


class Player:
    def __init__(self, robots, weapons):
        self.robots_tbl = robots
        self.weapons_tbl = weapons
        self.gold = 5000
        self.exp = 0
        self.grade = 1
        self.robots = {1: 1}          # group -> grade
        self.weapons = {1: 1, 15: 1}  # nature -> grade
        self.robot = 1
        self.mounts = [1, 15]

    def robot_row(self, group=None, grade=None):
        group = group or self.robot
        grade = grade or self.robots[group]
        return self.robots_tbl[(group - 1) * 10 + grade - 1]

    def wrow(self, nature, grade=None):
        return self.weapons_tbl[weapon_id(nature, grade or self.weapons[nature]) - 1]

    def best_mounts(self, weapons=None, robot=None):
        weapons = weapons if weapons is not None else self.weapons
        robot = robot or self.robot
        n = self.robot_row(robot, (self.robots.get(robot) or 1)).weaponNum
        ranked = sorted(weapons, key=lambda k: -player_weapon_dps(
            self.weapons_tbl[weapon_id(k, weapons[k]) - 1]))
        return ranked[:n]

    def dps(self, weapons=None, robot=None, mounts=None):
        weapons = weapons if weapons is not None else self.weapons
        mounts = mounts if mounts is not None else self.best_mounts(weapons, robot)
        return sum(player_weapon_dps(self.weapons_tbl[weapon_id(k, weapons[k]) - 1]) for k in mounts)

    def value(self, weapons=None, robots=None):
        robots = robots if robots is not None else self.robots
        weapons = weapons if weapons is not None else self.weapons
        best = 0.0
        for g in robots:
            r = self.robots_tbl[(g - 1) * 10 + robots[g] - 1]
            saved = self.robots
            self.robots = robots
            d = self.dps(weapons, g)
            self.robots = saved
            best = max(best, d * robot_ehp(r, 90))
        return best

    def pick_robot(self):
        best, bg = -1, self.robot
        for g in self.robots:
            r = self.robot_row(g)
            v = self.dps(robot=g) * robot_ehp(r, 90)
            if v > best:
                best, bg = v, g
        self.robot = bg
        self.mounts = self.best_mounts()

    def actions(self):
        acts = []
        for g, gr in self.robots.items():
            if gr < 10:
                r = self.robot_row(g, gr + 1)
                if r.money == 1 and r.unlock <= self.grade:
                    acts.append(("robot_up", g, r.price))
        for gi in range(1, 7):
            if gi not in self.robots:
                r = self.robot_row(gi, 1)
                if r.money == 1 and r.unlock <= self.grade:
                    acts.append(("robot_buy", gi, r.price))
        for n in range(1, 21):
            if n in self.weapons:
                gr = self.weapons[n]
                if gr < 5:
                    w = self.wrow(n, gr + 1)
                    if w.money == 1 and w.unlock <= self.grade:
                        acts.append(("weapon_up", n, w.price))
            else:
                w = self.wrow(n, 1)
                if w.money == 1 and w.unlock <= self.grade:
                    acts.append(("weapon_buy", n, w.price))
        return acts

    def apply(self, act, robots, weapons):
        kind, key, _ = act
        if kind == "robot_up":
            robots[key] += 1
        elif kind == "robot_buy":
            robots[key] = 1
        elif kind == "weapon_up":
            weapons[key] += 1
        else:
            weapons[key] = 1

    def shop(self):
        while True:
            base = self.value()
            best, best_score = None, 0.0
            for act in self.actions():
                if act[2] > self.gold:
                    continue
                robots, weapons = dict(self.robots), dict(self.weapons)
                self.apply(act, robots, weapons)
                gain = self.value(weapons, robots) / base
                if gain <= 1.001:
                    continue
                score = math.log(gain) / act[2]
                if score > best_score:
                    best, best_score = act, score
            if best is None:
                break
            self.gold -= best[2]
            self.apply(best, self.robots, self.weapons)
        self.pick_robot()

    def add_exp(self, n, exp_rows):
        self.exp += n
        while self.exp >= exp_rows[self.grade]:  # row grade + 1
            self.exp -= exp_rows[self.grade]
            self.grade = min(40, self.grade + 1)

    def snapshot(self):
        r = self.robot_row()
        return Row(robot=self.robot, rgrade=self.robots[self.robot], row=r,
                   mounts=[(n, self.weapons[n]) for n in self.mounts],
                   dps=self.dps(mounts=self.mounts), grade=self.grade, gold=self.gold)


def simulate_economy(robots, weapons, exp_rows, awards):
    p = Player(robots, weapons)
    states = {}
    for L in range(1, N_LEVELS + 1):
        if L == 2:  # tutorial: buy the first laser and fit it on the left mount
            w = p.wrow(9, 1)
            assert p.gold >= w.price, "tutorial laser not affordable"
            p.gold -= w.price
            p.weapons[9] = 1
            p.mounts = [9, 15]
        elif L == 3:  # tutorial: buy and equip the second robot
            r = p.robot_row(2, 1)
            assert p.gold >= r.price, "tutorial robot not affordable"
            p.gold -= r.price
            p.robots[2] = 1
            p.robot = 2
            p.mounts = [9, 15, 1]
            p.shop()
        elif L > 3:
            p.shop()
        states[L] = p.snapshot()
        p.gold += level_gold(L)
        p.add_exp(level_exp(L), exp_rows)
        if L % 5 == 0:  # first two chests of the chapter on two stars a level
            c = L // 5
            for k in range(2):
                mt, num = awards[(c - 1) * 3 + k]
                if mt == 1:
                    p.gold += num
    return states, p


# --------------------------------------------------------------------------
# Enemies (AIData): 200 rows
# --------------------------------------------------------------------------
ROLE_NAMES = ["Hunter", "Roamer", "Guard", "Sieger", "Escort", "Heavy", "Drone", "Gunship",
              "Siege Flyer", "Sniper", "Raider", "Summoned Trooper", "Summoned Drone"]
HUNTER, ROAMER, GUARD, SIEGER, ESCORT, HEAVY, DRONE, GUNSHIP, SIEGE_FLYER, SNIPER, RAIDER, \
    SUMMON, SUMMON_FLY = range(13)
# role: nature, aiType, hp mult, shield share, armour base, walk, dps mult, weapon kinds
ROLES = {
    HUNTER: (1, 1, 1.0, 0.30, 5, 7, 1.0, ("gun",)),
    ROAMER: (1, 3, 0.9, 0.30, 5, 8, 0.9, ("gun", "laser")),
    GUARD: (1, 4, 1.2, 0.40, 8, 6, 0.9, ("laser",)),
    SIEGER: (1, 2, 1.3, 0.30, 10, 6, 1.0, ("gun", "missile")),
    ESCORT: (1, 5, 0.8, 0.30, 5, 9, 0.7, ("gun",)),
    HEAVY: (1, 1, 2.5, 0.35, 12, 5, 1.6, ("gun", "missile", "laser")),
    DRONE: (2, 3, 0.6, 0.30, 0, 10, 0.7, ("gun",)),
    GUNSHIP: (2, 1, 0.9, 0.30, 3, 9, 1.1, ("missile", "gun")),
    SIEGE_FLYER: (2, 2, 0.8, 0.30, 3, 9, 0.9, ("laser",)),
    SNIPER: (1, 4, 0.9, 0.30, 5, 6, 1.1, ("cannon",)),
    RAIDER: (1, 3, 0.8, 0.25, 3, 12, 1.0, ("missile",)),
    SUMMON: (1, 1, 0.6, 0.30, 3, 8, 0.6, ("gun",)),
    SUMMON_FLY: (2, 1, 0.5, 0.30, 0, 10, 0.6, ("gun",)),
}
ID_TIER_BASE = 5
ID_BUILDING = 161
ID_SNIPE = 173
ID_BOSS = 185
ID_ACE = 197
ACES = [
    # name, nature, aiType, template
    ("Ace Vanguard", 1, 1, 6), ("Ace Phantom", 1, 3, 3),
    ("Ace Falcon", 2, 1, 4), ("Ace Wraith", 2, 3, 2),
]


def tier_id(c, role):
    return ID_TIER_BASE + (c - 1) * 13 + role


def role_template(role, c):
    nature = ROLES[role][0]
    if nature == 2:
        return {DRONE: 1 if c <= 6 else 3, GUNSHIP: 2 if c <= 6 else 4,
                SIEGE_FLYER: 3, SUMMON_FLY: 1}[role]
    return {HUNTER: 1 if c % 2 else 2, ROAMER: 2, GUARD: 5, SIEGER: 4,
            ESCORT: ESCORT_TEMPLATES[0] if c <= 6 else ESCORT_TEMPLATES[1],
            HEAVY: 4 if c <= 4 else 6, SNIPER: 3, RAIDER: 1, SUMMON: 2}[role]


def pick_weapon(weapons, kind, target, c):
    """Weapon row of a kind whose enemy-side DPS on the moving robot of chapter c is nearest the
    target."""
    target /= MOVING_HIT[c]
    if kind == "gun":
        pool = [w for w in weapons if w.type == 1 and w.group not in (3, 5, 7)]
    elif kind == "cannon":
        pool = [w for w in weapons if w.type == 1 and w.group in (3, 5, 7)]
    elif kind == "laser":
        pool = [w for w in weapons if w.type == 2]
    else:
        pool = [w for w in weapons if w.type == 3]
    return min(pool, key=lambda w: (abs(math.log(max(ai_weapon_dps(w), 1e-6) / target)), w.id))


SMOOTH = {}


def smooth_curves(states):
    """Geometric means of the simulated player's damage and health over +-4 levels, made
    non-decreasing, so that the enemies grow steadily whatever the player bought when."""
    SMOOTH.clear()
    prev_d = prev_e = 0.0
    for L in range(1, N_LEVELS + 1):
        win = [k for k in range(L - 4, L + 5) if 1 <= k <= N_LEVELS]
        d = math.exp(sum(math.log(states[k].dps) for k in win) / len(win))
        e = math.exp(sum(math.log(robot_ehp(states[k].row, 90)) for k in win) / len(win))
        prev_d, prev_e = max(prev_d, d), max(prev_e, e)
        SMOOTH[L] = (prev_d, prev_e)


CH1_DAMAGE_SHARE = 1.0  # how far the first chapter's enemy damage is sized for the first robot


def ch1_damage_scale(states):
    """How much softer the first chapter's enemies hit than its kit would bear (1 = not at all)."""
    full = robot_ehp(states[3].row, 90)
    return (robot_ehp(states[1].row, 90) * CH1_DAMAGE_SHARE + full * (1.0 - CH1_DAMAGE_SHARE)) / full


def tier_targets(states, c):
    """Standard enemy effective health and damage per second for chapter tier c."""
    L0 = 5 * (c - 1) + 3
    d, e = SMOOTH[L0]
    if c == 1:  # the first chapter is sized for the starting kit, not the smoothed curve: its
        # enemies' health for the kit the menu lessons buy before level 3 (the second robot and a
        # laser), their damage for the robot of the first level, which a player may still drive
        d, e = states[L0].dps, robot_ehp(states[L0].row, 90) * ch1_damage_scale(states)
    ehp = d * (4.0 + 0.25 * c)
    dps = e / (150.0 - 4.0 * c)
    return ehp, dps


# A snipe level is won in the half minute before its target escapes, too soon for escorts sized
# like the other roles to take the health of the late chapters' robots: their escorts (met on
# snipe levels alone) hit this much harder.
ESCORT_DAMAGE_SHARE = {2: 1.2, 3: 0.8, 4: 1.4, 6: 1.3, 7: 1.5, 8: 2.6, 9: 2.4, 10: 2.4, 11: 1.6, 12: 1.6}


def build_enemies(weapons, states):
    rows = [None] * 200

    def make(aid, name, nature, tpl, blood, shield, regen, armour, walk, wids, aitype, elude,
             eludecd):
        rows[aid - 1] = Row(id=aid, name=name, nature=nature, tpl=tpl, blood=int(blood),
                            shield=int(shield), regen=int(regen), armour=int(armour),
                            walk=int(walk), w=list(wids), aitype=aitype, elude=int(elude),
                            eludecd=int(eludecd))

    wid = lambda kind, t: pick_weapon(weapons, kind, t, c).id
    # tutorial enemies (level 1): gun target, missile target, fire target, rookies
    make(1, "Training Target", 1, 1, 500, 150, 5, 0, 6, (weapon_id(1, 1), 0, 0), 1, 80, 8)
    make(2, "Training Drone", 2, 1, 380, 120, 5, 0, 8, (weapon_id(1, 1), 0, 0), 3, 80, 8)
    make(3, "Training Sparring Bot", 1, 1, 600, 180, 5, 0, 6, (weapon_id(1, 1), 0, 0), 1, 80, 8)
    make(4, "Rookie Patrol", 1, 1, 420, 120, 5, 0, 6, (weapon_id(1, ROOKIE_GUN_GRADE), 0, 0), 3, 80, 8)
    for c in range(1, N_CHAPTERS + 1):
        ehp_t, dps_t = tier_targets(states, c)
        for role in range(13):
            nature, aitype, hpm, sh, arm, walk, dpsm, kinds = ROLES[role]
            armour = min(40, arm + c)
            ehp = ehp_t * hpm
            # split effective health into blood and shield
            k = 0.9 * (1 - armour / 100.0)
            shield = ehp * sh / 1.1
            blood = (ehp - 1.1 * shield) * k
            per = dps_t * dpsm * (ESCORT_DAMAGE_SHARE.get(c, 1.0) if role == ESCORT else 1.0) / len(kinds)
            ws = [wid(kd, per) for kd in kinds] + [0] * (3 - len(kinds))
            if role == HUNTER and c >= 6:
                ws[1] = wid("missile", per * 0.6)
            make(tier_id(c, role), "%s T%d" % (ROLE_NAMES[role], c), nature,
                 role_template(role, c), rnd(blood, 10), rnd(shield, 10),
                 max(1, rnd(shield * 0.02, 1)), armour, walk + c // 4, ws, aitype,
                 70 + 2 * c if role != ESCORT else 100, max(3, 12 - c // 2))
    # rows 161-200 (buildings, snipe targets, bosses, aces) are filled once the levels are planned
    return rows


# --------------------------------------------------------------------------
# Level composition and layouts
# --------------------------------------------------------------------------


class Enemy:
    def __init__(self, aid, group, wait, pos, rot=ENEMY_ROT, ttime=0):
        self.aid, self.group, self.wait, self.pos, self.rot, self.ttime = aid, group, wait, pos, rot, ttime


def slot_pos(i, y=0.0):
    x, z = SLOTS[i % len(SLOTS)]
    return (float(x), y, float(z))


# Level 2 is played with the first robot, which the menu lessons replace after it: its shield
# regrows slower than the second robot's, which the chapter's enemies are sized against, so its two
# waves of two are the rookies of the first battle (AIData row 4).
ROOKIE = 4
LEVEL2_WAVES = [[ROOKIE, ROOKIE], [ROOKIE, ROOKIE]]
ROOKIE_GUN_GRADE = 3  # the rookies' Vulcan: at grade D its rounds never outran the first robot's shield


def r_target(L):
    """Target share of the player's health lost in level L: rises over the game, and within
    each chapter."""
    p = (L - 1) % 5 + 1
    base = 0.28 + 0.40 * (L - 1) / (N_LEVELS - 1)
    return base + 0.02 * (p - 1)


WAVE_ROLES = {
    WIPEOUT: [HUNTER, ROAMER, DRONE, GUARD, HUNTER, GUNSHIP, SNIPER, RAIDER, HEAVY, DRONE],
    DEFENSE: [SIEGER, HUNTER, SIEGE_FLYER, GUNSHIP, SIEGER, HEAVY, HUNTER, SIEGE_FLYER],
    SNIPE: [HUNTER, DRONE, ROAMER, GUNSHIP, RAIDER],
    BOSS: [HUNTER, DRONE, ROAMER, GUNSHIP],
}


def aid_chapter(aid):
    """The chapter whose weapons an enemy row carries (the tutorial's count as the first)."""
    if ID_TIER_BASE <= aid < ID_BUILDING:
        return (aid - ID_TIER_BASE) // 13 + 1
    return N_CHAPTERS if aid >= ID_ACE else 1


def wave_stats(rows, aids, moving=True):
    """A wave's effective health and its damage per second on the player's robot (moving) or on a
    target that stands."""
    e = sum(enemy_ehp(rows[a - 1].blood, rows[a - 1].shield, rows[a - 1].armour) for a in aids)
    d = 0.0
    for a in aids:
        r = rows[a - 1]
        share = MOVING_HIT[aid_chapter(a)] if moving else 1.0
        d += sum(ai_weapon_dps(WEAPONS[w - 1]) for w in r.w if w) * AI_DUTY * share
    return e, d


def model_waves(rows, waves, st, extra_time=0.0):
    """Returns (damage ratio, seconds) for a list of waves (lists of aiIDs)."""
    dmg, t = 0.0, extra_time
    for wv in waves:
        if not wv:
            continue
        e, d = wave_stats(rows, wv)
        tk = e / st.dps
        dmg += d * tk * 0.55
        t += tk + 8.0
    return dmg / robot_ehp(st.row, t), t


def compose_waves(rows, c, st, target, max_total, role_list, first_offset=0,
                  min_waves=2, max_waves=5, max_size=5):
    """Picks wave count and size nearest the target damage ratio (deterministic)."""
    best = None
    for nw in range(min_waves, max_waves + 1):
        for size in range(2, max_size + 1):
            total = 0
            waves = []
            ri = first_offset
            for wi in range(nw):
                s = min(max_size, size + (1 if wi >= 2 and wi == nw - 1 else 0))
                wv = []
                for _ in range(s):
                    wv.append(tier_id(c, role_list[ri % len(role_list)]))
                    ri += 1
                waves.append(wv)
                total += s
            if total > max_total:
                continue
            ratio, secs = model_waves(rows, waves, st)
            score = abs(ratio - target) + 0.002 * total
            if best is None or score < best[0]:
                best = (score, waves, ratio, secs)
    return best[1], best[2], best[3]


def spread_slots(n, seed):
    """Deterministic, well spread slot indexes."""
    res, k = [], seed % len(SLOTS)
    for _ in range(n):
        res.append(k)
        k = (k + 11) % len(SLOTS)
    return res


# The campaign's robot fares otherwise than the model on single wipe-out and defence levels (the
# chip it fits for the mode, the arena, waves that come on the clock, hunters that reach it first):
# each such level's waves aim at this share of the model's target.
# Levels where the bot met more enemies at once than it could fight: the largest wave they send.
WAVE_CAP = {9: 5, 11: 3, 19: 3, 27: 3, 31: 3, 38: 3, 46: 3, 48: 3, 53: 3, 56: 3, 59: 3}
LEVEL_SHARE = {3: 1.81, 4: 0.5, 6: 1.0, 7: 2.53, 9: 8.89, 11: 0.8, 13: 0.72, 14: 0.9, 16: 1.27, 17: 0.85, 19: 0.74, 21: 1.0, 23: 2.35, 24: 1.1, 27: 0.8, 28: 1.15, 29: 0.75, 31: 1.25, 32: 1.85, 34: 0.98, 36: 1.0, 38: 1.12, 39: 1.19, 41: 2.5, 42: 1.72, 44: 0.8, 46: 1.3, 48: 1.2, 49: 1.0, 52: 1.34, 53: 1.5, 54: 0.9, 56: 1.2, 57: 1.1, 59: 0.7}


def plan_levels(rows, states):
    levels = {}
    for L in range(1, N_LEVELS + 1):
        c, p = (L - 1) // 5 + 1, (L - 1) % 5 + 1
        mode = level_mode(L)
        st = states[L]
        target = r_target(L) * LEVEL_SHARE.get(L, 1.0)
        if c == 1:  # the same layouts as enemies that hit as hard as the kit would bear
            target *= ch1_damage_scale(states)
        info = Row(L=L, mode=mode, c=c, start=PLAYER_START, enemies=[], ratio=0.0, secs=0.0,
                   kind="chain", stars=None)
        if L == 1:
            # tutorial: gun target, missile target, fire target, then two rookies
            info.enemies = [
                Enemy(1, 1, 0, TUTORIAL_GUN_TARGET),
                Enemy(2, 2, 1, (TUTORIAL_MOVE_POINTS[0][0], 30.0, TUTORIAL_MOVE_POINTS[0][2])),
                Enemy(3, 3, 2, TUTORIAL_FIRE_TARGET),
                Enemy(4, 4, 3, TUTORIAL_ROOKIES[0]),
                Enemy(4, 4, 3, TUTORIAL_ROOKIES[1]),
            ]
            info.ratio, info.secs = model_waves(rows, [[1], [2], [3], [4, 4]], st)
            info.kind = "tutorial"
        elif mode == WIPEOUT:
            timed = (c % 2 == 1 and c >= 3 and p == 4)
            role_list = WAVE_ROLES[WIPEOUT][:4 + min(6, c)]
            waves, ratio, secs = compose_waves(rows, c, st, target, min(24, 7 + L // 2), role_list,
                                               first_offset=p + c, min_waves=2 if c < 3 else 3,
                                               max_waves=3 if c == 1 else 5,
                                               max_size=WAVE_CAP.get(L, 3 if c == 1 else 4 + (c >= 6)))
            if L == 2:
                waves = LEVEL2_WAVES
                ratio, secs = model_waves(rows, waves, st)
            info.ratio, info.secs = ratio, secs
            if timed:
                # every enemy waits for the clock: a batch every 20 s from t = 10 s on
                info.kind = "timed"
                k = 0
                for bi, wv in enumerate(waves):
                    for a in wv:
                        info.enemies.append(Enemy(a, 0, TIME_TRIGGER, slot_pos(spread_slots(30, L)[k]),
                                                  ttime=5 + 20 * bi))
                        k += 1
            else:
                slots = spread_slots(30, L * 3)
                k = 0
                for gi, wv in enumerate(waves, start=1):
                    for a in wv:
                        info.enemies.append(Enemy(a, gi, gi - 1, slot_pos(slots[k])))
                        k += 1
        elif mode == DEFENSE:
            info.start = PLAYER_START_DEFENSE
            role_list = WAVE_ROLES[DEFENSE][:3 + min(5, c)]
            waves, ratio, secs = compose_waves(rows, c, st, target * 0.9, min(20, 6 + L // 2), role_list,
                                               first_offset=c, min_waves=2, max_waves=4,
                                               max_size=WAVE_CAP.get(L, 3 if c == 1 else 4))
            info.ratio, info.secs = ratio, secs
            bid = ID_BUILDING + c - 1
            info.enemies.append(Enemy(bid, 0, NORMAL_TRIGGER, BUILDING_POS, rot=(0.0, 0.0, 0.0)))
            slots = spread_slots(30, L * 5)
            k = 0
            for gi, wv in enumerate(waves, start=1):
                for a in wv:
                    info.enemies.append(Enemy(a, gi, gi - 1, slot_pos(slots[k])))
                    k += 1
            info.waves = waves
        elif mode == SNIPE:
            path = (c % 3) + 1
            info.path = path
            sid = ID_SNIPE + c - 1
            px, pz = SNIPE_PATHS[path][0]
            info.enemies.append(Enemy(sid, 0, NORMAL_TRIGGER, (float(px), 0.0, float(pz)), rot=ENEMY_ROT))
            n_esc = 2
            # escorts and hunters present from the start (group 1), reinforcements after them
            g1 = [tier_id(c, ESCORT)] * n_esc + [tier_id(c, HUNTER)]
            g2 = [tier_id(c, DRONE), tier_id(c, GUNSHIP if c >= 3 else DRONE)]
            ambush = [tier_id(c, RAIDER if c >= 4 else HUNTER)] * (1 if c < 9 else 2)
            timed = [tier_id(c, DRONE)] * (1 if c < 8 else 2)
            for j, a in enumerate(g1):
                ex, ez = px + (-8 if j % 2 else 8) * (1 + j // 2), pz + 6.0 * (j // 2)
                info.enemies.append(Enemy(a, 1, 0, (float(ex), 0.0, float(ez))))
            for j, a in enumerate(g2):
                info.enemies.append(Enemy(a, 2, 1, slot_pos(spread_slots(8, L)[j])))
            tx, tz = SNIPE_TRIGGERS[path]
            for j, a in enumerate(ambush):
                info.enemies.append(Enemy(a, 0, POINT_TRIGGER, (tx + 12.0 * (1 if j % 2 else -1), 0.0,
                                                                 tz + 15.0), ttime=path))
            for j, a in enumerate(timed):
                info.enemies.append(Enemy(a, 0, TIME_TRIGGER, slot_pos(spread_slots(8, L + 3)[j]),
                                          ttime=25 + 20 * j))
            info.kind = "snipe"
            info.ratio, info.secs = model_waves(rows, [g1, g2, ambush + timed], st)
        else:  # BOSS
            bid = ID_BOSS + c - 1
            info.enemies.append(Enemy(bid, 0, NORMAL_TRIGGER, BOSS_POS, rot=ENEMY_ROT))
            esc1 = [tier_id(c, HUNTER), tier_id(c, DRONE)] + ([tier_id(c, ROAMER)] if c >= 4 else [])
            esc2 = [tier_id(c, GUNSHIP if c >= 2 else DRONE), tier_id(c, HUNTER)] + \
                ([tier_id(c, RAIDER)] if c >= 7 else [])
            timed = [tier_id(c, DRONE)] + ([tier_id(c, GUNSHIP)] if c >= 5 else [])
            guards = [tier_id(c, GUARD)] if c >= 3 else []
            for j, a in enumerate(esc1):
                info.enemies.append(Enemy(a, 1, 0, slot_pos((1, 5, 3)[j])))
            for j, a in enumerate(esc2):
                info.enemies.append(Enemy(a, 2, 1, slot_pos((8, 12, 10)[j])))
            for j, a in enumerate(timed):
                info.enemies.append(Enemy(a, 0, TIME_TRIGGER, slot_pos((22, 26)[j]), ttime=35 + 30 * j))
            for j, a in enumerate(guards):
                vid = 4 + (c % 2)
                vx, vz = TRIGGER_VOLUMES[vid]
                info.enemies.append(Enemy(a, 0, POINT_TRIGGER, (vx, 0.0, vz + 12.0), ttime=vid))
            info.kind = "boss"
            info.escort_waves = [esc1, esc2, timed + guards]
        levels[L] = info
    return levels


# --------------------------------------------------------------------------
# Buildings, snipe targets, bosses, boss weapons, aces
# --------------------------------------------------------------------------
BOSS_WEAPON_BASE = {
    # type: ready, interval, magazine, cd, speed, distance, radius, hit factor
    1: (1.0, 0.4, 4, 8, 60, 250, 4, 0.5),
    2: (1.5, 0.25, 10, 12, 40, 400, 10, 0.35),
    3: (1.0, 0.3, 8, 10, 45, 300, 8, 0.5),
    4: (1.0, 0.5, 6, 14, 40, 300, 6, 0.3),
    5: (1.0, 0.6, 4, 10, 50, 300, 12, 0.3),
    6: (1.5, 1.2, 3, 10, 100, 40, 5, 0.6),
    7: (0.8, 0.3, 6, 8, 80, 300, 4, 0.5),
    8: (2.0, 2.0, 2, 20, 10, 0, 0, 0.0),
    9: (1.0, 0.5, 3, 10, 50, 300, 4, 0.7),
}


def boss_weapon_dps(bw):
    """Effective damage per second of one boss weapon row while it cycles alone."""
    ready, interval, mag, cd, hit = bw.ready, bw.interval, bw.mag, bw.cd, BOSS_WEAPON_BASE[bw.type][7]
    if bw.type == 8:
        return 0.0
    per_hit = bw.damage * (1.6 if bw.type in (2, 3) else 1.0)
    return per_hit * mag * hit / (ready + mag * interval + cd)


FIRST_BOSS_SECONDS = 30.0  # of the fire of the kit the menu lessons buy; the escorts fire meanwhile
# The bosses' salvos land more often than the hit factors above say (their blasts and bursts
# catch a robot that closes in to fight): the campaign's robot was destroyed in 30 to 60 s by the
# first bosses it met. Their damage is this share of what the model solved, by chapter (the model
# still lets no later boss of a kind hit softer than the one before).
BOSS_HIT_SHARE = {1: 0.5, 2: 0.5, 3: 0.42, 4: 0.14, 5: 0.22, 6: 0.12, 7: 0.3, 8: 0.1, 9: 0.34, 10: 0.08, 11: 0.42, 12: 0.12}


# The bot's fire on a boss falls short of the model's: the campaign's robot took 120 to 150 s to
# destroy a boss sized for 45 s, while its escorts and summons kept firing. Bosses after the first
# have this share of the health the model gives them.
BOSS_HEALTH_SHARE = {2: 1.3, 3: 0.45, 4: 0.45, 5: 0.68, 6: 0.35, 7: 0.45, 8: 0.4, 9: 0.42, 10: 0.22, 11: 0.6, 12: 0.38}
ENGINEER_HEALTH_SHARE = 0.45


# The ship cruises at this speed at most (level 15's). The ship of level 55, at 11, outran the
# campaign's fire: two of its defeats on seed 2 and two of eight tries on seeds 1 to 6 were the
# battle's ten minutes running out with the ship still up and the robot at full health.
SHIP_WALK = 9


def build_bosses(rows, states, levels):
    """Boss rows and their weapons; each boss weapon row serves exactly one boss level, so its
    damage is solved from that level's target damage ratio."""
    bws = [None] * 27
    for c in range(1, N_CHAPTERS + 1):
        L = 5 * c
        # Every boss is sized for the kit of its own level, the first one too: the menu lessons buy
        # the second robot and the laser before level 3. No boss's shield regrows: a shield regrows from nothing, and a hit that breaks it is lost, so any regrowth
        # swallows the first hit of every frame; only a laser's beam pays that toll for the other
        # weapons, and the campaign's guns took 290 s for a boss they destroy in 31 s without it.
        st = states[L]
        kind = (c - 1) % 4 + 1
        tier = (c - 1) // 4 + 1
        dps_t = tier_targets(states, c)[1]
        ehp_boss = st.dps * (FIRST_BOSS_SECONDS if c == 1 else (30.0 + 2.5 * c) * BOSS_HEALTH_SHARE[c])
        if kind == 2:  # the engineer's summons keep coming while it stands
            ehp_boss *= ENGINEER_HEALTH_SHARE
        shield = ehp_boss * 0.3 / 1.1
        blood = (ehp_boss - 1.1 * shield) * 0.99
        regen = 0
        tk = ehp_boss / st.dps
        esc_ratio, esc_secs = model_waves(rows, levels[L].escort_waves, st)
        target = r_target(L) + 0.05 + 0.06 * (c - 1) / 11.0 - (0.1 if kind == 2 else 0.0)  # the engineer also summons
        ehp_p = robot_ehp(st.row, esc_secs + tk)
        solved = (target - esc_ratio) * ehp_p / (tk * 0.7 * 0.6)
        boss_dps = min(3.0 * dps_t, max(1.8 * dps_t, solved))
        m1, m2, m3 = BOSS_MOUNT_TYPES[kind]
        mounts = [m1, m2] + ([m3] if m3 else [])
        if kind == 2:
            share = {m1: 1.0, m2: 0.0}
        elif m3:
            share = {m1: 0.4, m2: 0.45, m3: 0.15}
        else:
            share = {m1: 0.45, m2: 0.55}
        for t in mounts:
            ready, interval, mag, cd, speed, dist, radius = BOSS_WEAPON_BASE[t][:7]
            mag = mag + (tier - 1)
            cd = max(6, cd - (tier - 1))
            bwid = (t - 1) * 3 + tier
            bw = Row(id=bwid, type=t, ready=ready, interval=interval, speed=float(speed + 5 * (tier - 1)),
                     mag=mag, cd=float(cd), dist=float(dist), radius=float(radius), damage=1, spare=0)
            if t == 8:
                summons = [tier_id(c, SUMMON), tier_id(c, SUMMON_FLY), tier_id(c, SUMMON), tier_id(c, SUMMON_FLY)]
                bw.dist, bw.damage, bw.radius, bw.spare = float(summons[0]), summons[1], float(summons[2]), summons[3]
            else:
                unit = boss_weapon_dps(Row(**dict(bw.__dict__, damage=1.0)))
                bw.solved = boss_dps * share[t] / unit
                if tier > 1:  # the model's later boss of the same kind never hits softer
                    bw.solved = max(bw.solved, bws[bwid - 2].solved * 1.15)
                bw.damage = max(1, rnd(bw.solved * BOSS_HIT_SHARE[c], 5))
            bws[bwid - 1] = bw
        bid = ID_BOSS + c - 1
        wids = [(m1 - 1) * 3 + tier, (m2 - 1) * 3 + tier, ((m3 - 1) * 3 + tier) if m3 else 0]
        rows[bid - 1] = Row(id=bid, name="%s Boss C%d" % (BOSS_KIND_NAMES[kind - 1], c), nature=4,
                            tpl=kind, blood=rnd(blood, 10), shield=rnd(shield, 10), regen=regen,
                            armour=0, walk=min(SHIP_WALK, 6 + kind + c // 4) if kind == 3 else 6 + kind + c // 4,
                            w=wids, aitype=1, elude=100, eludecd=10)
    return bws


# The defended building of level 14 fell in 36 to 70 s on most of the campaign's tries: buildings
# have this much more health than the model asks for.
BUILDING_HEALTH_SHARE = 1.8
# The courier of level 51 escaped at 54 s on most of the campaign's tries, its victories came in the
# last second: snipe targets have this share of the health the model gives them.
SNIPE_HEALTH_SHARE = {1: 0.7, 2: 2.6, 3: 1.15, 4: 0.9, 5: 1.2, 6: 0.8, 7: 1.05, 8: 1.1, 9: 0.8, 10: 0.85, 11: 0.6, 12: 0.72}


# Aces: health as a share of the last chapter's standard enemy (robots, flyers), and damage. The
# campaign's robot lost levels 56 and 59 to aces of 2.2 and 1.6 times the health and 1.5 times the
# damage on most tries.
ACE_HEALTH = (1.0, 0.9)
ACE_DAMAGE = 0.8


def build_buildings_and_targets(rows, states, levels):
    for c in range(1, N_CHAPTERS + 1):
        # building: survives the chapter's defence level with room to spare
        dl = [L for L in range(5 * c - 4, 5 * c + 1) if level_mode(L) == DEFENSE]
        st = states[dl[0]] if dl else states[5 * c - 4]
        dps_on_building = 0.0
        if dl:
            info = levels[dl[0]]
            for wv in info.waves:
                e, d = wave_stats(rows, wv, moving=False)
                tk = e / st.dps
                dps_on_building += d * tk * 0.55 * 0.6  # share of fire aimed at the building
        need = max(dps_on_building / 0.45, robot_ehp(st.row, 0) * 0.8) * BUILDING_HEALTH_SHARE
        shield = need * 0.35 / 1.0
        blood = (need - shield) * 0.8 * 0.8
        rows[ID_BUILDING + c - 2] = Row(id=ID_BUILDING + c - 1, name="Core Robot C%d" % c, nature=3, tpl=1,
                                        blood=rnd(blood, 10), shield=rnd(shield, 10), regen=1, armour=20,
                                        walk=1, w=[0, 0, 0], aitype=4, elude=100, eludecd=10)
        # snipe target: killable in 12 to 22 seconds of fire; its path takes 40 to 70 seconds
        path = (c % 3) + 1
        ehp = st.dps * (12.0 + 0.8 * c) * SNIPE_HEALTH_SHARE[c]
        shield = ehp * 0.25 / 1.1
        blood = (ehp - 1.1 * shield) * 0.9 * (1 - 0.1)
        rows[ID_SNIPE + c - 2] = Row(id=ID_SNIPE + c - 1, name="Courier C%d" % c, nature=5,
                                     tpl=1 if c % 2 else 2, blood=rnd(blood, 10), shield=rnd(shield, 10),
                                     regen=max(1, rnd(min(st.dps * 0.03, shield * 0.01), 1)),
                                     armour=10, walk=6 + c // 4, w=[0, 0, 0], aitype=5, elude=path,
                                     eludecd=10)
    # aces: elite versions of tier 12, used in the last chapter
    ehp_t, dps_t = tier_targets(states, 12)
    for i, (name, nature, aitype, tpl) in enumerate(ACES):
        ehp = ehp_t * ACE_HEALTH[nature - 1]
        armour = 30 if nature == 1 else 20
        shield = ehp * 0.35 / 1.1
        blood = (ehp - 1.1 * shield) * 0.9 * (1 - armour / 100.0)
        per = dps_t * ACE_DAMAGE / 2
        ws = [pick_weapon(WEAPONS, "gun", per, 12).id,
              pick_weapon(WEAPONS, "missile" if i % 2 == 0 else "laser", per, 12).id, 0]
        if nature == 2:
            tpl = tpl if tpl <= TPL_FLY else 1
        rows[ID_ACE + i - 1] = Row(id=ID_ACE + i, name=name, nature=nature, tpl=tpl, blood=rnd(blood, 10),
                                   shield=rnd(shield, 10), regen=max(1, rnd(shield * 0.02, 1)), armour=armour,
                                   walk=12 if nature == 1 else 14, w=ws, aitype=aitype, elude=110, eludecd=4)


def add_aces(levels):
    """The last chapter's wipe-out levels end with an ace wave."""
    for L in range(56, 60):
        info = levels[L]
        if info.mode != WIPEOUT or info.kind != "chain":
            continue
        last = max(e.group for e in info.enemies)
        aces = [ID_ACE, ID_ACE + 2] if L % 2 else [ID_ACE + 1, ID_ACE + 3]
        for j, a in enumerate(aces):
            info.enemies.append(Enemy(a, last + 1, last, slot_pos((2, 4)[j])))


# --------------------------------------------------------------------------
# Star goals
# --------------------------------------------------------------------------


def star_goals(info, rows):
    L, mode, c = info.L, info.mode, info.c
    n_kill = sum(1 for e in info.enemies if rows[e.aid - 1].nature in (1, 2))
    secs = max(60, int(math.ceil((info.secs * 1.8 + 30) / 10.0)) * 10)
    hp = min(80, 30 + 2 * c)
    if L == 1:
        return (4, 5), (2, 20)
    if mode == WIPEOUT:
        if c <= 2:
            return (4, n_kill), (1, secs)
        return (1, secs), (2, hp)
    if mode == DEFENSE:
        return (3, min(85, 40 + 3 * c)), ((1, secs) if c % 2 else (2, hp))
    if mode == SNIPE:
        escorts = sum(1 for e in info.enemies if e.group == 1)
        return (1, max(35, int(info.snipe_escape * 0.85 / 5.0) * 5)), (4, escorts)
    # boss
    return (1, max(120, secs + 30)), ((2, hp) if c % 2 else (4, 4))


# --------------------------------------------------------------------------
# Writing
# --------------------------------------------------------------------------


def file_text(lines):
    return "\n".join(lines) + "\n"


def text_ok(s):
    return "," not in s and "\n" not in s and "\r" not in s


def tables_text(robots, weapons, chips, exp_rows, enemies, bws, levels):
    t = {}
    lines = ["id,gradeID,groupID,playerDecribe,weaponNum,walkSpeed,bloodNum,bloodBase,shieldNum,"
             "shieldBackSpeed,energyNum,energyBackSpeed,unLockGrade,moneyType,priceNum,weaponID1,"
             "weaponID2,weaponID3"]
    for r in robots:
        lines.append(",".join(str(x) for x in (
            r.id, r.grade, r.group, r.desc, r.weaponNum, r.walk, r.blood, r.armour, r.shield, r.regen,
            r.energy, r.energyBack, r.unlock, r.money, r.price, r.w1, r.w2, r.w3)))
    t["PlayerData"] = lines

    lines = ["id,weaponModelID,weaponName,weaponDescription,groupID,gradeID,weaponType,weaponDamageType,"
             "weaponDamage,speed,shootSpeed,magazineSize,unused,reloadTime,distanceAlive,energyConsume,"
             "unlockGrade,buyMoneyType,price,missileEmitType"]
    for w in weapons:
        lines.append(",".join(str(x) for x in (
            w.id, w.model, w.name, w.desc, w.group, w.grade, w.type, w.dtype, w.dmg, w.speed, w.ss,
            w.mag, w.col12, ftxt(w.reload), w.range, w.energy, w.unlock, w.money, w.price, w.emit)))
    t["WeaponData"] = lines

    lines = ["id,equipName,equipDescribe,gradeID,groupID,effectTypeNum,unlockGrade,upgradePirce"]
    for ch in chips:
        lines.append(",".join(str(x) for x in (
            ch.id, ch.name, ch.desc, ch.grade, ch.group, ftxt(ch.value), ch.unlock, ch.price)))
    t["SpecialEquipData"] = lines

    lines = ["gradeID,experienceNum"]
    for i, e in enumerate(exp_rows, start=1):
        lines.append("%d,%d" % (i, e))
    t["levelExperience"] = lines

    lines = ["id,strAiDescribe,aiModelID,aiModelPath,shieldNum,shieldBackSpeed,bloodNum,bloodBase,"
             "walkSpeed,aiWeapon1ID,aiWeapon2ID,aiWeapon3ID,aiType,eludeRatio,eludeCDTime"]
    for r in enemies:
        lines.append(",".join(str(x) for x in (
            r.id, r.name, r.nature, r.tpl, r.shield, r.regen, r.blood, r.armour, r.walk,
            r.w[0], r.w[1], r.w[2], r.aitype, r.elude, r.eludecd)))
    t["AIData"] = lines

    lines = ["id,attackType,attackReadyTime,attackInterval,speed,magazineSize,cdTime,attackDistance,"
             "damageRadius,damageNum,spareNum"]
    for b in bws:
        lines.append(",".join(str(x) for x in (
            b.id, b.type, ftxt(b.ready), ftxt(b.interval), ftxt(b.speed), b.mag, ftxt(b.cd),
            ftxt(b.dist), ftxt(b.radius), int(b.damage), b.spare)))
    t["BossWeaponData"] = lines

    lines = ["id,chapter,levelMode,mapStr,levelName,levelIntr,rewardGoldNum,evaluateOneType,"
             "evaluateOneNum,evaluateTwoType,evaluateTwoNum,baseExperienceNum"]
    for L in range(1, N_LEVELS + 1):
        info = levels[L]
        (t1, n1), (t2, n2) = info.stars
        intro = MODE_INTROS[info.mode] % SETTING_TITLES[level_setting(L)].lower()
        if L == 1:
            intro = "Training run: learn to walk aim and fire"
        lines.append(",".join(str(x) for x in (
            L, info.c, info.mode, level_scene(L), LEVEL_NAMES[L - 1], intro, level_gold(L),
            t1, n1, t2, n2, level_exp(L))))
    t["LevelData"] = lines

    lines = ["dayID,rewardType,rewardNum"]
    for i, (tp, n) in enumerate(SEVEN_DAY, start=1):
        lines.append("%d,%d,%d" % (i, tp, n))
    t["SevenDayData"] = lines

    lines = ["starAwardID,moneyType,moneyNum"]
    for i, (tp, n) in enumerate(star_awards(), start=1):
        lines.append("%d,%d,%d" % (i, tp, n))
    t["StarAward"] = lines

    lines = ["stuffID,price,getDiamondNum"]
    for i, (pr, n) in enumerate(PRICE_DIAMOND, start=1):
        lines.append("%d,%s,%d" % (i, ftxt(pr), n))
    t["PriceDiamondData"] = lines

    lines = ["stuffID,price,getGoldNum"]
    for i, (pr, n) in enumerate(PRICE_GOLD, start=1):
        lines.append("%d,%d,%d" % (i, pr, n))
    t["PriceGoldData"] = lines

    lines = ["taskID,taskInfo,taskType,taskNum,taskReward"]
    for m in build_missions():
        lines.append("%d,%s,%d,%d,%d" % (m.id, m.info, m.kind, m.num, m.reward))
    t["dailyMission"] = lines
    return t


def layout_text(info):
    lines = [vec(info.start), vec(PLAYER_ROT), str(len(info.enemies))]
    for k, e in enumerate(info.enemies):
        lines += [str(k + 1), str(e.aid), str(e.group), str(e.wait), vec(e.pos), vec(e.rot), str(e.ttime)]
    return lines


# --------------------------------------------------------------------------
# Self-check (runs on the files as written)
# --------------------------------------------------------------------------
ROW_COUNTS = {"PlayerData": 60, "WeaponData": 100, "LevelData": 60, "SevenDayData": 7,
              "SpecialEquipData": 40, "levelExperience": 50, "AIData": 200, "BossWeaponData": 27,
              "PriceDiamondData": 6, "PriceGoldData": 6, "dailyMission": 40, "StarAward": 36}
MIN_COLS = {"PlayerData": 18, "WeaponData": 20, "LevelData": 12, "SevenDayData": 3,
            "SpecialEquipData": 8, "levelExperience": 2, "AIData": 15, "BossWeaponData": 11,
            "PriceDiamondData": 3, "PriceGoldData": 3, "dailyMission": 5, "StarAward": 3}


# The loader's range rules (game/foundation/data: DesignTables.cpp, LevelData.cpp and DesignRange
# in TableReader.h): a value outside its range stops the game's start. The design rules below lie
# inside them; checking both keeps the game from refusing what this generator writes. A float
# lower bound marks a column read as a decimal.
AMOUNT, SPEED, DISTANCE, SECONDS, WORLD, DEGREES, GROUPS = 1000000000, 10000, 1000000, 3600, 100000, 3600, 1000
LOADER_RANGES = {
    "PlayerData": {1: (1, 10), 2: (1, 6), 4: (0, 3), 5: (0, SPEED), 6: (1, AMOUNT), 7: (0, 100), 8: (0, AMOUNT),
                   9: (0, AMOUNT), 12: (0, 40), 13: (1, 2), 14: (0, AMOUNT), 15: (0, 100), 16: (0, 100), 17: (0, 100)},
    "WeaponData": {1: (1, 8), 4: (1, 20), 5: (1, 5), 7: (1, 2), 8: (0, AMOUNT), 9: (1, SPEED), 10: (1, 1000),
                   11: (1, 100000), 13: (0.001, SECONDS), 14: (1, DISTANCE), 16: (0, 40), 17: (1, 2), 18: (0, AMOUNT),
                   19: (1, 6)},
    "SpecialEquipData": {3: (1, 100), 4: (1, 9), 5: (0.0, 100.0), 6: (0, 40), 7: (0, AMOUNT)},
    "levelExperience": {1: (1, AMOUNT)},
    "AIData": {2: (1, 5), 4: (0, AMOUNT), 5: (0, AMOUNT), 6: (1, AMOUNT), 7: (0, 100), 8: (0, SPEED), 9: (0, 100),
               10: (0, 100), 11: (0, 100), 12: (1, 5), 13: (0, 1000), 14: (0, SECONDS)},
    "BossWeaponData": {2: (0.0, SECONDS), 3: (0.0, SECONDS), 4: (0.0, SPEED), 5: (1, 10000), 6: (0.0, SECONDS),
                       7: (0.0, DISTANCE), 8: (0.0, DISTANCE), 9: (0, AMOUNT)},
    "SevenDayData": {2: (0, AMOUNT)},
    "StarAward": {2: (0, AMOUNT)},
    "PriceDiamondData": {1: (0.0, 1000000), 2: (0, AMOUNT)},
    "PriceGoldData": {1: (0, AMOUNT), 2: (0, AMOUNT)},
    "dailyMission": {2: (1, 8), 3: (1, AMOUNT), 4: (0, AMOUNT)},
    "LevelData": {2: (1, 4), 6: (0, AMOUNT), 8: (0, AMOUNT), 10: (0, AMOUNT), 11: (0, AMOUNT)},
}
BOSS_WEAPON_ROWS = 27  # the loader's bound for a boss's mounts (AIData columns 9 to 11)


def check_loader_ranges(T, errs):
    for name, cols in LOADER_RANGES.items():
        for i, f in enumerate(T[name], start=1):
            for c, (lo, hi) in cols.items():
                if name == "AIData" and c in (9, 10, 11) and f[2].strip() == "4":
                    hi = BOSS_WEAPON_ROWS
                try:
                    v = float(f[c]) if isinstance(lo, float) else int(f[c].strip())
                except ValueError:
                    errs.append("%s line %d col %d: %r is not a number" % (name, i, c, f[c]))
                    continue
                if not lo <= v <= hi:
                    errs.append("%s line %d col %d: %s outside the loader's range %s..%s" % (name, i, c, f[c], lo, hi))


class CheckError(Exception):
    pass


def read_table(name):
    path = os.path.join(OUT, name + ".txt")
    with open(path, "r", encoding="utf-8", newline="") as f:
        text = f.read()
    if "\r" in text:
        raise CheckError("%s: carriage return found" % name)
    lines = text.split("\n")
    rows = []
    for i in range(1, ROW_COUNTS[name] + 1):
        if i >= len(lines) or not lines[i]:
            raise CheckError("%s: missing row on line %d" % (name, i))
        f = lines[i].split(",")
        if len(f) < MIN_COLS[name]:
            raise CheckError("%s line %d: %d fields, need %d" % (name, i, len(f), MIN_COLS[name]))
        rows.append(f)
    extra = [l for l in lines[ROW_COUNTS[name] + 1:] if l]
    if extra:
        raise CheckError("%s: %d unexpected lines after the rows" % (name, len(extra)))
    return rows


def self_check():
    errs = []

    def req(cond, msg):
        if not cond:
            errs.append(msg)

    def as_int(name, line, col, v):
        try:
            return int(v.strip())
        except ValueError:
            errs.append("%s line %d col %d: %r is not an integer" % (name, line, col, v))
            return 0

    def as_float(name, line, col, v):
        try:
            if "." not in v:
                raise ValueError
            return float(v)
        except ValueError:
            errs.append("%s line %d col %d: %r is not a decimal with a point" % (name, line, col, v))
            return 0.0

    T = {}
    for name in ROW_COUNTS:
        try:
            T[name] = read_table(name)
        except (CheckError, OSError) as e:
            errs.append(str(e))
    if errs:
        return errs
    check_loader_ranges(T, errs)
    n_w, n_ai, n_bw = 100, 200, 27

    # robots
    seen = {}
    for i, f in enumerate(T["PlayerData"], start=1):
        ints = [as_int("PlayerData", i, c, f[c]) for c in (1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17)]
        grade, group, wn, walk, blood, arm, shield, regen, _, _, unlock, money, price, w1, w2, w3 = ints
        req(1 <= grade <= 10 and 1 <= group <= 6, "PlayerData %d: group/grade out of range" % i)
        req((group, grade) not in seen, "PlayerData %d: duplicate group/grade" % i)
        seen[(group, grade)] = i
        req(f[3].count("|") == 1 and text_ok(f[3]), "PlayerData %d: description must be title|text" % i)
        req(wn in (2, 3), "PlayerData %d: weaponNum" % i)
        req(walk > 0 and blood > 0 and shield > 0 and regen > 0, "PlayerData %d: stats must be positive" % i)
        req(0 <= arm < 100, "PlayerData %d: armour" % i)
        req(1 <= unlock <= 40 and money in (1, 2) and price > 0, "PlayerData %d: unlock/price" % i)
        for w in (w1, w2, w3):
            req(1 <= w <= n_w, "PlayerData %d: weapon id %d" % (i, w))
    req(len(seen) == 60, "PlayerData: not every group has 10 grades")

    # weapons
    seen = {}
    for i, f in enumerate(T["WeaponData"], start=1):
        model = as_int("WeaponData", i, 1, f[1])
        group, grade, wtype, dtype, dmg = (as_int("WeaponData", i, c, f[c]) for c in (4, 5, 6, 7, 8))
        speed, ss, mag = (as_int("WeaponData", i, c, f[c]) for c in (9, 10, 11))
        reload = as_float("WeaponData", i, 13, f[13])
        rng, unlock, money, price, emit = (as_int("WeaponData", i, c, f[c]) for c in (14, 16, 17, 18, 19))
        req(text_ok(f[2]) and text_ok(f[3]) and len(f[3]) <= 60, "WeaponData %d: text" % i)
        req(i == (group - 1) * 5 + grade, "WeaponData %d: row order must be (nature-1)*5+grade" % i)
        exp_type = 1 if group <= 8 else (2 if group <= 14 else 3)
        req(wtype == exp_type, "WeaponData %d: type %d for nature %d" % (i, wtype, group))
        req(dtype in (1, 2) and dmg > 0 and speed > 0 and ss > 0 and mag > 0 and reload > 0,
            "WeaponData %d: damage/speed/rate/magazine/reload must be positive" % i)
        req(rng > 20, "WeaponData %d: range too short for the AI line of fire" % i)
        req(1 <= unlock <= 40 and money in (1, 2) and price > 0, "WeaponData %d: unlock/price" % i)
        max_model = {1: TPL_GUN_MODELS, 2: TPL_LASER_MODELS, 3: TPL_MISSILE_MODELS}[wtype]
        req(1 <= model <= max_model, "WeaponData %d: model %d outside template list" % (i, model))
        if wtype == 1:
            req((model in (3, 5, 7)) == (group in (3, 5, 7)), "WeaponData %d: large shell model/nature" % i)
        if wtype == 2:
            req(mag <= 8 and ss <= 5, "WeaponData %d: laser energy/recovery" % i)
        if wtype == 3:
            req(1 <= emit <= 6 and mag <= 12, "WeaponData %d: missile pattern/salvo" % i)
            if emit == 6:
                req(mag % 2 == 0 and mag >= 2, "WeaponData %d: DoubleAllEmit needs an even salvo" % i)
        seen[(group, grade)] = i
    req(len(seen) == 100, "WeaponData: every nature needs 5 grades")
    req(T["WeaponData"][weapon_id(9, 1) - 1][17] == "1", "WeaponData: tutorial laser must cost gold")

    # chips
    seen = {}
    for i, f in enumerate(T["SpecialEquipData"], start=1):
        grade, group = as_int("SpecialEquipData", i, 3, f[3]), as_int("SpecialEquipData", i, 4, f[4])
        val = as_float("SpecialEquipData", i, 5, f[5])
        unlock, price = as_int("SpecialEquipData", i, 6, f[6]), as_int("SpecialEquipData", i, 7, f[7])
        req(text_ok(f[1]) and text_ok(f[2]), "SpecialEquipData %d: text" % i)
        req(1 <= group <= 8 and 1 <= grade <= 5 and (group, grade) not in seen, "SpecialEquipData %d: group/grade" % i)
        seen[(group, grade)] = i
        req(0 < val < 100 and 1 <= unlock <= 40 and price > 0, "SpecialEquipData %d: value/unlock/price" % i)
    req(len(seen) == 40, "SpecialEquipData: 8 families x 5 grades")

    # experience
    for i, f in enumerate(T["levelExperience"], start=1):
        req(as_int("levelExperience", i, 1, f[1]) > 0, "levelExperience %d: threshold must be positive" % i)

    # boss weapons
    bw_types = {}
    for i, f in enumerate(T["BossWeaponData"], start=1):
        at = as_int("BossWeaponData", i, 1, f[1])
        ready, interval, speed = (as_float("BossWeaponData", i, c, f[c]) for c in (2, 3, 4))
        mag = as_int("BossWeaponData", i, 5, f[5])
        cd, dist, radius = (as_float("BossWeaponData", i, c, f[c]) for c in (6, 7, 8))
        dmg, spare = as_int("BossWeaponData", i, 9, f[9]), as_int("BossWeaponData", i, 10, f[10])
        req(1 <= at <= 9, "BossWeaponData %d: attack type" % i)
        bw_types[i] = at
        req(ready >= 0 and interval > 0 and speed > 0 and mag >= 1, "BossWeaponData %d: timing/speed/magazine" % i)
        req(int(cd) - 5 >= 1, "BossWeaponData %d: cdTime must be at least 6 (drawn from c-5 to c+4)" % i)
        if at == 8:
            for v in (int(dist), dmg, int(radius), spare):
                req(1 <= v <= n_ai, "BossWeaponData %d: summon id %d" % (i, v))
        else:
            req(dist > 0 and radius > 0 and dmg > 0, "BossWeaponData %d: range/radius/damage" % i)
    req(set(bw_types.values()) == set(range(1, 10)), "BossWeaponData: every BossAttackType must appear")

    # enemies
    ai = {}
    for i, f in enumerate(T["AIData"], start=1):
        nature = as_int("AIData", i, 2, f[2])
        tpl = as_int("AIData", i, 3, f[3])
        shield, regen, blood, arm, walk, w1, w2, w3, aitype, elude, eludecd = (
            as_int("AIData", i, c, f[c]) for c in range(4, 15))
        ai[i] = Row(nature=nature, tpl=tpl, w=(w1, w2, w3), aitype=aitype, elude=elude, blood=blood, shield=shield)
        req(text_ok(f[1]), "AIData %d: text" % i)
        req(1 <= nature <= 5, "AIData %d: nature" % i)
        req(1 <= aitype <= 5, "AIData %d: aiType" % i)
        req(blood > 0 and shield > 0 and (regen > 0 or (regen == 0 and nature == 4)) and walk > 0 and 0 <= arm < 100,
            "AIData %d: health/shield/regen/speed must be positive (bars divide by the maxima; a boss may "
            "keep its shield from regrowing)" % i)
        lim = {1: TPL_AI_ROBOTS, 2: TPL_FLY, 3: 1, 4: TPL_BOSS, 5: TPL_SNIPE}[nature]
        req(1 <= tpl <= lim, "AIData %d: template %d outside list of nature %d" % (i, tpl, nature))
        if nature in (1, 2):
            req(any(w > 0 for w in (w1, w2, w3)), "AIData %d: armed enemy without weapons" % i)
            for w in (w1, w2, w3):
                req(0 <= w <= n_w, "AIData %d: weapon id %d" % (i, w))
            req(elude > 0 and eludecd > 0, "AIData %d: elude values" % i)
            if aitype == 5:
                req(nature == 1 and tpl in ESCORT_TEMPLATES, "AIData %d: escorts use the escort templates" % i)
            if nature == 1 and tpl in ESCORT_TEMPLATES:
                req(aitype == 5, "AIData %d: escort template reserved for MoveToAimObject" % i)
        elif nature == 4:
            mt = BOSS_MOUNT_TYPES[tpl]
            req(1 <= w1 <= n_bw and bw_types.get(w1) == mt[0], "AIData %d: boss mount one type" % i)
            req(1 <= w2 <= n_bw and bw_types.get(w2) == mt[1], "AIData %d: boss mount two type" % i)
            if mt[2]:
                req(1 <= w3 <= n_bw and bw_types.get(w3) == mt[2], "AIData %d: tank third mount type" % i)
            else:
                req(w3 == 0, "AIData %d: only the tank has a third mount" % i)
        elif nature == 5:
            req(1 <= elude <= len(SNIPE_PATHS), "AIData %d: snipe path id" % i)
    req({r.nature for r in ai.values()} == {1, 2, 3, 4, 5}, "AIData: every AINature must appear")
    req({r.aitype for r in ai.values() if r.nature in (1, 2)} == {1, 2, 3, 4, 5},
        "AIData: every AIType must appear among robots and flying units")
    for i, f in enumerate(T["BossWeaponData"], start=1):
        if bw_types[i] == 8:
            for v in (int(float(f[7])), int(f[9]), int(float(f[8])), int(f[10])):
                req(ai.get(v) is not None and ai[v].nature in (1, 2) and ai[v].aitype in (1, 3, 4),
                    "BossWeaponData %d: summon %d must be a robot or flying unit that fights the player" % (i, v))

    # levels + layouts
    modes, scenes = set(), set()
    for i, f in enumerate(T["LevelData"], start=1):
        mode = as_int("LevelData", i, 2, f[2])
        modes.add(mode)
        req(1 <= mode <= 4, "LevelData %d: mode" % i)
        req(f[3] in MAP_NAMES, "LevelData %d: unknown scene %s" % (i, f[3]))
        scenes.add(f[3])
        req(text_ok(f[4]) and text_ok(f[5]), "LevelData %d: text" % i)
        gold, t1, n1, t2, n2, xp = (as_int("LevelData", i, c, f[c]) for c in (6, 7, 8, 9, 10, 11))
        req(gold > 0 and xp > 0, "LevelData %d: rewards must be positive" % i)
        if i % 5 == 0:
            req(mode == BOSS, "LevelData %d: a boss level closes each chapter" % i)
        lay = check_layout(i, mode, ai, errs)
        for tp, n in ((t1, n1), (t2, n2)):
            req(1 <= tp <= 4 and n > 0, "LevelData %d: star goal" % i)
            if tp == 3:
                req(mode == DEFENSE, "LevelData %d: building goal outside a defence level" % i)
            if tp == 2 or tp == 3:
                req(n < 100, "LevelData %d: health goal must be below 100" % i)
            if tp == 4 and lay is not None:
                req(n <= lay, "LevelData %d: kill goal above the enemies that can die" % i)
    req(modes == {1, 2, 3, 4}, "LevelData: every mode must be used")
    req(T["LevelData"][0][3] == "chengShi_JianMie_01" and T["LevelData"][0][2] == "1",
        "LevelData 1: the tutorial runs in chengShi_JianMie_01 as a wipe-out level")
    for L, hint in ((3, DEFENSE), (5, BOSS), (8, SNIPE)):
        req(T["LevelData"][L - 1][2] == str(hint), "LevelData %d: mission hint expects mode %d" % (L, hint))

    # missions
    for i, f in enumerate(T["dailyMission"], start=1):
        kind, num, rew = (as_int("dailyMission", i, c, f[c]) for c in (2, 3, 4))
        req(text_ok(f[1]), "dailyMission %d: text" % i)
        req(kind == (i - 1) // 5 + 1, "dailyMission %d: row (kind-1)*5+tier" % i)
        req(0 < num <= 99 and 0 < rew <= 999, "dailyMission %d: target/reward" % i)
    for name in ("StarAward", "SevenDayData"):
        for i, f in enumerate(T[name], start=1):
            req(as_int(name, i, 1, f[1]) in (1, 2) and as_int(name, i, 2, f[2]) > 0, "%s %d: reward" % (name, i))
    for i, f in enumerate(T["PriceGoldData"], start=1):
        req(as_int("PriceGoldData", i, 1, f[1]) > 0 and as_int("PriceGoldData", i, 2, f[2]) > 0, "PriceGoldData %d" % i)
    for i, f in enumerate(T["PriceDiamondData"], start=1):
        req(as_float("PriceDiamondData", i, 1, f[1]) > 0 and as_int("PriceDiamondData", i, 2, f[2]) > 0,
            "PriceDiamondData %d" % i)
    return errs


def parse_vec(s):
    p = s.split(",")
    return tuple(float(x) for x in p[:3])


def check_layout(L, mode, ai, errs):
    """Checks one layout; returns the number of enemies that can report a kill."""
    path = os.path.join(LAYOUT_DIR, "level%d.txt" % L)
    try:
        with open(path, "r", encoding="utf-8", newline="") as f:
            lines = f.read().split("\n")
    except OSError as e:
        errs.append("level%d: %s" % (L, e))
        return None
    where = "level%d" % L
    try:
        parse_vec(lines[0])
        parse_vec(lines[1])
        n = int(lines[2])
        ents = []
        for k in range(n):
            b = 3 + 7 * k
            if int(lines[b]) != k + 1:
                errs.append("%s block %d: id line" % (where, k + 1))
            ents.append(Row(aid=int(lines[b + 1]), group=int(lines[b + 2]), wait=int(lines[b + 3]),
                            pos=parse_vec(lines[b + 4]), rot=parse_vec(lines[b + 5]), ttime=int(lines[b + 6])))
    except (ValueError, IndexError) as e:
        errs.append("%s: malformed (%s)" % (where, e))
        return None
    if len(lines) < 3 + 7 * n:
        errs.append("%s: short" % where)
    # The loader's range rules for layouts (LevelData.cpp).
    vectors = [parse_vec(lines[0])] + [e.pos for e in ents]
    turns = [parse_vec(lines[1])] + [e.rot for e in ents]
    if any(abs(v) > WORLD for p in vectors for v in p) or any(abs(v) > DEGREES for r in turns for v in r):
        errs.append("%s: a position or rotation outside the loader's range" % where)
    if not 0 <= n <= GROUPS:
        errs.append("%s: enemy count outside the loader's range" % where)
    for e in ents:
        wait_ok = 1 <= e.wait <= 3 if e.group == 0 else 0 <= e.wait <= GROUPS
        if not (1 <= e.aid <= 200 and 0 <= e.group <= GROUPS and wait_ok and 0 <= e.ttime <= DISTANCE):
            errs.append("%s: enemy %d outside the loader's ranges" % (where, e.aid))
    if not 1 <= n <= 30:
        errs.append("%s: %d enemies (the display has 30 plates)" % (where, n))
    natures = [ai[e.aid].nature if e.aid in ai else 0 for e in ents]
    for e, nat in zip(ents, natures):
        if e.aid not in ai:
            errs.append("%s: AI id %d missing" % (where, e.aid))
            continue
        if abs(e.pos[0]) > ARENA_HALF - 10 or abs(e.pos[2]) > ARENA_HALF - 10:
            errs.append("%s: spawn %s outside the arena" % (where, e.pos))
        if e.group < 0:
            errs.append("%s: negative group" % where)
        if e.group == 0:
            if nat in (1, 2):
                if e.wait not in (TIME_TRIGGER, POINT_TRIGGER):
                    errs.append("%s: waiting enemy %d never released" % (where, e.aid))
                if e.wait == TIME_TRIGGER and e.ttime < 0:
                    errs.append("%s: negative trigger time" % where)
                if e.wait == POINT_TRIGGER:
                    valid = (set(SNIPE_PATHS) if mode == SNIPE else set(TRIGGER_VOLUMES))
                    if e.ttime not in valid:
                        errs.append("%s: trigger volume %d not in this arena" % (where, e.ttime))
        elif e.wait >= e.group and e.group > 1:
            errs.append("%s: group %d waits for a later group" % (where, e.group))
    groups = sorted({e.group for e in ents if e.group >= 1})
    if nat_count(natures, 3) > (1 if mode == DEFENSE else 0):
        errs.append("%s: defended building outside a defence level" % where)
    want = {DEFENSE: 3, SNIPE: 5, BOSS: 4}.get(mode)
    for special in (3, 4, 5):
        cnt = nat_count(natures, special)
        if special == want and cnt != 1:
            errs.append("%s: needs exactly one enemy of nature %d" % (where, special))
        if special != want and cnt:
            errs.append("%s: nature %d does not belong to mode %d" % (where, special, mode))
    for k, (e, nat) in enumerate(zip(ents, natures)):
        if nat in (3, 4, 5) and k != 0:
            errs.append("%s: building/boss/target must be the first block (others read it at init)" % where)
        if nat in (1, 2) and ai[e.aid].aitype == 2 and mode != DEFENSE:
            errs.append("%s: AI %d marches on a building that this mode lacks" % (where, e.aid))
        if nat in (1, 2) and ai[e.aid].aitype == 5 and mode != SNIPE:
            errs.append("%s: AI %d escorts a target that this mode lacks" % (where, e.aid))
        if nat in (3, 4, 5) and e.group not in (0, 1):
            errs.append("%s: building/boss/target must spawn with the first groups" % where)
        if nat in (3, 4, 5) and e.group == 1:
            errs.append("%s: building/boss/target in group 1 would block group 1 from clearing" % where)
    if mode in (WIPEOUT, DEFENSE):
        # kills must reach the enemy count: a chain of groups, or only clock triggers
        armed = [e for e, nat in zip(ents, natures) if nat in (1, 2)]
        zero = [e for e in armed if e.group == 0]
        if zero and groups:
            errs.append("%s: triggered enemies beside wave groups can be destroyed unreported" % where)
        if zero and any(e.wait != TIME_TRIGGER for e in zero):
            errs.append("%s: only clock triggers can be relied on in this mode" % where)
        for gi, g in enumerate(groups):
            if g != gi + 1:
                errs.append("%s: groups must run 1, 2, 3 ... without gaps" % where)
                break
            waits = {e.wait for e in armed if e.group == g}
            if waits != {g - 1 if g > 1 else 0}:
                errs.append("%s: group %d must wait only for group %d" % (where, g, g - 1))
        if mode == DEFENSE and len(armed) < 1:
            errs.append("%s: a defence level needs attackers" % where)
        return len(armed)
    return sum(1 for nat in natures if nat in (1, 2))


def nat_count(natures, n):
    return sum(1 for x in natures if x == n)


# --------------------------------------------------------------------------
# Main
# --------------------------------------------------------------------------
WEAPONS = []  # the weapon rows, for the combat model


def generate():
    global WEAPONS
    robots = build_robots()
    weapons = build_weapons()
    WEAPONS = weapons
    chips = build_chips()
    exp_rows = build_experience()
    awards = star_awards()
    states, final = simulate_economy(robots, weapons, exp_rows, awards)
    smooth_curves(states)
    enemies = build_enemies(weapons, states)
    levels = plan_levels(enemies, states)
    build_buildings_and_targets(enemies, states, levels)
    bws = build_bosses(enemies, states, levels)
    add_aces(levels)
    for L in range(1, N_LEVELS + 1):
        info = levels[L]
        if info.mode == BOSS:
            st = states[L]
            b = enemies[ID_BOSS + info.c - 2]
            boss_ehp = enemy_ehp(b.blood, b.shield, 0) + b.regen * 60
            bdps = sum(boss_weapon_dps(bws[w - 1]) for w in b.w if w) * 0.6
            esc_ratio, esc_secs = model_waves(enemies, info.escort_waves, st)
            tk = boss_ehp / st.dps
            info.secs = esc_secs + tk
            info.ratio = esc_ratio + bdps * tk * 0.7 / robot_ehp(st.row, info.secs)
        if info.mode == SNIPE:
            tgt = enemies[ID_SNIPE + info.c - 2]
            info.snipe_kill = (enemy_ehp(tgt.blood, tgt.shield, tgt.armour) + tgt.regen * 30) / states[L].dps
            plen = sum(math.hypot(a[0] - b[0], a[1] - b[1]) for a, b in
                       zip(SNIPE_PATHS[info.path], SNIPE_PATHS[info.path][1:]))
            info.snipe_escape = plen / tgt.walk
            info.secs = max(info.secs, info.snipe_kill + 20)
        info.stars = star_goals(info, enemies)
    return robots, weapons, chips, exp_rows, enemies, bws, levels, states, final


def main(argv):
    check = "--check" in argv
    robots, weapons, chips, exp_rows, enemies, bws, levels, states, final = generate()
    files = {os.path.join(OUT, name + ".txt"): file_text(lines)
             for name, lines in tables_text(robots, weapons, chips, exp_rows, enemies, bws, levels).items()}
    for L in range(1, N_LEVELS + 1):
        files[os.path.join(LAYOUT_DIR, "level%d.txt" % L)] = file_text(layout_text(levels[L]))
    if write_or_check(files, "gen_design_data", check):
        return 1
    if not check:
        if "--report" in argv:
            report(levels, states)
        print("final: grade %d gold %d robot %d grade %d mounts %s" % (
            final.grade, final.gold, final.robot, final.robots[final.robot],
            [(n, final.weapons[n]) for n in final.mounts]))
    errs = self_check()
    if errs:
        for e in errs[:50]:
            print("CHECK FAILED:", e)
        print("%d problem(s)" % len(errs))
        return 1
    print("design data OK: 12 tables, 60 layouts")
    return 0


def report(levels, states):
    print("lvl mode   scene                 n  ratio  secs  pDPS   pEHP   grade robot  mounts")
    for L in range(1, N_LEVELS + 1):
        info, st = levels[L], states[L]
        extra = ""
        if info.mode == SNIPE:
            extra = " kill %.0fs escape %.0fs" % (info.snipe_kill, info.snipe_escape)
        print("%2d  %-6s %-21s %2d  %.2f  %5.0f %6.0f %7.0f  %2d   %d/%d  %s%s" % (
            L, MODE_NAMES[info.mode], level_scene(L), len(info.enemies), info.ratio, info.secs,
            st.dps, robot_ehp(st.row, 0), st.grade, st.robot, st.rgrade,
            " ".join("%d%s" % (n, GRADE_LETTERS[g - 1]) for n, g in st.mounts), extra))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
