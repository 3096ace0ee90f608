"""huoShan, the volcano: black basalt and ash under a red sky, jagged crags and basalt column
clusters, obsidian crystals, glowing cracks and three pools of lava that burn; a volcano smoking
on the horizon."""

import math

from .arena import HALF
from .kit import Kit
from .scene import Node, shade

BASALT = "#2e2826"
ROCK = ("#3e3532", "#332b29", "#4a3e38", "#2a2422")
OBSIDIAN = ("#2a2233", "#352a40", "#241c2b")
GLOW = "#ff7a1e"


class Volcano(Kit):
    zone_color = "#4fd8ff"
    setting = "huoShan"

    def define_materials(self):
        a = self.a
        a.material("Volcano/Basalt", texture="Noise", scale=(20, 20))
        a.material("Volcano/Rock", texture="Noise", scale=(1, 1))
        a.material("Volcano/Ash", texture="Noise", scale=(2, 2))
        a.material("Volcano/Obsidian", color="#ffffff")
        a.material("Volcano/Lava", shader="Unlit/Texture", texture="Lava", scale=(2, 2))
        a.material("Volcano/Crack", shader="Unlit/Color", color=GLOW)
        a.material("Volcano/Glow", shader="Unlit/Color", color="#ffb040")
        a.material("Volcano/Metal", texture="Stripes")
        a.material("Volcano/Paint")
        a.material("Volcano/Hazard", texture="Hazard")
        a.material("Volcano/Steam", shader="Particles/Alpha Blended", color=[0.8, 0.75, 0.72, 0.45], texture="Smoke")
        a.material("Volcano/Ember", shader="Particles/Additive", color=[1.0, 0.55, 0.2, 1.0], texture="Glow")
        self.light(rotation=(52, -50, 0), color="#ff9f70", intensity=1.0, ambient=(0.40, 0.27, 0.27),
                   sky=(0.12, 0.04, 0.06), fog=(0.38, 0.12, 0.07), fog_range=(110, 300))

    # ---- frame
    def ground(self):
        self.ground_base("Volcano/Basalt", BASALT)
        self.lava_pools("Volcano/Lava", "#2a2220", "Volcano/Rock")

    def walls(self):
        """Cliffs of dark rock with glowing seams and crags leaning out of them."""
        g = self.a.group("Walls")
        for name, centre, size, along_x, L in self.wall_frames():
            x, y, z = centre
            self.a.shape(g, name, "Cube", centre, size, "#3a302c", self.a.tiled("Volcano/Rock", L / 10, 2))
            for i, (h, t) in enumerate(((7.0, 0.35), (15.5, 0.25))):
                self.part(g, "%sSeam_%d" % (name, i + 1), "Cube", (x, h, z), (size[0] + 0.3, t, size[2] + 0.3), "#ffffff",
                          "Volcano/Crack")
            for i in range(5):
                o = -L / 2 + L * (i + 0.5) / 5 + self.rng.uniform(-L / 26, L / 26)
                h = self.rng.uniform(26, 36)
                out = HALF + 3.5
                s = 1 if name in ("East", "North") else -1
                px, pz = (x + o, s * out) if along_x else (s * out, z + o)
                self.part(g, "%sCrag_%d" % (name, i + 1), "Cone", (px, h / 2, pz), (9, h, 8), self.rng.choice(ROCK),
                          "Volcano/Rock", rot=(self.rng.uniform(-6, 6), self.rng.uniform(0, 360), self.rng.uniform(-6, 6)),
                          solid=True)
        self.gate("Volcano/Metal", "#4a4442", "#e8b92a", self.a.tiled("Volcano/Hazard", 8, 0.25), "#ffffff",
                  "Volcano/Glow")

    def backdrop(self):
        g = self.a.group("Backdrop")
        v = self.a.parent("Backdrop", "Volcano", (40, 0, 190))
        self.part(v, "Cone", "Cone", (0, 40, 0), (170, 80, 150), "#2e2624", self.a.tiled("Volcano/Rock", 6, 3))
        self.part(v, "Crater", "Cylinder", (0, 79, 0), (30, 1.5, 26), "#ffffff", "Volcano/Lava")
        self.part(v, "Flow", "Cube", (-8, 55, -40), (6, 1.0, 60), "#ffffff", "Volcano/Crack", rot=(-35, 10, 0))
        plume = v.add(Node("Plume", pos=(0, 82, 0)))
        plume.comp("ParticleSystem", material="Volcano/Steam", looping=True, startLifetime=12.0, startSpeed=4.0,
                   startSize=30.0, endSize=2.5, emissionRate=1.5, maxParticles=20, shape="Cone", shapeAngle=15,
                   shapeRadius=8.0, startColor=[0.3, 0.25, 0.24, 0.7], endColor=[0.25, 0.2, 0.2, 0.0],
                   gravityModifier=-0.02, randomness=0.4)
        for i, (x, z, h) in enumerate(((-146, 122, 60), (-170, -10, 45), (160, 30, 55), (150, -120, 40), (-120, -150, 50),
                                       (110, 150, 48))):
            self.part(g, "Peak_%d" % (i + 1), "Cone", (x, h / 2, z), (60, h, 50), self.rng.choice(ROCK), "Volcano/Rock",
                      rot=(0, self.rng.uniform(0, 360), 0))

    # ---- pieces
    def crag(self, p, size=5.0):
        rng = self.rng
        tint = rng.choice(ROCK)
        self.part(p, "Block", "Cube", (0, size * 0.45, 0), (size, size * 0.9, size * 0.8), tint, "Volcano/Rock",
                  rot=(rng.uniform(-12, 12), rng.uniform(0, 90), rng.uniform(-12, 12)), solid=True)
        self.part(p, "Shard", "Cube", (size * 0.45, size * 0.7, size * 0.1), (size * 0.45, size * 1.4, size * 0.4),
                  shade(tint, 1.1), "Volcano/Rock", rot=(rng.uniform(-15, 15), rng.uniform(0, 90), rng.uniform(10, 22)),
                  solid=True)
        self.part(p, "Seam", "Cube", (0, 0.05, -size * 0.45), (size * 0.8, 0.1, 0.25), "#ffffff", "Volcano/Crack",
                  rot=(0, rng.uniform(-20, 20), 0))

    def spire(self, p, h=12.0):
        tint = self.rng.choice(ROCK)
        self.part(p, "Spire", "Cone", (0, h / 2, 0), (4.2, h, 4.2), tint, "Volcano/Rock", solid=True)
        self.part(p, "Side", "Cone", (1.8, h * 0.25, 0.8), (2.4, h * 0.5, 2.4), shade(tint, 1.1), "Volcano/Rock",
                  rot=(0, 0, -8), solid=True)

    def basalt(self, p, n=7, h=6.0):
        """A cluster of basalt columns of stepped heights."""
        rng = self.rng
        for i in range(n):
            ang = i * 2.4
            r = 0.0 if i == 0 else 1.3 + 0.45 * i
            x, z = r * math.cos(ang), r * math.sin(ang)
            hh = max(1.5, h - i * rng.uniform(0.4, 0.8))
            self.part(p, "Column_%d" % (i + 1), "Cylinder", (x, hh / 2, z), (1.6, hh, 1.6), rng.choice(ROCK),
                      "Volcano/Rock", solid=True)

    def crystal(self, p, h=5.0):
        for i, (x, z, s, tilt) in enumerate(((0, 0, 1.0, 0), (1.1, 0.4, 0.65, 24), (-0.9, 0.6, 0.55, -28))):
            self.part(p, "Crystal_%d" % (i + 1), "Cone", (x, h * s / 2, z), (1.6 * s, h * s, 1.6 * s),
                      self.rng.choice(OBSIDIAN), "Volcano/Obsidian", rot=(tilt * 0.3, i * 40, tilt), solid=True)

    def boulder(self, p, size=3.5):
        self.part(p, "Rock", "Sphere", (0, size * 0.3, 0), (size * 1.2, size * 0.9, size), self.rng.choice(ROCK),
                  "Volcano/Rock", rot=(0, self.rng.uniform(0, 360), 10), solid=True)

    def ash_dune(self, p, r=11.0, stretch=1.4):
        self.mound(p, 2 * r * stretch, r * 0.55, r * 0.2, "#4a4442", "Volcano/Ash")

    def vent(self, p):
        for i in range(4):
            ang = i * math.pi / 2
            self.part(p, "Stone_%d" % (i + 1), "Sphere", (1.4 * math.cos(ang), 0.35, 1.4 * math.sin(ang)),
                      (1.4, 1.0, 1.2), self.rng.choice(ROCK), "Volcano/Rock", solid=True)
        self.part(p, "Glow", "Cylinder", (0, 0.05, 0), (1.6, 0.1, 1.6), "#ffffff", "Volcano/Glow")
        steam = p.add(Node("Steam", pos=(0, 0.5, 0)))
        steam.comp("ParticleSystem", material="Volcano/Steam", looping=True, startLifetime=4.0, startSpeed=3.0,
                   startSize=2.0, endSize=3.5, emissionRate=3.0, maxParticles=14, shape="Cone", shapeAngle=10,
                   shapeRadius=0.6, startColor=[0.85, 0.8, 0.78, 0.5], endColor=[0.8, 0.75, 0.72, 0.0],
                   gravityModifier=-0.03, randomness=0.3)

    def rig(self, p, h=14.0):
        """A geothermal drill rig: a lattice tower on a steel deck with a glowing wellhead."""
        self.part(p, "Deck", "Cube", (0, 0.6, 0), (7, 1.2, 7), "#5e5a58", self.a.tiled("Volcano/Metal", 3, 1),
                  solid=True)
        for i, (x, z) in enumerate(((-2.2, -2.2), (2.2, -2.2), (-2.2, 2.2), (2.2, 2.2))):
            self.part(p, "Leg_%d" % (i + 1), "Cube", (x * 0.8, h / 2, z * 0.8), (0.4, h, 0.4), "#c8a22a",
                      "Volcano/Paint", rot=(-z * 3, 0, x * 3), solid=True)
        for j, y in enumerate((h * 0.35, h * 0.7)):
            self.part(p, "Brace_%d" % (j + 1), "Cube", (0, y, 0), (3.8 - j, 0.3, 3.8 - j), "#c8a22a", "Volcano/Paint",
                      solid=True, nav=False)
        self.part(p, "Crown", "Cube", (0, h + 0.4, 0), (1.6, 0.8, 1.6), "#8a3a2a", "Volcano/Paint", solid=True,
                  nav=False)
        self.part(p, "Well", "Cylinder", (0, 1.8, 0), (1.4, 1.2, 1.4), "#ffffff", "Volcano/Glow")

    def pipe(self, p, length=20.0, height=4.5):
        for i, x in enumerate((-length / 2 + 1, length / 2 - 1)):
            self.part(p, "Post_%d" % (i + 1), "Cube", (x, height / 2, 0), (0.8, height, 0.8), "#5e5a58",
                      "Volcano/Paint", solid=True)
        self.part(p, "Pipe", "Cylinder", (0, height + 0.6, 0), (1.3, length, 1.3), "#8a8f96", "Volcano/Metal",
                  rot=(0, 0, 90))
        self.part(p, "Band", "Cylinder", (0, height + 0.6, 0), (1.4, 1.0, 1.4), "#c8402e", "Volcano/Paint",
                  rot=(0, 0, 90))

    def barricade(self, p, length=6.0):
        self.part(p, "Plate", "Cube", (0, 1.3, 0), (length, 2.6, 0.5), "#5e5a58", self.a.tiled("Volcano/Metal", 2, 1),
                  rot=(6, 0, 0), solid=True)
        self.part(p, "Stripe", "Cube", (0, 2.2, -0.2), (length + 0.05, 0.4, 0.5), "#e8b92a",
                  self.a.tiled("Volcano/Hazard", length / 2, 0.25), rot=(6, 0, 0))

    def beacon(self, p):
        self.part(p, "Post", "Cube", (0, 2.0, 0), (0.4, 4, 0.4), "#3a3a3a", "Volcano/Paint", solid=True)
        self.part(p, "Lamp", "Sphere", (0, 4.2, 0), (0.8, 0.8, 0.8), "#ffffff", "Volcano/Glow")

    def crack(self, x0, z0, x1, z1, width=0.6):
        """A glowing seam in the ground (cosmetic: only the lava pools burn)."""
        self.stripe(x0, z0, x1, z1, width, "#ffffff", "Volcano/Crack", y=0.03, name="Crack")

    def crack_web(self, cx, cz, reach=9.0, arms=4):
        for i in range(arms):
            ang = self.rng.uniform(0, 2 * math.pi)
            r = self.rng.uniform(reach * 0.5, reach)
            mx, mz = cx + r * 0.5 * math.cos(ang), cz + r * 0.5 * math.sin(ang)
            ex, ez = cx + r * math.cos(ang + 0.3), cz + r * math.sin(ang + 0.3)
            self.crack(cx, cz, mx, mz, 0.5)
            self.crack(mx, mz, ex, ez, 0.3)

    def embers(self, x, z):
        n = Node(self.a.unique("Details", "Embers"), pos=(x, 0.5, z))
        n.comp("ParticleSystem", material="Volcano/Ember", looping=True, startLifetime=3.5, startSpeed=2.0,
               startSize=0.35, endSize=0.1, emissionRate=6.0, maxParticles=24, shape="Box", shapeRadius=6.0,
               startColor=[1.0, 0.6, 0.2, 1.0], endColor=[1.0, 0.3, 0.1, 0.0], gravityModifier=-0.05, randomness=0.6)
        self.a.group("Details").add(n)


