"""shaMo, the desert: warm sand with dunes you can walk over, sandstone boulders and mesas,
ruins of columns, arches and walls, adobe houses, tents and palms at the water; a hot sky
fading to a dusty horizon."""

import math

from .arena import BEYOND_REACH, HALF
from .kit import Kit
from .scene import Node, shade

SAND = "#dcb983"
SANDSTONE = ("#c98f5c", "#d9a56e", "#b97a4c", "#e0b27c")
STONE = ("#dcc49a", "#cfb386", "#e6d2aa")
CLOTH = ("#c8402e", "#2f6aa8", "#e0a020", "#f0e6d0", "#7a3f8a")
LEAF = ("#5c8f3a", "#4f8032", "#6b9e45")


class Desert(Kit):
    zone_color = "#3fd6c0"
    setting = "shaMo"

    def define_materials(self):
        a = self.a
        a.material("Desert/Sand", texture="Noise", scale=(22, 22))
        a.material("Desert/Rock", texture="Noise", scale=(1, 1))
        a.material("Desert/Stone", texture="Bricks")
        a.material("Desert/Plaster", texture="Noise", scale=(1, 1))
        a.material("Desert/Cloth", texture="Stripes", scale=(2, 1))
        a.material("Desert/Leaf", texture="Noise", scale=(1, 1))
        a.material("Desert/Wood", texture="Planks", scale=(0.5, 0.5))
        a.material("Desert/Paint")
        a.material("Desert/Water", color="#3f8fb0", texture="Noise", scale=(3, 3))
        a.material("Desert/Solar", texture="Grid", scale=(4, 2))
        a.material("Desert/Gold", shader="Unlit/Color", color="#f2c94a")
        a.material("Desert/Dust", shader="Particles/Alpha Blended", color=[0.85, 0.72, 0.52, 0.4], texture="Smoke")
        self.light(rotation=(38, 125, 0), color="#fff0d0", intensity=1.15, ambient=(0.62, 0.53, 0.43),
                   sky=(0.36, 0.58, 0.86), fog=(0.94, 0.84, 0.66), fog_range=(100, 380))

    # ---- frame
    def ground(self):
        self.ground_base("Desert/Sand", SAND)

    def walls(self):
        """Sandstone cliffs: the wall with layered strata and boulders fallen against its foot."""
        g = self.a.group("Walls")
        for name, centre, size, along_x, L in self.wall_frames():
            x, y, z = centre
            self.a.shape(g, name, "Cube", centre, size, "#b97e4e", self.a.tiled("Desert/Rock", L / 12, 2))
            for i, (h, t, tint) in enumerate(((6.0, 2.5, "#b07548"), (14.0, 1.8, "#d8a571"), (21.0, 2.2, "#a86d44"))):
                self.part(g, "%sStratum_%d" % (name, i + 1), "Cube", (x, h, z),
                          (size[0] + 0.4 + i * 0.1, t, size[2] + 0.4 + i * 0.1), tint, "Desert/Rock")
            for i in range(4):
                o = -L / 2 + L * (i + 0.5) / 4 + self.rng.uniform(-L / 20, L / 20)
                r = self.rng.uniform(7, 11)
                out = HALF + r * 0.55
                sx = 1 if name in ("East", "North") else -1
                px, pz = (x + o, sx * out) if along_x else (sx * out, z + o)
                self.part(g, "%sBoulder_%d" % (name, i + 1), "Sphere", (px, r * 0.25, pz), (r * 1.6, r * 1.1, r * 1.4),
                          self.rng.choice(SANDSTONE), "Desert/Rock", rot=(0, self.rng.uniform(0, 360), 0), solid=True)
        self.gate("Desert/Stone", "#c99a66", "#e0c898", "Desert/Stone", "#ffffff", "Desert/Gold")

    def backdrop(self):
        g = self.a.group("Backdrop")
        rng = self.rng
        for i, (x, z, r, h) in enumerate(((-60, 158, 26, 34), (40, 170, 34, 46), (156, 60, 24, 30), (-162, 30, 30, 40),
                                          (152, -140, 22, 26), (-156, -150, 26, 30))):
            tint = rng.choice(SANDSTONE)
            self.part(g, "Mesa_%d" % (i + 1), "Cylinder", (x, h / 2, z), (2 * r, h, 2 * r * 0.8), tint,
                      self.a.tiled("Desert/Rock", 4, 2))
            self.part(g, "MesaBand_%d" % (i + 1), "Cylinder", (x, h * 0.55, z), (2 * r + 0.8, h * 0.12, 2 * r * 0.8 + 0.8),
                      shade(tint, 0.8), "Desert/Rock")
            self.part(g, "MesaCap_%d" % (i + 1), "Cylinder", (x, h + 0.8, z), (2 * r - 2, 1.6, 2 * r * 0.8 - 2),
                      shade(tint, 1.1), "Desert/Rock")
        for i, (x, z, w, h) in enumerate(((0, 135, 120, 14), (-140, -60, 90, 10), (145, 0, 100, 12))):
            self.part(g, "FarDune_%d" % (i + 1), "Sphere", (x, 0, z), (w, 2 * h, w * 0.5), "#e2bf87", "Desert/Sand")
        # A stepped temple on the horizon.
        for i in range(4):
            s = 40 - i * 9
            self.part(g, "Temple_%d" % (i + 1), "Cube", (-95, 3 + i * 6, 150), (s, 6, s), STONE[i % 3],
                      self.a.tiled("Desert/Stone", s / 6, 1))

    # ---- pieces
    def dune(self, p, r=10.0, stretch=1.5):
        """A dune that robots walk over: a sand ridge about r across, stretch times as long."""
        self.mound(p, 2 * r * stretch, r * 0.55, r * 0.22, SAND, "Desert/Sand")

    def rock(self, p, size=4.0):
        rng = self.rng
        tint = rng.choice(SANDSTONE)
        self.part(p, "Big", "Sphere", (0, size * 0.35, 0), (size * 1.3, size, size * 1.1), tint, "Desert/Rock",
                  rot=(0, rng.uniform(0, 360), 8), solid=True)
        self.part(p, "Small", "Sphere", (size * 0.7, size * 0.2, size * 0.3), (size * 0.7, size * 0.55, size * 0.6),
                  shade(tint, 0.9), "Desert/Rock", rot=(0, rng.uniform(0, 360), 0), solid=True)
        self.part(p, "Chip", "Cube", (-size * 0.55, size * 0.15, -size * 0.3), (size * 0.45, size * 0.35, size * 0.5),
                  shade(tint, 1.05), "Desert/Rock", rot=(10, rng.uniform(0, 90), 15), solid=True)

    def ridge(self, p, length=14.0, h=7.0):
        """A rock ridge: a long upright slab with a broken top."""
        tint = self.rng.choice(SANDSTONE)
        self.part(p, "Slab", "Cube", (0, h / 2, 0), (4.0, h, length), tint, self.a.tiled("Desert/Rock", 1, 1),
                  rot=(0, 0, 4), solid=True)
        self.part(p, "Crest", "Cube", (0.4, h + 0.6, length * 0.15), (3.4, 2.0, length * 0.5), shade(tint, 1.08),
                  "Desert/Rock", rot=(6, 0, -8), solid=True)
        self.part(p, "Foot", "Sphere", (1.6, 0.6, -length * 0.3), (3.5, 2.4, 4.5), shade(tint, 0.92), "Desert/Rock",
                  solid=True)

    def mesa(self, p, r=5.5, h=11.0):
        tint = self.rng.choice(SANDSTONE)
        self.part(p, "Body", "Cylinder", (0, h / 2, 0), (2 * r, h, 2 * r), tint, self.a.tiled("Desert/Rock", 2, 2),
                  solid=True)
        self.part(p, "Band", "Cylinder", (0, h * 0.4, 0), (2 * r + 0.4, 1.2, 2 * r + 0.4), shade(tint, 0.8),
                  "Desert/Rock")
        self.part(p, "Cap", "Cylinder", (0, h + 0.4, 0), (2 * r - 1.0, 0.8, 2 * r - 1.0), shade(tint, 1.1),
                  "Desert/Rock", solid=True, nav=False)

    def ruin_wall(self, p, length=10.0, h=5.0):
        tint = self.rng.choice(STONE)
        mat = self.a.tiled("Desert/Stone", length / 6, h / 3)
        self.part(p, "Wall", "Cube", (0, h / 2, 0), (length, h, 1.4), tint, mat, solid=True)
        self.part(p, "Broken", "Cube", (length * 0.3, h + 0.8, 0), (length * 0.35, 1.6, 1.4), tint, mat,
                  rot=(0, 0, -6), solid=True)
        self.part(p, "Rubble", "Cube", (-length * 0.35, 0.4, 1.4), (1.6, 0.8, 1.2), shade(tint, 0.9), "Desert/Rock",
                  rot=(0, 30, 10), solid=True)

    def column(self, p, h=7.0, broken=False):
        tint = self.rng.choice(STONE)
        top = h * (0.55 if broken else 1.0)
        self.part(p, "Base", "Cube", (0, 0.4, 0), (2.4, 0.8, 2.4), shade(tint, 0.9), "Desert/Stone", solid=True)
        self.part(p, "Shaft", "Cylinder", (0, 0.8 + top / 2, 0), (1.6, top, 1.6), tint, "Desert/Rock", solid=True)
        if not broken:
            self.part(p, "Capital", "Cube", (0, top + 1.1, 0), (2.2, 0.6, 2.2), shade(tint, 1.05), "Desert/Stone",
                      solid=True, nav=False)

    def fallen_column(self, p, length=7.0):
        tint = self.rng.choice(STONE)
        self.part(p, "Drum", "Cylinder", (0, 0.8, 0), (1.6, length, 1.6), tint, "Desert/Rock", rot=(0, 0, 90),
                  solid=True)
        self.part(p, "Drum2", "Cylinder", (length * 0.5 + 1.2, 0.8, 0.6), (1.6, 1.8, 1.6), shade(tint, 0.95),
                  "Desert/Rock", rot=(0, 20, 90), solid=True)

    def arch(self, p, span=8.0, h=7.0):
        tint = self.rng.choice(STONE)
        for i, x in enumerate((-span / 2, span / 2)):
            self.part(p, "Pier_%d" % (i + 1), "Cube", (x, h / 2, 0), (1.8, h, 2.0), tint,
                      self.a.tiled("Desert/Stone", 0.5, h / 3), solid=True)
        self.part(p, "Lintel", "Cube", (0, h + 0.8, 0), (span + 2.0, 1.6, 2.2), shade(tint, 1.05),
                  self.a.tiled("Desert/Stone", 2, 0.5), solid=True)

    def obelisk(self, p, h=12.0):
        self.part(p, "Base", "Cube", (0, 0.6, 0), (3.4, 1.2, 3.4), "#cfb386", "Desert/Stone", solid=True)
        self.part(p, "Shaft", "Cube", (0, 1.2 + h / 2, 0), (1.8, h, 1.8), "#e0c898", "Desert/Rock", solid=True)
        self.part(p, "Tip", "Cone", (0, h + 2.0, 0), (1.8, 1.6, 1.8), "#ffffff", "Desert/Gold", solid=True, nav=False)

    def palm(self, p, h=7.0):
        lean = self.rng.uniform(-10, 10)
        self.part(p, "Trunk", "Cylinder", (0, h * 0.3, 0), (0.7, h * 0.6, 0.7), "#8a6a44", "Desert/Wood",
                  rot=(lean, 0, 0), solid=True)
        self.part(p, "Trunk2", "Cylinder", (0, h * 0.8, math.sin(math.radians(-lean)) * h * 0.55), (0.55, h * 0.45, 0.55),
                  "#9a7a50", "Desert/Wood", rot=(lean * 1.6, 0, 0), solid=True, nav=False)
        top = (0, h * 1.02, math.sin(math.radians(-lean)) * h * 0.75)
        for i in range(4):
            yaw = i * 90 + 45
            dx, dz = math.sin(math.radians(yaw)) * 1.8, math.cos(math.radians(yaw)) * 1.8
            self.part(p, "Frond_%d" % (i + 1), "Cube", (top[0] + dx, top[1] - 0.5, top[2] + dz), (1.2, 0.15, 4.2),
                      self.rng.choice(LEAF), "Desert/Leaf", rot=(22, yaw, 0), solid=True, nav=False)

    def tent(self, p, tint=None, w=5.0, d=4.0, h=3.2):
        tint = tint or self.rng.choice(CLOTH)
        ang = math.degrees(math.atan2(h, w / 2))
        side = math.hypot(w / 2, h)
        for i, s in enumerate((-1, 1)):
            self.part(p, "Side_%d" % (i + 1), "Cube", (s * w / 4, h / 2, 0), (side, 0.15, d), tint,
                      "Desert/Cloth", rot=(0, 0, -s * ang))
        self.part(p, "Floor", "Cube", (0, 0.6, 0), (w * 0.8, 1.2, d * 0.8), "#b08550", "Desert/Wood", solid=True)

    def house(self, p, w=8.0, d=7.0, h=5.0, tint=None):
        tint = tint or self.rng.choice(("#e6d3b0", "#dcc49a", "#e8c9a0", "#d9b88c"))
        self.part(p, "Body", "Cube", (0, h / 2, 0), (w, h, d), tint, "Desert/Plaster", solid=True)
        self.part(p, "Parapet", "Cube", (0, h + 0.3, 0), (w + 0.3, 0.6, d + 0.3), shade(tint, 0.92), "Desert/Plaster",
                  solid=True, nav=False)
        self.part(p, "Door", "Cube", (0, 1.3, -d / 2 - 0.05), (1.6, 2.6, 0.1), "#5a3a2a", "Desert/Wood")
        self.part(p, "Windows", "Cube", (0, h * 0.62, 0), (w + 0.06, 0.8, d + 0.06), "#3a2e26", "Desert/Paint")
        self.part(p, "Awning", "Cube", (0, 2.9, -d / 2 - 0.7), (w * 0.5, 0.12, 1.5), self.rng.choice(CLOTH),
                  "Desert/Cloth", rot=(-12, 0, 0))

    def solar(self, p, length=10.0):
        """A row of solar panels tilted to the sun on low posts."""
        for i, x in enumerate((-length / 2 + 1, 0, length / 2 - 1)):
            self.part(p, "Post_%d" % (i + 1), "Cube", (x, 0.8, 0), (0.3, 1.6, 0.3), "#8a8f96", "Desert/Paint",
                      solid=True)
        self.part(p, "Panels", "Cube", (0, 1.9, 0), (length, 0.15, 3.2), "#2c4f8a", self.a.tiled("Desert/Solar", length / 2, 1),
                  rot=(-28, 0, 0))
        self.part(p, "Frame", "Cube", (0, 1.4, 0), (length, 0.5, 0.4), "#8a8f96", "Desert/Paint", solid=True)

    def sandbags(self, p, length=6.0):
        for i in range(2):
            self.part(p, "Row_%d" % (i + 1), "Capsule", (0, 0.45 + i * 0.8, 0), (0.9, length - i * 0.8, 0.9),
                      "#c2a878", "Desert/Cloth", rot=(0, 0, 90), solid=True)

    def crates(self, p):
        self.part(p, "Crate_1", "Cube", (0, 1.0, 0), (2, 2, 2), "#b08550", "Desert/Wood", solid=True)
        self.part(p, "Crate_2", "Cube", (2.0, 0.7, 0.4), (1.4, 1.4, 1.4), "#a0743f", "Desert/Wood", solid=True)
        self.part(p, "Jar", "Sphere", (-1.3, 0.7, 0.9), (1.2, 1.4, 1.2), "#c0704a", "Desert/Paint", solid=True)

    def well(self, p):
        """The oasis pump: a stone well under a timber derrick with a pipe."""
        self.part(p, "Ring", "Cylinder", (0, 0.6, 0), (4.0, 1.2, 4.0), "#cfb386", "Desert/Stone", solid=True)
        self.part(p, "Water", "Cylinder", (0, 1.22, 0), (3.2, 0.04, 3.2), "#ffffff", "Desert/Water")
        for i, (x, z) in enumerate(((-1.8, -1.8), (1.8, -1.8), (0, 2.0))):
            self.part(p, "Leg_%d" % (i + 1), "Cube", (x * 0.6, 3.5, z * 0.6), (0.4, 7.0, 0.4), "#7a5a3a",
                      "Desert/Wood", rot=(z * 4, 0, -x * 4))
        self.part(p, "Wheel", "Cylinder", (0, 6.6, 0), (1.8, 0.3, 1.8), "#5a4a3a", "Desert/Wood", rot=(90, 0, 0),
                  solid=True, nav=False)

    def pond(self, cx, cz, w, d):
        self.a.shape("Ground", self.a.unique("Ground", "Pond"), "Cylinder", (cx, 0.02, cz), (w, 0.04, d), "#ffffff",
                     "Desert/Water", solid=False)
        self.a.shape("Ground", self.a.unique("Ground", "Shore"), "Cylinder", (cx, 0.01, cz), (w + 3, 0.02, d + 3),
                     "#b8a070", "Desert/Sand", solid=False)

    def patch_sand(self, cx, cz, w, d, tint="#c9a56e", rot=0.0):
        self.patch(cx, cz, w, d, tint, "Desert/Sand", y=0.02, rot=rot, name="Sand")

    def dust(self, x, z):
        n = Node(self.a.unique("Details", "Dust"), pos=(x, 0.5, z))
        n.comp("ParticleSystem", material="Desert/Dust", looping=True, startLifetime=6.0, startSpeed=1.2,
               startSize=6.0, endSize=2.0, emissionRate=1.0, maxParticles=8, shape="Box", shapeRadius=10.0,
               startColor=[0.9, 0.78, 0.58, 0.35], endColor=[0.9, 0.8, 0.6, 0.0], gravityModifier=-0.01,
               randomness=0.5)
        self.a.group("Details").add(n)


