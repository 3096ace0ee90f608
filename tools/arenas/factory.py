"""gongChang, the factory: a concrete floor with painted lanes, corrugated halls, storage tanks,
stacked containers, pipe racks overhead, furnaces that glow; a hazy industrial sky with
chimneys smoking beyond the walls."""

import math

from .arena import BEYOND_REACH, WALL_HEIGHT
from .kit import Kit, bind
from .scene import Node, shade

FLOOR = "#77756e"
YELLOW = "#e8b92a"
CONTAINER = ("#b8402f", "#2f6aa8", "#d98a2b", "#3f8a5a", "#8a8f96", "#6b3f8a")
METAL = ("#8f9aa3", "#a3a69f", "#7d8b8f", "#b0a48c")
TANK = ("#d9dcd6", "#6fa3a8", "#c9c2a8", "#8fb0c0")


class Factory(Kit):
    zone_color = "#ffc233"
    setting = "gongChang"

    def define_materials(self):
        a = self.a
        a.material("Factory/Floor", texture="Noise", scale=(20, 20))
        a.material("Factory/Slabs", texture="Grid", scale=(2, 2))
        a.material("Factory/Concrete", texture="Noise", scale=(1, 1))
        a.material("Factory/Metal", texture="Stripes")
        a.material("Factory/Panels", texture="Grid")
        a.material("Factory/Paint")
        a.material("Factory/Hazard", texture="Hazard")
        a.material("Factory/Glow", shader="Unlit/Color", color="#ff8a2a")
        a.material("Factory/Lamp", shader="Unlit/Color", color="#fff0c0")
        a.material("Factory/Marking", shader="Unlit/Color", color="#d8b030")
        a.material("Factory/Window", color="#34404a")
        a.material("Factory/Wood", texture="Planks", scale=(0.5, 0.5))
        a.material("Factory/Smoke", shader="Particles/Alpha Blended", color=[0.55, 0.55, 0.55, 0.5], texture="Smoke")
        self.light(rotation=(30, 62, 0), color="#ffd2a0", intensity=1.05, ambient=(0.46, 0.45, 0.50),
                   sky=(0.30, 0.36, 0.52), fog=(0.86, 0.62, 0.44), fog_range=(100, 320))

    # ---- frame
    def ground(self):
        self.ground_base("Factory/Floor", FLOOR)
        # Poured slabs with seams, a shade apart, across the whole floor.
        for i in range(4):
            for j in range(4):
                if (i + j) % 2:
                    self.patch(-75 + 50 * i, -75 + 50 * j, 49.6, 49.6, "#6c6a64",
                               self.a.tiled("Factory/Slabs", 1, 1), y=0.012, name="Slab")

    def walls(self):
        g = self.a.group("Walls")
        for name, centre, size, along_x, L in self.wall_frames():
            x, y, z = centre
            inward = ((0, -1) if name == "North" else (0, 1) if name.startswith("South") else (-1, 0) if name == "East"
                      else (1, 0))
            self.a.shape(g, name, "Cube", centre, size, "#5f7686", self.a.tiled("Factory/Metal", L / 3, 4))
            self.part(g, name + "Base", "Cube", (x, 2.0, z), (size[0] + 0.4, 4.0, size[2] + 0.4), "#a09c92",
                      "Factory/Concrete")
            self.part(g, name + "Stripe", "Cube", (x, 4.2, z), (size[0] + 0.5, 0.5, size[2] + 0.5), YELLOW,
                      self.a.tiled("Factory/Hazard", L / 2, 0.25))
            # The pipes run high, above where the follow camera rises over a robot backed
            # against the wall: lower, they would stand between the two.
            for i, (hgt, d, tint) in enumerate(((19.0, 1.2, "#7b8a5a"), (22.0, 0.9, "#a85a3a"))):
                off = size[2] / 2 + d / 2 + 0.3 if along_x else size[0] / 2 + d / 2 + 0.3
                px, pz = x + inward[0] * off, z + inward[1] * off
                rot = (0, 0, 90) if along_x else (90, 0, 0)
                self.part(g, "%sPipe_%d" % (name, i + 1), "Cylinder", (px, hgt, pz), (d, L, d), tint, "Factory/Paint",
                          rot=rot, solid=True, nav=False)
            for i in range(5):
                o = -L / 2 + L * (i + 0.5) / 5
                off = (size[2] if along_x else size[0]) / 2 + 0.5
                px = x + (o if along_x else inward[0] * off)
                pz = z + (inward[1] * off if along_x else o)
                self.part(g, "%sColumn_%d" % (name, i + 1), "Cube", (px, WALL_HEIGHT / 2, pz), (1.2, WALL_HEIGHT, 1.2),
                          "#5e676d", "Factory/Paint", solid=True)
        self.gate("Factory/Metal", "#5f7686", YELLOW, "Factory/Hazard", "#ffffff", "Factory/Lamp")

    def backdrop(self):
        g = self.a.group("Backdrop")
        rng = self.rng
        for i, (x, z, h) in enumerate(((-70, 130, 70), (-30, 150, 85), (45, 134, 60), (130, 40, 75), (-135, -20, 65))):
            self.part(g, "Chimney_%d" % (i + 1), "Cylinder", (x, h / 2, z), (6, h, 6), "#9a8f86",
                      self.a.tiled("Factory/Panels", 2, h / 6))
            for b in range(2):
                self.part(g, "ChimneyBand_%d_%d" % (i + 1, b + 1), "Cylinder", (x, h - 4 - b * 8, z), (6.3, 2.5, 6.3),
                          "#c8402e" if b == 0 else "#e8e4dc", "Factory/Paint")
            self.a.group("Details").add(self.smoke_node("Smoke_%d" % (i + 1), (x, h + 1, z)))
        for i in range(8):
            side = i % 4
            along = rng.uniform(-90, 90)
            w, d, h = rng.uniform(30, 50), rng.uniform(20, 30), rng.uniform(26, 40)
            dist = BEYOND_REACH + d / 2 + rng.uniform(0, 14)
            x, z = [(along, dist), (dist, along), (-dist, along), (along, -dist)][side]
            if side in (1, 2):
                w, d = d, w
            self.part(g, "Hall_%d" % (i + 1), "Cube", (x, h / 2, z), (w, h, d), rng.choice(METAL),
                      self.a.tiled("Factory/Metal", max(w, d) / 3, h / 4))
        for i, (x, z) in enumerate(((95, 140), (-137, 112), (140, -90))):
            self.part(g, "Silo_%d" % (i + 1), "Cylinder", (x, 22, z), (18, 44, 18), rng.choice(TANK),
                      self.a.tiled("Factory/Panels", 6, 8))
            self.part(g, "SiloDome_%d" % (i + 1), "Sphere", (x, 44, z), (18, 8, 18), "#c8ccc6", "Factory/Paint")

    def smoke_node(self, name, pos):
        n = Node(name, pos=pos)
        n.comp("ParticleSystem", material="Factory/Smoke", looping=True, startLifetime=9.0, startSpeed=2.5,
               startSize=7.0, endSize=3.0, emissionRate=2.0, maxParticles=24, shape="Cone", shapeAngle=12,
               shapeRadius=2.0, startColor=[0.62, 0.62, 0.6, 0.55], endColor=[0.7, 0.7, 0.68, 0.0],
               gravityModifier=-0.05, randomness=0.4)
        return n

    # ---- pieces
    def hall(self, p, w=14, d=12, h=9, tint=None, door="#3a3f44"):
        tint = tint or self.rng.choice(METAL)
        self.part(p, "Walls", "Cube", (0, h / 2, 0), (w, h, d), tint, self.a.tiled("Factory/Metal", max(w, d) / 2.5, 2),
                  solid=True)
        for i, s in enumerate((-1, 1)):
            self.part(p, "Roof_%d" % (i + 1), "Cube", (0, h + 1.0, s * d / 4), (w + 0.6, 0.4, d / 2 + 1.0),
                      "#7a4a3a", self.a.tiled("Factory/Metal", w / 2, 1), rot=(s * 14, 0, 0), solid=True, nav=False)
        self.part(p, "Door", "Cube", (0, 2.8, -d / 2 - 0.05), (w * 0.45, 5.6, 0.2), door,
                  self.a.tiled("Factory/Metal", 3, 1))
        self.part(p, "Band", "Cube", (0, 6.2, -d / 2 - 0.08), (w * 0.5, 0.5, 0.2), YELLOW, "Factory/Hazard")
        self.part(p, "Windows", "Cube", (0, h - 1.6, 0), (w + 0.12, 1.2, d + 0.12), "#ffffff", "Factory/Window")

    def tank(self, p, r=5.0, h=10.0, tint=None):
        tint = tint or self.rng.choice(TANK)
        self.part(p, "Shell", "Cylinder", (0, h / 2, 0), (2 * r, h, 2 * r), tint,
                  self.a.tiled("Factory/Panels", 2 * r / 1.5, h / 2.5), solid=True)
        self.part(p, "Dome", "Sphere", (0, h, 0), (2 * r, r * 0.7, 2 * r), shade(tint, 0.92), "Factory/Paint",
                  solid=True, nav=False)
        self.part(p, "Plinth", "Cylinder", (0, 0.4, 0), (2 * r + 1.2, 0.8, 2 * r + 1.2), "#a09c92", "Factory/Concrete")
        self.part(p, "Ladder", "Cube", (0, h / 2, -r - 0.15), (0.8, h, 0.2), "#c8a22a", "Factory/Hazard")
        self.part(p, "Band", "Cylinder", (0, h * 0.7, 0), (2 * r + 0.15, 0.8, 2 * r + 0.15), "#3f4a52", "Factory/Paint")

    def container(self, p, tint=None, stack=1, length=6.0):
        for i in range(stack):
            t = tint if (tint and i == 0) else self.rng.choice(CONTAINER)
            self.part(p, "Box_%d" % (i + 1), "Cube", (0, 1.3 + i * 2.6, 0), (2.5, 2.6, length), t,
                      self.a.tiled("Factory/Metal", length / 0.8, 1), rot=(0, (i % 2) * 4, 0), solid=True)

    def container_stack(self, p, rows=2, stack=2):
        for r in range(rows):
            q = self.a.parent("Props", "Row", (r * 2.8, 0, 0), 0, parent=p)
            self.container(q, stack=stack - (r % 2))

    def barrels(self, p, n=4):
        spots = ((0, 0), (1.3, 0.2), (0.5, 1.2), (1.8, 1.4), (-0.9, 1.0))
        for i in range(n):
            x, z = spots[i]
            self.part(p, "Barrel_%d" % (i + 1), "Cylinder", (x, 0.65, z), (1.1, 1.3, 1.1),
                      self.rng.choice(("#2f6aa8", "#c8402e", "#e8b92a", "#3f8a5a")), "Factory/Metal", solid=True)

    def crates(self, p):
        self.part(p, "Crate_1", "Cube", (0, 1.0, 0), (2, 2, 2), "#b08550", "Factory/Wood", solid=True)
        self.part(p, "Crate_2", "Cube", (2.2, 0.75, 0.3), (1.5, 1.5, 1.5), "#a0743f", "Factory/Wood", solid=True)
        self.part(p, "Pallet", "Cube", (1.0, 0.1, 0.2), (4.2, 0.2, 2.4), "#8a6a44", "Factory/Wood")

    def pipe_rack(self, p, length=24.0, height=5.5, supports=3):
        """Pipes overhead on posts: only the posts are solid, robots walk beneath."""
        for i in range(supports):
            x = -length / 2 + length * i / (supports - 1)
            self.part(p, "Post_%d" % (i + 1), "Cube", (x, height / 2, 0), (0.8, height, 0.8), "#5e676d",
                      "Factory/Paint", solid=True)
            self.part(p, "Beam_%d" % (i + 1), "Cube", (x, height, 0), (0.6, 0.5, 4.0), "#5e676d", "Factory/Paint")
        for i, (z, d, tint) in enumerate(((-1.2, 1.0, "#7b8a5a"), (0.0, 0.7, "#d9dcd6"), (1.2, 1.2, "#a85a3a"))):
            self.part(p, "Pipe_%d" % (i + 1), "Cylinder", (0, height + 0.25 + d / 2, z), (d, length + 2, d), tint,
                      "Factory/Paint", rot=(0, 0, 90))

    def furnace(self, p, w=8, d=7, h=7):
        self.part(p, "Body", "Cube", (0, h / 2, 0), (w, h, d), "#5a4a44", self.a.tiled("Factory/Panels", 3, 3),
                  solid=True)
        self.part(p, "Mouth", "Cube", (0, 2.0, -d / 2 - 0.05), (w * 0.5, 2.4, 0.2), "#ffffff", "Factory/Glow")
        self.part(p, "Hood", "Cube", (0, 3.6, -d / 2 - 0.8), (w * 0.7, 0.5, 1.6), "#3f3a38", "Factory/Paint")
        self.part(p, "Stack", "Cylinder", (w * 0.25, h + 4, d * 0.2), (1.6, 8, 1.6), "#6a5f58", "Factory/Paint",
                  solid=True)
        self.part(p, "StackBand", "Cylinder", (w * 0.25, h + 7, d * 0.2), (1.75, 0.8, 1.75), "#c8402e", "Factory/Paint")

    def press(self, p):
        self.part(p, "Base", "Cube", (0, 1.0, 0), (6, 2, 5), "#4f5a62", "Factory/Paint", solid=True)
        self.part(p, "Column_1", "Cube", (-2.3, 4.5, 0), (1.0, 7, 1.6), "#e8b92a", "Factory/Paint", solid=True)
        self.part(p, "Column_2", "Cube", (2.3, 4.5, 0), (1.0, 7, 1.6), "#e8b92a", "Factory/Paint", solid=True)
        self.part(p, "Head", "Cube", (0, 7.6, 0), (6.4, 1.6, 2.4), "#d9a12b", "Factory/Hazard", solid=True, nav=False)
        self.part(p, "Ram", "Cylinder", (0, 5.0, 0), (1.4, 3.4, 1.4), "#b8bcc0", "Factory/Paint")

    def conveyor(self, p, length=16.0):
        self.part(p, "Frame", "Cube", (0, 0.7, 0), (length, 1.4, 2.4), "#4f5a62", "Factory/Paint", solid=True)
        self.part(p, "Belt", "Cube", (0, 1.45, 0), (length + 0.2, 0.12, 2.0), "#2a2d30",
                  self.a.tiled("Factory/Metal", length / 0.6, 1))
        self.part(p, "Rail", "Cube", (0, 1.6, 1.25), (length, 0.3, 0.15), YELLOW, "Factory/Paint")
        self.part(p, "Rail2", "Cube", (0, 1.6, -1.25), (length, 0.3, 0.15), YELLOW, "Factory/Paint")
        for i in range(int(length // 6)):
            self.part(p, "Part_%d" % (i + 1), "Cube", (-length / 2 + 3 + i * 6, 2.0, 0), (1.2, 1.0, 1.2),
                      self.rng.choice(("#b8bcc0", "#c8402e", "#2f6aa8")), "Factory/Paint")

    def robot_arm(self, p, tint="#e87a1a"):
        self.part(p, "Base", "Cylinder", (0, 0.6, 0), (2.2, 1.2, 2.2), "#4f5a62", "Factory/Paint", solid=True)
        self.part(p, "Lower", "Cube", (0, 2.6, 0.6), (0.9, 3.4, 0.9), tint, "Factory/Paint", rot=(20, 0, 0),
                  solid=True)
        self.part(p, "Upper", "Cube", (0, 4.3, 2.2), (0.7, 0.7, 3.2), tint, "Factory/Paint", rot=(-25, 0, 0))
        self.part(p, "Tool", "Cylinder", (0, 3.6, 3.7), (0.5, 1.0, 0.5), "#b8bcc0", "Factory/Paint")

    def gantry(self, p, span=26.0, height=12.0):
        """A gantry crane: two solid legs and a beam overhead with its trolley and hook."""
        for i, x in enumerate((-span / 2, span / 2)):
            for j, z in enumerate((-2.0, 2.0)):
                self.part(p, "Leg_%d_%d" % (i + 1, j + 1), "Cube", (x, height / 2, z), (0.9, height, 0.9), YELLOW,
                          "Factory/Paint", solid=True)
        self.part(p, "Beam", "Cube", (0, height + 0.6, 0), (span + 1.5, 1.4, 5.0), YELLOW,
                  self.a.tiled("Factory/Hazard", span / 3, 0.5), solid=True, nav=False)
        self.part(p, "Trolley", "Cube", (span * 0.15, height - 0.6, 0), (3.0, 1.2, 3.0), "#4f5a62", "Factory/Paint",
                  solid=True, nav=False)
        self.part(p, "Cable", "Cube", (span * 0.15, height - 3.5, 0), (0.15, 5.0, 0.15), "#2a2d30", "Factory/Paint",
                  solid=True, nav=False)
        self.part(p, "Hook", "Cube", (span * 0.15, height - 6.3, 0), (0.8, 0.8, 0.8), "#c8402e", "Factory/Paint",
                  solid=True, nav=False)

    def shelves(self, p, length=10.0, h=6.0):
        for i, x in enumerate((-length / 2, 0, length / 2)):
            self.part(p, "Upright_%d" % (i + 1), "Cube", (x, h / 2, 0), (0.3, h, 1.8), "#2f6aa8", "Factory/Paint",
                      solid=True)
        for j, y in enumerate((1.5, 3.3, 5.1)):
            self.part(p, "Shelf_%d" % (j + 1), "Cube", (0, y, 0), (length + 0.3, 0.2, 1.8), "#e87a1a", "Factory/Paint")
            self.part(p, "Goods_%d" % (j + 1), "Cube", (0, y + 0.65, 0), (length - 1.0, 1.1, 1.4),
                      self.rng.choice(("#b08550", "#8a8f96", "#3f8a5a")), "Factory/Wood")
        self.part(p, "Back", "Cube", (0, h / 2, 0), (length, h, 0.4), "#5e676d", "Factory/Panels", solid=True)

    def lamp(self, p):
        self.part(p, "Post", "Cube", (0, 3.5, 0), (0.35, 7, 0.35), "#3d4148", "Factory/Paint", solid=True)
        self.part(p, "Head", "Cube", (0, 7.1, 0), (1.2, 0.4, 1.2), "#ffffff", "Factory/Lamp")

    def bollards(self, p, n=3):
        for i in range(n):
            self.part(p, "Bollard_%d" % (i + 1), "Cylinder", (i * 2.0, 0.6, 0), (0.5, 1.2, 0.5), YELLOW,
                      "Factory/Hazard", solid=True)

    # ---- markings
    def lane(self, x0, z0, x1, z1, width=0.5):
        self.stripe(x0, z0, x1, z1, width, YELLOW, "Factory/Marking", name="Lane")

    def zone(self, cx, cz, w, d, tint="#6d7a5a"):
        self.patch(cx, cz, w, d, tint, "Factory/Concrete", y=0.025, name="Zone")

    def hatched(self, cx, cz, w, d, rot=0.0):
        self.patch(cx, cz, w, d, YELLOW, self.a.tiled("Factory/Hazard", w / 2, d / 2), y=0.035, rot=rot,
                   name="Hatch", group="Details")


# ---------------------------------------------------------------- layouts


def slot_lanes(k):
    for z in (10, 35, 60, 85):
        k.lane(-96, z - 3, 96, z - 3, 0.3)
        k.lane(-96, z + 3, 96, z + 3, 0.3)


def smelter(k):
    """gongChang_JianMie_01: a smelting hall: furnaces and their stacks, tanks of coolant, the
    press line to the east and walkways raised over the floor."""
    a = k.a
    slot_lanes(k)
    for x in (-12.5, 12.5):
        k.force("Structures", k.furnace, x, 72.5, 0)
    for x in (-37.5, 37.5):
        k.force("Structures", k.tank, x, 47.5, 0, r=5.5, h=12)
    for x in (-62.5, 62.5):
        k.force("Structures", k.press, x, 22.5, 0)
        k.force("Structures", k.container_stack, x - 2, 72.5, 0, rows=2, stack=2)
    k.force("Structures", k.pipe_rack, 0, 47.5, 0, length=30)
    for x in (-12.5, 12.5):
        k.force("Props", k.barrels, x, 22.5, 0)
    for sx in (-1, 1):
        a.platform("Platforms", "Walkway", (sx * 62.5, 47.5), (12, 12), 4.0, "#5e676d", "#8a8f96",
                   "Factory/Panels", "Factory/Panels", ramp="s", jumps=("n", "e" if sx < 0 else "w"))
        for cz in (5, 65):
            k.put("Structures", k.tank, sx * 90.5, cz, 0, r=5.5, h=9)
        for cz in (35, 92):
            k.put("Structures", k.hall, sx * 90.5, cz, 0, w=12, d=12, h=9)
    # South: the ladle bay and crates by the entrance.
    for sx in (-1, 1):
        k.put("Structures", k.hall, sx * 55, -55, 0, w=20, d=16, h=10)
        k.put("Structures", k.furnace, sx * 30, -85, 0, w=10, d=8, h=8)
    k.zone(0, -50, 40, 50)
    for z in (-70, -40, -10):
        k.hatched(0, z, 6, 2.5, rot=90)
    k.scatter("Props", k.crates, 6, (-95, 95, -40, 0), gap=3)
    k.scatter("Props", k.barrels, 5, (-95, 95, -98, -20), gap=3)
    k.scatter("Props", k.lamp, 6, (-80, 80, -60, 95), gap=4)


def assembly(k):
    """gongChang_JianMie_02: an assembly floor, a maze of conveyor lines with robot arms, the
    container yard to the east and storage racks to the south."""
    a = k.a
    runs = {22.5: ((-40, -8), (8, 40), (56, 80)), 47.5: ((-88, -56), (-30, 30), (56, 88)),
            72.5: ((-80, -56), (-40, -8), (8, 40))}
    for z, spans in runs.items():
        for x0, x1 in spans:
            k.force("Structures", k.conveyor, (x0 + x1) / 2, z, 0, length=x1 - x0)
            k.put("Props", k.robot_arm, (x0 + x1) / 2 + 3, z + 5.5, 180, tint=k.rng.choice(("#e87a1a", "#2f6aa8")))
    for sx in (-1, 1):
        for cz in (10, 35, 60, 85):
            k.put("Structures", k.container, sx * 90.5, cz + 12.5 if cz < 85 else 92, 0, stack=2 + (cz // 25) % 2)
    a.platform("Platforms", "Mezzanine", (-62.5, 22.5), (12, 12), 3.5, "#5e676d", "#8a8f96", "Factory/Panels",
               "Factory/Panels", ramp="e", jumps=("s", "w"))
    a.platform("Platforms", "Mezzanine", (62.5, 72.5), (12, 12), 3.5, "#5e676d", "#8a8f96", "Factory/Panels",
               "Factory/Panels", ramp="w", jumps=("n", "e"))
    # South: storage racks in rows, a hall each side, pallets.
    for x in (-40, -20, 20, 40):
        k.put("Structures", k.shelves, x, -45, 90, length=14)
    for sx in (-1, 1):
        k.put("Structures", k.hall, sx * 75, -70, 0, w=22, d=18, h=11)
        k.put("Structures", k.tank, sx * 80, -25, 0, r=4.5, h=9)
    k.zone(0, 47.5, 190, 8, "#7a7a70")
    for z in (-60, -30):
        k.hatched(0, z, 10, 2.5)
    k.scatter("Props", k.crates, 6, (-95, 95, -98, 0), gap=3)
    k.scatter("Props", k.bollards, 4, (-60, 60, -20, 0), gap=3)
    k.scatter("Props", k.lamp, 6, (-90, 90, -98, 95), gap=5)


def reactor(k):
    """gongChang_ShouHu: the reactor block behind blast walls, coolant tanks at its sides, pipe
    racks over the approaches and halls to the north."""
    a = k.a
    k.zone(0, -72, 56, 44, "#6f7a80")
    for x, z in ((-26, -84), (26, -84)):
        k.force("Structures", k.tank, x, z, 0, r=5, h=11, tint="#6fa3a8")
    for x, z in ((-26, -58), (26, -58)):
        k.force("Structures", k.tank, x, z, 0, r=3.5, h=8, tint="#d9dcd6")
    for x, z, r in ((-14, -48, 20), (14, -48, -20), (-40, -40, 60), (40, -40, -60), (0, -22, 0)):
        k.put("Structures", bind(k, blast_wall), x, z, r, gap=1.5)
    for x, z, r in ((-60, -30, 0), (60, -30, 0)):
        k.put("Structures", k.pipe_rack, x, z, r, length=26)
    for sx in (-1, 1):
        a.platform("Platforms", "Gallery", (sx * 55, -65), (12, 12), 4.0, "#5e676d", "#8a8f96", "Factory/Panels",
                   "Factory/Panels", ramp="s", jumps=("n", "e" if sx < 0 else "w"))
    for x in (-62.5, -37.5, 37.5, 62.5):
        k.force("Structures", k.hall, x, 72.5, 0, w=12, d=12, h=10)
        k.force("Structures", k.container_stack, x - 1.4, 47.5, 0, rows=2, stack=2)
    for x, z in ((-12.5, 22.5), (12.5, 22.5), (-37.5, 22.5), (37.5, 22.5)):
        k.put("Props", k.barrels, x, z, 0)
    for x in (-12.5, 12.5):
        k.put("Structures", k.press, x, 60, 0)
    for sx in (-1, 1):
        for cz in (0, 40, 80):
            k.put("Structures", k.tank, sx * 90.5, cz, 0, r=5, h=10)
    k.scatter("Props", k.crates, 5, (-95, 95, -30, 5), gap=3)
    k.scatter("Props", k.lamp, 6, (-90, 90, -98, 95), gap=5)
    for z in (-30, -10):
        k.hatched(0, z, 12, 2.0)


def blast_wall(k, p, length=7.0):
    k.part(p, "Wall", "Cube", (0, 1.4, 0), (length, 2.8, 1.2), "#a09c92", "Factory/Concrete", solid=True)
    k.part(p, "Band", "Cube", (0, 2.4, 0), (length + 0.05, 0.4, 1.25), YELLOW,
           k.a.tiled("Factory/Hazard", length / 2, 0.25))


def railyard(k):
    """gongChang_ZuJi: the freight yard: rails north to south, gantry cranes over the tracks and
    containers stacked between them."""
    a = k.a
    for x in (-88, -62.5, -37.5, -12.5, 12.5, 37.5, 62.5, 88):
        k.stripe(x - 0.8, -98, x - 0.8, 98, 0.25, "#6a6058", "Factory/Paint", name="Rail")
        k.stripe(x + 0.8, -98, x + 0.8, 98, 0.25, "#6a6058", "Factory/Paint", name="Rail")
    for z in (47.5, -65):
        k.put("Structures", k.gantry, 0, z, 0, span=30)
    for x, z in ((-62.5, 72.5), (62.5, 72.5), (-37.5, 72.5), (12.5, 72.5), (62.5, 47.5), (-62.5, 47.5),
                 (-37.5, 22.5), (37.5, 22.5), (62.5, -70), (-62.5, -70), (40, -85), (-40, -85)):
        k.put("Structures", k.container_stack, x - 1.4, z, 0, rows=2, stack=k.rng.choice((1, 2, 3)))
    for sx in (-1, 1):
        a.platform("Platforms", "Loading", (sx * 50, -10), (10, 14), 3.0, "#8a8f96", "#5e676d", "Factory/Panels",
                   "Factory/Panels", ramp="e" if sx < 0 else "w", jumps=("n", "s"))
        for cz in (10, 50, 90):
            k.put("Structures", k.hall, sx * 91, cz, 0, w=12, d=18, h=10)
    k.scatter("Props", k.crates, 6, (-95, 95, -98, 95), gap=3)
    k.scatter("Props", k.barrels, 6, (-95, 95, -98, 95), gap=3)
    k.scatter("Props", k.lamp, 6, (-90, 90, -98, 95), gap=5)


def foundry(k):
    """gongChang_Boss: the great assembly bay, open in the middle under a gantry, tanks and
    presses round its edge, a hatched ring on the floor."""
    a = k.a
    k.zone(0, 20, 110, 110, "#7d7f78")
    for i in range(12):
        ang = i * math.pi / 6
        k.hatched(30 * math.sin(ang), 20 + 30 * math.cos(ang), 8, 2.0, rot=math.degrees(ang) + 90)
    k.force("Structures", k.gantry, 0, 22.5, 0, span=40, height=16)
    for x, z in ((-62.5, 72.5), (62.5, 72.5), (-62.5, 22.5), (62.5, 22.5)):
        k.force("Structures", k.tank, x, z, 0, r=5.5, h=13)
    for x, z in ((-37.5, 72.5), (37.5, 72.5)):
        k.force("Structures", k.press, x, z, 0)
    for x, z in ((-12.5, 72.5), (12.5, 72.5)):
        k.force("Structures", k.furnace, x, z + 3, 0)
    for x in (-50, 50):
        for dz in (-14, 14):
            k.put("Structures", bind(k, blast_wall), x + (dz / 2), -20 + dz, 90, gap=1.5)
    for sx in (-1, 1):
        a.platform("Platforms", "Catwalk", (sx * 72, -62), (14, 12), 4.0, "#5e676d", "#8a8f96", "Factory/Panels",
                   "Factory/Panels", ramp="n", jumps=("s", "e" if sx < 0 else "w"))
        for cz in (-20, 20, 60):
            k.put("Structures", k.container, sx * 90.5, cz, 0, stack=2)
        k.put("Structures", k.hall, sx * 90.5, 92, 0, w=12, d=10, h=9)
    k.scatter("Props", k.barrels, 6, (-95, 95, -98, -30), gap=3)
    k.scatter("Props", k.crates, 4, (-95, 95, -98, -30), gap=3)
    k.scatter("Props", k.lamp, 8, (-90, 90, -98, 95), gap=6)
