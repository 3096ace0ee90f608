"""Coloured pictures: weapons, chips, currencies, chests, mission and mode icons, the hand."""

import math

from draw import (Sprite, hexc, mix, lighter, darker, rotate, move, scale, mirror_x, circle, arc_band,
                  star_pts, gear_pts, chamfer, chamfer_all, seg_quad, hexagon)
from style import *
import icons as ic

# ----------------------------------------------------------------------------- weapons


def weapon_gun(size=64):
    """A gatling seen from the side, muzzle to the right."""
    s = Sprite(64, 64)
    s.poly([(2, 20), (34, 20), (38, 24), (38, 46), (34, 50), (6, 50), (2, 46)], grad=[SILVER_L, SILVER, SILVER_D],
           border=1.8, bc=INK)
    s.poly([(8, 20), (20, 20), (18, 8), (8, 8)], grad=[SILVER, SILVER_D], border=1.5, bc=INK)
    s.rect(6, 38, 24, 5, fill=ORANGE, r=2)
    s.rect(6, 27, 10, 6, fill=STEEL_3, r=1.5)
    for y in (42, 35, 28):
        s.rect(36, y - 3, 24, 6, grad=[SILVER_L, SILVER_D], r=2.5, border=1.2, bc=INK)
    s.rect(36, 22, 6, 26, grad=[STEEL_4, STEEL_1], r=2, border=1.2, bc=INK)
    s.rect(54, 22, 5, 26, grad=[STEEL_4, STEEL_1], r=2, border=1.2, bc=INK)
    s.glow(62, 35, 6, 14, ORANGE, 0.9)
    return s


def weapon_laser(size=64):
    """A beam emitter with a charged cyan lens."""
    s = Sprite(64, 64)
    s.poly([(2, 22), (28, 16), (42, 24), (42, 44), (28, 52), (2, 46)], grad=[SILVER_L, SILVER, SILVER_D], border=1.8, bc=INK)
    s.rect(8, 31, 26, 6, fill=CYAN, r=3, soft=0.8)
    for i in range(3):
        s.rect(9 + i * 8, 40, 5, 4, fill=CYAN_L, r=1)
    s.rect(40, 27, 8, 14, grad=[STEEL_4, STEEL_1], border=1.2, bc=INK)
    s.poly([(46, 24), (58, 18), (58, 50), (46, 44)], grad=[CYAN_L, CYAN, CYAN_D], border=1.5, bc=INK)
    s.glow(60, 34, 8, 18, CYAN, 0.95)
    s.rect(54, 32, 10, 4, fill=WHITE, r=2, soft=1)
    return s


def weapon_missile(size=64):
    """A missile pod with two missiles leaving it, up and to the right."""
    s = Sprite(64, 64)
    s.poly(chamfer_all(2, 4, 34, 30, 5), grad=[SILVER, SILVER_D], border=1.8, bc=INK)
    for i in range(3):
        for j in range(2):
            s.ell(11 + i * 8, 13 + j * 11, 3, fill=INK)
    body = [(0, -4), (20, -4), (28, 0), (20, 4), (0, 4)]
    for x, y in ((22, 36), (34, 24)):
        p = lambda pts: move(rotate(pts, 35), x, y)
        s.glow(*p([(-6, 0)])[0], 7, 7, ORANGE, 0.9)
        s.poly(p([(0, -4), (-6, -10), (6, -4)]), fill=ORANGE)
        s.poly(p([(0, 4), (-6, 10), (6, 4)]), fill=ORANGE)
        s.poly(p(body), grad=[SILVER_L, SILVER_D], border=1.3, bc=INK)
        s.poly(p([(20, -4), (28, 0), (20, 4)]), fill=RED)
        s.poly(p([(8, -4), (11, -4), (11, 4), (8, 4)]), fill=RED_D)
    return s


# ----------------------------------------------------------------------------- chips

