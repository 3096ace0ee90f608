"""chengShi, the city: asphalt streets between blocks of buildings, glass towers, crates, parked
cars and buses, lamp posts, trees in planters; a blue afternoon sky over a skyline."""

from .arena import BEYOND_REACH, FENCE, HALF, WALL_HEIGHT, design
from .kit import Kit, bind
from .scene import shade

ASPHALT = "#55585f"
SIDEWALK = "#a7a39b"
CONCRETE = "#b9b4aa"
LINE_WHITE = "#e8e8e0"
LINE_YELLOW = "#e8c13a"
BRICK = ("#b5694e", "#c98a5e", "#9c5a48", "#d7b48a", "#8f7f74", "#c9c0b0")
GLASS = ("#6f93b8", "#5f8fa0", "#7ea2c4", "#8aa6b0", "#5d7fa8")
CAR = ("#c8302c", "#2f6db5", "#e6e2d8", "#f0b928", "#3b3f46", "#2f8f6a")
LEAF = ("#4f8f3a", "#5c9e43", "#437d33")


class City(Kit):
    setting = "chengShi"

    def define_materials(self):
        a = self.a
        a.material("City/Asphalt", texture="Noise", scale=(24, 24))
        a.material("City/Sidewalk", texture="Noise", scale=(2, 2))
        a.material("City/Paint")
        a.material("City/Concrete", texture="Noise", scale=(1, 1))
        a.material("City/Glass", texture="Grid")
        a.material("City/Facade", texture="Windows")
        a.material("City/Brick", texture="Bricks")
        a.material("City/Window", color="#34465c")
        a.material("City/Lamp", shader="Unlit/Color", color="#ffe9a8")
        a.material("City/Neon", shader="Unlit/Color")
        a.material("City/Wood", texture="Planks", scale=(0.5, 0.5))
        a.material("City/Leaf", texture="Noise", scale=(1, 1))
        a.material("City/Marking", shader="Unlit/Color", color="#c9c9c0")
        a.material("City/Hazard", texture="Hazard", scale=(2, 0.5))
        self.light(rotation=(48, -35, 0), color="#fff1d8", intensity=1.05, ambient=(0.50, 0.54, 0.62),
                   sky=(0.36, 0.58, 0.90), fog=(0.72, 0.81, 0.90), fog_range=(110, 360))

    # ---- frame
    def ground(self):
        self.ground_base("City/Asphalt", ASPHALT)

    def walls(self):
        """Each boundary wall is a row of four building fronts of their own colour and height."""
        g = self.a.group("Walls")
        for name, centre, size, along_x, L in self.wall_frames():
            x, y, z = centre
            seg = L / 4
            for i in range(4):
                h = WALL_HEIGHT + (0, 7, 3, 10)[(i + len(name)) % 4]
                o = -L / 2 + seg * (i + 0.5)
                pos = (x + o if along_x else x, h / 2, z if along_x else z + o)
                dims = (seg if along_x else size[0], h, size[2] if along_x else seg)
                tint = BRICK[(i * 2 + len(name)) % len(BRICK)]
                self.a.shape(g, "%s_%d" % (name, i + 1), "Cube", pos, dims, tint,
                             self.a.tiled("City/Facade", seg / 6.4, h / 6.4))
                self.part(g, "%sCornice_%d" % (name, i + 1), "Cube", (pos[0], h + 0.4, pos[2]),
                          (dims[0] + 0.6, 0.8, dims[2] + 0.6), shade(tint, 0.65), "City/Paint", solid=True, nav=False,
                          inset=0.3)
                self.part(g, "%sShops_%d" % (name, i + 1), "Cube", (pos[0], 1.6, pos[2]),
                          (dims[0] + 0.3, 3.2, dims[2] + 0.3), "#ffffff", "City/Window")
        self.gate("City/Concrete", CONCRETE, "#8e8a84", "City/Concrete", "#ffffff", "City/Lamp")

    def backdrop(self):
        g = self.a.group("Backdrop")
        rng = self.rng
        n = 0
        for side in ("N", "E", "W", "S"):
            count = {"N": 9, "E": 7, "W": 7, "S": 4}[side]
            for i in range(count):
                t = (i + 0.5) / count * 2 - 1
                dist = rng.uniform(0, 44)
                along = t * (HALF + 40) + rng.uniform(-8, 8)
                w, d, h = rng.uniform(14, 26), rng.uniform(14, 26), rng.uniform(42, 100)
                dist += BEYOND_REACH + (d if side in ("N", "S") else w) / 2
                x, z = {"N": (along, dist), "S": (along, -dist), "E": (dist, along), "W": (-dist, along)}[side]
                tint = shade(rng.choice(GLASS), rng.uniform(0.85, 1.1))
                n += 1
                self.part(g, "Tower_%d" % n, "Cube", (x, h / 2, z), (w, h, d), tint,
                          self.a.tiled("City/Glass", w / 4, h / 4))
                if rng.random() < 0.5:
                    self.part(g, "Crown_%d" % n, "Cube", (x, h + 2, z), (w * 0.6, 4, d * 0.6), "#d8d8d0",
                              "City/Paint")

    # ---- pieces (builders take the piece's parent node; positions are local)
    def tower(self, p, w=12, d=12, h=18, tint=None, lobby="#3a3f47"):
        tint = tint or self.rng.choice(GLASS)
        self.part(p, "Body", "Cube", (0, h / 2, 0), (w, h, d), tint, self.a.tiled("City/Glass", w / 3, h / 3.5),
                  solid=True)
        self.part(p, "Lobby", "Cube", (0, 1.8, 0), (w + 0.4, 3.6, d + 0.4), lobby, "City/Paint")
        self.part(p, "Roof", "Cube", (0, h + 0.3, 0), (w + 0.4, 0.6, d + 0.4), "#8e8a84", "City/Concrete",
                  solid=True, nav=False, inset=0.2)
        self.part(p, "Plant", "Cube", (w * 0.18, h + 1.4, -d * 0.15), (w * 0.3, 1.8, d * 0.3), "#9a9a96",
                  "City/Paint", solid=True, nav=False)

    def block(self, p, w=12, d=8, h=9, tint=None, awning=None):
        """A walk-up building: windows on every floor, a shop front and a cornice."""
        tint = tint or self.rng.choice(BRICK)
        self.part(p, "Body", "Cube", (0, h / 2, 0), (w, h, d), tint,
                  self.a.tiled("City/Facade", max(w, d) / 6.4, h / 6.4), solid=True)
        self.part(p, "Shops", "Cube", (0, 1.5, 0), (w + 0.2, 3.0, d + 0.2), "#ffffff", "City/Window")
        self.part(p, "Roof", "Cube", (0, h + 0.3, 0), (w + 0.6, 0.6, d + 0.6), shade(tint, 0.6), "City/Paint",
                  solid=True, nav=False, inset=0.3)
        if awning:
            self.part(p, "Awning", "Cube", (0, 3.3, -d / 2 - 0.8), (w * 0.85, 0.2, 1.7), awning, "City/Paint",
                      rot=(-14, 0, 0))
        if h >= 10:
            self.part(p, "Tank", "Cylinder", (-w * 0.25, h + 1.6, d * 0.2), (2.0, 2.2, 2.0), "#8a6a4a",
                      "City/Wood", solid=True, nav=False)

    def crates(self, p, n=3):
        tints = ("#b08550", "#a0743f", "#c49a62")
        spots = ((0, 0), (2.3, 0.2), (0.9, 2.2))
        for i in range(n):
            x, z = spots[i]
            self.part(p, "Crate_%d" % (i + 1), "Cube", (x, 1.1, z), (2.2, 2.2, 2.2), tints[i % 3], "City/Wood",
                      solid=True)
        self.part(p, "Top", "Cube", (0.6, 3.3, 0.3), (2.2, 2.2, 2.2), tints[1], "City/Wood", rot=(0, 20, 0),
                  solid=True)

    def barrier(self, p, length=6, stripe="#c8402e"):
        self.part(p, "Block", "Cube", (0, 0.8, 0), (length, 1.6, 0.9), CONCRETE, "City/Concrete", solid=True)
        self.part(p, "Stripe", "Cube", (0, 1.25, 0), (length + 0.04, 0.35, 0.94), stripe,
                  self.a.tiled("City/Hazard", length / 2, 0.25))

    def cones(self, p, n=3):
        for i in range(n):
            self.part(p, "Cone_%d" % (i + 1), "Cone", (i * 1.3, 0.4, (i % 2) * 0.8), (0.6, 0.8, 0.6), "#ff7a1a",
                      "City/Paint", solid=True)

    def lamp(self, p):
        self.part(p, "Pole", "Cylinder", (0, 3.5, 0), (0.32, 7, 0.32), "#3d4148", "City/Paint", solid=True)
        self.part(p, "Arm", "Cube", (0, 6.9, 0.9), (0.2, 0.2, 1.9), "#3d4148", "City/Paint")
        self.part(p, "Light", "Cube", (0, 6.75, 1.7), (0.55, 0.25, 0.9), "#ffffff", "City/Lamp")

    def car(self, p, tint=None):
        tint = tint or self.rng.choice(CAR)
        self.part(p, "Body", "Cube", (0, 0.75, 0), (2.0, 1.1, 4.4), tint, "City/Paint", solid=True)
        self.part(p, "Cabin", "Cube", (0, 1.65, -0.2), (1.8, 0.8, 2.4), "#2c3440", "City/Window", solid=True)
        self.part(p, "Wheels", "Cylinder", (0, 0.4, 1.35), (0.8, 2.1, 0.8), "#1d1f22", "City/Paint", rot=(0, 0, 90))
        self.part(p, "Wheels2", "Cylinder", (0, 0.4, -1.35), (0.8, 2.1, 0.8), "#1d1f22", "City/Paint",
                  rot=(0, 0, 90))

    def bus(self, p, tint="#d9a12b"):
        self.part(p, "Body", "Cube", (0, 1.8, 0), (2.6, 3.0, 11), tint, "City/Paint", solid=True)
        self.part(p, "Windows", "Cube", (0, 2.4, 0.3), (2.65, 1.0, 10.2), "#ffffff", "City/Window")
        self.part(p, "Roof", "Cube", (0, 3.4, 0), (2.4, 0.3, 10.4), "#bdb8ae", "City/Paint")
        self.part(p, "Wheels", "Cylinder", (0, 0.5, 3.6), (1.0, 2.7, 1.0), "#1d1f22", "City/Paint", rot=(0, 0, 90))
        self.part(p, "Wheels2", "Cylinder", (0, 0.5, -3.6), (1.0, 2.7, 1.0), "#1d1f22", "City/Paint",
                  rot=(0, 0, 90))

    def tree(self, p, planter=True):
        if planter:
            self.part(p, "Planter", "Cube", (0, 0.45, 0), (2.6, 0.9, 2.6), "#8e8a82", "City/Concrete", solid=True)
        self.part(p, "Trunk", "Cylinder", (0, 2.2, 0), (0.5, 3.4, 0.5), "#6b4a2f", "City/Paint", solid=True)
        self.part(p, "Crown", "Sphere", (0, 4.8, 0), (3.6, 3.2, 3.6), self.rng.choice(LEAF), "City/Leaf")

    def kiosk(self, p, tint="#2f7f9e"):
        self.part(p, "Body", "Cube", (0, 1.4, 0), (3.2, 2.8, 2.4), tint, "City/Paint", solid=True)
        self.part(p, "Roof", "Cube", (0, 3.0, 0), (3.8, 0.4, 3.0), "#c4bfb5", "City/Paint")
        self.part(p, "Sign", "Cube", (0, 3.6, 0), (2.6, 0.8, 0.2), "#ff5a8a", "City/Neon")

    def fountain(self, p, r=4.0):
        self.part(p, "Basin", "Cylinder", (0, 0.5, 0), (2 * r, 1.0, 2 * r), "#b8b2a6", "City/Concrete", solid=True)
        self.part(p, "Water", "Cylinder", (0, 1.02, 0), (2 * r - 0.8, 0.04, 2 * r - 0.8), "#4fa3d9", "City/Paint")
        self.part(p, "Column", "Cylinder", (0, 1.8, 0), (1.0, 2.6, 1.0), "#c9c3b8", "City/Concrete", solid=True)
        self.part(p, "Bowl", "Cylinder", (0, 3.2, 0), (2.6, 0.4, 2.6), "#c9c3b8", "City/Concrete")

    def statue(self, p, tint="#6f8a7a"):
        self.part(p, "Plinth", "Cube", (0, 1.2, 0), (4, 2.4, 4), "#b9b4aa", "City/Concrete", solid=True)
        self.part(p, "Figure", "Capsule", (0, 4.4, 0), (1.4, 4.0, 1.4), tint, "City/Paint")
        self.part(p, "Head", "Sphere", (0, 6.8, 0), (1.0, 1.0, 1.0), tint, "City/Paint")

    def canopy(self, p, w=14, d=9, h=6, tint="#d63a32"):
        """A petrol-station roof on four posts (only the posts are solid)."""
        for i, (x, z) in enumerate(((-w / 2 + 0.6, -d / 2 + 0.6), (w / 2 - 0.6, -d / 2 + 0.6),
                                    (-w / 2 + 0.6, d / 2 - 0.6), (w / 2 - 0.6, d / 2 - 0.6))):
            self.part(p, "Post_%d" % (i + 1), "Cube", (x, h / 2, z), (0.6, h, 0.6), "#e6e2d8", "City/Paint",
                      solid=True)
        self.part(p, "Roof", "Cube", (0, h + 0.4, 0), (w, 0.8, d), "#cfcac0", "City/Paint")
        self.part(p, "Band", "Cube", (0, h + 0.4, 0), (w + 0.1, 0.3, d + 0.1), tint, "City/Neon")

    def neon(self, x, y, z, w, h, tint, rot=0.0):
        self.a.shape("Details", self.a.unique("Details", "Neon"), "Cube", (x, y, z), (w, h, 0.15), tint,
                     "City/Neon", rot=(0, rot, 0), solid=False)

    # ---- ground markings
    def street_grid(self, xs=(-75, -50, -25, 0, 25, 50, 75), zs=(10, 35, 60, 85), z_from=0):
        """Centre lines of the streets that run through the spawn slots."""
        for z in zs:
            self.stripe(-HALF + 2, z, HALF - 2, z, 0.35, LINE_YELLOW, "City/Marking", name="CentreLine")
        for x in xs:
            self.stripe(x, z_from, x, HALF - 2, 0.3, LINE_WHITE, "City/Marking", name="LaneLine")

    def sidewalk(self, cx, cz, w, d):
        self.patch(cx, cz, w, d, SIDEWALK, "City/Sidewalk", y=0.03, name="Sidewalk")

    def zebra(self, cx, cz, across=True, width=7.0):
        for i in range(5):
            o = (i - 2) * 1.4
            if across:
                self.patch(cx + o, cz, 0.7, width, LINE_WHITE, "City/Paint", y=0.03, name="Zebra", group="Details")
            else:
                self.patch(cx, cz + o, width, 0.7, LINE_WHITE, "City/Paint", y=0.03, name="Zebra", group="Details")