# ---------------------------------------------------------------- layouts

CELLS_X = (-62.5, -37.5, -12.5, 12.5, 37.5, 62.5)
CELLS_Z = (22.5, 47.5, 72.5)


def canyon(k):
    """shaMo_JianMie_01: a canyon pass: rock ridges in rows with gaps where the trails cross,
    mesas at the sides, a stone arch over the middle trail and dunes to the south."""
    a = k.a
    for sx in (-1, 1):
        for z in (22.5, 47.5, 72.5):
            k.force("Structures", k.ridge, sx * 37.5, z, 0, length=12, h=k.rng.choice((7, 8, 9)))
        for z in (-10, 30, 62, 92):
            k.put("Structures", k.mesa, sx * 90.5, z, 0, r=5.5, h=k.rng.choice((10, 13, 15)))
        k.force("Structures", k.rock, sx * 62.5, 72.5, 0, size=5)
        k.force("Structures", k.mesa, sx * 62.5, 47.5, 0, r=5, h=12)
        a.platform("Platforms", "Ledge", (sx * 62.5, 22.5), (12, 12), 3.5, "#b97a4c", "#d9a56e", "Desert/Rock",
                   "Desert/Rock", ramp="n", jumps=("s", "e" if sx < 0 else "w"))
    k.force("Structures", k.arch, 0, 47.5, 90, span=6, h=7)
    for x in (-12.5, 12.5):
        k.put("Structures", k.rock, x, 72.5, 0, size=4)
        k.put("Structures", k.fallen_column, x, 22.5, 30 if x < 0 else -30)
    # South: rolling dunes and scattered rocks.
    for x, z, r, rot in ((-45, -50, 11, 20), (45, -45, 10, -30), (-70, -15, 9, 60), (70, -80, 9, 10), (25, -20, 8, 80)):
        k.put("Structures", k.dune, x, z, rot, r=r)
    k.scatter("Structures", k.rock, 8, (-95, 95, -98, 0), gap=3, rots=None, size=3.5)
    for x, z in ((-30, -35), (30, -65), (0, 60)):
        k.patch_sand(x, z, 30, 12, rot=k.rng.uniform(0, 180))
    k.dust(0, -30)
    k.dust(-50, 40)