# ---------------------------------------------------------------- layouts

CELLS_X = (-62.5, -37.5, -12.5, 12.5, 37.5, 62.5)
CELLS_Z = (22.5, 47.5, 72.5)


def lava_glow(k):
    for cx, cz in ((0, -8), (62, 72), (-62, 62)):
        k.crack_web(cx, cz, 14, 5)
        k.embers(cx, cz)


def obsidian_ridge(k):
    """huoShan_JianMie_01: ridges of crags and obsidian crystals across the field, basalt columns
    at their ends, a raised basalt shelf on each side."""
    a = k.a
    lava_glow(k)
    for z in CELLS_Z:
        for x in CELLS_X:
            if (x, z) in ((-62.5, 72.5), (62.5, 72.5), (-62.5, 47.5)):
                continue
            kind = ("crag", "crystal", "basalt")[int(abs(x) + z) % 3]
            k.put("Structures", getattr(k, kind), x, z, k.rng.uniform(0, 360))
    for sx in (-1, 1):
        a.platform("Platforms", "Shelf", (sx * 55, -45), (14, 12), 4.0, "#3f3633", "#4a403b", "Volcano/Rock",
                   "Volcano/Rock", ramp="s", jumps=("n", "e" if sx < 0 else "w"))
        for z in (-10, 30, 90):
            k.put("Structures", k.basalt, sx * 90, z, 0, h=9)
    for x, z in ((-30, -30), (30, -70), (-70, -80), (75, -15), (0, -45)):
        k.put("Structures", k.spire, x, z, 0, h=k.rng.choice((10, 13, 16)))
    k.scatter("Structures", k.boulder, 8, (-95, 95, -98, 5), gap=3, rots=None)
    for x0, z0, x1, z1 in ((-90, -60, -40, -20), (40, -90, 80, -40), (-20, 5, 30, 0)):
        k.crack(x0, z0, x1, z1)