# ---------------------------------------------------------------- layouts

CELLS_X = (-62.5, -37.5, -12.5, 12.5, 37.5, 62.5)
CELLS_Z = (22.5, 47.5, 72.5)


def downtown(k):
    """chengShi_JianMie_01: a downtown grid north of the first battle's training yard."""
    a = k.a
    k.street_grid()
    for cx in CELLS_X:
        for cz in CELLS_Z:
            k.sidewalk(cx, cz, 14.5, 14.5)
    plan = {
        (-62.5, 22.5): ("tower", dict(h=16)), (-37.5, 22.5): ("block", dict(w=12, d=8, h=7, awning="#2f7f9e")),
        (-12.5, 22.5): ("crates", {}), (12.5, 22.5): ("car", {}), (37.5, 22.5): ("block", dict(w=12, d=8, h=10)),
        (62.5, 22.5): ("tower", dict(h=20)),
        (-37.5, 47.5): ("tower", dict(h=24, w=11, d=11)), (-12.5, 47.5): ("tree", {}), (12.5, 47.5): ("fountain", {}),
        (37.5, 47.5): ("tower", dict(h=22, w=11, d=11)),
        (-62.5, 72.5): ("block", dict(w=12, d=12, h=13)), (-37.5, 72.5): ("kiosk", {}),
        (-12.5, 72.5): ("block", dict(w=12, d=10, h=12, awning="#c8402e")), (12.5, 72.5): ("tower", dict(h=17)),
        (37.5, 72.5): ("crates", {}), (62.5, 72.5): ("block", dict(w=12, d=12, h=14)),
    }
    for (cx, cz), (what, kw) in plan.items():
        k.force("Structures", getattr(k, what), cx, cz, 0, **kw)
    # Parking decks on the two remaining middle cells.
    for sx in (-1, 1):
        a.platform("Platforms", "ParkingDeck", (sx * 62.5, 47.5), (12, 12), 3.5, "#8f8a82", "#6c6e72",
                   "City/Concrete", "City/Paint", ramp="s", jumps=("n", "e" if sx < 0 else "w"))
    # East and west rows of shops along the boundary.
    for sx in (-1, 1):
        for cz, h in ((-8, 9), (22, 12), (47, 8), (72, 11), (92, 7)):
            k.force("Structures", k.block, sx * 90.5, cz, 90 * sx, w=14 if cz != 92 else 10, d=12, h=h)
    # Lamps along the avenue, trees and crates between the cells.
    for z in (22.5, 47.5, 72.5):
        for sx in (-1, 1):
            k.put("Props", k.lamp, sx * 5.5, z, 90 if sx < 0 else 270)
    # South: the training yard (open), a bus depot to the east, a park to the west.
    for z in (-30, -45, -60, -75):
        k.put("Props", k.bus, 72, z, 0, tint=k.rng.choice(("#d9a12b", "#2f6db5", "#c8302c")))
    k.put("Structures", k.canopy, 62, -90, 0)
    k.force("Structures", k.block, 88, -88, 0, w=14, d=16, h=8, awning="#d63a32")
    a.platform("Platforms", "Terrace", (-68, -55), (16, 14), 4.0, "#a59e92", "#7d7f84", "City/Concrete",
               "City/Paint", ramp="e", jumps=("n", "s", "w"))
    k.scatter("Props", k.tree, 7, (-95, -48, -98, -8), gap=3)
    k.scatter("Props", k.crates, 3, (-95, -45, -30, 0), gap=3)
    k.scatter("Props", k.car, 5, (48, 95, -20, 2), gap=2.5, rots=(90, 270))
    for sx in (-1, 1):
        for z in (-30, -55, -80):
            k.put("Props", k.lamp, sx * 44, z, 90 if sx > 0 else 270)
    # The training yard's painted lanes and target circles.
    for z in (design.TUTORIAL_GUN_TARGET[2], design.TUTORIAL_MOVE_POINTS[0][2]):
        k.patch(0, z, 12, 12, "#3f6fa0", "City/Paint", y=0.025, name="Target", group="Details")
        k.patch(0, z, 6, 6, "#e8e8e0", "City/Paint", y=0.035, name="TargetCore", group="Details")
    for x in (-20, 20):
        k.stripe(x, -96, x, FENCE[3] - 2, 0.4, LINE_WHITE, "City/Marking", name="YardLine")
    k.zebra(0, 0, across=True)
    # Neon on the towers by the avenue.
    k.neon(-31.9, 12, 47.5, 6, 1.6, "#ff4f9a", rot=90)
    k.neon(31.9, 9, 47.5, 5, 1.4, "#3fe0ff", rot=90)