def dune_sea(k):
    """shaMo_JianMie_02: a sea of dunes with a city's ruins half buried in it: columns, walls,
    a dry riverbed winding through."""
    a = k.a
    for i, (x0, z0, x1, z1) in enumerate(((-95, 80, -40, 40), (-40, 40, 10, 30), (10, 30, 60, -10), (60, -10, 95, -60))):
        k.stripe(x0, z0, x1, z1, 10, "#c49a64", "Desert/Sand", y=0.02, name="Riverbed")
    for x in CELLS_X:
        for z in CELLS_Z:
            what = k.rng.choice(("dune", "dune", "column", "wall", "rock"))
            if what == "dune":
                k.put("Structures", k.dune, x, z, k.rng.uniform(0, 180), r=6.5, stretch=1.0)
            elif what == "column":
                for dx, dz in ((-3, -3), (3, 3)):
                    k.put("Structures", k.column, x + dx, z + dz, 0, h=7, broken=k.rng.random() < 0.5)
            elif what == "wall":
                k.put("Structures", k.ruin_wall, x, z, k.rng.choice((0, 90, 45)), length=9, h=4.5)
            else:
                k.put("Structures", k.rock, x, z, 0, size=4.5)
    for sx in (-1, 1):
        a.platform("Platforms", "Plinth", (sx * 45, -50), (14, 14), 3.0, "#cfb386", "#e0c898", "Desert/Stone",
                   "Desert/Stone", ramp="n", jumps=("s", "e" if sx < 0 else "w"))
        for z in (0, 45, 90):
            k.put("Structures", k.dune, sx * 90, z, 0, r=7, stretch=1.0)
    for x, z, r in ((-70, -75, 10), (70, -30, 9), (0, -30, 9), (-25, -85, 7), (35, -85, 7)):
        k.put("Structures", k.dune, x, z, k.rng.uniform(0, 180), r=r)
    k.put("Structures", k.arch, -70, -40, 0, span=7, h=6)
    k.scatter("Structures", k.fallen_column, 4, (-95, 95, -98, 0), gap=3, rots=None)
    k.scatter("Structures", k.rock, 5, (-95, 95, -98, 95), gap=3, rots=None, size=3.0)
    k.dust(30, 50)
    k.dust(-40, -20)


