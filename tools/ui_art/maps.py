"""The pictures of the four settings: level thumbnails by day and by night (the chapter view's
level buttons) and the chapter maps (top-down tactical maps behind the level selection)."""

import math
import random

from draw import Sprite, hexc, mix, lighter, darker, rotate, move, circle, seg_quad, star_pts, chamfer
from style import *


def _rng(seed):
    return random.Random(seed)


def skyline(s, y0, n, hmin, hmax, wmin, wmax, col, rng, windows=None, x0=-4, x1=None):
    x1 = s.w + 4 if x1 is None else x1
    x = x0
    while x < x1:
        w = rng.uniform(wmin, wmax)
        h = rng.uniform(hmin, hmax)
        s.rect(x, y0, w, h, fill=col)
        if rng.random() < 0.3:
            s.rect(x + w * 0.4, y0 + h, w * 0.15, h * 0.12, fill=col)
        if windows:
            for wy in range(int(y0 + 4), int(y0 + h - 3), 5):
                for wx in range(int(x + 2), int(x + w - 2), 4):
                    if rng.random() < windows[1]:
                        s.rect(wx, wy, 1.6, 2.2, fill=windows[0])
        x += w + rng.uniform(0, 3)


def dunes(s, y, amp, col, phase, n=5, top=None):
    pts = [(-2, 0)]
    for i in range(0, 41):
        x = s.w * i / 40
        pts.append((x, y + amp * math.sin(i / 40 * math.pi * n + phase) + amp * 0.5 * math.sin(i / 40 * math.pi * 2.3 + phase * 2)))
    pts.append((s.w + 2, 0))
    if top:
        s.poly(pts, grad=[top, col])
    else:
        s.poly(pts, fill=col)


# ----------------------------------------------------------------------------- thumbnails (200 x 120)


def thumb_city(night):
    s = Sprite(200, 120)
    r = _rng(11 if night else 12)
    if night:
        s.rect(0, 0, 200, 120, grad=["#0b1238", "#3a2a6e"])
        for i in range(40):
            s.rect(r.uniform(0, 200), r.uniform(60, 118), 1, 1, fill=hexc(WHITE, r.uniform(0.4, 0.9)))
        s.ell(160, 96, 11, fill="#f4f1ff")
        s.ell(165, 100, 10, fill="#1a1c4a")
        skyline(s, 30, 0, 30, 62, 10, 22, "#1c2150", r)
        skyline(s, 24, 0, 22, 48, 12, 26, "#0d1030", r, windows=("#ffd86b", 0.35))
        s.rect(0, 0, 200, 26, grad=["#151833", "#0a0c1c"])
        for x in range(6, 200, 22):
            s.rect(x, 11, 10, 2, fill=hexc("#ffd86b", 0.8))
        s.rect(0, 24, 200, 2, fill=hexc("#ff4fd8", 0.8))
        s.glow(40, 60, 40, 30, "#ff4fd8", 0.25, 4)
    else:
        s.rect(0, 0, 200, 120, grad=["#5cb6ff", "#d8f0ff"])
        s.glow(40, 98, 26, 26, "#fffbe0", 0.7, 5)
        s.ell(40, 98, 9, fill="#fffbe0")
        for cx, cy in ((120, 96), (150, 102), (70, 86)):
            s.ell(cx, cy, 16, 5, fill=hexc(WHITE, 0.7))
        skyline(s, 30, 0, 34, 66, 10, 22, "#9fb6cf", r)
        skyline(s, 24, 0, 24, 50, 12, 26, "#4d6684", r, windows=("#cfe6ff", 0.3))
        s.rect(0, 0, 200, 26, grad=["#5a6470", "#3a424c"])
        for x in range(6, 200, 22):
            s.rect(x, 11, 10, 2, fill="#f4f4f4")
    return s