# ---- more city pieces

def stall(k, p, tint="#d6473a"):
    """A market stall: a counter under a striped awning, crates beside it."""
    k.part(p, "Counter", "Cube", (0, 0.6, 0), (4.2, 1.2, 2.2), "#a0743f", "City/Wood", solid=True)
    for i, x in enumerate((-1.9, 1.9)):
        k.part(p, "Post_%d" % (i + 1), "Cube", (x, 1.6, -0.9), (0.15, 3.2, 0.15), "#5a4a3a", "City/Paint")
    k.part(p, "Awning", "Cube", (0, 3.1, 0), (4.8, 0.15, 3.0), tint, k.a.tiled("City/Hazard", 2, 1), rot=(-10, 0, 0))
    k.part(p, "Crate", "Cube", (2.9, 0.6, 0.4), (1.2, 1.2, 1.2), "#c49a62", "City/Wood", solid=True)


def clock_tower(k, p, h=18.0):
    k.part(p, "Base", "Cube", (0, 1.0, 0), (6, 2.0, 6), "#b9b4aa", "City/Concrete", solid=True)
    k.part(p, "Shaft", "Cube", (0, h / 2, 0), (3.6, h, 3.6), "#c9a27a", k.a.tiled("City/Brick", 1, h / 4), solid=True)
    k.part(p, "Clock", "Cylinder", (0, h - 2.5, -1.85), (2.6, 0.2, 2.6), "#f3efe4", "City/Lamp", rot=(90, 0, 0))
    k.part(p, "Clock2", "Cylinder", (0, h - 2.5, 1.85), (2.6, 0.2, 2.6), "#f3efe4", "City/Lamp", rot=(90, 0, 0))
    k.part(p, "Roof", "Cone", (0, h + 1.6, 0), (5.0, 3.2, 5.0), "#3f6f5a", "City/Paint", solid=True, nav=False)


