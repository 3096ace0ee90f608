"""Scene building blocks for the arena generator: object nodes with transforms and components,
their world-space footprints, and the JSON they are written as.

Only the standard library. Angles are Euler degrees applied Z, then X, then Y (rotation =
Ry * Rx * Rz), as the engine reads them; y is up and z forward (left-handed).
"""

import math

# Built-in shapes and their object-space bounds (min, max).
SHAPE_BOUNDS = {
    "Cube": ((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5)),
    "Sphere": ((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5)),
    "Cylinder": ((-0.5, -1.0, -0.5), (0.5, 1.0, 0.5)),
    "Capsule": ((-0.5, -1.0, -0.5), (0.5, 1.0, 0.5)),
    "Cone": ((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5)),
    "Plane": ((-5.0, 0.0, -5.0), (5.0, 0.0, 5.0)),
    "Quad": ((-0.5, -0.5, 0.0), (0.5, 0.5, 0.0)),
}
ROUND = ("Sphere", "Cylinder", "Capsule", "Cone")


def num(v):
    """A float written with at most three decimals, without a trailing '.0' noise."""
    r = round(float(v), 3)
    if r == 0:
        r = 0.0
    if r == int(r) and abs(r) < 1e9:
        return int(r)
    return r


def vec(v):
    return [num(c) for c in v]


def colour(c):
    """'#rrggbb' from a hex string or an (r, g, b) tuple of 0..1 floats; [r, g, b, a] when an
    alpha below 1 is given."""
    if isinstance(c, str):
        return c
    if len(c) == 4 and c[3] < 1:
        return [num(x) for x in c]
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(x * 255)))) for x in c[:3])