CHIPS = [
    # name, colour, symbol, shows
    ("JiShaHuiFu", "#ff4a6a", "killheal", "chip: each kill restores health (skull and cross)"),
    ("ZiDongHuiXue", "#3fe07a", "regen", "chip: health regenerates (cross in a circular arrow)"),
    ("ShouHuXueLiang", "#3fb5ff", "guard", "chip: the defended building gets more health (shield and tower)"),
    ("DaoDanShangHai", "#ff8c1a", "missile", "chip: missile damage up (missile and burst)"),
    ("TiShengJingYan", "#b9f53b", "exp", "chip: more experience (EXP and up arrow)"),
    ("jiangLi", "#ffc933", "reward", "chip: more gold from levels (coin stack)"),
    ("JiGuangJianSu", "#7fe8ff", "frost", "chip: lasers slow enemies (snowflake)"),
    ("YanChangShiJian", "#c27dff", "time", "chip: longer battle time (clock with plus)"),
    ("JiPao2XShangHai", "#ff5a2a", "double", "chip: double gun damage (two bullets, x2)"),
]


def chip(color, symbol, size=72):
    s = Sprite(72, 72)
    # pins
    for i in range(4):
        o = 19 + i * 11.3
        s.rect(o - 2.2, 2, 4.4, 9, fill=SILVER_D, r=1)
        s.rect(o - 2.2, 61, 4.4, 9, fill=SILVER_D, r=1)
        s.rect(2, o - 2.2, 9, 4.4, fill=SILVER_D, r=1)
        s.rect(61, o - 2.2, 9, 4.4, fill=SILVER_D, r=1)
    s.poly(chamfer_all(8, 8, 56, 56, 8), fill=INK)
    s.poly(chamfer_all(9, 9.5, 54, 54, 7.5), grad=[STEEL_4, STEEL_1], border=2, bc=lighter(color, 0.3))
    s.poly(chamfer_all(15, 15, 42, 42, 5), grad=[darker(color, 0.35), darker(color, 0.75)], border=1.2, bc=hexc(color, 0.8))
    s.ell(14, 58, 2, fill=hexc(color, 0.9))
    k, ox, oy = 0.56, 18, 18  # symbol box: 36 x 36 at (18, 18) from a 64 x 64 drawing
    sym = Sprite(64, 64)
    c = lighter(color, 0.55)
    if symbol == "killheal":
        ic.sym_skull(sym, c)
        sym.rect(44, 40, 6, 20, fill=WHITE, r=1)
        sym.rect(37, 47, 20, 6, fill=WHITE, r=1)
    elif symbol == "regen":
        sym.poly(arc_band(32, 32, 20, 27, 40, 320, 18), fill=c)
        sym.poly([(50, 60), (62, 40), (40, 42)], fill=c)
        ic.sym_health(Sprite(64, 64), c)
        sym.rect(27, 18, 10, 28, fill=WHITE, r=2)
        sym.rect(18, 27, 28, 10, fill=WHITE, r=2)
    elif symbol == "guard":
        ic.sym_shield(sym, c)
        sym.rect(26, 14, 12, 28, fill=WHITE, r=1)
        sym.rect(22, 38, 20, 6, fill=WHITE, r=1)
    elif symbol == "missile":
        sym.poly(star_pts(40, 40, 20, 0.45, 8, 0), fill=hexc(ORANGE_L, 0.9))
        body = [(0, -5), (30, -5), (40, 0), (30, 5), (0, 5)]
        sym.poly(move(rotate(body, 45), 10, 10), fill=WHITE)
        sym.poly(move(rotate([(0, -5), (-8, -12), (6, -5)], 45), 10, 10), fill=c)
        sym.poly(move(rotate([(0, 5), (-8, 12), (6, 5)], 45), 10, 10), fill=c)
    elif symbol == "exp":
        ic.sym_exp(sym, c)
        sym.text(32, 20, "EXP", 15, INK, bold=True, box_w=64)
    elif symbol == "reward":
        for i, y in enumerate((10, 20, 30)):
            sym.ell(32, y, 22, 8, grad=[GOLD_L, GOLD_D], border=1.5, bc=GOLD_X)
        sym.ell(32, 44, 18, 16, grad=[GOLD_L, GOLD_D], border=2, bc=GOLD_X)
        sym.text(32, 44, "H", 18, GOLD_X, bold=True, box_w=64)
    elif symbol == "frost":
        for a in (0, 60, 120):
            sym.poly(rotate(seg_quad((32, 4), (32, 60), 6), a, 32, 32), fill=c)
            for end in (1, -1):
                for side in (1, -1):
                    p0 = (32, 32 + end * 18)
                    p1 = (32 + side * 9, 32 + end * 27)
                    sym.poly(rotate(seg_quad(p0, p1, 4.5), a, 32, 32), fill=c)
        sym.ell(32, 32, 6, fill=WHITE)
    elif symbol == "time":
        ic.sym_clock(sym, c)
        sym.rect(46, 46, 16, 5, fill=WHITE, r=1)
        sym.rect(51.5, 40.5, 5, 16, fill=WHITE, r=1)
    elif symbol == "double":
        for x in (16, 34):
            sym.rect(x, 10, 12, 30, fill=c, r=2)
            sym.poly([(x, 40), (x + 12, 40), (x + 6, 56)], fill=WHITE)
        sym.text(50, 14, "x2", 20, WHITE, bold=True, box_w=30, outline=INK, ow=1.2)
    sym.fill_holes(darker(color, 0.6))
    s.add(sym, ox, oy, k)
    s.glow(36, 36, 26, 26, color, 0.18, 3)
    return s