def overpass(k, p, length=194.0, height=8.0, width=10.0, pillars=(-60, -20, 20, 60)):
    """An elevated road along x: a solid deck over walkable ground (the deck is no navigation
    geometry, so the ground beneath it stays walkable) on pillars."""
    deck = k.part(p, "Deck", "Cube", (0, height, 0), (length, 1.2, width), "#9a968e", "City/Concrete", solid=True)
    deck.components[-1]["navigation"] = False
    k.part(p, "Rail", "Cube", (0, height + 1.0, width / 2 - 0.2), (length, 0.8, 0.4), "#c8c4bc", "City/Paint",
           solid=True, nav=False)
    k.part(p, "Rail2", "Cube", (0, height + 1.0, -width / 2 + 0.2), (length, 0.8, 0.4), "#c8c4bc", "City/Paint",
           solid=True, nav=False)
    k.part(p, "Lines", "Cube", (0, height + 0.62, 0), (length, 0.04, 0.3), LINE_YELLOW, "City/Marking")
    for i, x in enumerate(pillars):
        k.part(p, "Pillar_%d" % (i + 1), "Cube", (x, height / 2, 0), (2.2, height, 3.0), "#8a867e",
               "City/Concrete", solid=True)


def pylon(k, p, h=22.0):
    """A high-voltage pylon: four legs, a mast and cross arms with insulators."""
    for i, (x, z) in enumerate(((-1.6, -1.6), (1.6, -1.6), (-1.6, 1.6), (1.6, 1.6))):
        k.part(p, "Leg_%d" % (i + 1), "Cube", (x * 0.7, h * 0.2, z * 0.7), (0.35, h * 0.42, 0.35), "#7b8088",
               "City/Paint", rot=(-z * 4, 0, x * 4), solid=True)
    k.part(p, "Mast", "Cube", (0, h * 0.65, 0), (1.0, h * 0.7, 1.0), "#7b8088", "City/Paint", solid=True, nav=False)
    for i, y in enumerate((h * 0.75, h * 0.92)):
        k.part(p, "Arm_%d" % (i + 1), "Cube", (0, y, 0), (10 - i * 3, 0.4, 0.5), "#7b8088", "City/Paint", solid=True,
               nav=False)
        k.part(p, "Insulators_%d" % (i + 1), "Cube", (0, y - 0.8, 0), (9 - i * 3, 1.2, 0.25), "#d9e6ea",
               "City/Paint", solid=True, nav=False)


