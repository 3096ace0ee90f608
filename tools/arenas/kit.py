"""What every setting's kit shares: the ground, the boundary walls, the light and sky, and small
helpers to place pieces (with their clearances checked) and ground markings."""

import math
import random

from .arena import (APRON_HALF, CONTAINMENT_HEIGHT, CONTAINMENT_LAYER, GATE_HALF, GATE_SILL, HALF, WALL_HEIGHT,
                    WALL_THICKNESS, LAVA_CENTRES, LAVA_SIDE, design)
from .scene import Node, colour, shade


def bind(k, fn):
    """A piece builder written as a function of the kit, bound to k and named as the piece (for
    Kit.put and Kit.scatter)."""
    def builder(p, **kw):
        fn(k, p, **kw)
    builder.__name__ = fn.__name__
    return builder


class Kit:
    setting = None

    def __init__(self, arena):
        self.a = arena
        self.rng = random.Random(arena.name)
        arena.material("Arena/Glow", shader="Unlit/Color")
        arena.material("Arena/Paint")
        self.define_materials()

    # ---- overridden by each setting
    def define_materials(self):
        raise NotImplementedError

    def ground(self):
        raise NotImplementedError

    def walls(self):
        raise NotImplementedError

    def backdrop(self):
        pass

    # ---- frame
    def ground_base(self, material, tint):
        self.ground_material, self.ground_tint = material, tint
        g = self.a.group("Ground")
        n = g.add(Node("Floor", layer="Ground"))
        n.comp("BoxCollider", navigation=True, size=[2 * HALF, 1, 2 * HALF], center=[0, -0.5, 0])
        n.add(Node("Surface", scale=(2 * HALF / 10, 1, 2 * HALF / 10))).comp(
            "MeshRenderer", shape="Plane", material=material, color=colour(tint))
        return n

    def wall_sides(self):
        """(name, centre, size) of the four boundary walls; their inner faces lie on x, z = +-100."""
        t, h, L = WALL_THICKNESS, WALL_HEIGHT, 2 * HALF + 2 * WALL_THICKNESS
        return [("North", (0, h / 2, HALF + t / 2), (L, h, t)), ("South", (0, h / 2, -HALF - t / 2), (L, h, t)),
                ("East", (HALF + t / 2, h / 2, 0), (t, h, L)), ("West", (-HALF - t / 2, h / 2, 0), (t, h, L))]

    def wall_frames(self):
        """The walls as (name, centre, size, along_x, length): the south wall in two lengths,
        SouthWest and SouthEast, either side of the gate."""
        for name, centre, size in self.wall_sides():
            along_x = size[0] > size[2]
            if name != "South":
                yield name, centre, size, along_x, size[0] if along_x else size[2]
                continue
            seg = size[0] / 2 - GATE_HALF
            for part, s in (("SouthWest", -1), ("SouthEast", 1)):
                yield part, (s * (GATE_HALF + seg / 2), centre[1], centre[2]), (seg, size[1], size[2]), True, seg

    def gate(self, body_mat, tint, trim_tint, trim_mat, glow_tint, glow_mat):
        """The gate in the south wall, behind the player's start: a sill GATE_SILL high between
        two towers. The opening glide flies in over the sill (the containment closes the gap
        above it to bodies), so no frame of it looks out of a wall's inside."""
        g = self.a.group("Walls")
        t, z = WALL_THICKNESS, -HALF - WALL_THICKNESS / 2
        self.a.shape(g, "GateSill", "Cube", (0, GATE_SILL / 2, z), (2 * GATE_HALF, GATE_SILL, t), tint,
                     self.a.tiled(body_mat, GATE_HALF / 5, GATE_SILL / 6))
        self.part(g, "GateSillCoping", "Cube", (0, GATE_SILL + 0.2, z), (2 * GATE_HALF, 0.4, t + 0.5), trim_tint,
                  trim_mat, solid=True, nav=False, inset=0.25)
        # The towers stand out behind the wall only: flush inside, they leave no corner to catch on.
        h, depth = WALL_HEIGHT + 6, t + 2
        tz = -HALF - depth / 2
        for name, s in (("GateTowerWest", -1), ("GateTowerEast", 1)):
            x = s * (GATE_HALF + 3)
            self.a.shape(g, name, "Cube", (x, h / 2, tz), (6, h, depth), shade(tint, 0.9),
                         self.a.tiled(body_mat, 1.5, h / 6))
            self.part(g, name + "Cap", "Cube", (x, h + 0.4, tz), (6.6, 0.8, depth + 0.6), trim_tint, trim_mat,
                      solid=True, nav=False, inset=0.3)
            for face, dz in (("In", 1), ("Out", -1)):
                self.part(g, "%sLamp%s" % (name, face), "Cube", (x, h - 4, tz + dz * (depth / 2 + 0.05)),
                          (3.2, 1.0, 0.1), glow_tint, glow_mat)

    def apron(self):
        """Ground beyond the walls, out past where the opening glide starts and on to the fog: the
        scenery stands on it and no view over a wall ends on bare background. Drawn only."""
        n = 2 * APRON_HALF
        self.part(self.a.group("Backdrop"), "Apron", "Plane", (0, -0.05, 0), (n, 0, n), shade(self.ground_tint, 0.82),
                  self.a.tiled(self.ground_material, n / 10, n / 10))

    def containment(self):
        """Invisible colliders that close the arena: each boundary wall carried on up from its
        top to the lid, and the lid over the whole arena. Without them a boss's push could carry
        the robot over a wall into a fall that never ends."""
        g = self.a.group("Containment")
        t, top = WALL_THICKNESS, CONTAINMENT_HEIGHT
        rise = top - WALL_HEIGHT
        for name, (x, _, z), (sx, _, sz) in self.wall_sides():
            n = g.add(Node(name, pos=(x, WALL_HEIGHT + rise / 2, z), scale=(sx, rise, sz), layer=CONTAINMENT_LAYER))
            n.comp("BoxCollider")
        gap = WALL_HEIGHT - GATE_SILL
        g.add(Node("Gate", pos=(0, GATE_SILL + gap / 2, -HALF - t / 2), scale=(2 * GATE_HALF, gap, t),
                   layer=CONTAINMENT_LAYER)).comp("BoxCollider")
        L = 2 * HALF + 2 * t
        g.add(Node("Lid", pos=(0, top + t / 2, 0), scale=(L, t, L), layer=CONTAINMENT_LAYER)).comp("BoxCollider")

    def wall_body(self, name, centre, size, material, tint):
        g = self.a.group("Walls")
        return self.a.shape(g, name, "Cube", centre, size, tint, material)

    def light(self, rotation, color, intensity, ambient, sky, fog, fog_range):
        self.a.light_rotation = rotation
        self.a.light = {"color": colour(color), "intensity": intensity}
        self.a.lighting = {"ambient": list(ambient), "skyColor": list(sky), "fogColor": list(fog),
                           "fogStart": fog_range[0], "fogEnd": fog_range[1]}

    # ---- placing
    def put(self, group, builder, x, z, rot=0.0, gap=1.0, **kw):
        """Builds a piece with builder(parent, **kw) at (x, z) and keeps it when it fits."""
        node = Node(self.a.unique(group, builder.__name__.strip("_")), pos=(x, 0, z), rot=(0, rot, 0))
        builder(node, **kw)
        return self.a.place(group, node, gap)

    def force(self, group, builder, x, z, rot=0.0, **kw):
        """As put, without the fitting test (the arena's check still reports a misplaced piece)."""
        node = Node(self.a.unique(group, builder.__name__.strip("_")), pos=(x, 0, z), rot=(0, rot, 0))
        builder(node, **kw)
        self.a.group(group).add(node)
        self.a.added(group, node)
        return node

    def scatter(self, group, builder, count, region, tries=60, gap=2.0, rots=(0, 90), **kw):
        """Places up to count pieces at seeded random spots of region (x0, x1, z0, z1)."""
        x0, x1, z0, z1 = region
        placed = 0
        for _ in range(tries):
            if placed >= count:
                break
            x = round(self.rng.uniform(x0, x1), 1)
            z = round(self.rng.uniform(z0, z1), 1)
            r = self.rng.choice(rots) if rots else round(self.rng.uniform(0, 360))
            if self.put(group, builder, x, z, r, gap, **kw):
                placed += 1
        return placed

    def part(self, parent, name, shape, pos, size, tint, material, rot=(0, 0, 0), solid=False, layer="Wall",
             nav=True, inset=0.0):
        """A drawn shape of a piece. A solid part over another (a roof, a dome, a cap) or overhead
        (a beam) is solid with nav=False: the camera's ray, shots and flights meet it, and the
        navigation mesh keeps the ground beneath."""
        return self.a.shape(parent, name, shape, pos, size, tint, material, rot=rot, solid=solid, layer=layer,
                            nav=nav, inset=inset)

    def mound(self, p, length, half_width, height, tint, material, thick=1.0):
        """A walkable ridge (layer Ground): two slabs leaning together to a sharp crest along the
        piece's z axis, as gentle as a ramp."""
        ang = math.atan2(height, half_width)
        side = math.hypot(half_width, height)
        for i, s in enumerate((-1, 1)):
            cx = s * (half_width / 2 - thick / 2 * math.sin(ang))
            cy = height / 2 - thick / 2 * math.cos(ang)
            self.part(p, "Slope_%d" % (i + 1), "Cube", (cx, cy, 0), (side, thick, length),
                      shade(tint, 1.0 if s < 0 else 0.97), material, rot=(0, 0, -s * math.degrees(ang)), solid=True,
                      layer="Ground")
            # Rounded ends over the slabs' cut faces (drawn only: the ends are no walking ground).
            self.part(p, "End_%d" % (i + 1), "Sphere", (0, 0, s * length / 2), (2 * half_width, 2 * height,
                      1.4 * half_width), tint, material)

    # ---- markings (cosmetic, hidden at the lowest quality)
    def stripe(self, x0, z0, x1, z1, width, tint, material, y=0.02, name="Marking"):
        length = math.hypot(x1 - x0, z1 - z0)
        yaw = math.degrees(math.atan2(x1 - x0, z1 - z0))
        self.a.shape("Details", self.a.unique("Details", name), "Cube", ((x0 + x1) / 2, y, (z0 + z1) / 2),
                     (width, 0.02, length), tint, material, rot=(0, yaw, 0), solid=False)

    def patch(self, cx, cz, w, d, tint, material, y=0.015, rot=0.0, name="Patch", group="Ground"):
        self.a.shape(group, self.a.unique(group, name), "Cube", (cx, y - 0.01, cz), (w, 0.02, d), tint, material,
                     rot=(0, rot, 0), solid=False)

    # ---- lava (volcano arenas)
    def lava_pools(self, material, rim_tint, rim_material):
        g = self.a.group("Lava")
        for i, (cx, cz) in enumerate(LAVA_CENTRES):
            n = g.add(Node("Lava_%d" % (i + 1), pos=(cx, 0, cz), layer="Ground"))
            n.comp("BoxCollider", navigation=True, size=[LAVA_SIDE, 0.2, LAVA_SIDE], center=[0, 0.0, 0])
            n.comp("GroundLavaControl")
            surf = n.add(Node("Surface", pos=(0, 0.11, 0), scale=(LAVA_SIDE / 10, 1, LAVA_SIDE / 10)))
            surf.comp("MeshRenderer", shape="Plane", material=material, color="#ffffff")
            surf.comp("LavaFlowControlUV", flowSpeedX=3.0, flowSpeedY=5.0)
            # A cooled crust round the pool.
            for k, (dx, dz, w, d) in enumerate(((0, 1, 1, 0), (0, -1, 1, 0), (1, 0, 0, 1), (-1, 0, 0, 1))):
                size = (LAVA_SIDE + 1.6 if w else 0.8, 0.35, LAVA_SIDE + 1.6 if d else 0.8)
                pos = (dx * (LAVA_SIDE / 2 + 0.4), 0.12, dz * (LAVA_SIDE / 2 + 0.4))
                n.add(Node("Rim_%d" % (k + 1), pos=pos, scale=size)).comp(
                    "MeshRenderer", shape="Cube", material=rim_material, color=colour(rim_tint))

    def build(self, layout):
        self.ground()
        self.walls()
        self.containment()
        self.apron()
        self.backdrop()
        layout(self)
        self.drop_zone()
        if self.a.name == "chengShi_JianMie_01":
            self.a.build_tutorial(self.fence_color())
        return self.a

    def drop_zone(self):
        """Where the player's robot comes down: a glowing ring on the ground."""
        x, _, z = design.PLAYER_START_DEFENSE if self.a.mode == "Defense" else design.PLAYER_START
        self.a.shape("Details", "DropZone", "Cylinder", (x, 0.03, z), (9, 0.02, 9), self.zone_color, "Arena/Glow",
                     solid=False)
        self.a.shape("Details", "DropZoneInner", "Cylinder", (x, 0.04, z), (7.8, 0.02, 7.8),
                     shade(self.ground_tint, 0.8), "Arena/Paint", solid=False)
        for i in range(4):
            ang = math.radians(45 + 90 * i)
            self.a.shape("Details", "DropZoneMark_%d" % (i + 1), "Cube", (x + 3.2 * math.sin(ang), 0.05,
                         z + 3.2 * math.cos(ang)), (0.35, 0.02, 1.4), self.zone_color, "Arena/Glow",
                         rot=(0, math.degrees(ang), 0), solid=False)

    zone_color = "#46d0ff"

    def fence_color(self):
        return [0.35, 0.9, 1.0, 0.35]