# ----------------------------------------------------------------------------- currencies


def gold_pile(n, size=96):
    """Coins heaped up: n from 1 (a few) to 6 (a hoard)."""
    s = Sprite(size, size)
    heaps = [
        [(48, 36, 22)],
        [(36, 34, 20), (60, 30, 18)],
        [(30, 30, 18), (64, 30, 18), (48, 46, 20)],
        [(24, 28, 17), (48, 26, 18), (72, 28, 17), (36, 46, 17), (60, 46, 17)],
        [(20, 26, 16), (42, 24, 16), (64, 24, 16), (80, 30, 14), (30, 42, 16), (54, 42, 16), (44, 60, 16)],
        [(16, 24, 15), (36, 22, 15), (58, 22, 15), (78, 26, 15), (26, 40, 15), (48, 38, 15), (70, 40, 15),
         (38, 56, 15), (60, 56, 15), (48, 72, 15)],
    ][n - 1]
    s.ell(48, 14, 40, 8, fill=hexc(INK, 0.35))
    for cx, cy, r in heaps:
        # a coin lying tilted: an ellipse with a rim
        s.ell(cx, cy - r * 0.18, r, r * 0.55, fill=GOLD_X)
        s.ell(cx, cy, r, r * 0.55, grad=[GOLD_L, GOLD_D], border=1.4, bc="#8a5a00")
        s.ell(cx, cy, r * 0.66, r * 0.34, grad=[GOLD_D, GOLD], border=1, bc="#9c6a00")
    cx, cy, r = heaps[-1]
    s.ell(cx - r * 0.35, cy + r * 0.18, r * 0.22, r * 0.1, fill=hexc(WHITE, 0.8))
    if n >= 4:
        s.glow(48, 48, 44, 40, GOLD, 0.25, 4)
    return s


def gem_pile(n, size=96):
    """Diamonds heaped in rows, n from 1 (one stone) to 6 (a hoard)."""
    s = Sprite(size, size)
    rows, sz = [([1], 66), ([2], 50), ([2, 1], 46), ([3, 2], 38), ([4, 3, 2], 32), ([5, 4, 3, 1], 27)][n - 1]
    s.ell(48, 12, 40, 8, fill=hexc(INK, 0.35))
    if n >= 3:
        s.glow(48, 46, 46, 40, GEM, 0.3)
    placed = []
    for k, count in enumerate(rows):  # the bottom row is the front one: drawn last
        y = 14 + sz * 0.45 + k * sz * 0.46
        placed.append([(48 + (i - (count - 1) / 2) * sz * 0.64, y) for i in range(count)])
    for row in reversed(placed):
        for x, y in row:
            gem(sz, x, y, s)
    return s


