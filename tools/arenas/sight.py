"""What the follow camera can enter, checked on an arena's object tree.

The battle camera keeps out of walls by one ray against the Wall layer, cast from the robot's
back (about 7.5 above its feet) up toward where the camera wants to be; a hit brings the eye to
the hit. So the eye ends up inside whatever is drawn where no Wall collider is, and a drawn part
that the ray passes by stands between the eye and the robot. The rule checked here: every drawn
part of the arena, where the camera goes (the band from the ray's lowest start up, inside the
walls, and over the walls' tops for a robot that jumps beside them), lies within a Wall-layer
collider, give or take a skin thinner than the camera's near plane; the scenery beyond the walls
keeps out of the camera's reach there and out of the path of the opening glide, which starts
far behind the player's start.

Not a physics engine: shapes are the engine's built-in ones, tested analytically (a mesh
collider of a round shape is its tessellation, inscribed in the shape by a hundredth or so).
"""

import math

from .scene import SHAPE_BOUNDS, apply, collider_bounds, corners, drawn_shape

BAND_LOW = 7.5        # the wall ray's start over a robot on the ground
BAND_HIGH = 45.0      # the eye over a robot at the top of its jump from the highest platform
SKIN = 0.45           # drawn skins (bases, cornices, bands) may stand this far proud of a collider:
                      # less than the camera's near plane distance (0.5), so an eye against the
                      # collider never sees one from inside
WALL_TOP_REACH = 26.0  # over the walls' tops, the eye reaches this far out behind a robot at a wall


def _invert(aff):
    m, t = aff
    (a, b, c), (d, e, f), (g, h, i) = m
    det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
    if abs(det) < 1e-12:
        return None
    r = ((e * i - f * h, c * h - b * i, b * f - c * e), (f * g - d * i, a * i - c * g, c * d - a * f),
         (d * h - e * g, b * g - a * h, a * e - b * d))
    return tuple(tuple(x / det for x in row) for row in r), t


def _axes(aff):
    m, _ = aff
    return tuple(math.sqrt(m[0][j] ** 2 + m[1][j] ** 2 + m[2][j] ** 2) for j in range(3))


def aabb(aff, lo, hi):
    pts = corners(aff, lo, hi)
    return tuple(min(p[i] for p in pts) for i in range(3)), tuple(max(p[i] for p in pts) for i in range(3))


class Volume:
    """One collider or drawn shape in world space: its kind, its local box (a box collider's
    size and centre) and the transform's inverse."""

    def __init__(self, path, kind, aff, lo, hi):
        self.path, self.kind = path, kind
        self.aff, self.lo, self.hi = aff, lo, hi
        self.inv = _invert(aff)
        self.axes = _axes(aff)
        self.box = aabb(aff, lo, hi)

    def local(self, p):
        r, t = self.inv
        q = (p[0] - t[0], p[1] - t[1], p[2] - t[2])
        return tuple(row[0] * q[0] + row[1] * q[1] + row[2] * q[2] for row in r)

    def covers(self, p, grow=0.0):
        """Whether world point p lies inside, or within grow world units of a box (of a round
        shape: inside it with each semi-axis grown by grow)."""
        if self.inv is None:
            return False
        x, y, z = self.local(p)
        gx, gy, gz = (grow / a if a > 1e-9 else 0.0 for a in self.axes)
        if self.kind == "Cube":  # by the world distance to the box, corners and edges round
            out = [max(0.0, lo - v, v - hi) * a for v, lo, hi, a in zip((x, y, z), self.lo, self.hi, self.axes)]
            return math.sqrt(sum(o * o for o in out)) <= grow
        rx, ry, rz = 0.5 + gx, 0.5 + gy, 0.5 + gz
        if self.kind == "Sphere":
            return (x / rx) ** 2 + (y / ry) ** 2 + (z / rz) ** 2 <= 1.0
        if self.kind == "Cylinder":
            return abs(y) <= 1.0 + gy and (x / rx) ** 2 + (z / rz) ** 2 <= 1.0
        if self.kind == "Capsule":
            yy = max(0.0, abs(y) - 0.5)
            return (x / rx) ** 2 + (yy / ry) ** 2 + (z / rz) ** 2 <= 1.0
        if self.kind == "Cone":
            if not -0.5 - gy <= y <= 0.5 + gy:
                return False
            r = max(0.0, 0.5 * (0.5 - y))
            return math.hypot(x, z) <= r + max(gx, gz)
        return False


