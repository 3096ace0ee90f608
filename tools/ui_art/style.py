"""The UI's palette and the shared pieces of its look (panels, buttons, bars, badges)."""

from draw import Sprite, hexc, mix, lighter, darker, chamfer, chamfer_all, circle, hexagon, star_pts

# Steel-blue body, cyan and orange accents.
INK = "#060b14"
STEEL_0 = "#0a1320"
STEEL_1 = "#111e30"
STEEL_2 = "#182a42"
STEEL_3 = "#22395a"
STEEL_4 = "#2f4d74"
EDGE = "#46709c"
CYAN = "#27d0ff"
CYAN_L = "#a6f2ff"
CYAN_D = "#0b6f9a"
ORANGE = "#ff8c1a"
ORANGE_L = "#ffc46b"
ORANGE_D = "#a84c00"
GOLD_L = "#fff3b0"
GOLD = "#ffc933"
GOLD_D = "#c98800"
GOLD_X = "#5e3a00"
GEM_L = "#e6fcff"
GEM = "#44d6ff"
GEM_D = "#1673c8"
GEM_X = "#0a2e66"
RED = "#ff3d3d"
RED_L = "#ff9a8a"
RED_D = "#9c0f1c"
GREEN = "#55f07a"
GREEN_L = "#c6ffcf"
GREEN_D = "#118a3a"
VIOLET = "#c27dff"
VIOLET_D = "#5d21a3"
WHITE = "#ffffff"
SILVER_L = "#f4f8fc"
SILVER = "#c5d2de"
SILVER_D = "#7d8fa3"

# Grade colours D, C, B, A, S.
GRADES = [("D", "#9aa8b6"), ("C", "#4fd16b"), ("B", "#3f95ff"), ("A", "#b65cff"), ("S", "#ffb01f")]


def panel(w, h, c=14, body=(STEEL_2, STEEL_0), edge=EDGE, accent=CYAN, alpha=0.96):
    """The dialog plate: chamfered steel, a bright edge and accent ticks on two corners."""
    s = Sprite(w, h)
    s.poly(chamfer(0, 0, w, h, c), fill=hexc(INK, 0.55))
    s.poly(chamfer(1, 1, w - 2, h - 2, c - 0.5), grad=[hexc(body[0], alpha), hexc(body[1], alpha)], border=2, bc=edge)
    s.outline(chamfer(5, 5, w - 10, h - 10, c - 3), 1, hexc(edge, 0.45))
    # corner accents
    s.poly([(1, h - c - 1 + 0.5), (c + 0.5, h - 1), (c + 12, h - 1), (1, h - c - 12)], fill=accent)
    s.poly([(w - 1, c + 1 - 0.5), (w - c - 0.5, 1), (w - c - 12, 1), (w - 1, c + 12)], fill=accent)
    # top sheen
    s.rect(c + 4, h - 4, w - 2 * c - 8, 1.2, fill=hexc(WHITE, 0.18))
    return s


def button(w, h, top, bottom, edge, c=10, glow=None):
    """A chamfered, lit button face."""
    s = Sprite(w, h)
    s.poly(chamfer(0, 0, w, h, c), fill=hexc(INK, 0.6))
    s.poly(chamfer(1, 2, w - 2, h - 3, c - 0.5), grad=[top, bottom], border=2, bc=edge)
    s.poly(chamfer(4, h * 0.52, w - 8, h * 0.48 - 5, c - 3, 1), grad=[hexc(WHITE, 0.32), hexc(WHITE, 0.04)])
    s.rect(c, 4, w - 2 * c, 1.5, fill=hexc(INK, 0.25))
    return s


def bar(w, h, top, bottom, hi=0.38):
    s = Sprite(w, h)
    r = h / 2
    s.rect(0, 0, w, h, grad=[top, bottom], r=r)
    s.rect(2, h * 0.55, w - 4, h * 0.3, fill=hexc(WHITE, hi), r=h * 0.15)
    return s


def bar_track(w, h):
    s = Sprite(w, h)
    s.rect(0, 0, w, h, grad=[hexc(INK, 0.85), hexc(STEEL_2, 0.9)], r=h / 2, border=1, bc=hexc(EDGE, 0.8))
    return s