def ash_fields(k):
    """huoShan_JianMie_02: fields of ash dunes with steaming vents, boulders strewn between, the
    wreck of a survey outpost to the south."""
    a = k.a
    lava_glow(k)
    for z in CELLS_Z:
        for x in CELLS_X:
            if abs(x - 62) < 10 and abs(z - 72) < 10 or abs(x + 62) < 10 and abs(z - 62) < 12:
                continue
            if (int(x) + int(z)) % 2:
                k.put("Structures", k.ash_dune, x, z, k.rng.uniform(0, 180), r=6.5, stretch=1.0)
            else:
                k.put("Structures", k.boulder, x, z, 0, size=4.5)
    for x, z in ((-37.5, 97), (37.5, 97), (-12.5, 60), (12.5, 35), (-90, 35), (90, 10)):
        k.put("Props", k.vent, x, z, 0)
    for sx in (-1, 1):
        a.platform("Platforms", "Outpost", (sx * 60, -58), (12, 12), 3.5, "#5e5a58", "#6b6360", "Volcano/Metal",
                   "Volcano/Metal", ramp="n", jumps=("s", "e" if sx < 0 else "w"))
        k.put("Structures", k.barricade, sx * 45, -30, 0)
    for x, z, r in ((-40, -70, 12), (30, -40, 10), (-70, -20, 9), (70, -88, 9), (20, -85, 8)):
        k.put("Structures", k.ash_dune, x, z, k.rng.uniform(0, 180), r=r)
    k.put("Structures", k.rig, 0, -40, 0, h=12)
    k.scatter("Structures", k.boulder, 8, (-95, 95, -98, 95), gap=3, rots=None, size=3)
    k.scatter("Props", k.vent, 3, (-95, 95, -98, -10), gap=3)