def transformer(k, p, tint="#6d7f8f"):
    k.part(p, "Body", "Cube", (0, 2.0, 0), (5, 4, 3.6), tint, k.a.tiled("City/Glass", 2, 1), solid=True)
    for i, x in enumerate((-1.6, 0, 1.6)):
        k.part(p, "Bushing_%d" % (i + 1), "Cylinder", (x, 4.8, 0), (0.5, 1.6, 0.5), "#e8e4d8", "City/Paint")
    k.part(p, "Fins", "Cube", (0, 1.8, 1.95), (4.4, 3.0, 0.3), shade(tint, 0.8), k.a.tiled("City/Hazard", 0.5, 0.5))
    k.part(p, "Warning", "Cube", (0, 2.6, -1.85), (1.2, 1.0, 0.1), "#f2c230", "City/Paint")


def sandbags(k, p, length=6.0):
    for i in range(2):
        k.part(p, "Row_%d" % (i + 1), "Capsule", (0, 0.45 + i * 0.8, 0), (0.9, length - i * 0.8, 0.9), "#b59f76",
               "City/Concrete", rot=(0, 0, 90), solid=True)


def substation_fence(k, p, length=12.0):
    k.part(p, "Mesh", "Cube", (0, 1.6, 0), (length, 3.2, 0.12), "#9aa3aa", k.a.tiled("City/Glass", length / 2, 1),
           solid=True)
    k.part(p, "Top", "Cube", (0, 3.3, 0), (length, 0.12, 0.3), "#5d646b", "City/Paint")