def grade_badge(letter, color, size, big=False):
    s = Sprite(size, size)
    c = size / 2
    r = size / 2 - 1
    if big:
        s.glow(c, c, r, r, color, 0.55, 5)
        r *= 0.82
    s.poly(hexagon(c, c - 0.5, r, flat=False), fill=hexc(INK, 0.7))
    s.poly(hexagon(c, c, r * 0.96, flat=False), grad=[lighter(color, 0.35), darker(color, 0.35)], border=max(1.5, size * 0.045),
           bc=lighter(color, 0.75))
    s.poly(hexagon(c, c, r * 0.72, flat=False), fill=hexc(darker(color, 0.55), 0.9))
    s.text(c, c - size * 0.01, letter, size * 0.5, WHITE, bold=True, outline=darker(color, 0.7), ow=size * 0.02)
    return s


def coin(size, cx=None, cy=None, s=None):
    s = s or Sprite(size, size)
    cx = size / 2 if cx is None else cx
    cy = size / 2 if cy is None else cy
    r = size / 2 - 0.5
    s.ell(cx, cy - r * 0.06, r, r * 0.96, fill=GOLD_X)
    s.ell(cx, cy, r * 0.98, r * 0.96, grad=[GOLD_L, GOLD_D], border=max(1, size * 0.04), bc="#8a5a00")
    s.ell(cx, cy, r * 0.7, r * 0.68, grad=[GOLD_D, GOLD], border=max(0.8, size * 0.025), bc="#9c6a00")
    s.text(cx, cy, "H", r * 0.95, "#fff6c8", bold=True, outline="#8a5a00", ow=size * 0.02)
    s.ell(cx - r * 0.42, cy + r * 0.45, r * 0.2, r * 0.12, fill=hexc(WHITE, 0.7))
    return s


def gem(size, cx=None, cy=None, s=None, w=None):
    """A cut diamond, seen from the side (crown on top, pavilion below)."""
    s = s or Sprite(size, size)
    cx = size / 2 if cx is None else cx
    cy = size / 2 if cy is None else cy
    hw = (w or size) * 0.47
    top, mid, bot = cy + size * 0.34, cy + size * 0.08, cy - size * 0.42
    girdle = [(cx - hw, mid), (cx - hw * 0.55, top), (cx + hw * 0.55, top), (cx + hw, mid), (cx, bot)]
    s.poly(girdle, fill=GEM_X, border=max(1, size * 0.04), bc=GEM_X)
    s.poly([(cx - hw * 0.92, mid), (cx - hw * 0.5, top - size * 0.02), (cx + hw * 0.5, top - size * 0.02),
            (cx + hw * 0.92, mid)], grad=[GEM_L, GEM])
    s.poly([(cx - hw * 0.92, mid), (cx + hw * 0.92, mid), (cx, bot + size * 0.05)], grad=[GEM, GEM_D])
    s.poly([(cx - hw * 0.3, mid), (cx + hw * 0.3, mid), (cx, bot + size * 0.06)], fill=hexc(GEM_L, 0.45))
    s.poly([(cx - hw * 0.5, top - size * 0.02), (cx - hw * 0.15, mid), (cx - hw * 0.92, mid)], fill=hexc(WHITE, 0.35))
    s.poly([(cx + hw * 0.5, top - size * 0.02), (cx + hw * 0.92, mid), (cx + hw * 0.15, mid)], fill=hexc(GEM_D, 0.45))
    s.ell(cx - hw * 0.35, top - size * 0.1, size * 0.06, size * 0.035, fill=hexc(WHITE, 0.9))
    return s


def star(size, filled=True, glow=False):
    s = Sprite(size, size)
    c = size / 2
    r = size / 2 - 1
    if glow:
        s.glow(c, c, r, r, GOLD, 0.5, 5)
        r *= 0.86
    if filled:
        s.poly(star_pts(c, c - r * 0.06, r, 0.47), fill=hexc("#7a4a00", 0.9))
        s.poly(star_pts(c, c, r * 0.96, 0.47), grad=[GOLD_L, GOLD_D], border=max(1, size * 0.035), bc="#a86800")
        s.poly(star_pts(c, c + r * 0.05, r * 0.55, 0.47), fill=hexc("#fff8d0", 0.55))
    else:
        s.poly(star_pts(c, c - r * 0.06, r, 0.47), fill=hexc(INK, 0.6))
        s.poly(star_pts(c, c, r * 0.96, 0.47), grad=[STEEL_3, STEEL_1], border=max(1, size * 0.035), bc=hexc(EDGE, 0.9))
    return s