def surface_points(kind, aff):
    """World points spread over a drawn shape's surface, about two units apart or closer."""
    sx, sy, sz = _axes(aff)
    pts = []
    if kind == "Cube":
        n = [max(2, min(14, int(math.ceil(s / 2.0)) + 1)) for s in (sx, sy, sz)]
        grid = [[-0.5 + k / (c - 1) for k in range(c)] for c in n]
        for x in grid[0]:
            for y in grid[1]:
                for z in grid[2]:
                    if abs(x) == 0.5 or abs(y) == 0.5 or abs(z) == 0.5:
                        pts.append((x, y, z))
    elif kind in ("Sphere", "Capsule"):
        r = max(sx, sz) / 2
        rings = max(4, min(12, int(math.ceil(math.pi * max(r, sy / 2) / 2.0))))
        segs = max(8, min(24, int(math.ceil(2 * math.pi * r / 2.0))))
        gap = 0.5 if kind == "Capsule" else 0.0
        for i in range(rings + 1):
            th = math.pi * i / rings
            y0, rr = 0.5 * math.cos(th), 0.5 * math.sin(th)
            y = y0 + (gap if y0 > 0 else -gap if y0 < 0 else 0.0)
            for k in range(segs):
                a = 2 * math.pi * k / segs
                pts.append((rr * math.cos(a), y, rr * math.sin(a)))
    elif kind == "Cylinder":
        r = max(sx, sz) / 2
        segs = max(8, min(24, int(math.ceil(2 * math.pi * r / 2.0))))
        rows = max(2, min(14, int(math.ceil(sy * 2 / 2.0)) + 1))
        for j in range(rows):
            y = -1.0 + 2.0 * j / (rows - 1)
            pts.append((0.0, y, 0.0))
            for k in range(segs):
                a = 2 * math.pi * k / segs
                pts.append((0.5 * math.cos(a), y, 0.5 * math.sin(a)))
    elif kind == "Cone":
        r = max(sx, sz) / 2
        segs = max(8, min(24, int(math.ceil(2 * math.pi * r / 2.0))))
        rows = max(2, min(14, int(math.ceil(sy / 2.0)) + 1))
        for j in range(rows):
            y = -0.5 + j / (rows - 1)
            rr = 0.5 * (0.5 - y)
            for k in range(segs):
                a = 2 * math.pi * k / segs
                pts.append((rr * math.cos(a), y, rr * math.sin(a)))
    return [apply(aff, p) for p in pts]


def collider_volume(node, aff, path):
    """The Volume of a node's collider (None without one, or for a trigger)."""
    bounds = collider_bounds(node)
    return None if bounds is None else Volume(path, bounds[0], aff, *bounds[1:])


def drawn_volume(node, aff, path):
    """The Volume of a node's drawn shape (None without one, or for a flat one)."""
    kind = drawn_shape(node)
    if kind in (None, "Plane", "Quad"):
        return None
    return Volume(path, kind, aff, *SHAPE_BOUNDS[kind])


def own_collider_matches(node):
    """A drawn shape whose own collider is the same shape, so it is covered exactly."""
    shape = drawn_shape(node)
    for c in node.components:
        if c["type"] == "BoxCollider" and shape == "Cube":
            return tuple(c.get("size", (1, 1, 1))) == (1, 1, 1) and not any(c.get("center", (0, 0, 0)))
        if c["type"] == "MeshCollider" and c.get("shape", "").capitalize() == shape:
            return True
    return False


def _overlap(a, b, grow=0.0):
    return all(a[0][i] - grow <= b[1][i] and b[0][i] - grow <= a[1][i] for i in range(3))


def in_reach(p, reach):
    x, y, z = p
    return any(lo[0] <= x <= hi[0] and lo[1] <= y <= hi[1] and lo[2] <= z <= hi[2] for lo, hi in reach)


def uncovered(root, reach, skip=("BattleGround/Backdrop/",)):
    """(path, point) of each drawn part, once, with a point in the camera's reach (boxes from
    reach_boxes) that no Wall collider holds."""
    walls, drawn = [], []
    for node, aff, path in root.walk():
        v = collider_volume(node, aff, path)
        if v is not None and node.layer == "Wall":
            walls.append(v)
        if path.startswith(skip):
            continue
        d = drawn_volume(node, aff, path)
        if d is not None and not (node.layer == "Wall" and own_collider_matches(node)):
            if any(_overlap(d.box, box) for box in reach):
                drawn.append(d)
    out = []
    for d in drawn:
        near = [w for w in walls if _overlap(w.box, d.box, SKIN)]
        for p in surface_points(d.kind, d.aff):
            if in_reach(p, reach) and not any(w.covers(p, SKIN) for w in near):
                out.append((d.path, p))
                break
    return out


def reach_boxes(half, wall_top, gate_half, gate_sill):
    """World boxes (lo, hi) that together make up where the eye can be: the band inside the
    walls first, then over the walls' tops close behind each of them, and over the gate's sill."""
    r = half + WALL_TOP_REACH
    return [((-half, BAND_LOW, -half), (half, BAND_HIGH, half)),
            ((-r, wall_top, half), (r, BAND_HIGH, r)), ((-r, wall_top, -r), (r, BAND_HIGH, -half)),
            ((half, wall_top, -r), (r, BAND_HIGH, r)), ((-r, wall_top, -r), (-half, BAND_HIGH, r)),
            ((-gate_half, gate_sill, -r), (gate_half, BAND_HIGH, -half))]


def _steps(lo, hi, step):
    """Points from lo to hi, both ends included, in as many equal steps as whole steps of step fit
    (at least one)."""
    n = max(1, int((hi - lo) / step))
    return [lo + (hi - lo) * k / n for k in range(n + 1)]


def backdrop_in_the_way(root, boxes, step=1.5):
    """(path, box) of each backdrop piece that enters one of the boxes ((lo, hi): where the eye
    goes over the walls, the opening glide's path), tested on a grid over the overlap."""
    out = []
    for node, aff, path in root.walk():
        if not path.startswith("BattleGround/Backdrop/"):
            continue
        d = drawn_volume(node, aff, path)
        if d is None:
            continue
        for box in boxes:
            if not _overlap(d.box, box):
                continue
            lo = [max(a, b) for a, b in zip(d.box[0], box[0])]
            hi = [min(a, b) for a, b in zip(d.box[1], box[1])]
            axes = [_steps(lo[i], hi[i], step) for i in range(3)]
            if any(d.covers((x, y, z)) for x in axes[0] for y in axes[1] for z in axes[2]):
                out.append((path, box))
                break
    return out