def geothermal(k):
    """huoShan_Shouhu: the geothermal tap: drill rigs and pipelines round the defended station,
    steel barricades on the approaches and crags to the north."""
    a = k.a
    lava_glow(k)
    k.patch(0, -72, 56, 40, "#4a4442", a.tiled("Volcano/Metal", 10, 8), y=0.03, name="Pad")
    for x in (-24, 24):
        k.force("Structures", k.rig, x, -84, 0)
    for x, z, r in ((-30, -60, 90), (30, -60, 90), (0, -96, 0)):
        k.put("Structures", k.pipe, x, z, r, length=18)
    for x, z, r in ((-14, -50, 20), (14, -50, -20), (-36, -42, 60), (36, -42, -60), (-16, -22, 0), (16, -22, 0)):
        k.put("Structures", k.barricade, x, z, r, gap=1.5)
    for sx in (-1, 1):
        a.platform("Platforms", "Gantry", (sx * 55, -70), (12, 12), 4.0, "#5e5a58", "#6b6360", "Volcano/Metal",
                   "Volcano/Metal", ramp="n", jumps=("s", "e" if sx < 0 else "w"))
        for z in (-30, 10, 50, 90):
            k.put("Structures", k.basalt, sx * 90, z, 0, h=8)
    for z in CELLS_Z:
        for x in CELLS_X:
            kind = ("crag", "spire", "basalt", "crystal")[int(abs(x) * 2 + z) % 4]
            k.put("Structures", getattr(k, kind), x, z, k.rng.uniform(0, 360))
    for x, z in ((-70, -30), (70, -30), (0, -62)):
        k.put("Props", k.beacon, x, z, 0)
    k.scatter("Structures", k.boulder, 6, (-95, 95, -40, 5), gap=3, rots=None)


