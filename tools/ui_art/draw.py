"""Drawing helpers for the UI atlas generator: a sprite builder that turns shapes placed in a
sprite's own layout units (origin bottom-left, y up) into atlas recipe layers.

Only the recipe language of engine/ui/UIAtlas.h is emitted; everything else (lines, arcs, gears,
rotated shapes, soft glows) is made here out of polygons and stacked translucent layers.
"""

import math

# ----------------------------------------------------------------------------- colours


def hexc(c, a=None):
    """'#rrggbb' (or '#rrggbbaa') with its alpha replaced by a (0..1)."""
    c = c.lstrip("#")[:6]
    if a is None:
        return "#" + c
    return "#%s%02x" % (c, max(0, min(255, round(a * 255))))


def mix(c1, c2, t):
    a = [int(c1.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4)]
    b = [int(c2.lstrip("#")[i:i + 2], 16) for i in (0, 2, 4)]
    return "#%02x%02x%02x" % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def lighter(c, t):
    return mix(c, "#ffffff", t)


def darker(c, t):
    return mix(c, "#000000", t)


# ----------------------------------------------------------------------------- geometry


def rnd(v):
    v = round(v, 4)
    return int(v) if v == int(v) else v


def rotate(pts, deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in pts]


def move(pts, dx, dy):
    return [(x + dx, y + dy) for x, y in pts]


def scale(pts, sx, sy=None, cx=0.0, cy=0.0):
    sy = sx if sy is None else sy
    return [(cx + (x - cx) * sx, cy + (y - cy) * sy) for x, y in pts]


def mirror_x(pts, cx):
    return [(2 * cx - x, y) for x, y in reversed(pts)]


def circle(cx, cy, r, n=24, a0=0.0, a1=360.0, ry=None):
    ry = r if ry is None else ry
    closed = abs(a1 - a0) >= 360
    k = n if closed else n + 1
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(k)]


def arc_band(cx, cy, r0, r1, a0, a1, n=16):
    """A ring segment from angle a0 to a1 (degrees, counter-clockwise) between radii r0 < r1."""
    outer = circle(cx, cy, r1, n, a0, a1)
    inner = circle(cx, cy, r0, n, a0, a1)
    return outer + list(reversed(inner))


def star_pts(cx, cy, r, inner=0.45, n=5, rot=90.0):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + 180.0 / n * i)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def gear_pts(cx, cy, r_out, r_in, teeth=8, tooth=0.45):
    pts = []
    step = 360.0 / teeth
    for i in range(teeth):
        a = i * step
        half = step * tooth / 2
        for ang, rr in ((a - step / 2 + 0.01, r_in), (a - half * 1.25, r_in), (a - half, r_out),
                        (a + half, r_out), (a + half * 1.25, r_in)):
            pts.append((cx + rr * math.cos(math.radians(ang)), cy + rr * math.sin(math.radians(ang))))
    return pts


def chamfer(x, y, w, h, c, c2=None):
    """A rectangle with its bottom-left and top-right corners cut by c (and the other two by c2)."""
    c2 = c if c2 is None else c2
    return [(x + c, y), (x + w - c2, y), (x + w, y + c2), (x + w, y + h - c), (x + w - c, y + h),
            (x + c2, y + h), (x, y + h - c2), (x, y + c)]


def chamfer_all(x, y, w, h, c):
    return chamfer(x, y, w, h, c, c)


def seg_quad(a, b, w):
    (x0, y0), (x1, y1) = a, b
    dx, dy = x1 - x0, y1 - y0
    L = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / L * w / 2, dx / L * w / 2
    return [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]


def hexagon(cx, cy, r, flat=True, ry=None):
    ry = r if ry is None else ry
    a0 = 0 if flat else 30
    return [(cx + r * math.cos(math.radians(a0 + 60 * i)), cy + ry * math.sin(math.radians(a0 + 60 * i)))
            for i in range(6)]


# ----------------------------------------------------------------------------- sprite builder

HOLE = "hole"  # a fill that cuts the shape out of what lies below ("mode": "erase")