def missile_crate(size=96):
    """The missile gift of the offer: three missiles on a crate."""
    s = Sprite(96, 96)
    s.ell(48, 12, 42, 8, fill=hexc(INK, 0.35))
    s.poly(chamfer_all(10, 10, 76, 34, 4), grad=[STEEL_4, STEEL_1], border=2, bc=EDGE)
    s.rect(14, 24, 68, 5, fill=hexc(ORANGE, 0.9))
    for x in (24, 48, 72):
        s.poly([(x - 7, 44), (x + 7, 44), (x + 7, 78), (x, 92), (x - 7, 78)], grad=[SILVER_L, SILVER_D], border=1.5, bc=INK)
        s.poly([(x - 7, 78), (x + 7, 78), (x, 92)], fill=RED)
        s.poly([(x - 7, 44), (x - 13, 44), (x - 7, 56)], fill=ORANGE)
        s.poly([(x + 7, 44), (x + 13, 44), (x + 7, 56)], fill=ORANGE)
        s.rect(x - 7, 62, 14, 3, fill=RED_D)
    s.glow(48, 60, 44, 36, ORANGE, 0.2, 3)
    return s


# ----------------------------------------------------------------------------- chests


def chest(opened, glow):
    s = Sprite(80, 72)
    if glow:
        s.glow(40, 38, 40, 34, GOLD, 0.7, 6)
        for a in range(0, 360, 30):
            s.poly(rotate([(38.5, 40), (41.5, 40), (40, 72)], a, 40, 38), fill=hexc(GOLD_L, 0.35))
    s.ell(40, 10, 32, 5, fill=hexc(INK, 0.45))
    body = [(10, 10), (70, 10), (70, 38), (10, 38)]
    s.poly(body, grad=["#b8742a", "#6a3a10"], border=2, bc="#3a1e06")
    s.rect(10, 22, 60, 5, fill=GOLD_D)
    s.rect(16, 10, 6, 28, fill=GOLD_D)
    s.rect(58, 10, 6, 28, fill=GOLD_D)
    if opened:
        s.poly([(10, 38), (70, 38), (76, 58), (16, 60)], grad=["#8c5420", "#5a300c"], border=2, bc="#3a1e06")
        s.poly([(14, 38), (66, 38), (62, 44), (18, 44)], fill=INK)
        s.rect(36, 26, 8, 10, fill=GOLD_L, r=1)
    else:
        s.poly([(8, 38), (72, 38), (70, 50), (40, 56), (10, 50)], grad=["#c8843a", "#7a4414"], border=2, bc="#3a1e06")
        s.rect(8, 38, 64, 4, fill=GOLD_D)
        s.rect(34, 30, 12, 14, grad=[GOLD_L, GOLD_D], r=2, border=1.2, bc=GOLD_X)
        s.ell(40, 36, 2, fill=GOLD_X)
    return s


# ----------------------------------------------------------------------------- missions and modes

MISSIONS = [
    ("mission_1", ic.sym_crosshair, ORANGE, "destroy enemy units"),
    ("mission_2", ic.sym_robot, RED, "destroy enemy robots"),
    ("mission_3", None, CYAN, "shoot down flying units"),
    ("mission_4", None, GOLD, "win battles"),
    ("mission_5", ic.sym_skull, ORANGE, "win annihilation battles"),
    ("mission_6", ic.sym_shield, "#3fb5ff", "win a defence battle"),
    ("mission_7", None, "#ffe14d", "win a pursuit battle"),
    ("mission_8", None, VIOLET, "win a boss battle"),
]


def sym_drone(s, col):
    s.ell(32, 30, 14, 8, fill=col)
    s.rect(4, 38, 22, 5, fill=col, r=2)
    s.rect(38, 38, 22, 5, fill=col, r=2)
    s.rect(12, 30, 4, 10, fill=col)
    s.rect(48, 30, 4, 10, fill=col)
    s.ell(32, 28, 5, 3, fill=ic.HOLE)
    s.poly([(26, 20), (38, 20), (32, 8)], fill=col)


def sym_trophy(s, col):
    s.poly([(14, 58), (50, 58), (46, 36), (38, 28), (26, 28), (18, 36)], fill=col)
    s.ring(12, 46, 8, 4, col)
    s.ring(52, 46, 8, 4, col)
    s.rect(28, 14, 8, 16, fill=col)
    s.rect(18, 6, 28, 8, fill=col, r=2)


