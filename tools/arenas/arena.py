"""One battle arena under construction: the frame every arena shares (ground, boundary walls,
light, the anchors the game reads), the pieces a setting adds, the geometry checks, and the
scene document.

The frame comes from tools/gen_design_data.py (the level layouts are generated against it) and
resources/GameData/README.md describes it.
"""

import math
import os
import re
import sys

from . import sight
from .sight import WALL_TOP_REACH
from .scene import (IDENTITY, Node, Solid, circle_points, colour, drawn_footprint, footprint, matvec, num,
                    renderer_count, rotation, separation, vec)

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import gen_design_data as design  # noqa: E402  (the frame the level layouts are generated against)

HALF = design.ARENA_HALF
WALL_HEIGHT = 24.0
WALL_THICKNESS = 4.0
# The invisible box that holds the robot in, however high a boss's push or a flight carries it:
# the walls go on up to a lid this high, far above any flight (40) and any arc of a shot (100).
CONTAINMENT_HEIGHT = 160.0
CONTAINMENT_LAYER = "Default"   # solid to bodies; every shot, beam and the camera's wall ray pass it
# The gate in the south wall behind the player's start: x in [-GATE_HALF, GATE_HALF], a sill
# GATE_SILL high; the opening glide comes in over it (and the containment closes it above).
GATE_HALF = 10.0
GATE_SILL = 12.0
APRON_HALF = 280.0  # the ground drawn beyond the walls, out to the fog
# Scenery beyond the walls stands at least this far from the middle: out of the camera's reach
# over the walls' tops.
BEYOND_REACH = HALF + WALL_TOP_REACH + 2.0

# Navigation bake, shared by every arena (robots are about 2 wide and 3.5 tall).
NAV = {"agentRadius": 1.0, "agentHeight": 3.0, "agentClimb": 0.6, "agentSlope": 40, "cellSize": 0.5,
       "minRegionArea": 16}
AGENT_RADIUS = NAV["agentRadius"]

# Clearances (world units, horizontal) between solid geometry and the points the game uses.
CLEAR_SLOT = 8.0      # spawn slots, the player's start, the boss spawn, trigger guards
CLEAR_POINT = 6.0     # path points, patrol points, layout extras, tutorial points
CLEAR_BUILDING = 10.0
LAVA_CLEAR = 12.0
LAVA_SIDE = 12.0
LAVA_CENTRES = ((0.0, -8.0), (62.0, 72.0), (-62.0, 62.0))
TUTORIAL_SCENE = "chengShi_JianMie_01"
FENCE = (-40.0, 40.0, -98.0, 5.0)   # x0, x1, z0, z1 of the tutorial's invisible wall
SNIPE_VOLUME = (30.0, 10.0, 30.0)
MAX_RENDERERS = 400

MODES = {1: "WipeOut", 2: "Defense", 3: "Snipe", 4: "Boss"}


def scene_mode(name):
    if name.endswith("_Boss"):
        return "Boss"
    if name.endswith("_ZuJi"):
        return "Snipe"
    if name.lower().endswith("_shouhu"):
        return "Defense"
    return "WipeOut"


_REGISTERED = None


def registered(component):
    """Whether the game's sources register the component type. The battle driver's object and
    the tutorial mover's component are written into the scenes once their types exist (a scene
    naming an unknown type does not load)."""
    global _REGISTERED
    if _REGISTERED is None:
        _REGISTERED = set()
        for folder, _, files in os.walk(os.path.join(design.ROOT, "game")):
            for f in sorted(files):
                if f.endswith(".cpp"):
                    with open(os.path.join(folder, f)) as src:
                        _REGISTERED.update(re.findall(r"HV_REGISTER_COMPONENT\((\w+)\)", src.read()))
    return component in _REGISTERED