def thumb_factory(evening):
    s = Sprite(200, 120)
    r = _rng(21 if evening else 22)
    if evening:
        s.rect(0, 0, 200, 120, grad=["#3b1d4a", "#ff8a3a"])
        s.glow(130, 40, 40, 30, "#ffd27a", 0.7, 5)
        s.ell(130, 40, 14, fill="#ffe3a0")
        far, near, win, smoke = "#5a2e3e", "#2a1422", ("#ffc35a", 0.25), "#6a4050"
    else:
        s.rect(0, 0, 200, 120, grad=["#8fb2c8", "#e6d8bf"])
        far, near, win, smoke = "#9a9aa0", "#5a5e66", None, "#d8d8d8"
    for x, h in ((24, 70), (44, 84), (150, 76)):
        s.rect(x, 28, 9, h, fill=near)
        s.rect(x - 1, 28 + h - 6, 11, 4, fill=RED if not evening else "#ff6a3a")
        for k in range(4):
            s.ell(x + 6 + k * 7, 28 + h + 6 + k * 6, 6 + k * 2.5, 4 + k * 1.6, fill=hexc(smoke, 0.55 - k * 0.1))
    skyline(s, 28, 0, 14, 30, 16, 30, far, r)
    # sawtooth roofs
    for i in range(6):
        x = 60 + i * 14
        s.poly([(x, 28), (x, 56), (x + 14, 46), (x + 14, 28)], fill=near)
        if win:
            s.rect(x + 2, 34, 9, 4, fill=hexc(win[0], 0.8))
    s.rect(0, 0, 200, 30, grad=["#4a4a50", "#2a2a30"] if not evening else ["#2a1a24", "#140a12"])
    # crane
    s.rect(176, 28, 4, 66, fill=near)
    s.rect(140, 90, 54, 4, fill=near)
    s.line([(150, 90), (150, 70)], 1.2, near)
    s.rect(146, 64, 8, 6, fill=ORANGE)
    # pipes
    s.rect(0, 34, 60, 4, fill=lighter(near, 0.2))
    s.rect(0, 40, 40, 3, fill=lighter(near, 0.1))
    return s


def thumb_desert(night):
    s = Sprite(200, 120)
    r = _rng(31 if night else 32)
    if night:
        s.rect(0, 0, 200, 120, grad=["#070d26", "#2c3a6e"])
        for i in range(50):
            s.rect(r.uniform(0, 200), r.uniform(50, 118), 1, 1, fill=hexc(WHITE, r.uniform(0.4, 1)))
        s.ell(50, 94, 12, fill="#eef2ff")
        s.glow(50, 94, 30, 30, "#c8d4ff", 0.3, 4)
        cols = ["#2a3360", "#1e2650", "#141a3c"]
    else:
        s.rect(0, 0, 200, 120, grad=["#ffb45a", "#fff0c0"])
        s.glow(150, 88, 34, 34, "#fffbe0", 0.8, 6)
        s.ell(150, 88, 12, fill="#fffbe0")
        cols = ["#e0a050", "#d08a3a", "#b86e28"]
    # mesa
    s.poly([(10, 40), (22, 74), (60, 76), (70, 40)], fill=darker(cols[0], 0.15))
    s.poly([(130, 40), (138, 62), (170, 63), (178, 40)], fill=darker(cols[0], 0.1))
    dunes(s, 40, 6, cols[0], 0.3, 3)
    dunes(s, 28, 7, cols[1], 1.7, 2)
    dunes(s, 14, 6, cols[2], 2.5, 3)
    # a pylon with a light
    s.rect(96, 20, 3, 40, fill=darker(cols[2], 0.4))
    s.poly([(90, 58), (105, 58), (97.5, 66)], fill=darker(cols[2], 0.4))
    s.ell(97.5, 66, 2.2, fill=RED)
    return s


def thumb_volcano(night):
    s = Sprite(200, 120)
    r = _rng(41 if night else 42)
    if night:
        s.rect(0, 0, 200, 120, grad=["#12060a", "#5a1410"])
        rock, rock2, lava = "#24120e", "#160a08", "#ff6a1a"
    else:
        s.rect(0, 0, 200, 120, grad=["#6e7580", "#d8b090"])
        rock, rock2, lava = "#5a4a44", "#3a302c", "#ff7a1a"
    # ash plume
    for k in range(6):
        s.ell(100 + k * 6, 86 + k * 7, 10 + k * 4, 6 + k * 2, fill=hexc("#3a3030" if night else "#8a8080", 0.6 - k * 0.06))
    s.poly([(20, 20), (84, 80), (116, 80), (184, 20)], fill=rock)
    s.poly([(84, 80), (92, 76), (100, 80), (108, 75), (116, 80)], fill=lava)
    s.glow(100, 80, 24, 10, lava, 0.7, 4)
    for pts in (((96, 78), (90, 60), (94, 44), (84, 24)), ((104, 78), (112, 58), (120, 40), (134, 22))):
        s.line(list(pts), 3, lava)
        s.line(list(pts), 1.2, "#ffe08a")
    s.poly([(0, 0), (0, 32), (40, 26), (80, 34), (130, 24), (200, 34), (200, 0)], fill=rock2)
    for i in range(6):
        x = r.uniform(10, 190)
        s.ell(x, r.uniform(6, 20), r.uniform(3, 7), r.uniform(1.5, 3), fill=hexc(lava, 0.8))
    if night:
        s.glow(100, 40, 90, 40, lava, 0.18, 4)
    return s