def billboard(k, p, tint="#ff4f9a", w=10.0, h=5.0, post=7.0):
    k.part(p, "Post", "Cube", (0, post / 2, 0), (0.6, post, 0.6), "#50555c", "City/Paint", solid=True)
    k.part(p, "Board", "Cube", (0, post + h / 2, 0), (w, h, 0.4), "#2a2e35", "City/Paint", solid=True, nav=False)
    k.part(p, "Picture", "Cube", (0, post + h / 2, -0.22), (w - 0.8, h - 0.8, 0.05), tint, "City/Neon")



# ---------------------------------------------------------------- more layouts

def market(k):
    """chengShi_JianMie_02: a market square under a clock tower between two neon alleys, an
    overpass across the south."""
    a = k.a
    k.street_grid(xs=(-75, -50, 50, 75))
    k.patch(0, 50, 52, 92, SIDEWALK, a.tiled("City/Sidewalk", 6, 10), y=0.03, name="Square")
    k.force("Structures", bind(k, clock_tower), 0, 47.5, 0)
    S = bind(k, stall)
    for cz in CELLS_Z:
        for sx in (-1, 1):
            k.force("Props", S, sx * 12.5, cz, 90 * sx, tint=k.rng.choice(("#d6473a", "#2f7f9e", "#e0a020", "#5c9e43")))
    # The two neon alleys: long rows of buildings on both sides of the square.
    for sx in (-1, 1):
        for z0, z1, h in ((16, 30, 11), (41, 55, 14), (66, 80, 10)):
            k.force("Structures", k.block, sx * 37.5, (z0 + z1) / 2, 0, w=9, d=z1 - z0, h=h, tint=k.rng.choice(BRICK))
            k.neon(sx * 32.9, h * 0.6, (z0 + z1) / 2, z1 - z0 - 4, 1.2,
                   k.rng.choice(("#ff4f9a", "#3fe0ff", "#b06bff", "#ffd23f")), rot=90)
        for z0, z1, h in ((20, 50, 16), (70, 95, 12)):
            k.force("Structures", k.tower, sx * 62.5, (z0 + z1) / 2, 0, w=9, d=z1 - z0, h=h)
        for cz, h in ((-2, 10), (30, 13), (60, 9), (90, 11)):
            k.force("Structures", k.block, sx * 90.5, cz, 0, w=12, d=14, h=h)
    # South: an overpass, two raised terraces, a subway entrance and the bus stop.
    k.force("Structures", bind(k, overpass), 0, -12, 0)
    for sx in (-1, 1):
        a.platform("Platforms", "Terrace", (sx * 48, -52), (18, 14), 3.0, "#a59e92", "#7d7f84", "City/Concrete",
                   "City/Paint", ramp="s", jumps=("n", "w" if sx > 0 else "e"))
        k.put("Structures", k.block, sx * 82, -60, 0, w=14, d=22, h=10, awning="#3fa0c0")
    k.put("Structures", k.kiosk, 0, -45, 0, tint="#2f6db5")
    k.scatter("Props", k.car, 6, (-95, 95, -35, -20), gap=2.5, rots=(90, 270))
    k.scatter("Props", k.tree, 6, (-70, 70, -98, -62), gap=3)
    k.scatter("Props", k.cones, 4, (-40, 40, -30, -18), gap=2)
    k.scatter("Props", bind(k, billboard), 2, (-95, 95, -98, -70), gap=4, rots=(0,),
              tint=k.rng.choice(("#ff4f9a", "#3fe0ff")))
    for z in (10, 35, 60, 85):
        for sx in (-1, 1):
            k.put("Props", k.lamp, sx * 27.5, z + 12.5, 90 if sx < 0 else 270)