def oasis(k):
    """shaMo_ShouHu: the oasis pump by its pond and palms, a solar array to the north, sandbag
    walls and adobe houses on the approaches."""
    a = k.a
    k.pond(0, -86, 30, 12)
    k.force("Structures", k.well, -18, -72, 0)
    for x, z in ((-26, -88), (24, -90), (-14, -96), (30, -80), (-32, -62), (18, -62)):
        k.put("Props", k.palm, x, z, 0, h=k.rng.uniform(6, 8))
    # Solar arrays in the northern cells.
    for x in CELLS_X:
        for z in (47.5, 72.5):
            k.force("Structures", k.solar, x, z, 0, length=11)
    for x in (-37.5, -12.5, 12.5, 37.5):
        k.put("Structures", k.house, x, 22.5, 0, w=9, d=8, h=5)
    for x in (-62.5, 62.5):
        k.put("Structures", k.house, x, 22.5, 90, w=10, d=9, h=6)
    for x, z, r in ((-14, -50, 20), (14, -50, -20), (-34, -42, 60), (34, -42, -60), (0, -20, 0), (-24, -22, 0),
                    (24, -22, 0)):
        k.put("Structures", k.sandbags, x, z, r, gap=1.5)
    for sx in (-1, 1):
        a.platform("Platforms", "Rooftop", (sx * 55, -60), (12, 12), 4.0, "#dcc49a", "#cfb386", "Desert/Plaster",
                   "Desert/Plaster", ramp="s", jumps=("n", "e" if sx < 0 else "w"))
        for z in (-20, 15, 50, 85):
            k.put("Structures", k.house, sx * 90.5, z, 90, w=12, d=10, h=k.rng.choice((5, 7)))
        k.put("Structures", k.tent, sx * 40, -80, 0)
    k.scatter("Props", k.crates, 5, (-95, 95, -40, 5), gap=3)
    k.dust(0, 30)