THUMBS = [
    ("ChengShi_BaiTian", lambda: thumb_city(False), "city by day"),
    ("ChengShi_YeWan", lambda: thumb_city(True), "city by night"),
    ("GongChang_BaiTian", lambda: thumb_factory(False), "factory by day"),
    ("GongChang_WanShang", lambda: thumb_factory(True), "factory at dusk"),
    ("ShaMo_BaiTian", lambda: thumb_desert(False), "desert by day"),
    ("ShaMo_YeWan", lambda: thumb_desert(True), "desert by night"),
    ("HuoShan_BaiTian", lambda: thumb_volcano(False), "volcano by day"),
    ("HuoShan_WanShang", lambda: thumb_volcano(True), "volcano by night"),
]


# ----------------------------------------------------------------------------- chapter maps (800 x 480)


def _vignette(s):
    w, h, t = s.w, s.h, 90
    dark, clear = hexc(INK, 0.7), hexc(INK, 0)
    s.rect(0, 0, w, t, grad=[clear, dark])
    s.rect(0, h - t, w, t, grad=[dark, clear])
    s.rect(0, 0, t, h, grad=[dark, clear], gdir="horizontal")
    s.rect(w - t, 0, t, h, grad=[clear, dark], gdir="horizontal")


def _grid(s, col):
    for x in range(0, s.w + 1, 40):
        s.rect(x - 0.5, 0, 1, s.h, fill=hexc(col, 0.12))
    for y in range(0, s.h + 1, 40):
        s.rect(0, y - 0.5, s.w, 1, fill=hexc(col, 0.12))


def map_city():
    s = Sprite(800, 480)
    r = _rng(101)
    s.rect(0, 0, 800, 480, grad=["#1a2a3e", "#0e1824"])
    # river
    river = [(-10, 140), (120, 170), (260, 120), (420, 150), (560, 230), (700, 210), (810, 260)]
    s.line(river, 34, "#0f3d5c")
    s.line(river, 22, "#16597f")
    # blocks on a street grid
    xs = list(range(10, 800, 70))
    ys = list(range(10, 480, 62))
    for x in xs:
        for y in ys:
            if r.random() < 0.14:
                s.rect(x + 6, y + 6, 52, 46, fill="#1c3a2c", r=4)  # park
                for k in range(4):
                    s.ell(x + 14 + r.uniform(0, 36), y + 14 + r.uniform(0, 28), 5, fill="#2a5a3e")
                continue
            for k in range(r.randint(1, 3)):
                bw, bh = r.uniform(16, 48), r.uniform(14, 40)
                bx, by = x + 6 + r.uniform(0, 52 - bw), y + 6 + r.uniform(0, 46 - bh)
                c = mix("#2a3e58", "#44607e", r.random())
                s.rect(bx, by, bw, bh, fill=c, r=1.5)
                s.rect(bx + 2, by + bh - 4, bw - 4, 2, fill=hexc(WHITE, 0.1))
    for x in xs:
        s.rect(x - 3, 0, 6, 480, fill="#2a3340")
    for y in ys:
        s.rect(0, y - 3, 800, 6, fill="#2a3340")
    for x in xs[::3]:
        s.rect(x - 6, 0, 12, 480, fill="#343e4c")
        s.rect(x - 0.5, 0, 1, 480, fill=hexc("#ffd86b", 0.35))
    _grid(s, CYAN)
    _vignette(s)
    return s