def relay(k):
    """chengShi_ShouHu: a power relay in a fenced substation, with barricades round it and
    streets from the north down which the attackers come."""
    a = k.a
    k.street_grid(xs=(-75, -50, -25, 25, 50, 75))
    # The substation yard round the defended building.
    k.patch(0, -72, 60, 40, "#7d7a72", a.tiled("City/Sidewalk", 6, 4), y=0.03, name="Yard")
    T = bind(k, transformer)
    for x, z in ((-22, -84), (22, -84), (-22, -62), (22, -62)):
        k.force("Structures", T, x, z, 0)
    F = bind(k, substation_fence)
    for x, z, r in ((-31, -76, 90), (31, -76, 90), (-20, -93, 0), (20, -93, 0)):
        k.force("Structures", F, x, z, r, length=14)
    P = bind(k, pylon)
    for x in (-75, 75):
        k.force("Structures", P, x, -88, 0)
    # Barricades on the approaches.
    B = bind(k, sandbags)
    for x, z, r in ((-14, -50, 20), (14, -50, -20), (-34, -40, 60), (34, -40, -60), (0, -20, 0), (-22, -22, 0),
                    (22, -22, 0)):
        k.put("Structures", B, x, z, r, gap=1.5)
    for x, z, r in ((-45, -20, 0), (45, -20, 0), (-8, 0, 0), (8, 0, 0)):
        k.put("Structures", k.barrier, x, z, r, gap=1.5)
    # Watch platforms either side of the yard.
    for sx in (-1, 1):
        a.platform("Platforms", "Watch", (sx * 52, -62), (12, 10), 4.0, "#8f8a82", "#6c6e72", "City/Concrete",
                   "City/Paint", ramp="s", jumps=("n", "e" if sx < 0 else "w"))
    # North: blocks on the outer cells, cars and crates in the middle ones.
    for cz in CELLS_Z:
        for sx in (-1, 1):
            k.force("Structures", k.block, sx * 62.5, cz, 0, w=12, d=12, h=k.rng.choice((9, 12, 15)))
            k.force("Structures", k.tower, sx * 37.5, cz, 0, w=11, d=11, h=k.rng.choice((16, 20, 24)))
        k.put("Props", k.car, -12.5, cz, k.rng.choice((0, 90)))
        k.put("Props", k.crates, 12.5, cz - 2, 0)
    for sx in (-1, 1):
        for cz, h in ((0, 10), (30, 14), (60, 9), (90, 12)):
            k.force("Structures", k.block, sx * 90.5, cz, 0, w=12, d=16, h=h)
        for z in (-45, -75):
            k.put("Structures", k.block, sx * 88, z, 0, w=16, d=18, h=8)
    k.scatter("Props", k.cones, 6, (-45, 45, -30, 2), gap=2)
    k.scatter("Props", k.lamp, 6, (-60, 60, -58, -12), gap=4)