class Sprite:
    """Layers in the sprite's layout units, bottom-left origin; recipe() gives the atlas entry."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.layers = []
        self.base = {"shape": "none"}

    # --- raw layer -----------------------------------------------------------------------------
    def _box(self, x, y, w, h):
        return [rnd(x / self.w), rnd(y / self.h), rnd(w / self.w), rnd(h / self.h)]

    @staticmethod
    def _paint(d, fill=None, grad=None, border=0, bc=None, gdir=None, soft=0, erase=False):
        if grad is not None:
            d["gradient"] = list(grad)
            if gdir:
                d["gradientDir"] = gdir
        elif fill is not None:
            d["fill"] = fill
        if border:
            d["border"] = rnd(border)
            d["borderColor"] = bc or "#000000"
        if soft:
            d["soft"] = rnd(soft)
        if erase:
            d["mode"] = "erase"
            d.pop("gradient", None)
            d["fill"] = "#ffffff"
        return d

    def shape(self, kind, x, y, w, h, fill=None, grad=None, border=0, bc=None, gdir=None, soft=0, erase=False, **extra):
        if w <= 0 or h <= 0:
            return self
        d = {"shape": kind, "box": self._box(x, y, w, h)}
        self._paint(d, fill, grad, border, bc, gdir, soft, erase or fill == HOLE)
        for k, v in extra.items():
            if v is not None:
                d[k] = rnd(v) if isinstance(v, float) else v
        self.layers.append(d)
        return self

    # --- primitives ---------------------------------------------------------------------------
    def rect(self, x, y, w, h, fill=None, grad=None, r=0, border=0, bc=None, gdir=None, soft=0):
        if r > 0:
            return self.shape("roundrect", x, y, w, h, fill, grad, border, bc, gdir, soft, radius=r)
        return self.shape("rect", x, y, w, h, fill, grad, border, bc, gdir, soft)

    def ell(self, cx, cy, rx, ry=None, fill=None, grad=None, border=0, bc=None, gdir=None, soft=0):
        ry = rx if ry is None else ry
        return self.shape("ellipse", cx - rx, cy - ry, 2 * rx, 2 * ry, fill, grad, border, bc, gdir, soft)

    def ring(self, cx, cy, rx, t, fill, ry=None):
        ry = rx if ry is None else ry
        return self.shape("ring", cx - rx, cy - ry, 2 * rx, 2 * ry, fill, thickness=t)

    def poly(self, pts, fill=None, grad=None, border=0, bc=None, gdir=None, soft=0):
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
        bw, bh = max(x1 - x0, 0.01), max(y1 - y0, 0.01)
        d = {"shape": "polygon", "box": self._box(x0, y0, bw, bh),
             "points": [[rnd((x - x0) / bw), rnd((y - y0) / bh)] for x, y in pts]}
        self._paint(d, fill, grad, border, bc, gdir, soft, fill == HOLE)
        self.layers.append(d)
        return self

    def line(self, pts, w, fill, soft=0):
        """A polyline of width w with round ends and joints."""
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        pad = w / 2
        x0, y0 = min(xs) - pad, min(ys) - pad
        bw, bh = max(xs) + pad - x0, max(ys) + pad - y0
        d = {"shape": "line", "box": self._box(x0, y0, bw, bh),
             "points": [[rnd((x - x0) / bw), rnd((y - y0) / bh)] for x, y in pts], "thickness": rnd(w)}
        self._paint(d, fill, soft=soft, erase=fill == HOLE)
        self.layers.append(d)
        return self

    def outline(self, pts, w, fill):
        """A closed outline of width w through pts."""
        return self.line(list(pts) + [pts[0], pts[1]], w, fill)

    def glyph(self, kind, x, y, w, h, fill, t=None, direction=None):
        """The recipe's own strokes and symbols: cross, plus, check, chevron, star, triangle..."""
        return self.shape(kind, x, y, w, h, fill, thickness=t, direction=direction)

    def text(self, cx, cy, s, size, color="#ffffff", bold=False, outline=None, ow=None, box_w=None,
             shadow=None):
        bw = box_w or self.w
        bh = size * 1.6

        def one(dx, dy, col):
            self.layers.append({"shape": "none", "box": self._box(cx - bw / 2 + dx, cy - bh / 2 + dy, bw, bh),
                                "text": s, "textColor": col, "textSize": rnd(size)})

        if shadow:
            one(size * 0.04, -size * 0.07, shadow)
        if outline:
            o = ow if ow is not None else max(1.0, size * 0.07)
            for i in range(12):
                a = math.radians(30 * i)
                one(o * math.cos(a), o * math.sin(a), outline)
        if bold:
            b = max(0.35, size * 0.025)
            one(-b, 0, color)
            one(b, 0, color)
        one(0, 0, color)
        return self

    def glow(self, cx, cy, rx, ry, color, alpha=0.5, steps=None):
        """A soft halo: a radial gradient from color at alpha in the middle to nothing at the rim."""
        return self.ell(cx, cy, rx, ry, grad=[hexc(color, alpha), hexc(color, alpha * 0.55), hexc(color, alpha * 0.18),
                                              hexc(color, 0)], gdir="radial")

    def orb(self, cx, cy, r, light, mid, dark, border=0, bc=None, ry=None):
        """A shaded ball: dark rim, mid body, lit cap (top-left)."""
        ry = r if ry is None else ry
        self.ell(cx, cy, r, ry, grad=[mid, dark], border=border, bc=bc)
        self.ell(cx - r * 0.08, cy + ry * 0.12, r * 0.8, ry * 0.76, grad=[light, hexc(mid, 0)])
        return self

    # --- whole-sprite helpers --------------------------------------------------------------
    def fill_holes(self, color):
        """Paints the cut-outs with color instead (for a symbol laid on a face of the same picture)."""
        for l in self.layers:
            if l.get("mode") == "erase":
                del l["mode"]
                l["fill"] = color
        return self

    def add(self, other, x=0, y=0, s=1.0):
        """Copies another sprite's layers, scaled by s and placed with its origin at (x, y)."""
        for l in other.layers:
            d = dict(l)
            bx, by, bw, bh = l["box"]
            ax, ay, aw, ah = bx * other.w * s + x, by * other.h * s + y, bw * other.w * s, bh * other.h * s
            d["box"] = self._box(ax, ay, aw, ah)
            if "textSize" in d:
                d["textSize"] = rnd(d["textSize"] * s)
            if "thickness" in d:
                d["thickness"] = rnd(d["thickness"] * s)
            if "radius" in d:
                d["radius"] = rnd(d["radius"] * s)
            if "border" in d:
                d["border"] = rnd(d["border"] * s)
            self.layers.append(d)
        return self

    def recipe(self, slice_=None, rs=None):
        r = {"shape": self.base.get("shape", "none"), "size": [rnd(self.w), rnd(self.h)]}
        for k, v in self.base.items():
            if k != "shape":
                r[k] = v
        if slice_ is not None:
            r["slice"] = slice_
        if rs is not None:
            r["rasterScale"] = rs
        if self.layers:
            r["layers"] = self.layers
        return r


def tinted(sprite_fn, color):
    """Recolours every fill of a sprite made by sprite_fn to shades of color (keeps alpha)."""
    s = sprite_fn()
    for l in s.layers:
        for k in ("fill",):
            if k in l:
                a = l[k][7:9] if len(l[k]) == 9 else ""
                l[k] = color + a
    return s