def caravan(k):
    """shaMo_ZuJi: a caravan road through a ruined trading town: houses and market tents on the
    blocks, obelisks on the squares, palms by the wells."""
    a = k.a
    for x, z, kind in ((-62.5, 72.5, "house"), (62.5, 72.5, "house"), (-37.5, 72.5, "tent"), (12.5, 72.5, "house"),
                       (-12.5, 72.5, "tent"), (62.5, 47.5, "house"), (-62.5, 47.5, "house"), (37.5, 22.5, "tent"),
                       (-37.5, 22.5, "house")):
        k.put("Structures", getattr(k, kind), x, z, 0)
    for x, z in ((0, 15), (-45, -5), (45, -5), (0, -20)):
        k.put("Structures", k.obelisk, x, z, 0, h=11)
    for sx in (-1, 1):
        for cz in (5, 35, 65):
            k.put("Structures", k.house, sx * 91, cz, 90, w=12, d=10, h=k.rng.choice((5, 7)))
        a.platform("Platforms", "Terrace", (sx * 50, -62), (14, 10), 3.5, "#dcc49a", "#cfb386", "Desert/Plaster",
                   "Desert/Plaster", ramp="n", jumps=("s", "e" if sx < 0 else "w"))
    k.put("Structures", k.well, 0, -45, 0)
    k.scatter("Props", k.palm, 7, (-95, 95, -98, 95), gap=3, rots=(0,), h=7)
    k.scatter("Structures", k.ruin_wall, 6, (-95, 95, -98, 95), gap=3, rots=(0, 90, 45))
    k.scatter("Props", k.crates, 6, (-95, 95, -98, 95), gap=3)
    k.scatter("Structures", k.rock, 4, (-95, 95, -98, 95), gap=3, rots=None, size=3)
    for x0, z0, x1, z1 in ((-20, 30, -70, 40), (-70, 40, -75, -30), (20, 30, 70, 40), (70, 40, 75, -30),
                           (-75, -30, -20, -50), (75, -30, 20, -50)):
        k.stripe(x0, z0, x1, z1, 7, "#c9a56e", "Desert/Sand", y=0.02, name="Road")
    k.dust(0, 60)