def shade(c, f):
    """The colour c scaled by f (lighter above 1, darker below)."""
    if isinstance(c, str):
        c = tuple(int(c[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
    return tuple(max(0.0, min(1.0, x * f)) for x in c)


def mix(a, b, t):
    if isinstance(a, str):
        a = tuple(int(a[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
    if isinstance(b, str):
        b = tuple(int(b[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


# ---- affine transforms: (3x3 matrix as rows, translation)

def rotation(rx, ry, rz):
    """Rows of Ry * Rx * Rz for Euler degrees."""
    x, y, z = (math.radians(a) for a in (rx, ry, rz))
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    Rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    Ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    Rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    return matmul(Ry, matmul(Rx, Rz))


def matmul(a, b):
    (a0, a1, a2), (b0, b1, b2) = a, b
    return tuple((r[0] * b0[0] + r[1] * b1[0] + r[2] * b2[0], r[0] * b0[1] + r[1] * b1[1] + r[2] * b2[1],
                  r[0] * b0[2] + r[1] * b1[2] + r[2] * b2[2]) for r in (a0, a1, a2))


def matvec(m, v):
    return tuple(r[0] * v[0] + r[1] * v[1] + r[2] * v[2] for r in m)


def local_affine(pos, rot, scale):
    r = rotation(*rot)
    m = tuple(tuple(r[i][j] * scale[j] for j in range(3)) for i in range(3))
    return m, tuple(pos)


def compose(parent, child):
    pm, pt = parent
    cm, ct = child
    m = matmul(pm, cm)
    t = tuple(a + b for a, b in zip(pt, matvec(pm, ct)))
    return m, t


IDENTITY = (((1, 0, 0), (0, 1, 0), (0, 0, 1)), (0.0, 0.0, 0.0))


def apply(aff, p):
    m, t = aff
    return tuple(a + b for a, b in zip(matvec(m, p), t))


# ---- nodes

class Node:
    """One scene object: name, transform, layer, components and children."""

    def __init__(self, name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), layer=None, active=True):
        self.name = name
        self.pos, self.rot, self.scale = tuple(pos), tuple(rot), tuple(scale)
        self.layer = layer
        self.active = active
        self.components = []
        self.children = []

    def add(self, child):
        self.children.append(child)
        return child

    def comp(self, ctype, **fields):
        c = {"type": ctype}
        c.update(fields)
        self.components.append(c)
        return self

    def child(self, name):
        for c in self.children:
            if c.name == name:
                return c
        return None

    def to_json(self):
        out = {"name": self.name}
        if self.layer:
            out["layer"] = self.layer
        if not self.active:
            out["active"] = False
        if any(self.pos):
            out["position"] = vec(self.pos)
        if any(self.rot):
            out["rotation"] = vec(self.rot)
        if self.scale != (1, 1, 1):
            out["scale"] = vec(self.scale)
        if self.components:
            out["components"] = [jsonable(c) for c in self.components]
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out

    def walk(self, aff=IDENTITY, path=""):
        """Yields (node, world affine, path) for this node and every descendant."""
        here = compose(aff, local_affine(self.pos, self.rot, self.scale))
        p = self.name if not path else path + "/" + self.name
        yield self, here, p
        for c in self.children:
            yield from c.walk(here, p)


def jsonable(v):
    if isinstance(v, float):
        return num(v)
    if isinstance(v, tuple):
        return [jsonable(x) for x in v]
    if isinstance(v, list):
        return [jsonable(x) for x in v]
    if isinstance(v, dict):
        return {k: jsonable(x) for k, x in v.items()}
    return v


def renderer_count(node):
    n = 0
    for nd, _, _ in node.walk():
        n += sum(1 for c in nd.components if c["type"] in ("MeshRenderer", "ParticleSystem", "LineRenderer"))
    return n


# ---- footprints (world space, on the ground plane)

class Solid:
    """A collider's footprint: a convex polygon in (x, z) or a circle, with its height range."""

    def __init__(self, path, layer, poly=None, circle=None, ymin=0.0, ymax=0.0, walkable_top=False):
        self.path, self.layer = path, layer
        self.poly, self.circle = poly, circle
        self.ymin, self.ymax = ymin, ymax
        self.walkable_top = walkable_top

    def distance(self, x, z):
        """Horizontal distance from (x, z) to the footprint; negative inside (depth for circles,
        0 for polygons)."""
        if self.circle:
            cx, cz, r = self.circle
            return math.hypot(x - cx, z - cz) - r
        if point_in_poly(x, z, self.poly):
            return -inside_depth(x, z, self.poly)
        return poly_distance(x, z, self.poly)


def hull(points):
    pts = sorted(set((round(x, 6), round(z, 6)) for x, z in points))
    if len(pts) <= 2:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def seg_distance(px, pz, ax, az, bx, bz):
    dx, dz = bx - ax, bz - az
    L = dx * dx + dz * dz
    t = 0.0 if L == 0 else max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / L))
    return math.hypot(px - (ax + t * dx), pz - (az + t * dz))


def point_in_poly(x, z, poly):
    if len(poly) < 3:
        return False
    sign = 0
    for i in range(len(poly)):
        ax, az = poly[i]
        bx, bz = poly[(i + 1) % len(poly)]
        c = (bx - ax) * (z - az) - (bz - az) * (x - ax)
        if c != 0:
            s = 1 if c > 0 else -1
            if sign == 0:
                sign = s
            elif s != sign:
                return False
    return True


def poly_distance(x, z, poly):
    if len(poly) == 1:
        return math.hypot(x - poly[0][0], z - poly[0][1])
    return min(seg_distance(x, z, *poly[i], *poly[(i + 1) % len(poly)]) for i in range(len(poly)))


def inside_depth(x, z, poly):
    return poly_distance(x, z, poly)


COLLIDERS = ("BoxCollider", "MeshCollider", "CapsuleCollider", "SphereCollider")


def corners(aff, lo, hi):
    """The world points of an object-space box's eight corners."""
    return [apply(aff, (x, y, z)) for x in (lo[0], hi[0]) for y in (lo[1], hi[1]) for z in (lo[2], hi[2])]


def drawn_shape(node):
    """The built-in shape a node's renderer draws (None without one)."""
    return next((c.get("shape", "Cube") for c in node.components if c["type"] == "MeshRenderer"), None)


def collider_bounds(node):
    """(shape, lo, hi) of a node's collider in object space: a box collider by its size and
    centre, the others by their shape's bounds. None without one, or for a trigger."""
    col = None
    for c in node.components:
        if c["type"] in COLLIDERS:
            col = c
    if col is None or col.get("isTrigger"):
        return None
    if col["type"] == "BoxCollider":
        size = col.get("size", (1, 1, 1))
        centre = col.get("center", (0, 0, 0))
        return ("Cube", tuple(c - s / 2 for c, s in zip(centre, size)), tuple(c + s / 2 for c, s in zip(centre, size)))
    if col["type"] == "MeshCollider":
        shape = col.get("shape", "Cube").capitalize()
    else:
        shape = "Capsule" if col["type"] == "CapsuleCollider" else "Sphere"
    return (shape,) + SHAPE_BOUNDS[shape]


def footprint(node, aff, path):
    """The Solid of a node that carries a collider (None otherwise)."""
    bounds = collider_bounds(node)
    if bounds is None:
        return None
    shape, lo, hi = bounds
    pts = corners(aff, lo, hi)
    ymin = min(c[1] for c in pts)
    ymax = max(c[1] for c in pts)
    m, t = aff
    upright = abs(m[1][0]) < 1e-6 and abs(m[1][2]) < 1e-6 and abs(m[0][1]) < 1e-6 and abs(m[2][1]) < 1e-6
    if shape in ROUND and upright:
        rx = math.hypot(m[0][0], m[2][0]) * 0.5
        rz = math.hypot(m[0][2], m[2][2]) * 0.5
        if abs(rx - rz) < 1e-6:
            return Solid(path, node.layer, circle=(t[0], t[2], rx), ymin=ymin, ymax=ymax)
    return Solid(path, node.layer, poly=hull([(c[0], c[2]) for c in pts]), ymin=ymin, ymax=ymax)


def circle_points(circle, n=12):
    cx, cz, r = circle
    return [(cx + r * math.cos(2 * math.pi * i / n), cz + r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def separation(a, b):
    """Horizontal gap between two footprints (0 when they overlap)."""
    if a.circle and b.circle:
        return max(0.0, math.hypot(a.circle[0] - b.circle[0], a.circle[1] - b.circle[1]) - a.circle[2] - b.circle[2])
    if a.circle:
        a, b = b, a
    if b.circle:
        return max(0.0, a.distance(b.circle[0], b.circle[1]) - b.circle[2])
    for i in range(len(a.poly)):
        for j in range(len(b.poly)):
            if segments_cross(a.poly[i], a.poly[(i + 1) % len(a.poly)], b.poly[j], b.poly[(j + 1) % len(b.poly)]):
                return 0.0
    d = min(min(b.distance(x, z) for x, z in a.poly), min(a.distance(x, z) for x, z in b.poly))
    return max(0.0, d)


def segments_cross(p, q, r, s):
    def orient(a, b, c):
        v = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        return (v > 1e-9) - (v < -1e-9)
    return orient(p, q, r) * orient(p, q, s) < 0 and orient(r, s, p) * orient(r, s, q) < 0


def drawn_footprint(node, aff, path):
    """The ground footprint of a node's drawn shape (None without a renderer)."""
    shape = drawn_shape(node)
    if shape is None:
        return None
    return Solid(path, None, poly=hull([(p[0], p[2]) for p in corners(aff, *SHAPE_BOUNDS[shape])]))