def sym_truck(s, col):
    s.rect(4, 16, 36, 26, fill=col, r=3)
    s.poly([(40, 16), (60, 16), (60, 32), (52, 40), (40, 40)], fill=col)
    s.rect(44, 28, 10, 8, fill=ic.HOLE, r=1)
    for x in (14, 50):
        s.ell(x, 14, 7, fill=col)
        s.ell(x, 14, 3, fill=ic.HOLE)
    s.ring(22, 50, 8, 3, col)


def sym_crown(s, col):
    s.poly([(8, 14), (56, 14), (60, 48), (46, 34), (32, 56), (18, 34), (4, 48)], fill=col)
    s.rect(8, 6, 48, 8, fill=col, r=2)
    for x in (18, 32, 46):
        s.ell(x, 10, 2.5, fill=ic.HOLE)


MISSION_SYMS = {"mission_3": sym_drone, "mission_4": sym_trophy, "mission_7": sym_truck, "mission_8": sym_crown}


def badge_icon(fn, color, size=64):
    """A coloured round badge with a white symbol: mission and mode icons."""
    s = Sprite(size, size)
    c = size / 2
    s.ell(c, c - 1.5, c - 1, fill=hexc(INK, 0.6))
    s.ell(c, c, c - 1.5, grad=[lighter(color, 0.2), darker(color, 0.45)], border=2, bc=lighter(color, 0.6))
    s.ell(c, c + c * 0.35, c * 0.7, c * 0.45, grad=[hexc(WHITE, 0.3), hexc(WHITE, 0)])
    sym = Sprite(64, 64)
    fn(sym, WHITE)
    sym.fill_holes(darker(color, 0.3))
    s.add(sym, size * 0.2, size * 0.2, size * 0.6 / 64)
    return s


MODES = [
    ("icon_mode_wipeout", ic.sym_skull, RED, "mode Annihilate (wipe out): a skull", "briefing title, progress caption"),
    ("icon_mode_defense", ic.sym_shield, "#3fb5ff", "mode Defence: a shield", "briefing title, building overlay"),
    ("icon_mode_snipe", sym_truck, "#e0b020", "mode Block (snipe): a fleeing truck", "briefing title, target plate"),
    ("icon_mode_boss", sym_crown, VIOLET, "mode Boss: a crown", "briefing title, boss overlay"),
]


# ----------------------------------------------------------------------------- the pointing hand


def hand():
    """A gloved hand, index finger toward the top-left; the fingertip is the sprite's top-left."""
    s = Sprite(80, 80)
    skin, skin_d, line = "#fff4e0", "#e0b98a", "#6b4a2a"
    finger = seg_quad((13, 67), (42, 40), 14)
    palm = [(30, 50), (44, 56), (52, 52), (60, 54), (66, 48), (72, 46), (78, 34), (74, 14), (58, 2), (40, 6), (28, 20),
            (24, 34)]
    thumb = [(28, 22), (16, 32), (10, 32), (12, 42), (26, 46), (34, 36)]
    for pts in (finger, palm, thumb):
        s.poly(move(pts, 2, -2.5), fill=hexc(INK, 0.35))
    s.ell(15, 64.5, 7, fill=hexc(INK, 0.35))
    s.poly(palm, grad=[skin, skin_d], border=2.2, bc=line)
    s.poly(thumb, grad=[skin, skin_d], border=2.2, bc=line)
    s.ell(13, 67, 7, fill=skin, border=2.2, bc=line)
    s.poly(finger, grad=[skin, skin_d], border=2.2, bc=line)
    s.poly(seg_quad((14.5, 65.5), (40, 41.5), 9.6), grad=[skin, skin_d])
    s.ell(13, 67, 4.8, fill=skin)
    for a, b in (((48, 50), (54, 34)), ((58, 50), (64, 36)), ((67, 46), (71, 34))):
        s.poly(seg_quad(a, b, 1.8), fill=hexc(line, 0.7))
    s.rect(44, 2, 28, 9, grad=[CYAN_L, CYAN_D], r=3, border=1.2, bc=INK)  # cuff
    return s


def hand_floor():
    s = Sprite(72, 32)
    s.ring(36, 16, 34, 3.5, hexc(CYAN, 0.95), ry=14)
    s.ring(36, 16, 22, 3, hexc(CYAN_L, 0.8), ry=9)
    s.ell(36, 16, 10, 4, fill=hexc(CYAN_L, 0.8))
    return s