def layout_points():
    """(scene, x, z, what) of every layout enemy that does not stand on a spawn slot, read from the
    level table and the level layouts on disk."""
    gd = os.path.join(design.ROOT, "resources", "GameData")
    with open(os.path.join(gd, "LevelData.txt")) as f:
        rows = [line.strip().split(",") for line in f.read().splitlines()[1:] if line.strip()]
    slots = set((float(x), float(z)) for x, z in design.SLOTS)
    out = []
    for r in rows:
        level, scene = int(r[0]), r[3]
        with open(os.path.join(gd, "LevelInfo", "level%d.txt" % level)) as f:
            lines = f.read().splitlines()
        count = int(lines[2])
        for k in range(count):
            x, _, z = (float(v) for v in lines[3 + 7 * k + 4].split(","))
            if (x, z) not in slots:
                out.append((scene, x, z, "level %d enemy %d" % (level, k + 1)))
    return out


class Arena:
    def __init__(self, name, setting, extras):
        self.name = name
        self.extras = extras
        self.setting = setting
        self.mode = scene_mode(name)
        self.materials = {}
        self.links = []
        self.root = Node("BattleGround").comp("BattleGround")
        self.groups = {}
        for g in ("Ground", "Walls", "Containment", "Structures", "Platforms", "Props", "Backdrop", "Lava", "Details"):
            self.groups[g] = self.root.add(Node(g))
        self.scene_control = Node("SenceControl")
        self.extra_roots = []
        self.lighting = {}
        self.light_rotation = (50, -30, 0)
        self.light = {}
        # The snipe intro's opening shot looks over the paths' first points from the south.
        self.camera_pose = ((0, 36, -45), (24, 0, 0)) if self.mode == "Snipe" else ((0, 42, -75), (28, 0, 0))
        self._names = {}
        self._solid_cache = None

    # ---- materials and pieces

    def material(self, name, shader="Mobile/Diffuse", color="#ffffff", texture=None, scale=None, **extra):
        m = {"shader": shader, "color": colour(color)}
        if texture:
            m["texture"] = texture
        if scale:
            m["textureScale"] = [num(scale[0]), num(scale[1])]
        m.update(extra)
        self.materials[name] = m
        return name

    def tiled(self, base, sx, sy):
        """The material base with its texture repeated sx by sy times per face (rounded to halves),
        defined on first use: tiling is a material property, so each tiling is its own material."""
        sx, sy = max(0.5, round(sx * 2) / 2), max(0.5, round(sy * 2) / 2)
        name = "%s@%gx%g" % (base, sx, sy)
        if name not in self.materials:
            m = dict(self.materials[base])
            m["textureScale"] = [num(sx), num(sy)]
            self.materials[name] = m
        return name

    def unique(self, group, base):
        key = (group, base)
        n = self._names.get(key, 0) + 1
        self._names[key] = n
        return "%s_%d" % (base, n)

    def group(self, g):
        return self.groups[g]

    def parent(self, group, base, pos, rot_y=0.0, parent=None):
        """An empty node to hold the parts of one piece."""
        p = parent if parent is not None else self.groups[group]
        if parent is None:
            self._solid_cache = None  # its parts are added to the tree as they are made
        return p.add(Node(self.unique(group if parent is None else id(parent), base), pos=pos, rot=(0, rot_y, 0)))

    def shape(self, parent, name, shape, pos, size, color, material, rot=(0, 0, 0), solid=True, layer="Wall",
              nav=True, inset=0.0):
        """A drawn shape, solid (with a collider that is navigation geometry) or not. size is the
        world size for cubes, the diameter x height x diameter for round shapes. A solid cube's
        collider may stop inset short of its drawn sides (a roof's overhang over its walls)."""
        if isinstance(parent, str):
            parent = self.groups[parent]
        if any(parent is g for g in self.groups.values()):
            self._solid_cache = None
        if shape in ("Cylinder", "Capsule"):
            scale = (size[0], size[1] / 2.0, size[2])
        elif shape == "Plane":
            scale = (size[0] / 10.0, 1, size[2] / 10.0)
        else:
            scale = tuple(size)
        n = Node(name, pos=pos, rot=rot, scale=scale, layer=layer if solid else None)
        n.comp("MeshRenderer", shape=shape, material=material, color=colour(color))
        if solid:
            if shape == "Cube":
                box = {"navigation": True} if nav else {}
                if inset:
                    box["size"] = [num(1 - 2 * inset / size[0]), 1, num(1 - 2 * inset / size[2])]
                n.comp("BoxCollider", **box)
            else:
                fields = {"shape": shape.lower()}
                if nav:
                    fields["navigation"] = True
                n.comp("MeshCollider", **fields)
        parent.add(n)
        return n

    def link(self, start, end):
        self.links.append((tuple(start), tuple(end)))

    def platform(self, group, base, centre, size, height, body_color, top_color, body_mat, top_mat,
                 ramp=None, jumps=("n", "e", "w"), rot_y=0.0, ramp_width=6.0):
        """A raised platform: a body (layer Wall) with a walkable top (layer Ground), an optional
        ramp on one side ('n', 's', 'e', 'w') and off-mesh jump links on the others. Returns the
        parent node."""
        cx, cz = centre
        w, d = size
        p = self.parent(group, base, (cx, 0, cz), rot_y)
        slab = 0.4
        self.shape(p, "Body", "Cube", (0, (height - slab) / 2, 0), (w, height - slab, d), body_color, body_mat)
        self.shape(p, "Top", "Cube", (0, height - slab / 2, 0), (w, slab, d), top_color, top_mat, layer="Ground")
        r = rotation(0, rot_y, 0)

        def world(lx, ly, lz):
            v = matvec(r, (lx, ly, lz))
            return (cx + v[0], v[1], cz + v[2])

        sides = {"n": (0, 1, d / 2), "s": (0, -1, d / 2), "e": (1, 0, w / 2), "w": (-1, 0, w / 2)}
        if ramp:
            ox, oz, half = sides[ramp]
            angle = math.radians(24.0)
            run = height / math.tan(angle)
            length = math.hypot(run, height)
            thick = 1.0
            # Local frame of the ramp: +z runs up the slope toward the platform.
            yaw = {"n": 180.0, "s": 0.0, "e": 270.0, "w": 90.0}[ramp]
            mid_out = half + run / 2
            # The top surface's normal leans outward by the slope angle; the centre lies half a
            # thickness below the surface's middle along it.
            lean = thick / 2 * math.sin(angle)
            centre_l = (ox * (mid_out - lean), height / 2 - thick / 2 * math.cos(angle), oz * (mid_out - lean))
            self.shape(p, "Ramp", "Cube", centre_l, (ramp_width, thick, length), top_color, top_mat,
                       rot=(-math.degrees(angle), yaw, 0), layer="Ground")
        for s in jumps:
            ox, oz, half = sides[s]
            out = world(ox * (half + 2.2), 0.0, oz * (half + 2.2))
            top = world(ox * (half - 1.8), height, oz * (half - 1.8))
            self.link(out, top)
        return p

    # ---- anchors

    def point(self, parent, name, x, z, y=0.0):
        return parent.add(Node(name, pos=(x, y, z)))

    def trigger_volume(self, parent, name, ident, x, z):
        n = parent.add(Node(name, pos=(x, 0, z)))  # layer Default: bullets pass through
        n.comp("BoxCollider", isTrigger=True, size=list(SNIPE_VOLUME), center=[0, SNIPE_VOLUME[1] / 2, 0])
        n.comp("TriggerPoint", triggerPointID=ident)
        return n

    def build_anchors(self):
        sc = self.scene_control
        fields = {}
        if self.mode == "Boss":
            pts = sc.add(Node("BossShipPoints"))
            refs = []
            for i, (x, z) in enumerate(design.BOSS_PATROL):
                self.point(pts, "point_%d" % (i + 1), x, z)
                refs.append("SenceControl/BossShipPoints/point_%d" % (i + 1))
            fields["bossShipPoints"] = refs
            vols = sc.add(Node("TriggerPoints"))
            for ident, (x, z) in sorted(design.TRIGGER_VOLUMES.items()):
                self.trigger_volume(vols, "TriggerPoint_%d" % ident, ident, x, z)
        if self.mode == "Snipe":
            paths = sc.add(Node("SnipePaths"))
            path_refs, trig_refs = [], []
            vols = sc.add(Node("TriggerPoints"))
            for pid in sorted(design.SNIPE_PATHS):
                pts = design.SNIPE_PATHS[pid]
                pn = paths.add(Node("Path_%d" % pid))
                objs = []
                for i, (x, z) in enumerate(pts):
                    self.point(pn, "point_%d" % (i + 1), x, z)
                    objs.append("SenceControl/SnipePaths/Path_%d/point_%d" % (pid, i + 1))
                pn.comp("SnipePathInfo", objList=objs, pathName="Path %d" % pid, pathPointCount=len(pts),
                        pointPosition=[[x, 0, z] for x, z in pts])
                path_refs.append("SenceControl/SnipePaths/Path_%d" % pid)
                tx, tz = design.SNIPE_TRIGGERS[pid]
                self.trigger_volume(vols, "TriggerPoint_%d" % pid, pid, tx, tz)
                trig_refs.append("SenceControl/TriggerPoints/TriggerPoint_%d" % pid)
            fields["snipePathPoints"] = path_refs
            fields["triggerPoints"] = trig_refs
        pos, rot = self.camera_pose
        sc.add(Node("CameraPosition", pos=pos, rot=rot))
        sc.add(Node("LightDirection", rot=self.light_rotation))
        fields["lightDirection"] = "SenceControl/LightDirection"
        fields["cameraPosition"] = "SenceControl/CameraPosition"
        fields["worstHideObject"] = "BattleGround/Details"
        sc.comp("SenceControl", **fields)

    def build_tutorial(self, fence_color):
        """The first level's shuttle points and the invisible wall that fences the player in."""
        lead = Node("NewPlayerLeadAIMove")
        for i, (x, y, z) in enumerate(design.TUTORIAL_MOVE_POINTS):
            lead.add(Node("MovePoint%d" % (i + 1), pos=(x, y, z)))
        wall = lead.add(Node("airWallNewPlayer"))
        x0, x1, z0, z1 = FENCE
        h = 30.0
        mat = self.material("Tutorial/Fence", shader="Transparent/Diffuse", color=fence_color)
        glow = self.material("Tutorial/FenceLine", shader="Unlit/Color", color=fence_color)
        pieces = [("West", (x0 - 0.5, h / 2, (z0 + z1) / 2 - 1), (1, h, z1 - z0 + 2)),
                  ("East", (x1 + 0.5, h / 2, (z0 + z1) / 2 - 1), (1, h, z1 - z0 + 2)),
                  ("North", (0, h / 2, z1 + 0.5), (x1 - x0 + 2, h, 1))]
        for name, pos, size in pieces:
            n = wall.add(Node(name, pos=pos, scale=size, layer="Wall"))
            n.comp("BoxCollider")
            # What the player sees of the wall: a low shimmering band and a line on the ground.
            band = (size[0] if size[0] > 1 else 0.15, 2.4, size[2] if size[2] > 1 else 0.15)
            wall.add(Node(name + "Band", pos=(pos[0], 1.2, pos[2]), scale=band)).comp(
                "MeshRenderer", shape="Cube", material=mat)
            line = (size[0] if size[0] > 1 else 0.5, 0.04, size[2] if size[2] > 1 else 0.5)
            wall.add(Node(name + "Line", pos=(pos[0], 0.03, pos[2]), scale=line)).comp(
                "MeshRenderer", shape="Cube", material=glow)
        if registered("NewPlayerLeadAIMove"):
            lead.comp("NewPlayerLeadAIMove", newPlayerFlyNPCMovePoint1="NewPlayerLeadAIMove/MovePoint1",
                      newPlayerFlyNPCMovePoint2="NewPlayerLeadAIMove/MovePoint2",
                      airWallNewPlayer="NewPlayerLeadAIMove/airWallNewPlayer")
        self.extra_roots.append(lead)

    # ---- fitting pieces

    def fits(self, node, gap=1.0, keep=None):
        """True when every collider of node keeps its clearances and stays gap away from the
        solids already placed (node not yet added)."""
        mine = [footprint(n, aff, p) for n, aff, p in node.walk(self.parent_affine(node))]
        mine = [m for m in mine if m is not None]
        if not mine:
            return True
        for x, z, r, _ in (keep if keep is not None else self.keepouts(self.extras)):
            if any(m.distance(x, z) < r for m in mine):
                return False
        for m in mine:
            pts = m.poly if m.poly else circle_points(m.circle)
            if any(abs(px) > HALF - 1.5 or abs(pz) > HALF - 1.5 for px, pz in pts):
                return False
        drawn = [drawn_footprint(n, aff, p) for n, aff, p in node.walk(self.parent_affine(node))]
        if any(separation(d, lane) < 0.5 for d in drawn if d for lane in self.camera_lanes()):
            return False
        if self.name == TUTORIAL_SCENE:
            x0, x1, z0, z1 = FENCE
            fence = Solid("fence", None, poly=[(x0, z0), (x1, z0), (x1, z1), (x0, z1)])
            if any(fence.distance(*(circle_points(m.circle) if m.circle else m.poly)[0]) < 2 for m in mine):
                return False
        if self.setting == "huoShan":
            for sq in self.lava_squares():
                lava = Solid("lava", None, poly=sq)
                if any(separation(m, lava) < 2 for m in mine):
                    return False
        for s in self.placed_solids():
            if s.path.startswith(("BattleGround/Ground/", "BattleGround/Walls/", "BattleGround/Lava/")):
                continue
            if any(separation(m, s) < gap for m in mine):
                return False
        return True

    def placed_solids(self):
        """The solids so far, kept between pieces (place and shape drop the copy)."""
        if self._solid_cache is None:
            self._solid_cache = self.solids()
        return self._solid_cache

    def parent_affine(self, node):
        return IDENTITY

    def place(self, group, node, gap=1.0):
        """Adds node to group when it fits; returns whether it did."""
        if self.fits(node, gap):
            self.groups[group].add(node)
            self.added(group, node)
            return True
        return False

    def added(self, group, node):
        """Keeps the solids copy up to date after node went into group."""
        if self._solid_cache is not None:
            base = "BattleGround/" + group
            for n, aff, path in node.walk():
                s = footprint(n, aff, base + "/" + path)
                if s is not None:
                    self._solid_cache.append(s)

    # ---- keep-outs and checks

    def keepouts(self, extras):
        """(x, z, clearance, label) of every point that solid geometry must keep away from."""
        k = [(x, z, CLEAR_SLOT, "spawn slot (%g, %g)" % (x, z)) for x, z in design.SLOTS]
        sx, _, sz = design.PLAYER_START
        k.append((sx, sz, CLEAR_SLOT, "player start"))
        if self.mode == "Defense":
            dx, _, dz = design.PLAYER_START_DEFENSE
            k.append((dx, dz, CLEAR_SLOT, "defence start"))
            bx, _, bz = design.BUILDING_POS
            k.append((bx, bz, CLEAR_BUILDING, "defended building"))
        if self.mode == "Boss":
            bx, _, bz = design.BOSS_POS
            k.append((bx, bz, CLEAR_BUILDING, "boss spawn"))
            for i, (x, z) in enumerate(design.BOSS_PATROL):
                k.append((x, z, CLEAR_POINT, "boss ship point %d" % (i + 1)))
            for ident, (x, z) in design.TRIGGER_VOLUMES.items():
                k.append((x, z, CLEAR_POINT, "trigger volume %d" % ident))
        if self.mode == "Snipe":
            for pid, pts in design.SNIPE_PATHS.items():
                for i, (x, z) in enumerate(pts):
                    k.append((x, z, CLEAR_POINT, "snipe path %d point %d" % (pid, i + 1)))
        if self.name == TUTORIAL_SCENE:
            for x, _, z in (design.TUTORIAL_GUN_TARGET, design.TUTORIAL_FIRE_TARGET) + design.TUTORIAL_MOVE_POINTS:
                k.append((x, z, CLEAR_POINT, "tutorial point (%g, %g)" % (x, z)))
        for scene, x, z, what in extras:
            if scene == self.name:
                k.append((x, z, CLEAR_SLOT, what))
        return k

    def camera_lanes(self):
        """Where the follow camera stands behind the robot at the start and where the opening
        glide comes in from the gate: kept free of pieces, from the south wall to the start."""
        starts = [design.PLAYER_START_DEFENSE if self.mode == "Defense" else design.PLAYER_START]
        return [Solid("camera lane", None, poly=[(x - 12, -HALF), (x + 12, -HALF), (x + 12, z - 4), (x - 12, z - 4)])
                for x, _, z in starts]

    def glide_path(self):
        """The box the opening glide flies through beyond the gate: it starts 50 back along the
        camera's ray from the follow anchor, 20 behind the start (about 70 behind it, 19 up)."""
        x, _, z = design.PLAYER_START
        return ((x - 25, 6.0, z - 74), (x + 25, 30.0, -HALF))

    def check_sight(self):
        """What the follow camera can enter is what its wall ray meets (tools/arenas/sight.py)."""
        reach = sight.reach_boxes(HALF, WALL_HEIGHT, GATE_HALF, GATE_SILL)
        errs = ["%s: %s is drawn at (%.1f, %.1f, %.1f), where the follow camera goes, with no Wall collider "
                "round it" % ((self.name, path) + tuple(p)) for path, p in sight.uncovered(self.root, reach)]
        glide = self.glide_path()
        for path, box in sight.backdrop_in_the_way(self.root, reach[1:] + [glide]):  # beyond the walls
            errs.append("%s: %s stands %s" % (self.name, path, "in the opening glide's path" if box == glide
                                               else "where the follow camera goes over the walls"))
        return errs

    def solids(self):
        """The footprints of the colliders that stand on the ground (the containment above the
        walls is no ground-level geometry)."""
        out = []
        for node, aff, path in self.root.walk():
            if path.startswith("BattleGround/Containment/"):
                continue
            s = footprint(node, aff, path)
            if s is not None:
                out.append(s)
        return out

    def check(self, extras):
        errs = []
        where = self.name
        solids = self.solids()
        # Lava is walkable ground, not cover: check_lava keeps it apart.
        blocking = [s for s in solids if not s.path.startswith(("BattleGround/Ground/", "BattleGround/Walls/",
                                                                 "BattleGround/Lava/"))]
        for x, z, r, label in self.keepouts(extras):
            for s in blocking:
                d = s.distance(x, z)
                if d < r - 1e-6:
                    errs.append("%s: %s is %.1f from the %s (needs %g)" % (where, s.path, d, label, r))
        for s in blocking:
            pts = s.poly if s.poly else [(s.circle[0] + s.circle[2] * dx, s.circle[1] + s.circle[2] * dz)
                                         for dx, dz in ((1, 0), (-1, 0), (0, 1), (0, -1))]
            if any(abs(px) > HALF - 0.5 or abs(pz) > HALF - 0.5 for px, pz in pts):
                errs.append("%s: %s reaches the boundary wall" % (where, s.path))
        for lane in self.camera_lanes():
            for s in blocking:
                if separation(s, lane) == 0:
                    errs.append("%s: %s stands where the follow camera looks from at the start" % (where, s.path))
        if self.name == TUTORIAL_SCENE:
            x0, x1, z0, z1 = FENCE
            fence = Solid("fence", None, poly=[(x0, z0), (x1, z0), (x1, z1), (x0, z1)])
            for s in blocking:
                probe = s.circle[:2] if s.circle else s.poly[0]
                if fence.distance(*probe) < 0.5:
                    errs.append("%s: %s stands inside the tutorial fence" % (where, s.path))
        errs += self.check_links(solids)
        errs += self.check_lava(extras)
        errs += self.check_sight()
        n = renderer_count(self.root) + sum(renderer_count(r) for r in self.extra_roots)
        if n > MAX_RENDERERS:
            errs.append("%s: %d renderers (at most %d)" % (where, n, MAX_RENDERERS))
        return errs

    def surface(self, solids, x, z):
        """Height of the walkable surface at (x, z), or None when something solid stands there."""
        top = 0.0
        for s in solids:
            if s.path.startswith("BattleGround/Ground/"):
                continue
            if s.distance(x, z) < 0:
                if s.layer == "Ground" and s.path.endswith("/Top"):
                    top = max(top, s.ymax)
                elif s.ymax > 0.61 and not s.path.endswith("/Body") and not s.path.endswith("/Ramp"):
                    return None
        return top

    def check_links(self, solids):
        errs = []
        tops = [s for s in solids if s.path.endswith("/Top")]
        walls = [s for s in solids if s.ymax > 0.61 and not s.path.startswith("BattleGround/Ground/")]
        for i, (a, b) in enumerate(self.links):
            for end, p in (("start", a), ("end", b)):
                y = self.surface(solids, p[0], p[2])
                if y is None or abs(y - p[1]) > 0.3:
                    errs.append("%s: off-mesh link %d %s %s is not on a walkable surface" % (self.name, i, end, vec(p)))
                    continue
                if y > 0.3:
                    top = [s for s in tops if s.distance(p[0], p[2]) < 0 and abs(s.ymax - y) < 1e-6][0]
                    if -top.distance(p[0], p[2]) < AGENT_RADIUS + 0.4:
                        errs.append("%s: off-mesh link %d %s is too near the platform's edge" % (self.name, i, end))
                else:
                    for s in walls:
                        if s.distance(p[0], p[2]) < AGENT_RADIUS + 0.4:
                            errs.append("%s: off-mesh link %d %s is %.1f from %s" % (
                                self.name, i, end, s.distance(p[0], p[2]), s.path))
        return errs

    def lava_squares(self):
        h = LAVA_SIDE / 2
        return [[(cx - h, cz - h), (cx + h, cz - h), (cx + h, cz + h), (cx - h, cz + h)] for cx, cz in LAVA_CENTRES]

    def check_lava(self, extras):
        """Lava keeps 12 from every point the game uses, measured from the middle of each square
        (the frame's three squares are placed so; their edges come nearer the spawn slots)."""
        if self.setting != "huoShan":
            return []
        errs = []
        pts = [(x, z, label) for x, z, _, label in self.keepouts(extras)]
        vols = [(x, z) for x, z in design.TRIGGER_VOLUMES.values()] if self.mode == "Boss" else []
        vols += list(design.SNIPE_TRIGGERS.values()) if self.mode == "Snipe" else []
        h = SNIPE_VOLUME[0] / 2
        for cx, cz in LAVA_CENTRES:
            for x, z, label in pts:
                if math.hypot(x - cx, z - cz) < LAVA_CLEAR:
                    errs.append("%s: lava at (%g, %g) is %.1f from the %s" % (self.name, cx, cz,
                                                                               math.hypot(x - cx, z - cz), label))
            for x, z in vols:
                box = Solid("volume", None, poly=[(x - h, z - h), (x + h, z - h), (x + h, z + h), (x - h, z + h)])
                if box.distance(cx, cz) < LAVA_CLEAR:
                    errs.append("%s: lava at (%g, %g) is inside or near the trigger volume at (%g, %g)" % (
                        self.name, cx, cz, x, z))
        return errs

    # ---- document

    def document(self):
        self.build_anchors()
        light = Node("Directional Light", rot=self.light_rotation)
        light.comp("Light", lightType="Directional", **self.light)
        nav = dict(NAV)
        nav["offMeshLinks"] = [{"start": vec(a), "end": vec(b), "bidirectional": True} for a, b in self.links]
        roots = [self.root, self.scene_control, light] + self.extra_roots
        if registered("GameController"):
            driver = Node("GameController")
            driver.comp("GameController", mapWidth=design.MAP_WIDTH, mapLength=design.MAP_LENGTH)
            roots.insert(0, driver)
        return {
            "name": self.name,
            "settings": {"navigation": nav, "lighting": self.lighting, "materials": self.materials},
            "objects": [r.to_json() for r in roots],
        }

    def renderers(self):
        return renderer_count(self.root) + sum(renderer_count(r) for r in self.extra_roots)