def magma_run(k):
    """huoShan_ZuJi: the courier's road through a field of spires and cracks, mining tracks
    glowing with spilt ore, a rig on the ridge."""
    a = k.a
    lava_glow(k)
    for x0, z0, x1, z1 in ((-20, 30, -70, 40), (-70, 40, -75, -30), (20, 30, 70, 40), (70, 40, 75, -30),
                           (-75, -30, -20, -50), (75, -30, 20, -50), (-30, -40, 30, -40)):
        k.stripe(x0, z0, x1, z1, 6, "#4e4541", "Volcano/Ash", y=0.02, name="Road")
    for x, z, kind in ((-62.5, 72.5, "spire"), (62.5, 47.5, "basalt"), (-37.5, 72.5, "crag"), (12.5, 72.5, "crystal"),
                       (-12.5, 72.5, "basalt"), (37.5, 22.5, "crag"), (-37.5, 22.5, "spire"), (-62.5, 47.5, "crag")):
        k.put("Structures", getattr(k, kind), x, z, 0)
    for sx in (-1, 1):
        a.platform("Platforms", "Ledge", (sx * 50, -65), (14, 10), 3.5, "#3f3633", "#4a403b", "Volcano/Rock",
                   "Volcano/Rock", ramp="n", jumps=("s", "e" if sx < 0 else "w"))
        for z in (0, 40, 70):
            k.put("Structures", k.spire, sx * 91, z, 0, h=14)
    k.put("Structures", k.rig, 0, 0, 0, h=13)
    k.scatter("Structures", k.spire, 6, (-95, 95, -98, 95), gap=3, rots=(0,), h=10)
    k.scatter("Structures", k.boulder, 8, (-95, 95, -98, 95), gap=3, rots=None)
    k.scatter("Props", k.vent, 3, (-95, 95, -98, 95), gap=3)


def caldera(k):
    """huoShan_Boss: a caldera floor ringed by basalt columns, a fiery sigil of cracks at its
    heart, crystal spikes on the rim."""
    a = k.a
    lava_glow(k)
    for i in range(10):
        ang = i * math.pi / 5
        k.crack(20 * math.sin(ang), 20 + 20 * math.cos(ang), 20 * math.sin(ang + math.pi / 5),
                20 + 20 * math.cos(ang + math.pi / 5), 0.5)
        k.crack(6 * math.sin(ang), 20 + 6 * math.cos(ang), 20 * math.sin(ang), 20 + 20 * math.cos(ang), 0.35)
    for i in range(14):
        ang = math.radians(i * 360 / 14 + 12)
        x, z = 68 * math.sin(ang), 20 + 68 * math.cos(ang)
        if abs(x) > 90 or z > 92 or z < -78:
            continue
        k.put("Structures", k.basalt, round(x, 1), round(z, 1), 0, gap=0.5, h=k.rng.choice((7, 9, 11)))
    for x, z in ((-12.5, 22.5), (12.5, 22.5), (-12.5, 47.5), (12.5, 47.5)):
        k.force("Structures", k.crystal, x, z, k.rng.uniform(0, 360), h=6)
    for x in (-50, 50):
        for dz in (-13, 13):
            k.put("Structures", k.barricade, x + dz * 0.5, -20 + dz, 90, gap=1.5)
    for sx in (-1, 1):
        a.platform("Platforms", "Rim", (sx * 72, -62), (14, 12), 4.0, "#3f3633", "#4a403b", "Volcano/Rock",
                   "Volcano/Rock", ramp="n", jumps=("s", "e" if sx < 0 else "w"))
    k.scatter("Structures", k.spire, 5, (-95, 95, -98, -40), gap=3, rots=(0,), h=11)
    k.scatter("Structures", k.boulder, 6, (-95, 95, -98, -40), gap=3, rots=None)