def colosseum(k):
    """shaMo_Boss: an ancient colosseum: a sandstone floor ringed by columns, a colossal head
    half sunk in the sand to the north, broken walls along the stands."""
    a = k.a
    a.shape("Ground", "Arena", "Cylinder", (0, 0.02, 20), (120, 0.04, 120), "#d8bf90", a.tiled("Desert/Stone", 20, 20),
            solid=False)
    a.shape("Ground", "Ring", "Cylinder", (0, 0.01, 20), (128, 0.02, 128), "#b08a5a", "Desert/Sand", solid=False)
    for i in range(16):
        ang = math.radians(i * 22.5 + 11.25)
        x, z = 66 * math.sin(ang), 20 + 66 * math.cos(ang)
        if abs(x) > 92 or z > 92 or z < -75:
            continue
        k.put("Structures", k.column, round(x, 1), round(z, 1), 0, h=9, broken=i % 3 == 0, gap=0.5)
    for x, z in ((-12.5, 22.5), (12.5, 22.5), (-12.5, 47.5), (12.5, 47.5)):
        k.force("Structures", k.obelisk, x, z, 0, h=8)
    # The colossus: a giant's head looking over the north wall.
    head = a.parent("Backdrop", "Colossus", (0, 0, BEYOND_REACH + 14))
    k.part(head, "Head", "Sphere", (0, 26, 0), (30, 38, 26), "#d9b07a", "Desert/Rock")
    k.part(head, "Crown", "Cylinder", (0, 45, 0), (22, 8, 20), "#f2c94a", "Desert/Paint")
    k.part(head, "Nose", "Cube", (0, 26, -13.0), (4, 8, 4), "#c89a68", "Desert/Rock")
    k.part(head, "Brow", "Cube", (0, 32, -11.5), (18, 2.5, 4), "#c89a68", "Desert/Rock")
    for x in (-50, 50):
        for dz in (-13, 13):
            k.put("Structures", k.ruin_wall, x + dz * 0.4, -20 + dz, 90, gap=1.5, length=8, h=4)
    for sx in (-1, 1):
        a.platform("Platforms", "Stand", (sx * 72, -62), (14, 12), 4.0, "#cfb386", "#e0c898", "Desert/Stone",
                   "Desert/Stone", ramp="n", jumps=("s", "e" if sx < 0 else "w"))
        for z in (-20, 25, 70):
            k.put("Structures", k.ruin_wall, sx * 91, z, 90, length=14, h=6)
    k.scatter("Structures", k.rock, 5, (-95, 95, -98, -40), gap=3, rots=None, size=3.5)
    k.scatter("Props", k.palm, 4, (-95, 95, -98, -40), gap=3, rots=(0,), h=7)
    k.dust(0, 20)