def courier(k):
    """chengShi_ZuJi: a courier's escape through the city: a tower plaza in the middle with the
    rings of streets round it, an overpass to the south and blocks in the corners."""
    a = k.a
    k.street_grid()
    # The tower plaza the routes run round.
    k.patch(0, -12, 30, 22, SIDEWALK, a.tiled("City/Sidewalk", 3, 2), y=0.03, name="Plaza")
    k.force("Structures", k.tower, 0, -12, 0, w=16, d=10, h=12, tint="#4f7fa8")
    for x in (-30, 30):
        k.put("Structures", k.block, x, -78, 0, w=14, d=10, h=9, awning="#d63a32")
    # Corner blocks away from the routes.
    for x, z, kind in ((-62.5, 72.5, "block"), (62.5, 72.5, "tower"), (-37.5, 72.5, "tower"), (62.5, 47.5, "block"),
                       (-62.5, 47.5, "block"), (37.5, 22.5, "block"), (-37.5, 22.5, "block"), (12.5, 72.5, "block"),
                       (-12.5, 72.5, "tower")):
        k.put("Structures", getattr(k, kind), x, z, 0, w=11, d=11, h=k.rng.choice((10, 14, 18)))
    for sx in (-1, 1):
        for cz, h in ((5, 10), (35, 14), (65, 11)):
            k.put("Structures", k.block, sx * 91, cz, 0, w=12, d=16, h=h)
        a.platform("Platforms", "Roof", (sx * 50, -60), (14, 10), 3.5, "#8f8a82", "#6c6e72", "City/Concrete",
                   "City/Paint", ramp="n", jumps=("s", "e" if sx < 0 else "w"))
    k.scatter("Props", k.barrier, 10, (-95, 95, -55, 5), gap=3, rots=(0, 90, 45))
    k.scatter("Props", k.car, 8, (-95, 95, -98, 95), gap=3, rots=(0, 90))
    k.scatter("Props", k.crates, 4, (-95, 95, -98, 95), gap=3)
    k.scatter("Props", k.lamp, 8, (-95, 95, -60, 95), gap=4)
    k.scatter("Props", k.tree, 4, (-30, 30, -40, 5), gap=3)


def city_hall(k):
    """chengShi_Boss: the square before city hall, open in the middle for the war machine, with
    statues on its corners, fountains by the trigger posts and the hall along the north."""
    a = k.a
    k.patch(0, 20, 140, 130, "#c9c2b4", a.tiled("City/Sidewalk", 14, 13), y=0.03, name="Square")
    k.patch(0, 20, 96, 96, "#a89f90", a.tiled("City/Sidewalk", 10, 10), y=0.04, name="Inner")
    for x, z in ((-12.5, 22.5), (12.5, 22.5), (-12.5, 47.5), (12.5, 47.5)):
        k.force("Structures", k.statue, x, z, 0)
    for x, z in ((-62.5, 22.5), (62.5, 22.5), (-62.5, 72.5), (62.5, 72.5), (-37.5, 72.5), (37.5, 72.5)):
        k.put("Structures", k.tower if abs(x) > 50 else k.block, x, z, 0, w=11, d=11, h=k.rng.choice((14, 18, 22)))
    # City hall: a columned front along the north.
    g = a.group("Structures")
    hall = a.parent("Structures", "CityHall", (0, 0, 96.5))
    k.part(hall, "Steps", "Cube", (0, 0.5, -1.5), (44, 1.0, 3.0), "#d9d3c6", "City/Concrete", solid=True)
    for i in range(8):
        k.part(hall, "Column_%d" % (i + 1), "Cylinder", (-17.5 + i * 5, 6, 0), (1.6, 10, 1.6), "#ece6da",
               "City/Concrete", solid=True)
    k.part(hall, "Pediment", "Cube", (0, 11.5, 0), (42, 2.0, 4), "#e2dccf", "City/Concrete", solid=True, nav=False)
    k.part(hall, "Gable", "Cube", (0, 13.2, 0), (30, 1.6, 3.6), "#d4cdbf", "City/Concrete", solid=True, nav=False)
    del g
    for x in (-50, 50):
        k.put("Structures", k.fountain, x, -40, 0, r=4.5)
        for z, r in ((-2, 0), (-32, 0)):
            k.put("Structures", k.barrier, x + 12, z, r + 90, gap=1.5)
            k.put("Structures", k.barrier, x - 12, z, r + 90, gap=1.5)
    for sx in (-1, 1):
        for cz, h in ((-60, 9), (-25, 12), (10, 10), (45, 15)):
            k.put("Structures", k.block, sx * 90.5, cz, 0, w=12, d=14, h=h)
        a.platform("Platforms", "Gallery", (sx * 70, -75), (16, 12), 3.5, "#a59e92", "#7d7f84", "City/Concrete",
                   "City/Paint", ramp="n", jumps=("s", "e" if sx < 0 else "w"))
    k.scatter("Props", k.tree, 8, (-95, 95, -98, -50), gap=3)
    k.scatter("Props", k.lamp, 10, (-90, 90, -60, 95), gap=5)
    k.scatter("Props", bind(k, billboard), 2, (-40, 40, -98, -88), gap=5, rots=(0,), tint="#3fe0ff")