def map_factory():
    s = Sprite(800, 480)
    r = _rng(102)
    s.rect(0, 0, 800, 480, grad=["#2e2a26", "#1a1816"])
    # rails
    for y in (96, 104):
        s.rect(0, y, 800, 2.5, fill="#5a5650")
    for x in range(0, 800, 12):
        s.rect(x, 92, 4, 16, fill="#3a3632")
    # factory halls with striped roofs
    for (x, y, w, h) in ((40, 150, 220, 120), (300, 300, 180, 130), (520, 140, 240, 110), (560, 320, 180, 120),
                         (80, 330, 160, 100), (300, 150, 150, 100)):
        s.rect(x + 5, y - 5, w, h, fill=hexc(INK, 0.5))
        s.rect(x, y, w, h, fill="#4a4640", border=2, bc="#2a2622")
        for k in range(int(w // 16)):
            s.rect(x + 6 + k * 16, y + 6, 8, h - 12, fill="#5a554e")
        s.rect(x, y + h - 10, w, 10, fill=hexc(ORANGE, 0.6))
    # tanks
    for cx, cy, rr in ((480, 60, 26), (540, 60, 26), (600, 60, 26), (720, 420, 30)):
        s.ell(cx + 4, cy - 4, rr, fill=hexc(INK, 0.5))
        s.ell(cx, cy, rr, grad=["#8a8a8e", "#4a4a50"], border=2, bc="#2a2a2e")
        s.ring(cx, cy, rr * 0.6, 2, "#3a3a3e")
    # pipes
    for pts in (((0, 290), (280, 290), (280, 250)), ((460, 290), (800, 290)), ((260, 40), (460, 40), (460, 60))):
        s.line(list(pts), 8, "#6a6258")
        s.line(list(pts), 3, "#8a8276")
    # hazard stripes on the loading yard
    for k in range(12):
        s.poly([(20 + k * 20, 20), (32 + k * 20, 20), (44 + k * 20, 56), (32 + k * 20, 56)], fill=hexc(GOLD, 0.35))
    _grid(s, ORANGE)
    _vignette(s)
    return s


def map_desert():
    s = Sprite(800, 480)
    r = _rng(103)
    s.rect(0, 0, 800, 480, grad=["#c89050", "#9a6a34"])
    for i in range(16):
        cx, cy = r.uniform(0, 800), r.uniform(0, 480)
        rx, ry = r.uniform(60, 140), r.uniform(16, 34)
        s.ell(cx, cy - 6, rx, ry, fill=hexc("#7a5026", 0.45))
        s.ell(cx, cy, rx, ry, grad=["#e8b870", "#c08848"])
    # canyon
    canyon = [(-10, 330), (140, 300), (240, 340), (380, 280), (520, 300), (640, 250), (810, 270)]
    s.line(canyon, 30, "#5a3418")
    s.line(canyon, 14, "#3a200c")
    # rocks
    for i in range(30):
        x, y = r.uniform(0, 800), r.uniform(0, 480)
        s.ell(x + 2, y - 2, r.uniform(4, 9), r.uniform(3, 6), fill=hexc("#4a2e14", 0.7))
        s.ell(x, y, r.uniform(4, 8), r.uniform(3, 5), fill="#8a6038")
    # an outpost
    s.ell(640, 110, 40, fill=hexc("#4a2e14", 0.5))
    s.ring(640, 110, 40, 4, "#d8d0c0")
    s.rect(620, 96, 40, 28, fill="#c8c0b0", r=3)
    _grid(s, CYAN)
    _vignette(s)
    return s


def map_volcano():
    s = Sprite(800, 480)
    r = _rng(104)
    s.rect(0, 0, 800, 480, grad=["#221614", "#120a0a"])
    for i in range(40):
        x, y = r.uniform(0, 800), r.uniform(0, 480)
        s.ell(x, y, r.uniform(10, 40), r.uniform(6, 24), fill=hexc("#3a2622", 0.6))
    lava = [((-10, 60), (120, 110), (220, 90), (300, 160), (420, 200)),
            ((420, 200), (520, 150), (640, 170), (810, 120)),
            ((420, 200), (400, 300), (460, 390), (430, 490))]
    for pts in lava:
        s.line(list(pts), 30, hexc("#ff4a0a", 0.25))
        s.line(list(pts), 16, "#d8380a")
        s.line(list(pts), 7, "#ffb040")
    for cx, cy, rr in ((420, 200, 56), (150, 380, 36), (680, 360, 44)):
        s.glow(cx, cy, rr * 1.8, rr * 1.8, "#ff5a1a", 0.5, 5)
        s.ell(cx, cy, rr, fill="#3a2420", border=6, bc="#5a3a30")
        s.ell(cx, cy, rr * 0.6, grad=["#ffd070", "#ff5010"])
    _grid(s, ORANGE)
    _vignette(s)
    return s


CHAPTER_MAPS = [
    ("map_city", map_city, "chapter map of the city (chapters 1-3)"),
    ("map_factory", map_factory, "chapter map of the factory (chapters 4-6)"),
    ("map_desert", map_desert, "chapter map of the desert (chapters 7-9)"),
    ("map_volcano", map_volcano, "chapter map of the volcano (chapters 10-12)"),
]
