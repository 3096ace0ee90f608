#!/usr/bin/env python3
"""Generates Halvaster's visual models: robots, weapons, enemies, bosses, projectiles and effects.

Writes one engine template per model to resources/templates/models/<kind>/<Name>.json: a tree of
built-in shapes with materials, named nodes, an Animation component with the model's clips, and
the particle systems, trails and lines of effects. No gameplay component is written here: the
gameplay templates nest these models and fit their components onto the named nodes (see
resources/templates/models/README.md for the node and clip names).

    python3 tools/gen_models.py            # write the files
    python3 tools/gen_models.py --check    # regenerate in memory and compare with the files

Standard library only, deterministic: the same bytes on every run.
"""

import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "resources", "templates", "models")

# Renderer budgets a model must stay under (walkers and weapons, bosses).
MAX_SHAPES = 40
MAX_SHAPES_BOSS = 80

# --------------------------------------------------------------------------
# Materials (defined in resources/materials.json; colours come from the renderer tint)
# --------------------------------------------------------------------------
PAINT = "Model/Paint"      # lit, plain
METAL = "Model/Metal"      # lit, fine grit texture
PANEL = "Model/Panel"      # lit, panel grid texture (buildings)
GLOW = "Model/Glow"        # unlit: emissive lights and visors
TRACK = "Model/Track"      # lit stripes, scrolled by the tank's track control
SHADOW = "Model/Shadow"    # soft dark blob under walkers
FX_GLOW = "Model/FxGlow"   # additive soft sprite (particles, flashes)
FX_SOLID = "Model/FxSolid" # additive untextured (flame cones, tracer cores)
FX_SMOKE = "Model/FxSmoke" # alpha-blended smoke puffs
FX_TRAIL = "Model/FxTrail" # alpha-blended soft ribbon (smoke trails)
FX_BEAM = "Model/FxBeam"   # additive soft ribbon (tracers, energy trails, rings)
FX_ALPHA = "Model/FxAlpha" # alpha-blended untextured (warning discs)


EXTRA_BUILDERS = []  # functions giving [(relative name, tree, renderer budget)]


# --------------------------------------------------------------------------
# Tree helpers
# --------------------------------------------------------------------------
def r(x):
    v = round(float(x), 3)
    if v == 0:
        return 0
    if v == int(v):
        return int(v)
    return v


def vec(v):
    return [r(x) for x in v]


def node(name, pos=(0, 0, 0), rot=None, scale=None, comps=None, kids=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if any(abs(x) > 1e-9 for x in pos):
        n["position"] = vec(pos)
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        n["rotation"] = vec(rot)
    if scale is not None:
        n["scale"] = vec(scale)
    if comps:
        n["components"] = comps
    if kids:
        n["children"] = kids
    return n


# Rotations that turn a shape's own y axis (cylinder, capsule and cone height) onto an axis.
AXIS = {"y": None, "-y": (180, 0, 0), "z": (90, 0, 0), "-z": (-90, 0, 0), "x": (0, 0, -90), "-x": (0, 0, 90)}


def renderer(shape, color, mat=PAINT):
    c = {"type": "MeshRenderer", "shape": shape, "material": mat}
    if color:
        c["color"] = color
    return c


def box(name, pos, size, color, mat=PAINT, rot=None, kids=None, active=True):
    return node(name, pos, rot, size, [renderer("Cube", color, mat)], kids, active)


def ball(name, pos, size, color, mat=PAINT, rot=None, kids=None, active=True):
    if not isinstance(size, (tuple, list)):
        size = (size, size, size)
    return node(name, pos, rot, size, [renderer("Sphere", color, mat)], kids, active)


def _along(shape, name, pos, diam, length, color, axis, mat, rot, kids, active, half):
    if not isinstance(diam, (tuple, list)):
        diam = (diam, diam)
    scale = (diam[0], length * (0.5 if half else 1.0), diam[1])
    return node(name, pos, rot if rot is not None else AXIS[axis], scale, [renderer(shape, color, mat)], kids, active)


def cyl(name, pos, diam, length, color, axis="y", mat=PAINT, rot=None, kids=None, active=True):
    return _along("Cylinder", name, pos, diam, length, color, axis, mat, rot, kids, active, True)


def cap(name, pos, diam, length, color, axis="y", mat=PAINT, rot=None, kids=None, active=True):
    return _along("Capsule", name, pos, diam, length, color, axis, mat, rot, kids, active, True)


def cone(name, pos, diam, length, color, axis="y", mat=PAINT, rot=None, kids=None, active=True):
    return _along("Cone", name, pos, diam, length, color, axis, mat, rot, kids, active, False)


def quad_up(name, pos, size, color, mat, active=True):
    """A quad lying flat, facing up."""
    return node(name, pos, (90, 0, 0), (size[0], size[1], 1), [renderer("Quad", color, mat)], None, active)


def rgba(hex_or_list, a=None):
    if isinstance(hex_or_list, str):
        h = hex_or_list.lstrip("#")
        c = [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]
        alpha = int(h[6:8], 16) / 255.0 if len(h) == 8 else 1.0
    else:
        c = list(hex_or_list[:3])
        alpha = hex_or_list[3] if len(hex_or_list) > 3 else 1.0
    if a is not None:
        alpha = a
    return [r(c[0]), r(c[1]), r(c[2]), r(alpha)]


def particles(mat=FX_GLOW, color=None, **kw):
    """A ParticleSystem component; keyword names are the component's field names."""
    c = {"type": "ParticleSystem", "material": mat}
    if color:
        c["color"] = color
    order = ["duration", "looping", "playOnAwake", "startDelay", "startLifetime", "startSpeed", "startSize",
             "startColor", "endColor", "endSize", "gravityModifier", "emissionRate", "maxParticles", "shape",
             "shapeRadius", "shapeAngle", "simulationSpace", "randomness", "bursts"]
    for k in order:
        if k in kw:
            v = kw.pop(k)
            if k in ("startColor", "endColor"):
                v = rgba(v)
            elif k == "bursts":
                v = [{"time": r(t), "count": int(n)} for t, n in v]
            elif isinstance(v, float):
                v = r(v)
            c[k] = v
    if kw:
        raise ValueError("unknown particle fields: %s" % sorted(kw))
    return c


def near_fading(tree, distance, keep=()):
    """Marks every renderer of the node tree to fade out within `distance` in front of the camera's
    near plane (the nodes named in `keep`, and what hangs under them, stay whole)."""
    if tree.get("name") in keep:
        return tree
    for c in tree.get("components", []):
        if c["type"] in ("MeshRenderer", "ParticleSystem", "LineRenderer", "TrailRenderer"):
            c["nearFade"] = r(distance)
    for k in tree.get("children", []):
        near_fading(k, distance, keep)
    return tree


def burst_fx(name, pos=(0, 0, 0), rot=None, active=True, **kw):
    """A one-shot particle node: bursts, no looping, not started on awake unless asked."""
    kw.setdefault("duration", 0.5)
    kw.setdefault("looping", False)
    kw.setdefault("playOnAwake", False)
    kw.setdefault("emissionRate", 0)
    mat = kw.pop("mat", FX_GLOW)
    return node(name, pos, rot, None, [particles(mat, **kw)], None, active)


def line(points, width, start_color, end_color=None, mat=FX_BEAM, world=False, end_width=None):
    c = {"type": "LineRenderer", "material": mat, "positions": [vec(p) for p in points], "useWorldSpace": world,
         "startWidth": r(width), "endWidth": r(width if end_width is None else end_width),
         "startColor": rgba(start_color), "endColor": rgba(end_color if end_color else start_color)}
    return c


def circle(radius, n=24, y=0.0, plane="xz"):
    pts = []
    for i in range(n + 1):
        a = 2 * math.pi * i / n
        if plane == "xz":
            pts.append((radius * math.cos(a), y, radius * math.sin(a)))
        else:
            pts.append((radius * math.cos(a), radius * math.sin(a), y))
    return pts


def trail(time, width, start_color, end_color, mat=FX_TRAIL, end_width=0.0, min_dist=0.5):
    return {"type": "TrailRenderer", "material": mat, "time": r(time), "startWidth": r(width),
            "endWidth": r(end_width), "startColor": rgba(start_color), "endColor": rgba(end_color),
            "minVertexDistance": r(min_dist)}


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[r(k) for k in key] for key in keys]}


def clip(name, length, wrap, curves):
    return {"name": name, "length": r(length), "wrapMode": wrap, "curves": curves}


def animation(clips, default, auto=True):
    return {"type": "Animation", "clip": default, "playAutomatically": auto, "wrapMode": "Once", "clips": clips}


def look_rotation(frm, to):
    """Euler angles (pitch, yaw, 0) that face from frm toward to (a positive pitch lowers the nose)."""
    d = [to[i] - frm[i] for i in range(3)]
    horiz = math.hypot(d[0], d[2])
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = -math.degrees(math.atan2(d[1], horiz))
    return (pitch, yaw, 0)


def mirror(n):
    """A deep copy of a node with x positions negated and names' L/R swapped (for symmetric parts)."""
    m = json.loads(json.dumps(n))

    def walk(x):
        x["name"] = swap_side(x["name"])
        if "position" in x:
            x["position"][0] = r(-x["position"][0])
        if "rotation" in x:
            x["rotation"][1] = r(-x["rotation"][1])
            x["rotation"][2] = r(-x["rotation"][2])
        for k in x.get("children", []):
            walk(k)
    walk(m)
    return m


def swap_side(name):
    if name.endswith("L"):
        return name[:-1] + "R"
    if name.endswith("R"):
        return name[:-1] + "L"
    if name.endswith("Left"):
        return name[:-4] + "Right"
    if name.endswith("Right"):
        return name[:-5] + "Left"
    return name


# --------------------------------------------------------------------------
# Palettes
# --------------------------------------------------------------------------
def palette(main, second, dark, trim, glow, flame_core, flame_outer):
    return {"main": main, "second": second, "dark": dark, "trim": trim, "glow": glow,
            "flame_core": flame_core, "flame_outer": flame_outer}


# The player's side: white and blue with cyan lights and blue-white jets.
PLAYER = palette("#e9edf2", "#2f6fd6", "#3a4352", "#9aa6b8", "#5fe3ff", "#dff6ff", "#3f8cff")
PLAYER_GOLD = palette("#f1f3f6", "#2b5fc4", "#2f3644", "#e0b34a", "#7ff0ff", "#e8fbff", "#4aa0ff")
# Enemies by feel: grey and orange scouts, red line troops, dark red and black heavies.
ENEMY_GREY = palette("#7b8089", "#e07a22", "#2d3036", "#a9adb4", "#ffb347", "#fff0c8", "#ff8a2a")
ENEMY_RED = palette("#c23a2e", "#5b5f66", "#2a2b30", "#d8d2c8", "#ff5a3c", "#fff0c8", "#ff7a2a")
ENEMY_ORANGE = palette("#dd7f26", "#464a52", "#26282d", "#cfc7b8", "#ffcf4a", "#fff4cc", "#ff9630")
ENEMY_DARK = palette("#7e2520", "#34363c", "#1c1d21", "#c2523c", "#ff3b2a", "#ffe0b0", "#ff5a1e")
ENEMY_STEEL = palette("#8d939c", "#b3312a", "#2b2e34", "#d5d8dc", "#ff4e3a", "#fff0c8", "#ff7a2a")
NEUTRAL_HAZARD = palette("#e3b23c", "#2c2e33", "#1f2024", "#f2efe6", "#ffd24a", "#fff4cc", "#ff9a30")


# --------------------------------------------------------------------------
# Shared parts
# --------------------------------------------------------------------------
def thruster(name, pos, rot, length, diam, pal, active=False):
    """A jet flame pointing along its node's +z (the thruster control spins it about z). Its own
    Animation loops "ThrusterUV", a flicker of the two cones."""
    core_len, outer_len = length * 0.75, length
    kids = [
        cone("Core", (0, 0, core_len * 0.5), diam * 0.55, core_len, pal["flame_core"], "z", FX_SOLID),
        cone("Outer", (0, 0, outer_len * 0.5), diam, outer_len, pal["flame_outer"], "z", FX_SOLID),
    ]
    # A cone's apex is its +y; turned onto +z, its base sits at the nozzle and its tip downstream.
    flick = clip("ThrusterUV", 0.18, "Loop", [
        curve("Core", "scale", [[0, diam * 0.55, core_len, diam * 0.55], [0.09, diam * 0.5, core_len * 1.25, diam * 0.5],
                                [0.18, diam * 0.55, core_len, diam * 0.55]]),
        curve("Outer", "scale", [[0, diam, outer_len, diam], [0.06, diam * 1.08, outer_len * 0.85, diam * 1.08],
                                 [0.13, diam * 0.95, outer_len * 1.15, diam * 0.95], [0.18, diam, outer_len, diam]]),
    ])
    return node(name, pos, rot, None, [animation([flick], "ThrusterUV")], kids, active)


def shadows(radius_x, radius_z):
    low = node("ShadowLow", (0, 0.04, 0), None, None, None,
               [quad_up("Blob", (0, 0, 0), (radius_x * 2.2, radius_z * 2.2), "#00000099", SHADOW)])
    high = node("ShadowHigh", (0, 0.04, 0), None, None, None,
                [quad_up("Soft", (0, 0, 0), (radius_x * 2.8, radius_z * 2.8), "#000000b0", SHADOW)], active=False)
    return [low, high]


def exhaust_particles(name, pos, pal, size=1.3, rate=40):
    """Flight exhaust (`flyBack`): a looping jet of glowing puffs pointing down; played by code."""
    return node(name, pos, (90, 0, 0), None, [particles(
        FX_GLOW, duration=1.0, looping=True, playOnAwake=False, startLifetime=0.35, startSpeed=14.0,
        startSize=size, startColor=pal["flame_outer"], endColor=rgba(pal["flame_outer"], 0.0), endSize=0.25,
        emissionRate=rate, maxParticles=24, shape="Cone", shapeRadius=0.3, shapeAngle=12.0,
        simulationSpace="World", randomness=0.4)])


# --------------------------------------------------------------------------
# Walkers: the biped rig shared by the player robots, the AI robots, the courier and two bosses
# --------------------------------------------------------------------------
def sample(keys, t):
    """Linear value of a looping 1-second scalar curve [(t, v), ...] at time t."""
    t %= 1.0
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t0 <= t <= t1:
            return v0 + (v1 - v0) * ((t - t0) / (t1 - t0) if t1 > t0 else 0)
    return keys[-1][1]


def shifted(keys, phase):
    times = sorted(set([0.0, 1.0] + [((t + phase) % 1.0) for t, _ in keys]))
    return [(t, sample(keys, t - phase)) for t in times]


def scaled(keys, k, offset=0.0):
    return [(t, v * k + offset) for t, v in keys]


def rot_x(keys, length=1.0):
    return [[t * length, v, 0, 0] for t, v in keys]


def biped_geometry(sp):
    s = sp["s"]
    g = {}
    g["thigh"], g["shin"] = sp["thigh"] * s, sp["shin"] * s
    fw, fh, fl = (x * s for x in sp["foot"])
    g["foot"] = (fw, fh, fl)
    g["hipY"] = g["thigh"] + g["shin"] + fh * 0.55
    pw, ph, pd = (x * s for x in sp["pelvis"])
    g["pelvis"] = (pw, ph, pd)
    g["waist"] = g["hipY"] + ph * 0.55
    aw, ah, ad = (x * s for x in sp["abdomen"])
    cw, ch, cd = (x * s for x in sp["chest"])
    g["abdomen"], g["chest"] = (aw, ah, ad), (cw, ch, cd)
    g["chestTop"] = ah + ch
    hw, hh, hd = (x * s for x in sp["head"])
    g["head"] = (hw, hh, hd)
    padw, padh, padd = (x * s for x in sp["pad"])
    g["pad"] = (padw, padh, padd)
    g["armD"], g["upperArm"] = sp["arm_d"] * s, sp["upper_arm"] * s
    g["forearm"] = tuple(x * s for x in sp["forearm"])
    g["shoulderX"] = cw * 0.5 + g["armD"] * 0.45 + sp.get("shoulder_gap", 0.15) * s
    g["shoulderY"] = g["chestTop"] - padh * 0.55
    g["elbowY"] = g["shoulderY"] - g["upperArm"]
    g["mountZ"] = g["forearm"][2] * 0.75
    g["legSep"] = sp["leg_sep"] * s
    bw, bh, bd = (x * s for x in sp["backpack"])
    g["backpack"] = (bw, bh, bd)
    g["bpY"] = ah + ch * 0.55
    g["bpZ"] = -(cd * 0.5 + bd * 0.5 - 0.05 * s)
    g["height"] = g["waist"] + g["chestTop"] + hh
    return g


def biped_leg(side, sp, g, pal):
    """One leg, hanging from its hip joint: Hip (swing) / Knee / Ankle pivots with their meshes."""
    sx = -1 if side == "L" else 1
    s = sp["s"]
    lw = sp["leg_w"] * s
    fw, fh, fl = g["foot"]
    thigh, shin = g["thigh"], g["shin"]
    style = sp.get("leg_style", "box")
    ankle_kids = [box("Foot", (0, -fh * 0.45, fl * 0.18), (fw, fh, fl), pal["dark"], METAL)]
    if sp.get("toe_glow"):
        ankle_kids.append(box("ToeLight", (0, -fh * 0.3, fl * 0.68), (fw * 0.6, fh * 0.2, 0.08 * s), pal["glow"], GLOW))
    knee_kids = [
        ball("KneeCap", (0, 0, lw * 0.2), (lw * 1.05, lw * 1.05, lw * 1.05), pal["second"]),
        (cap("Shin", (0, -shin * 0.5, 0.02 * s), (lw * 1.2, lw * 1.35), shin, pal["main"]) if style == "round" else
         box("Shin", (0, -shin * 0.5, 0.02 * s), (lw * 1.1, shin, lw * 1.3), pal["main"])),
        node("Ankle" + side, (0, -shin, 0), kids=ankle_kids),
    ]
    if sp.get("shin_armor", True):
        knee_kids.insert(2, box("ShinPlate", (0, -shin * 0.42, lw * 0.7), (lw * 0.9, shin * 0.6, lw * 0.25), pal["second"]))
    hip_kids = [
        box("Thigh", (0, -thigh * 0.5, 0), (lw, thigh, lw * 1.05), pal["dark"], METAL),
        node("Knee" + side, (0, -thigh, 0), kids=knee_kids),
    ]
    if sp.get("thigh_armor", False):
        hip_kids.insert(1, box("ThighPlate", (sx * lw * 0.55, -thigh * 0.42, 0), (lw * 0.3, thigh * 0.75, lw * 1.0), pal["main"]))
    return node("Hip" + side, (sx * g["legSep"], 0, 0), kids=hip_kids)


def head_parts(sp, g, pal):
    hw, hh, hd = g["head"]
    y = g["chestTop"] + hh * 0.42
    z = g["chest"][2] * 0.12
    style = sp.get("head_style", "visor")
    s = sp["s"]
    if style == "visor":
        kids = [box("Visor", (0, hh * 0.08, hd * 0.5), (hw * 0.8, hh * 0.22, 0.06 * s), pal["glow"], GLOW)]
        return box("Cockpit", (0, y, z), (hw, hh, hd), pal["main"], kids=kids)
    if style == "mono":
        kids = [ball("Eye", (0, hh * 0.05, hd * 0.45), (hh * 0.45, hh * 0.45, hh * 0.2), pal["glow"], GLOW)]
        return ball("Cockpit", (0, y, z), (hw, hh, hd), pal["main"], kids=kids)
    if style == "dome":
        kids = [box("Visor", (0, hh * 0.05, hd * 0.46), (hw * 0.7, hh * 0.18, 0.06 * s), pal["glow"], GLOW)]
        return ball("Cockpit", (0, y, z), (hw, hh, hd), pal["second"], kids=kids)
    # "low": a squat sensor block sunk between the shoulders
    kids = [box("Visor", (0, 0, hd * 0.5), (hw * 0.9, hh * 0.25, 0.06 * s), pal["glow"], GLOW)]
    return box("Cockpit", (0, y - hh * 0.3, z + hd * 0.1), (hw, hh * 0.7, hd), pal["dark"], METAL, kids=kids)


def biped_torso(sp, g, pal):
    s = sp["s"]
    aw, ah, ad = g["abdomen"]
    cw, ch, cd = g["chest"]
    padw, padh, padd = g["pad"]
    fw_, fh_, fl_ = g["forearm"]
    kids = [
        box("Abdomen", (0, ah * 0.5, 0), (aw, ah, ad), pal["dark"], METAL),
        box("Chest", (0, ah + ch * 0.5, 0), (cw, ch, cd), pal["main"]),
        box("ChestPlate", (0, ah + ch * 0.42, cd * 0.5), (cw * 0.7, ch * 0.55, 0.2 * s), pal["second"]),
        box("Core", (0, ah + ch * 0.42, cd * 0.5 + 0.1 * s), (cw * 0.22, ch * 0.16, 0.08 * s), pal["glow"], GLOW),
        head_parts(sp, g, pal),
    ]
    for side in ("L", "R"):
        sx = -1 if side == "L" else 1
        arm = node("Shoulder" + side, (sx * g["shoulderX"], g["shoulderY"], 0), kids=[
            box("Pad", (sx * padw * 0.12, padh * 0.3, 0), (padw, padh, padd), pal["second"]),
            box("UpperArm", (0, -g["upperArm"] * 0.5, 0), (g["armD"], g["upperArm"], g["armD"]), pal["dark"], METAL),
            box("Forearm", (0, -g["upperArm"], fl_ * 0.5 - fw_ * 0.3), (fw_, fh_, fl_), pal["main"]),
        ])
        kids.append(arm)
    bw, bh, bd = g["backpack"]
    bpy, bpz = g["bpY"], g["bpZ"]
    kids.append(box("Backpack", (0, bpy, bpz), (bw, bh, bd), pal["dark"], METAL, kids=[]))
    nz = bw * 0.28
    for i, x in enumerate((-nz, nz)):
        kids.append(cyl("Nozzle%d" % (i + 1), (x, bpy - bh * 0.5 - 0.15 * s, bpz), 0.55 * s, 0.5 * s, pal["trim"], "y", METAL))
    kids.append(thruster("ThrusterUp", (0, bpy, bpz - bd * 0.5), (0, 180, 0), 2.6 * s, 1.0 * s, pal))
    kids.append(thruster("ThrusterDown_01", (-nz, bpy - bh * 0.5 - 0.4 * s, bpz), (90, 0, 0), 2.2 * s, 0.8 * s, pal))
    kids.append(thruster("ThrusterDown_02", (nz, bpy - bh * 0.5 - 0.4 * s, bpz), (90, 0, 0), 2.2 * s, 0.8 * s, pal))
    kids.append(exhaust_particles("FlyBack", (0, bpy - bh * 0.5 - 0.5 * s, bpz), pal, 1.3 * s))
    for extra in sp.get("extras", []):
        kids.extend(extra(sp, g, pal))
    # Gameplay anchors (empty nodes): weapon mounts, aim and lock points.
    mx, my, mz = g["shoulderX"], g["elbowY"], g["mountZ"]
    kids += [
        node("MountLeft", (-mx, my, mz)),
        node("MountRight", (mx, my, mz)),
    ]
    if sp.get("top_mount", True):
        ty, tz = g["chestTop"] + g["head"][1] * 0.9 + 0.35 * s, -cd * 0.5
        kids.append(box("TopRack", (0, ty - 0.55 * s, tz - 0.2 * s), (1.1 * s, 0.5 * s, 1.2 * s), pal["dark"], METAL))
        kids.append(node("MountTop", (0, ty, tz)))
    kids += [
        node("DamagePoint", (0, ah + ch * 0.5, 0)),
        node("Center", (0, g["chestTop"] + g["head"][1] + 1.6 * s, 0)),
        node("CenterLeft", (-mx, my, mz)),
        node("CenterRight", (mx, my, mz)),
        node("CenterEmitter", (0, my, mz)),
    ]
    return node("Torso", kids=kids)


def biped_clips(sp, g):
    """Walk (Zou), stand (ZhanLi), jump-fly tuck (QiTiao), dash lean (ChongCi), death (SiWang and
    SiWang_01) and landing (XiaLuo). Only pivots below xiaShen and shangShen are animated, never
    those two nodes themselves (the robot code turns them)."""
    s = sp["s"]
    heavy = sp.get("heavy", 0.0)          # 0 light .. 1 heavy: shorter stride, deeper bob
    stride = 1.0 - 0.35 * heavy
    bob = (0.18 + 0.22 * heavy) * s
    H = "xiaShen/Hips"
    T = "shangShen/Torso"
    C = T + "/Cockpit"
    legs = {side: (H + "/Hip" + side, H + "/Hip" + side + "/Knee" + side,
                   H + "/Hip" + side + "/Knee" + side + "/Ankle" + side) for side in ("L", "R")}
    hipL = [(0, -26), (0.25, -4), (0.5, 22), (0.62, 14), (0.82, -22), (1, -26)]
    kneeL = [(0, 4), (0.25, 10), (0.5, 8), (0.66, 62), (0.82, 30), (1, 4)]
    ankleL = [(0, 14), (0.25, -6), (0.5, -16), (0.66, -50), (0.82, -10), (1, 14)]
    bobK = [(0, -bob), (0.25, bob * 0.35), (0.5, -bob), (0.75, bob * 0.35), (1, -bob)]
    sway = [(0, -4), (0.5, 4), (1, -4)]
    walk = []
    for side, phase in (("L", 0.0), ("R", 0.5)):
        hp, kn, an = legs[side]
        walk.append(curve(hp, "rotation", rot_x(shifted(scaled(hipL, stride), phase))))
        walk.append(curve(kn, "rotation", rot_x(shifted(scaled(kneeL, stride), phase))))
        walk.append(curve(an, "rotation", rot_x(shifted(scaled(ankleL, stride), phase))))
    walk.append(curve(H, "position", [[t, 0, v, 0] for t, v in bobK]))
    walk.append(curve(H, "rotation", [[t, 0, v * stride, 0] for t, v in sway]))
    walk.append(curve(T, "position", [[t, 0, v, 0] for t, v in bobK]))
    walk.append(curve(T, "rotation", [[t, 3 + 2 * heavy, -v * 0.8 * stride, v * 0.5] for t, v in sway]))
    walk.append(curve(C, "rotation", [[0, 0, 0, 0], [0.5, 2, 0, 0], [1, 0, 0, 0]]))

    def pose(values, length, wrap, name, t_hold=None):
        """A clip from neutral to a held pose: values maps path -> (prop, xyz)."""
        th = t_hold if t_hold is not None else length
        cs = []
        for path, (prop, v) in values.items():
            cs.append(curve(path, prop, [[0] + list(v), [th] + list(v)] if prop == "scale" else
                            [[0, 0, 0, 0], [th] + list(v)]))
        return clip(name, length, wrap, cs)

    def neutral_legs():
        d = {}
        for side in ("L", "R"):
            for pth in legs[side]:
                d[pth] = ("rotation", (0, 0, 0))
        return d

    stand = [curve(p, "rotation", [[0, 0, 0, 0]]) for side in ("L", "R") for p in legs[side]]
    stand += [
        curve(H, "position", [[0, 0, 0, 0], [1.2, 0, -0.06 * s, 0], [2.4, 0, 0, 0]]),
        curve(H, "rotation", [[0, 0, 0, 0]]),
        curve(T, "position", [[0, 0, 0, 0], [1.2, 0, -0.09 * s, 0], [2.4, 0, 0, 0]]),
        curve(T, "rotation", [[0, 0, 0, 0], [1.2, 1.5, 0, 0], [2.4, 0, 0, 0]]),
        curve(C, "rotation", [[0, 0, 0, 0], [0.7, 0, -10, 0], [1.5, 0, 10, 0], [2.4, 0, 0, 0]]),
    ]
    # Jump-fly: legs tucked, body leaning a little forward.
    tuck = neutral_legs()
    tuck.update({legs["L"][0]: ("rotation", (-42, 0, 0)), legs["L"][1]: ("rotation", (78, 0, 0)),
                 legs["L"][2]: ("rotation", (-20, 0, 0)), legs["R"][0]: ("rotation", (-24, 0, 0)),
                 legs["R"][1]: ("rotation", (58, 0, 0)), legs["R"][2]: ("rotation", (-10, 0, 0)),
                 T: ("rotation", (8, 0, 0)), H: ("position", (0, 0.3 * s, 0))})
    jump = pose(tuck, 0.5, "ClampForever", "QiTiao", 0.3)
    # Dash: leaning into the rush, legs trailing.
    lean = neutral_legs()
    lean.update({legs["L"][0]: ("rotation", (24, 0, 0)), legs["L"][1]: ("rotation", (40, 0, 0)),
                 legs["L"][2]: ("rotation", (22, 0, 0)), legs["R"][0]: ("rotation", (36, 0, 0)),
                 legs["R"][1]: ("rotation", (62, 0, 0)), legs["R"][2]: ("rotation", (26, 0, 0)),
                 T: ("rotation", (16, 0, 0)), H: ("position", (0, 0.2 * s, -0.3 * s))})
    dash = pose(lean, 0.4, "ClampForever", "ChongCi", 0.25)
    # Death: a stagger back, then down onto both knees, slumped forward and to one side.
    th, sh = g["thigh"], g["shin"]
    kneel_h = th * math.cos(math.radians(70)) + sh * math.cos(math.radians(38))
    drop = -(th + sh - kneel_h) + 0.1 * s
    death_curves = []
    for side, (a, b, c) in (("L", (-70, 108, -30)), ("R", (-62, 100, -34))):
        hp, kn, an = legs[side]
        death_curves.append(curve(hp, "rotation", [[0, 0, 0, 0], [0.3, 8, 0, 0], [1.1, a, 0, 0]]))
        death_curves.append(curve(kn, "rotation", [[0, 0, 0, 0], [0.3, 10, 0, 0], [1.1, b, 0, 0]]))
        death_curves.append(curve(an, "rotation", [[0, 0, 0, 0], [1.1, c, 0, 0]]))
    death_curves += [
        curve(H, "position", [[0, 0, 0, 0], [0.3, 0, 0, -0.2 * s], [1.1, 0, drop, 0.3 * s]]),
        curve(H, "rotation", [[0, 0, 0, 0]]),
        curve(T, "position", [[0, 0, 0, 0], [0.3, 0, 0, -0.3 * s], [1.1, 0, drop, 0.6 * s], [1.4, 0, drop - 0.2 * s, 0.8 * s]]),
        curve(T, "rotation", [[0, 0, 0, 0], [0.3, -12, 0, 4], [1.1, 30, 6, 14], [1.4, 36, 8, 16]]),
        curve(C, "rotation", [[0, 0, 0, 0], [0.3, -10, 0, 0], [1.4, 28, 12, 0]]),
    ]
    death = clip("SiWang", 1.5, "ClampForever", death_curves)
    death01 = clip("SiWang_01", 1.5, "ClampForever", json.loads(json.dumps(death_curves)))
    # Landing: a heavy crouch on impact, then back up.
    dip = -(0.6 + 0.5 * heavy) * s
    land = []
    for side in ("L", "R"):
        hp, kn, an = legs[side]
        land.append(curve(hp, "rotation", [[0, -10, 0, 0], [0.12, -34, 0, 0], [0.6, 0, 0, 0]]))
        land.append(curve(kn, "rotation", [[0, 20, 0, 0], [0.12, 64, 0, 0], [0.6, 0, 0, 0]]))
        land.append(curve(an, "rotation", [[0, -10, 0, 0], [0.12, -30, 0, 0], [0.6, 0, 0, 0]]))
    land += [
        curve(H, "position", [[0, 0, 0, 0], [0.12, 0, dip, 0], [0.6, 0, 0, 0]]),
        curve(T, "position", [[0, 0, 0, 0], [0.12, 0, dip, 0.1 * s], [0.6, 0, 0, 0]]),
        curve(T, "rotation", [[0, 0, 0, 0], [0.12, 12, 0, 0], [0.6, 0, 0, 0]]),
    ]
    landing = clip("XiaLuo", 0.6, "Once", land)
    return [clip("Zou", 1.0, "Loop", walk), clip("ZhanLi", 2.4, "Loop", stand), jump, dash, death, death01, landing]


def camera_anchors(s, g):
    """The follow camera's anchors, looked up by path under shangShen."""
    return [
        node("cameraNormalPos", (0, 6.5 * max(1.0, s * 0.9), -20)),
        node("cameraFlyPos", (0, 8.5 * max(1.0, s * 0.9), -24)),
        node("cameraDir", (0, 3.0 * s, 0)),
        node("cameraDirToPlayer", (0, 3.0 * s, 0)),
    ]


def biped(name, sp, pal, anchors=True):
    g = biped_geometry(sp)
    s = sp["s"]
    pw, ph, pd = g["pelvis"]
    hips_kids = [box("Pelvis", (0, ph * 0.2, 0), (pw, ph, pd), pal["dark"], METAL)]
    hips_kids += [biped_leg("L", sp, g, pal), biped_leg("R", sp, g, pal)]
    shang = [biped_torso(sp, g, pal)]
    if anchors:
        shang += camera_anchors(s, g)
    kids = [
        node("xiaShen", (0, g["hipY"], 0), kids=[node("Hips", kids=hips_kids)]),
        node("shangShen", (0, g["waist"], 0), kids=shang),
    ]
    kids += shadows(max(g["chest"][0], pw) * 0.55, max(g["foot"][2], g["chest"][2]) * 0.7)
    return node(name, comps=[animation(biped_clips(sp, g), "ZhanLi")], kids=kids), g


# Extras bolted onto a walker's torso: each returns nodes under shangShen/Torso.
def ext_antenna(side="R", length=1.6):
    def make(sp, g, pal):
        s = sp["s"]
        sx = -1 if side == "L" else 1
        hw, hh, hd = g["head"]
        x, y = sx * hw * 0.4, g["chestTop"] + hh * 0.8
        return [cyl("Antenna", (x, y + length * s * 0.5, -hd * 0.2), 0.08 * s, length * s, pal["trim"], mat=METAL),
                ball("AntennaTip", (x, y + length * s, -hd * 0.2), 0.2 * s, pal["glow"], GLOW)]
    return make


def ext_fins(span=2.2, tilt=28):
    def make(sp, g, pal):
        s = sp["s"]
        bw, bh, bd = g["backpack"]
        y, z = g["bpY"] + bh * 0.25, g["bpZ"] - bd * 0.1
        out = []
        for side, sx in (("L", -1), ("R", 1)):
            out.append(box("Fin" + side, (sx * (bw * 0.5 + span * s * 0.45), y + span * s * 0.2, z),
                           (span * s, 0.16 * s, bd * 0.9), pal["second"], rot=(0, sx * 12, sx * tilt)))
        return out
    return make


def ext_radar():
    def make(sp, g, pal):
        s = sp["s"]
        x = -g["shoulderX"]
        y = g["shoulderY"] + g["pad"][1] * 0.8
        return [cyl("RadarPost", (x, y + 0.3 * s, -0.3 * s), 0.15 * s, 0.6 * s, pal["dark"], mat=METAL),
                ball("RadarDish", (x, y + 0.75 * s, -0.3 * s), (1.2 * s, 0.25 * s, 1.2 * s), pal["trim"], rot=(-25, 0, 0))]
    return make


def ext_vents():
    def make(sp, g, pal):
        s = sp["s"]
        aw, ah, ad = g["abdomen"]
        cw, ch, cd = g["chest"]
        y = ah + ch * 0.55
        return [box("Vent" + side, (sx * cw * 0.5, y, cd * 0.15), (0.06 * s, ch * 0.45, cd * 0.4), pal["glow"], GLOW)
                for side, sx in (("L", -1), ("R", 1))]
    return make


def ext_crest():
    def make(sp, g, pal):
        s = sp["s"]
        hw, hh, hd = g["head"]
        return [box("Crest", (0, g["chestTop"] + hh * 0.95, g["chest"][2] * 0.12 - hd * 0.05),
                    (0.12 * s, hh * 0.5, hd * 1.1), pal["second"], rot=(-12, 0, 0))]
    return make


def ext_stacks(height=1.4):
    def make(sp, g, pal):
        s = sp["s"]
        bw, bh, bd = g["backpack"]
        y = g["bpY"] + bh * 0.5 + height * s * 0.5
        return [cyl("Stack" + side, (sx * bw * 0.3, y, g["bpZ"] - bd * 0.15), 0.45 * s, height * s, pal["dark"], mat=METAL)
                for side, sx in (("L", -1), ("R", 1))]
    return make


def ext_horns():
    def make(sp, g, pal):
        s = sp["s"]
        hw, hh, hd = g["head"]
        y = g["chestTop"] + hh * 0.7
        return [cone("Horn" + side, (sx * hw * 0.55, y, g["chest"][2] * 0.12), 0.3 * s, 1.0 * s, pal["trim"],
                     rot=(-30, 0, -sx * 35)) for side, sx in (("L", -1), ("R", 1))]
    return make


def robot_build(s, **kw):
    sp = {"s": s, "thigh": 2.0, "shin": 1.9, "foot": (1.0, 0.45, 1.7), "leg_w": 0.8, "leg_sep": 0.75,
          "pelvis": (2.0, 0.7, 1.3), "abdomen": (1.5, 0.7, 1.2), "chest": (3.0, 1.9, 2.0),
          "head": (1.0, 0.85, 1.0), "pad": (1.2, 0.8, 1.4), "arm_d": 0.6, "upper_arm": 1.0,
          "forearm": (0.8, 0.8, 1.6), "backpack": (2.0, 1.6, 1.0)}
    sp.update(kw)
    return sp


PLAYER_ROBOTS = [
    # (name, body proportions, palette): Rook, Warden, Bastion, Striker, Titan and Valkyrie, by robot group.
    ("Rook", robot_build(1.0, top_mount=False, head_style="visor", extras=[ext_antenna("R", 1.3)]), PLAYER),
    ("Warden", robot_build(1.05, head_style="dome", pad=(1.4, 0.9, 1.5), extras=[ext_radar(), ext_vents()]), PLAYER),
    ("Bastion", robot_build(1.15, heavy=0.7, head_style="low", thigh=1.80, shin=1.75, leg_w=1.05, leg_sep=0.9,
                           chest=(3.5, 2.0, 2.3), pad=(1.7, 1.1, 1.8), foot=(1.3, 0.5, 1.9), backpack=(2.4, 1.7, 1.1),
                           extras=[ext_stacks(1.2)]), PLAYER),
    ("Striker", robot_build(0.95, head_style="mono", thigh=2.20, shin=2.10, leg_w=0.7, chest=(2.7, 1.8, 1.8),
                           pad=(1.0, 0.7, 1.3), backpack=(1.8, 1.5, 1.1),
                           extras=[ext_fins(2.0, 30), ext_crest()]), PLAYER),
    ("Titan", robot_build(1.3, heavy=1.0, head_style="low", thigh=1.75, shin=1.70, leg_w=1.1, leg_sep=0.95,
                         pelvis=(2.4, 0.8, 1.5), chest=(3.8, 2.2, 2.5), pad=(1.8, 1.2, 1.9), foot=(1.4, 0.55, 2.0),
                         backpack=(2.6, 1.9, 1.2), extras=[ext_stacks(1.6), ext_vents()]), PLAYER),
    ("Valkyrie", robot_build(1.1, head_style="visor", thigh=2.15, shin=2.05, leg_w=0.75, chest=(2.9, 1.9, 1.9),
                            pad=(1.1, 0.75, 1.4), extras=[ext_fins(2.6, 22), ext_crest()]),
     PLAYER_GOLD),
]

AI_ROBOTS = [
    # By AIRobots index: Scout, Trooper, Lancer, Brute, Sentinel, Juggernaut, Escort, Escort Heavy.
    ("Scout", robot_build(0.85, head_style="mono", thigh=2.10, shin=2.00, leg_w=0.65, chest=(2.5, 1.6, 1.7),
                         pad=(0.9, 0.6, 1.1), extras=[ext_antenna("L", 1.8)]), ENEMY_GREY),
    ("Trooper", robot_build(1.0, head_style="visor", extras=[ext_vents()]), ENEMY_RED),
    ("Lancer", robot_build(1.0, head_style="dome", thigh=2.10, shin=2.00, leg_w=0.72, extras=[ext_fins(1.8, 35)]),
     ENEMY_ORANGE),
    ("Brute", robot_build(1.2, heavy=0.8, head_style="low", thigh=1.75, shin=1.70, leg_w=1.05, leg_sep=0.9,
                         chest=(3.6, 2.0, 2.3), pad=(1.7, 1.1, 1.8), foot=(1.3, 0.5, 1.9), extras=[ext_horns()]),
     ENEMY_DARK),
    ("Sentinel", robot_build(1.1, head_style="dome", thigh=2.20, shin=2.10, extras=[ext_crest(), ext_radar()]), ENEMY_STEEL),
    ("Juggernaut", robot_build(1.35, heavy=1.0, head_style="low", thigh=1.70, shin=1.65, leg_w=1.15, leg_sep=1.0,
                              pelvis=(2.5, 0.8, 1.5), chest=(3.9, 2.2, 2.6), pad=(1.9, 1.2, 2.0), foot=(1.4, 0.55, 2.0),
                              backpack=(2.6, 1.9, 1.2), extras=[ext_stacks(1.5), ext_horns()]), ENEMY_DARK),
    ("Escort", robot_build(0.9, head_style="visor", leg_w=0.72, extras=[ext_antenna("R", 1.4)]), ENEMY_GREY),
    ("EscortHeavy", robot_build(1.1, heavy=0.6, head_style="low", leg_w=0.95, chest=(3.3, 1.9, 2.1), pad=(1.5, 1.0, 1.6),
                               extras=[ext_stacks(1.1)]), ENEMY_GREY),
]


# --------------------------------------------------------------------------
# Weapons: gun, laser and missile mounts. The model's origin is the mount point; barrels point
# along +z (the emitters hang 4.5 to 6 units in front of the mount).
# --------------------------------------------------------------------------
GUN_DARK, GUN_MID, GUN_LIGHT = "#30353d", "#5d636d", "#a3aab4"
BRASS = "#c9a24a"


def gun_barrel(name, pos, length, diam, color=GUN_DARK):
    return cyl(name, (pos[0], pos[1], pos[2] + length * 0.5), diam, length, color, "z", METAL)


def gun_model(i):
    """Gun mounts 1-8. 1 light gun, 2 heavy single gun, 3 and 4 twin guns (the player's twin
    shapes), 5-8 the enemies' twin cannons, twin guns, twin heavy cannons and twin gatlings.
    Twin barrels sit 2 apart vertically, as their emitters do."""
    kids = []
    accent = ["#2f6fd6", "#2f6fd6", "#d9822b", "#d9822b", "#b3312a", "#b3312a", "#7e2520", "#7e2520"][i - 1]
    if i == 1:  # light machine gun
        kids += [box("Body", (0, 0, 0.6), (0.9, 0.9, 2.0), GUN_MID),
                 box("Stripe", (0, 0.46, 0.6), (0.5, 0.06, 1.6), accent),
                 box("Magazine", (0, -0.65, 0.4), (0.5, 0.6, 0.7), GUN_DARK, METAL),
                 gun_barrel("Barrel", (0, 0.1, 1.6), 2.4, 0.3),
                 cyl("Shroud", (0, 0.1, 2.2), 0.5, 1.0, GUN_LIGHT, "z"),
                 node("Muzzle", (0, 0.1, 4.0))]
    elif i == 2:  # heavy single gun with a rotary barrel cluster
        kids += [box("Body", (0, 0, 0.5), (1.2, 1.1, 2.2), GUN_MID),
                 box("Stripe", (0, 0.56, 0.5), (0.7, 0.06, 1.8), accent),
                 box("Drum", (0.7, -0.1, 0.3), (0.5, 0.8, 0.8), GUN_DARK, METAL),
                 node("Barrels", (0, 0, 1.6), kids=[
                     gun_barrel("BarrelA", (0, 0.22, 0), 2.4, 0.26), gun_barrel("BarrelB", (0.19, -0.11, 0), 2.4, 0.26),
                     gun_barrel("BarrelC", (-0.19, -0.11, 0), 2.4, 0.26),
                     cyl("Collar", (0, 0, 1.9), 0.85, 0.3, GUN_LIGHT, "z")]),
                 node("Muzzle", (0, 0, 4.1))]
    else:
        heavy = i in (3, 5, 7)          # large-shell guns (twin cannons)
        rotary = i == 8
        body_w = 1.3 if i < 7 else 1.5
        kids += [box("Body", (0, 0, 0.4), (body_w, 3.0, 2.0), GUN_MID),
                 box("Spine", (0, 0, 0.4), (body_w + 0.1, 0.6, 1.6), accent),
                 box("Breech", (0, 0, -0.7), (body_w * 0.8, 2.4, 0.6), GUN_DARK, METAL)]
        for tag, y in (("Top", 1.0), ("Bottom", -1.0)):
            if rotary:
                kids.append(node("Barrels" + tag, (0, y, 1.4), kids=[
                    gun_barrel("A", (0, 0.2, 0), 2.6, 0.22), gun_barrel("B", (0.17, -0.1, 0), 2.6, 0.22),
                    gun_barrel("C", (-0.17, -0.1, 0), 2.6, 0.22)]))
            elif heavy:
                kids.append(gun_barrel("Barrel" + tag, (0, y, 1.4), 3.0, 0.55, GUN_DARK))
                kids.append(cyl("Brake" + tag, (0, y, 4.2), 0.8, 0.5, GUN_LIGHT, "z", METAL))
            else:
                kids.append(gun_barrel("Barrel" + tag, (0, y, 1.4), 2.8, 0.32))
                kids.append(cyl("Shroud" + tag, (0, y, 2.0), 0.6, 1.2, GUN_LIGHT, "z"))
            kids.append(node("Muzzle" + tag, (0, y, 4.5)))
        kids.append(box("Light", (body_w * 0.5 + 0.02, 0, 0.8), (0.05, 0.3, 0.8), "#ffb347", GLOW))
    return node("GunEquipment%d" % i, kids=kids)


def laser_model(i):
    """Laser mounts 1-6: a lens barrel with glowing focusing rings; bigger and brighter by number."""
    size = [1.0, 1.1, 1.2, 1.3, 1.45, 1.6][i - 1]
    glow = ["#5fe3ff", "#5fe3ff", "#c070ff", "#c070ff", "#ffd24a", "#ffd24a"][i - 1]
    body = ["#e6eaef", "#d4dae2", "#3a3f48", "#3a3f48", "#2a2c31", "#2a2c31"][i - 1]
    s = size
    kids = [box("Body", (0, 0, 0.5 * s), (1.0 * s, 1.0 * s, 2.2 * s), body),
            box("Cell", (0, -0.6 * s, 0.2 * s), (0.6 * s, 0.4 * s, 1.2 * s), glow, GLOW),
            cyl("Barrel", (0, 0, 2.6 * s), 0.55 * s, 2.6 * s, GUN_DARK, "z", METAL)]
    rings = 2 if i < 3 else 3
    for k in range(rings):
        kids.append(cyl("Ring%d" % (k + 1), (0, 0, (1.9 + k * 0.75) * s), 0.85 * s, 0.16 * s, glow, "z", GLOW))
    if i >= 5:
        kids += [box("FinL", (-0.6 * s, 0, 1.6 * s), (0.12 * s, 0.9 * s, 1.8 * s), body),
                 box("FinR", (0.6 * s, 0, 1.6 * s), (0.12 * s, 0.9 * s, 1.8 * s), body)]
    kids += [ball("Lens", (0, 0, 3.95 * s), (0.5 * s, 0.5 * s, 0.25 * s), glow, GLOW),
             node("Muzzle", (0, 0, 4.0 * s))]
    return node("LaserEquipment%d" % i, kids=kids)


def missile_model(i):
    """Missile launchers 1-6: a pod of six tubes (2 x 3) with missile noses showing; the pod pivots
    at its rear (the launcher's tilt turns the whole model about its mount)."""
    s = [1.0, 1.1, 1.2, 1.3, 1.4, 1.5][i - 1]
    shell = ["#e6eaef", "#d4dae2", "#8a9099", "#8a9099", "#5b5f66", "#5b5f66"][i - 1]
    accent = ["#2f6fd6", "#2f6fd6", "#d9822b", "#d9822b", "#b3312a", "#b3312a"][i - 1]
    tip = "#ff5a3c"
    kids = [box("Pod", (0, 0, 1.2 * s), (1.9 * s, 1.3 * s, 2.4 * s), shell),
            box("Stripe", (0, 0.66 * s, 1.2 * s), (1.0 * s, 0.06 * s, 2.0 * s), accent),
            box("Hinge", (0, -0.2 * s, 0), (1.0 * s, 0.7 * s, 0.6 * s), GUN_DARK, METAL),
            box("Face", (0, 0, 2.42 * s), (1.7 * s, 1.1 * s, 0.06 * s), GUN_DARK)]
    for row, y in enumerate((0.27, -0.27)):
        for col, x in enumerate((-0.58, 0, 0.58)):
            kids.append(ball("Tube%d" % (row * 3 + col + 1), (x * s, y * s, 2.45 * s), (0.42 * s, 0.42 * s, 0.3 * s),
                             tip if i > 2 else "#f2f2f2", GLOW if i > 2 else PAINT))
    if i >= 4:
        kids.append(box("Sensor", (0.8 * s, 0.72 * s, 0.6 * s), (0.25 * s, 0.2 * s, 0.6 * s), "#ffb347", GLOW))
    kids.append(node("Muzzle", (0, 0, 2.6 * s)))
    return node("MissileEquipment%d" % i, kids=kids)


def weapon_models():
    out = []
    for i in range(1, 9):
        out.append(("weapons/Gun%d" % i, gun_model(i), MAX_SHAPES))
    for i in range(1, 7):
        out.append(("weapons/Laser%d" % i, laser_model(i), MAX_SHAPES))
    for i in range(1, 7):
        out.append(("weapons/Missile%d" % i, missile_model(i), MAX_SHAPES))
    return out


EXTRA_BUILDERS.append(weapon_models)


# --------------------------------------------------------------------------
# Projectiles and effects of the robots' weapons
# --------------------------------------------------------------------------
def fx_models():
    out = []
    # Bullet tracer: a hot streak along +z (the bullet faces its aim point).
    out.append(("projectiles/Bullet", node("Bullet", kids=[
        cap("Streak", (0, 0, -1.2), (0.35, 0.35), 3.0, "#ffb347", "z", FX_SOLID),
        cap("Core", (0, 0, -0.6), (0.16, 0.16), 1.6, "#fff4d0", "z", FX_SOLID),
    ]), MAX_SHAPES))
    # Large shell: a glowing slug with a short smoke trail.
    out.append(("projectiles/Shell", node("Shell", comps=[
        trail(0.15, 0.9, "#ffd08080", "#80808000", FX_TRAIL, 0.2, 0.4)], kids=[
        cap("Slug", (0, 0, 0), (0.7, 0.7), 1.6, "#ff8a2a", "z", FX_SOLID),
        ball("Hot", (0, 0, 0.3), 0.45, "#fff0c8", FX_SOLID),
        ball("Halo", (0, 0, 0), 1.6, "#ff7a2a60", FX_GLOW),
    ]), MAX_SHAPES))
    # Muzzle flash (the gun's `bulletShine`): a looping flicker while a machine gun fires, played
    # for 0.2 s per shot by a shell gun. Points along +z.
    out.append(("effects/MuzzleFlash", node("MuzzleFlash", comps=[particles(
        FX_GLOW, duration=1.0, looping=True, playOnAwake=False, startLifetime=0.07, startSpeed=6.0, startSize=2.6,
        startColor="#fff0c8", endColor="#ff8a2a00", endSize=1.6, emissionRate=40, maxParticles=6, shape="Cone",
        shapeRadius=0.1, shapeAngle=10.0, randomness=0.5)], kids=[
        node("Sparks", comps=[particles(
            FX_GLOW, duration=1.0, looping=True, playOnAwake=False, startLifetime=0.18, startSpeed=18.0, startSize=0.35,
            startColor="#ffd070", endColor="#ff602000", endSize=0.3, emissionRate=30, maxParticles=8, shape="Cone",
            shapeRadius=0.1, shapeAngle=25.0, simulationSpace="World", randomness=0.6)])]), MAX_SHAPES))
    # Casings thrown out while a machine gun fires (the gun's `bulletBack`; hang it under the
    # emitter's "bulletShotBack" node, whose +z the casings leave along).
    out.append(("effects/ShellCasings", node("ShellCasings", comps=[particles(
        FX_GLOW, duration=1.0, looping=True, playOnAwake=False, startLifetime=0.5, startSpeed=6.0, startSize=0.3,
        startColor="#e6c060", endColor="#a0803040", endSize=0.8, gravityModifier=1.6, emissionRate=12,
        maxParticles=8, shape="Cone", shapeRadius=0.05, shapeAngle=30.0, simulationSpace="World", randomness=0.5)]),
        MAX_SHAPES))
    # Bullet hit: a flash and sparks, 0.5 s; its Animation's default clip "Hit" pops the flash.
    hit_clip = clip("Hit", 0.3, "Once", [curve("Star", "scale", [[0, 0.4, 0.4, 0.4], [0.05, 1.6, 1.6, 1.6],
                                                                  [0.3, 0, 0, 0]])])
    out.append(("effects/BulletHit", node("BulletHit", comps=[animation([hit_clip], "Hit")], kids=[
        node("Star", kids=[box("RayA", (0, 0, 0), (2.4, 0.18, 0.18), "#ffe6a0", FX_SOLID, rot=(0, 0, 35)),
                           box("RayB", (0, 0, 0), (2.4, 0.18, 0.18), "#ffe6a0", FX_SOLID, rot=(0, 0, -35))]),
        burst_fx("Flash", startLifetime=0.12, startSpeed=0.0, startSize=3.5, startColor="#fff0c0",
                 endColor="#ff8a2a00", endSize=1.5, maxParticles=1, shape="Point", bursts=[(0, 1)]),
        burst_fx("Sparks", startLifetime=0.35, startSpeed=16.0, startSize=0.8, startColor="#fff0a0",
                 endColor="#ff602000", endSize=0.4, gravityModifier=1.5, maxParticles=10, shape="Sphere",
                 shapeRadius=0.2, randomness=0.6, bursts=[(0, 9)]),
    ]), MAX_SHAPES))
    # Laser beam: the line the beam code draws (two world points, width by model); grade
    # materials Weapon/LaserBlue, Weapon/LaserRed, Weapon/LaserYellow.
    out.append(("projectiles/LaserBeam", node("LaserBeam", comps=[
        line([(0, 0, 0), (0, 0, 0)], 2.0, "#ffffff", "#ffffffd0", "Weapon/LaserBlue", world=True, end_width=2.3)]),
        MAX_SHAPES))
    # Laser muzzle glow (the emitter's `laserBack`); the emitter picks Weapon/LaserGlowBlue, Red
    # or Yellow by grade.
    out.append(("effects/LaserMuzzleGlow", node("LaserMuzzleGlow", comps=[particles(
        "Weapon/LaserGlowBlue", duration=1.0, looping=True, playOnAwake=False, startLifetime=0.25, startSpeed=0.5,
        startSize=2.8, startColor="#ffffff", endColor="#ffffff00", endSize=1.6, emissionRate=18, maxParticles=6,
        shape="Sphere", shapeRadius=0.15, randomness=0.3)]), MAX_SHAPES))
    # Laser hit: a spray of sparks at the struck point with a glow below them (playing Sparks
    # plays both), 1 s.
    sparks = burst_fx("Sparks", startLifetime=0.45, startSpeed=12.0, startSize=0.5, startColor="#c8f4ff",
                      endColor="#3f8cff00", endSize=0.3, gravityModifier=0.8, maxParticles=10, shape="Hemisphere",
                      shapeRadius=0.2, randomness=0.6, bursts=[(0, 8)], rot=(-90, 0, 0))
    sparks["children"] = [burst_fx("Glow", startLifetime=0.25, startSpeed=0.0, startSize=3.0, startColor="#a0e8ff",
                                   endColor="#3f8cff00", endSize=1.8, maxParticles=1, shape="Point", bursts=[(0, 1)])]
    out.append(("effects/LaserHit", node("LaserHit", kids=[sparks]), MAX_SHAPES))
    # Player and AI missile: white body, red nose, fins, a jet and a smoke trail (on the root).
    out.append(("projectiles/Missile", node("Missile", comps=[
        trail(0.5, 1.1, "#e8e8e8c0", "#80808000", FX_TRAIL, 0.3, 0.6)], kids=[
        cyl("Body", (0, 0, 0), 0.42, 2.0, "#eef1f4", "z"),
        cone("Nose", (0, 0, 1.25), 0.42, 0.5, "#d0342a", "z"),
        box("FinV", (0, 0, -0.8), (0.06, 0.9, 0.45), "#5d636d"),
        box("FinH", (0, 0, -0.8), (0.9, 0.06, 0.45), "#5d636d"),
        cone("Jet", (0, 0, -1.5), 0.36, 1.0, "#ffb347", "-z", FX_SOLID),
        ball("JetGlow", (0, 0, -1.1), 0.9, "#ff8a2a80", FX_GLOW),
    ]), MAX_SHAPES))
    out.append(("effects/Explosion", explosion("Explosion", 1.0), MAX_SHAPES))
    out.append(("effects/BossDeathExplosion", explosion("BossDeathExplosion", 2.0), MAX_SHAPES))
    return out


def explosion(name, k):
    """A missile impact or robot death: flash, fireball, sparks and smoke that read within the
    0.5 s an explosion stays active. All systems are one-shot and started together by code."""
    kids = [
        burst_fx("Flash", startLifetime=0.18, startSpeed=0.0, startSize=13 * k, startColor="#fff6d8",
                 endColor="#ffb34700", endSize=1.5, maxParticles=1, shape="Point", bursts=[(0, 1)]),
        burst_fx("Core", startLifetime=0.3, startSpeed=1.0, startSize=7 * k, startColor="#ffe0a0",
                 endColor="#ff602000", endSize=1.3, maxParticles=2, shape="Point", bursts=[(0, 2)]),
        burst_fx("Fireball", startLifetime=0.5, startSpeed=8 * k, startSize=5 * k, startColor="#ffb050",
                 endColor="#b0281000", endSize=1.8, gravityModifier=-0.4, maxParticles=14, shape="Sphere",
                 shapeRadius=0.8 * k, randomness=0.5, bursts=[(0, 14)]),
        burst_fx("Sparks", startLifetime=0.5, startSpeed=28 * k, startSize=0.9 * k, startColor="#fff0a0",
                 endColor="#ff602000", endSize=0.4, gravityModifier=2.0, maxParticles=16, shape="Hemisphere",
                 shapeRadius=0.4 * k, randomness=0.6, bursts=[(0, 14)], rot=(-90, 0, 0)),
        burst_fx("Smoke", mat=FX_SMOKE, startLifetime=0.7, startSpeed=5 * k, startSize=5 * k, startColor="#3c3835d0",
                 endColor="#2a2a2800", endSize=2.0, gravityModifier=-0.3, maxParticles=8, shape="Sphere",
                 shapeRadius=1.0 * k, randomness=0.4, bursts=[(0.06, 7)]),
        node("Shock", comps=[animation([clip("Ring", 0.4, "Once", [curve("Ring", "scale", [
            [0, 1 * k, 1, 1 * k], [0.3, 5.5 * k, 1, 5.5 * k], [0.4, 0, 1, 0]])])], "Ring")],
             kids=[node("Ring", (0, 0.3, 0), comps=[line(circle(1.0, 24, 0), 0.3 * k, "#ffc07090", None, FX_BEAM)])]),
    ]
    return node(name, kids=kids)


EXTRA_BUILDERS.append(fx_models)


# --------------------------------------------------------------------------
# Flying units: everything hangs under shangShen (the head the code turns); "Hover" loops.
# --------------------------------------------------------------------------
def flyer_anchors(span, height, nose):
    return [node("MountLeft", (-span, 0, nose)), node("MountRight", (span, 0, nose)),
            node("MountTop", (0, height, nose * 0.6)),
            node("DamagePoint", (0, 0, 0)), node("Center", (0, height + 2.0, 0)),
            node("CenterLeft", (-span, 0, nose)), node("CenterRight", (span, 0, nose))]


def rotor(name, pos, diam, pal, blade_color="#2b2e34"):
    return node(name, pos, kids=[
        box("Blade", (0, 0, 0), (diam, 0.06, 0.28), blade_color),
        box("Blade2", (0, 0, 0), (0.28, 0.06, diam), blade_color),
        cyl("Disc", (0, 0.02, 0), diam, 0.02, "#ffffff30", mat=FX_ALPHA)])


def flyer(name, pal, kind):
    hull = []
    spin = []
    sp = 1.0
    if kind == "Drone":
        hull += [ball("Body", (0, 0, 0), (2.6, 1.4, 2.6), pal["main"]),
                 ball("Eye", (0, -0.1, 1.15), (0.9, 0.9, 0.5), pal["glow"], GLOW),
                 box("Belly", (0, -0.7, 0), (1.4, 0.5, 1.6), pal["dark"], METAL)]
        for i, (x, z) in enumerate(((-2.0, 1.6), (2.0, 1.6), (-2.0, -1.6), (2.0, -1.6))):
            hull.append(box("Arm%d" % (i + 1), (x * 0.5, 0.2, z * 0.5), (math.hypot(x, z), 0.25, 0.35), pal["second"],
                            rot=(0, math.degrees(math.atan2(-z, x)), 0)))
            hull.append(rotor("Rotor%d" % (i + 1), (x, 0.45, z), 2.0, pal))
            spin.append(curve("shangShen/Hull/Rotor%d" % (i + 1), "rotation",
                              [[0, 0, 0, 0], [2, 0, 2880 * (1 if i % 2 else -1), 0]]))
        hull += [cyl("GunL", (-0.9, -0.5, 1.4), 0.25, 1.6, GUN_DARK, "z", METAL),
                 cyl("GunR", (0.9, -0.5, 1.4), 0.25, 1.6, GUN_DARK, "z", METAL)]
        anchors = flyer_anchors(0.9, 1.2, 2.2)
    elif kind == "Gunship":
        sp = 1.3
        hull += [box("Body", (0, 0, 0), (2.4, 1.8, 5.5), pal["main"]),
                 box("Canopy", (0, 0.6, 2.0), (1.6, 0.8, 1.6), pal["glow"], GLOW),
                 box("Tail", (0, 0.5, -3.8), (0.6, 1.0, 2.6), pal["second"]),
                 box("TailFin", (0, 1.3, -4.6), (0.15, 1.4, 1.0), pal["main"]),
                 box("Wing", (0, 0, -0.3), (6.4, 0.3, 1.6), pal["dark"], METAL),
                 box("Chin", (0, -1.1, 2.2), (1.0, 0.6, 1.2), pal["dark"], METAL),
                 cyl("ChinGun", (0, -1.2, 3.4), 0.35, 1.8, GUN_DARK, "z", METAL)]
        for side, x in (("L", -3.6), ("R", 3.6)):
            hull += [cyl("Duct" + side, (x, 0.1, -0.3), 2.6, 0.9, pal["second"]),
                     rotor("Fan" + side, (x, 0.2, -0.3), 2.3, pal),
                     box("Pod" + side, (x * 0.62, -0.55, 0.6), (0.6, 0.6, 1.8), pal["dark"], METAL)]
            spin.append(curve("shangShen/Hull/Fan" + side, "rotation",
                              [[0, 0, 0, 0], [2, 0, 3600 * (1 if side == "L" else -1), 0]]))
        hull.append(box("Light", (0, -0.92, -1.0), (0.8, 0.08, 0.8), pal["glow"], GLOW))
        anchors = flyer_anchors(2.2, 1.6, 2.6)
    elif kind == "Hornet":
        hull += [cap("Body", (0, 0, 0.3), (1.5, 1.4), 4.2, pal["main"], "z"),
                 cap("Abdomen", (0, 0.2, -2.4), (1.6, 1.5), 2.6, pal["second"], "z"),
                 box("Stripe", (0, 0.95, -2.4), (0.4, 0.1, 1.8), pal["dark"]),
                 ball("EyeL", (-0.45, 0.25, 2.3), 0.55, pal["glow"], GLOW),
                 ball("EyeR", (0.45, 0.25, 2.3), 0.55, pal["glow"], GLOW),
                 cone("Stinger", (0, -0.3, 3.0), 0.45, 1.4, GUN_DARK, "z", METAL)]
        for side, sx in (("L", -1), ("R", 1)):
            for k, z in ((1, 0.8), (2, -0.2)):
                nm = "Wing%s%d" % (side, k)
                hull.append(node(nm, (sx * 0.6, 0.7, z), kids=[
                    box("Membrane", (sx * 1.6, 0, 0), (3.2, 0.05, 1.0 - 0.2 * k), "#d8f0ff60", FX_ALPHA)]))
                flap = 25 if k == 1 else 18
                spin.append(curve("shangShen/Hull/" + nm, "rotation",
                                  [[t * 0.1, 0, 0, sx * (flap if i % 2 == 0 else -flap)] for i, t in enumerate(range(21))]))
        anchors = flyer_anchors(0.8, 1.2, 2.8)
    else:  # Raptor
        sp = 1.2
        hull += [box("Body", (0, 0, 0), (1.8, 1.2, 6.0), pal["main"]),
                 cone("Nose", (0, 0, 3.8), (1.6, 1.0), 1.8, pal["second"], "z"),
                 box("Canopy", (0, 0.65, 1.6), (1.0, 0.5, 1.6), pal["glow"], GLOW),
                 box("WingL", (-2.6, -0.1, -0.8), (3.6, 0.2, 2.6), pal["dark"], METAL, rot=(0, -18, 0)),
                 box("WingR", (2.6, -0.1, -0.8), (3.6, 0.2, 2.6), pal["dark"], METAL, rot=(0, 18, 0)),
                 box("FinL", (-0.8, 0.9, -2.6), (0.12, 1.4, 1.4), pal["main"], rot=(0, 0, -15)),
                 box("FinR", (0.8, 0.9, -2.6), (0.12, 1.4, 1.4), pal["main"], rot=(0, 0, 15)),
                 cyl("EngineL", (-0.55, -0.1, -3.0), 0.8, 1.4, pal["dark"], "z", METAL),
                 cyl("EngineR", (0.55, -0.1, -3.0), 0.8, 1.4, pal["dark"], "z", METAL),
                 cone("JetL", (-0.55, -0.1, -4.4), 0.6, 1.6, pal["flame_outer"], "-z", FX_SOLID),
                 cone("JetR", (0.55, -0.1, -4.4), 0.6, 1.6, pal["flame_outer"], "-z", FX_SOLID),
                 cyl("GunL", (-1.4, -0.3, 1.2), 0.25, 2.0, GUN_DARK, "z", METAL),
                 cyl("GunR", (1.4, -0.3, 1.2), 0.25, 2.0, GUN_DARK, "z", METAL)]
        spin.append(curve("shangShen/Hull/JetL", "scale", [[t * 0.1, 0.6, 1.6 + (0.4 if i % 2 else 0), 0.6]
                                                           for i, t in enumerate(range(21))]))
        spin.append(curve("shangShen/Hull/JetR", "scale", [[t * 0.1, 0.6, 1.6 + (0 if i % 2 else 0.4), 0.6]
                                                           for i, t in enumerate(range(21))]))
        anchors = flyer_anchors(1.4, 1.2, 3.0)
    bob = [[0, 0, 0, 0], [1, 0, -0.45, 0], [2, 0, 0, 0]]
    tilt = [[0, 0, 0, 0], [0.5, 2, 0, 3], [1.5, -2, 0, -3], [2, 0, 0, 0]]
    hover = clip("Hover", 2.0, "Loop", [curve("shangShen/Hull", "position", bob),
                                        curve("shangShen/Hull", "rotation", tilt)] + spin)
    head = node("shangShen", kids=[node("Hull", kids=hull)] + anchors)
    return node(name, comps=[animation([hover], "Hover")], kids=[head]), sp


FLYERS = [("Drone", ENEMY_GREY), ("Gunship", ENEMY_RED), ("Hornet", ENEMY_ORANGE), ("Raptor", ENEMY_DARK)]


# --------------------------------------------------------------------------
# The snipe targets and the defended building
# --------------------------------------------------------------------------
def ext_cargo():
    def make(sp, g, pal):
        s = sp["s"]
        bw, bh, bd = g["backpack"]
        return [box("Cargo", (0, g["bpY"] + bh * 0.3, g["bpZ"] - bd * 0.6), (bw * 1.2, bh * 1.3, bd * 1.4), "#3d6b4f"),
                box("CargoBand", (0, g["bpY"] + bh * 0.3, g["bpZ"] - bd * 0.6), (bw * 1.25, 0.2 * s, bd * 1.45), pal["main"]),
                ball("Beacon", (0, g["chestTop"] + g["head"][1] + 0.3 * s, -0.4 * s), 0.45 * s, "#ff3b2a", GLOW)]
    return make


def courier():
    sp = robot_build(0.95, top_mount=False, head_style="visor", thigh=2.10, shin=2.00, leg_w=0.72,
                    extras=[ext_cargo()])
    tree, g = biped("Courier", sp, NEUTRAL_HAZARD, anchors=False)
    torso = find_path(tree, "shangShen")
    torso["children"].append(node("cameraPosition", (18, 14, 30), look_rotation((18, 14, 30), (0, 4, 0))))
    return tree


def hauler():
    """A four-legged cargo walker: diagonal leg pairs step together in "Zou"."""
    pal = NEUTRAL_HAZARD
    legs, clips_walk, stand = [], [], []
    hip_y = 4.2
    for i, (x, z) in enumerate(((-2.0, 2.4), (2.0, 2.4), (-2.0, -2.4), (2.0, -2.4))):
        nm = "Leg%d" % (i + 1)
        sx = -1 if x < 0 else 1
        legs.append(node(nm, (x, 0, z), kids=[
            box("Upper", (sx * 0.9, 0.3, 0), (2.0, 0.6, 0.7), pal["dark"], METAL, rot=(0, 0, -sx * 20)),
            node("Knee", (sx * 1.8, 0.6, 0), kids=[
                box("Lower", (0, -2.2, 0), (0.7, 4.4, 0.8), pal["main"]),
                box("Pad", (0, -4.5, 0), (1.2, 0.4, 1.3), pal["dark"], METAL)])]))
        phase = 0.0 if i in (0, 3) else 0.5
        swing = [(0, -16), (0.5, 16), (0.75, 0), (1, -16)]
        lift = [(0, 0), (0.5, 0), (0.75, 22), (1, 0)]
        clips_walk.append(curve("Body/" + nm, "rotation", rot_x(shifted(swing, phase))))
        clips_walk.append(curve("Body/%s/Knee" % nm, "rotation",
                                [[t, 0, 0, -sx * v] for t, v in shifted(lift, phase)]))
        stand.append(curve("Body/" + nm, "rotation", [[0, 0, 0, 0]]))
        stand.append(curve("Body/%s/Knee" % nm, "rotation", [[0, 0, 0, 0]]))
    body_kids = [box("Chassis", (0, 0, 0), (3.6, 1.4, 6.2), pal["main"]),
                 box("Container", (0, 1.9, -0.4), (3.2, 2.4, 4.6), "#3d6b4f", PANEL),
                 box("Cab", (0, 0.6, 3.3), (2.4, 1.6, 1.6), pal["dark"], METAL),
                 box("Window", (0, 0.8, 4.12), (1.8, 0.5, 0.06), pal["glow"], GLOW),
                 ball("Beacon", (0, 3.4, -0.4), 0.6, "#ff3b2a", GLOW)] + legs
    bob = [[0, 0, hip_y, 0], [0.25, 0, hip_y + 0.25, 0], [0.5, 0, hip_y, 0], [0.75, 0, hip_y + 0.25, 0], [1, 0, hip_y, 0]]
    clips_walk.append(curve("Body", "position", bob))
    stand.append(curve("Body", "position", [[0, 0, hip_y, 0], [1.5, 0, hip_y - 0.08, 0], [3, 0, hip_y, 0]]))
    kids = [node("Body", (0, hip_y, 0), kids=body_kids),
            node("Center", (0, hip_y + 5.5, 0)), node("DamagePoint", (0, hip_y + 1.0, 0)),
            node("cameraPosition", (22, 16, 34), look_rotation((22, 16, 34), (0, 4, 0)))]
    kids += shadows(3.0, 4.0)
    anim = animation([clip("Zou", 1.0, "Loop", clips_walk), clip("ZhanLi", 3.0, "Loop", stand)], "ZhanLi")
    return node("Hauler", comps=[anim], kids=kids)


def building():
    """The defended building: a shielded relay station of the player's side, pivot at its base
    and facing +z (the attackers come from there). "Idle" turns its dish and pulses its core;
    "Fall" topples it."""
    pal = PLAYER
    body = [box("Body", (0, 7.0, 0), (11, 10, 11), "#dfe4ea", PANEL),
            box("Band", (0, 9.5, 0), (11.3, 1.0, 11.3), pal["second"]),
            box("Door", (0, 3.2, 5.52), (3.2, 4.4, 0.1), pal["dark"]),
            box("DoorLight", (0, 5.6, 5.6), (3.4, 0.3, 0.1), pal["glow"], GLOW),
            box("Roof", (0, 12.4, 0), (8, 0.8, 8), pal["dark"], METAL),
            cyl("CoreHousing", (0, 14.2, 0), 3.6, 2.8, "#dfe4ea"),
            node("Core", (0, 14.4, 0), kids=[ball("Orb", (0, 0, 0), 2.6, pal["glow"], GLOW),
                                            ball("Halo", (0, 0, 0), 5.0, "#5fe3ff50", FX_GLOW)]),
            node("Dish", (3.2, 13.2, -3.2), kids=[
                cyl("Mast", (0, 0.8, 0), 0.4, 1.6, pal["dark"], mat=METAL),
                ball("Reflector", (0, 1.9, 0.3), (2.6, 2.6, 0.5), "#eef1f4", rot=(-30, 0, 0)),
                ball("Feed", (0, 2.2, 1.0), 0.35, pal["glow"], GLOW)]),
            cyl("Antenna", (-3.2, 15.0, 3.2), 0.25, 5.0, pal["trim"], mat=METAL),
            ball("AntennaTip", (-3.2, 17.6, 3.2), 0.5, "#ff3b2a", GLOW)]
    for i, (x, z) in enumerate(((-6.6, -6.6), (6.6, -6.6), (-6.6, 6.6), (6.6, 6.6))):
        body += [box("Pylon%d" % (i + 1), (x, 4.5, z), (1.6, 9, 1.6), pal["second"]),
                 box("PylonLight%d" % (i + 1), (x, 9.2, z), (1.7, 0.5, 1.7), pal["glow"], GLOW)]
    kids = [box("Base", (0, 0.6, 0), (17, 1.2, 17), "#5d6672", METAL),
            box("Steps", (0, 0.3, 9.0), (6, 0.6, 1.6), "#5d6672", METAL),
            node("Station", kids=body),
            node("Center", (0, 10, 0)), node("DamagePoint", (0, 6, 0)),
            node("CameraPosition", (30, 24, 80), look_rotation((30, 24, 80), (0, 6, 20)))]
    idle = clip("Idle", 4.0, "Loop", [
        curve("Station/Dish", "rotation", [[0, 0, 0, 0], [4, 0, 360, 0]]),
        curve("Station/Core", "scale", [[0, 1, 1, 1], [1, 1.12, 1.12, 1.12], [2, 1, 1, 1], [3, 1.12, 1.12, 1.12], [4, 1, 1, 1]]),
        curve("Station/Core", "position", [[0, 0, 14.4, 0], [2, 0, 14.9, 0], [4, 0, 14.4, 0]])])
    fall = clip("Fall", 2.0, "ClampForever", [
        curve("Station", "rotation", [[0, 0, 0, 0], [0.4, -3, 0, 2], [2, -24, 0, 9]]),
        curve("Station", "position", [[0, 0, 0, 0], [2, 0, -4, 0]]),
        curve("Station/Core", "scale", [[0, 1, 1, 1], [0.6, 0.3, 0.3, 0.3], [1, 0, 0, 0]])])
    return node("DefenseStation", comps=[animation([idle, fall], "Idle")], kids=kids)


def enemy_models():
    out = []
    for name, pal in FLYERS:
        out.append(("enemies/%s" % name, flyer(name, pal, name)[0], MAX_SHAPES))
    out.append(("enemies/Courier", courier(), MAX_SHAPES))
    out.append(("enemies/Hauler", hauler(), MAX_SHAPES))
    out.append(("enemies/DefenseStation", building(), MAX_SHAPES))
    return out


EXTRA_BUILDERS.append(enemy_models)


# --------------------------------------------------------------------------
# Bosses
# --------------------------------------------------------------------------
def explosion_points(pts):
    return node("ExplosionPoints", kids=[node("P%d" % (i + 1), p) for i, p in enumerate(pts)])


def boss_tank():
    """The tank: a tracked hull, a turret (`head`) with its main cannon, a recoiling missile rack
    (NormalMissileEquipment, rests at local z 3) and a tilting launcher (BarrageMissileEquipment).
    Wheels spin about their own x axis under TrackLeft and TrackRight; the belt "Tracks" is one
    renderer whose texture the track control scrolls."""
    hull_c, dark, glow = "#6f7448", "#2b2e28", "#ff8a2a"
    wheels = {}
    for side, x in (("Left", -5.2), ("Right", 5.2)):
        ws = []
        for i, z in enumerate((-4.2, -1.4, 1.4, 4.2)):
            ws.append(node("Wheel_%d" % (i + 1), (0, 1.3, z), kids=[
                cyl("Rim", (0, 0, 0), 2.2, 1.0, dark, "x", METAL),
                box("Spoke", (0, 0, 0), (1.08, 1.8, 0.35), "#8a8f6a")]))
        wheels[side] = node("Track" + side, (x, 0, 0), kids=ws)
    cannon = node("Cannon", (0, 0.2, 2.6), kids=[
        cyl("Barrel", (0, 0, 3.0), 0.9, 6.0, dark, "z", METAL),
        cyl("Brake", (0, 0, 6.2), 1.4, 0.9, "#4a4d40", "z", METAL),
        cyl("Mantlet", (0, 0, 0.2), 1.9, 1.2, hull_c, "z"),
        node("MountOne", (0, 0, 7.0))])
    rack = node("NormalMissileEquipment", (-3.2, 0.9, 3.0), kids=[
        box("Rack", (0, 0, -2.4), (1.8, 1.6, 3.2), "#50543a"),
        box("RackFace", (0, 0, -0.78), (1.6, 1.4, 0.06), dark)] +
        [ball("Tip%d" % (i + 1), (x, y, -0.74), (0.45, 0.45, 0.3), "#ff5a3c", GLOW)
         for i, (x, y) in enumerate(((-0.4, 0.35), (0.4, 0.35), (-0.4, -0.35), (0.4, -0.35)))] +
        [node("MountTwo", (0, 0, -0.5))])
    launcher = node("BarrageMissileEquipment", (2.8, 1.0, -1.2), kids=[
        box("Cells", (0, 1.1, 0), (2.4, 2.2, 2.4), "#50543a"),
        box("Hatch", (0, 2.25, 0), (2.2, 0.1, 2.2), dark),
        ball("CellGlowA", (-0.5, 2.3, -0.5), (0.6, 0.15, 0.6), glow, GLOW),
        ball("CellGlowB", (0.5, 2.3, 0.5), (0.6, 0.15, 0.6), glow, GLOW),
        node("MountLock", (0, 2.6, 0))])
    turret = node("Turret", (0, 4.4, -0.6), kids=[
        box("Dome", (0, 0.9, 0), (6.2, 1.8, 6.6), hull_c),
        box("Cupola", (-1.4, 2.1, -1.2), (1.6, 0.7, 1.6), "#5a5e3c"),
        box("Sight", (-1.4, 2.2, -0.38), (1.2, 0.25, 0.06), glow, GLOW),
        cannon, rack, launcher,
        node("CenterPos", (0, 1.2, 3.4))])
    hull = node("Hull", kids=[
        box("Body", (0, 3.1, 0), (7.6, 2.4, 11.0), hull_c),
        box("Glacis", (0, 3.0, 5.6), (7.2, 1.6, 1.6), "#5a5e3c", rot=(35, 0, 0)),
        box("SkirtLeft", (-4.6, 2.6, 0), (1.6, 1.2, 11.6), "#5a5e3c"),
        box("SkirtRight", (4.6, 2.6, 0), (1.6, 1.2, 11.6), "#5a5e3c"),
        box("Engine", (0, 4.3, -4.4), (5.0, 0.6, 2.2), dark, METAL),
        box("HeadlightL", (-2.6, 3.4, 5.52), (0.9, 0.4, 0.06), "#fff0c0", GLOW),
        box("HeadlightR", (2.6, 3.4, 5.52), (0.9, 0.4, 0.06), "#fff0c0", GLOW),
        cyl("ExhaustL", (-2.0, 5.0, -5.2), 0.5, 1.4, dark, mat=METAL),
        cyl("ExhaustR", (2.0, 5.0, -5.2), 0.5, 1.4, dark, mat=METAL),
        cyl("Antenna", (3.2, 6.6, -4.0), 0.12, 3.2, "#9aa08a", mat=METAL),
        turret])
    tracks = box("Tracks", (0, 1.3, 0), (10.2, 2.5, 11.4), "#3a3a36", TRACK)
    kids = [tracks, wheels["Left"], wheels["Right"], hull,
            node("Center", (0, 11, 0)), node("DamagePoint", (0, 5, 0)),
            explosion_points([(0, 5, 4), (-3, 4, -3), (3, 6, -1), (0, 7, -2), (-4, 3, 4), (4, 3, -4)])]
    kids += shadows(6.0, 7.0)[:1]
    T = "Hull/Turret"
    stand = clip("BOSS_ZL", 2.0, "Loop", [
        curve("Hull", "position", [[0, 0, 0, 0], [1, 0, -0.05, 0], [2, 0, 0, 0]]),
        curve("Hull/Antenna", "rotation", [[0, 0, 0, 0], [1, 4, 0, 3], [2, 0, 0, 0]]),
        curve(T + "/Cannon", "position", [[0, 0, 0.2, 2.6]])])
    drive = clip("BOSS_Zou", 0.4, "Loop", [
        curve("Hull", "position", [[0, 0, 0, 0], [0.1, 0, 0.08, 0], [0.2, 0, -0.02, 0], [0.3, 0, 0.06, 0], [0.4, 0, 0, 0]]),
        curve("Hull", "rotation", [[0, 0, 0, 0], [0.2, -0.6, 0, 0.3], [0.4, 0, 0, 0]]),
        curve("Hull/Antenna", "rotation", [[0, 0, 0, 0], [0.2, -10, 0, 0], [0.4, 0, 0, 0]]),
        curve(T + "/Cannon", "position", [[0, 0, 0.2, 2.6]])])
    fire_one = clip("BOSS_PTGJ", 0.4, "Loop", [
        curve(T + "/Cannon", "position", [[0, 0, 0.2, 2.6], [0.05, 0, 0.2, 1.4], [0.4, 0, 0.2, 2.6]]),
        curve("Hull", "rotation", [[0, 0, 0, 0], [0.05, -1.5, 0, 0], [0.4, 0, 0, 0]])])
    fire_two = clip("BOSS_DMGJ", 1.0, "Loop", [
        curve(T + "/BarrageMissileEquipment/Hatch", "position", [[0, 0, 2.25, 0], [0.3, 0, 2.25, -1.6], [1, 0, 2.25, -1.6]]),
        curve(T + "/Cannon", "position", [[0, 0, 0.2, 2.6]]),
        curve("Hull", "position", [[0, 0, 0, 0]])])
    return node("Tank", comps=[animation([stand, drive, fire_one, fire_two], "BOSS_ZL")], kids=kids)


def ext_boss_engineer():
    def make(sp, g, pal):
        s = sp["s"]
        cw, ch, cd = g["chest"]
        top = g["chestTop"]
        return [
            node("CraneArm", (g["shoulderX"] * 0.6, top + 0.3 * s, -cd * 0.2), kids=[
                box("Boom", (0, 1.6 * s, 0.6 * s), (0.6 * s, 3.6 * s, 0.6 * s), pal["second"], rot=(20, 0, 0)),
                box("Jib", (0, 3.2 * s, 2.0 * s), (0.5 * s, 0.5 * s, 3.0 * s), pal["second"]),
                cyl("Hook", (0, 2.4 * s, 3.3 * s), 0.3 * s, 1.4 * s, pal["dark"], mat=METAL),
                ball("Lamp", (0, 3.5 * s, 3.4 * s), 0.5 * s, pal["glow"], GLOW)]),
            box("CarpetPod", (-g["shoulderX"], g["shoulderY"] + g["pad"][1] + 0.5 * s, 0), (2.2 * s, 1.2 * s, 2.2 * s),
                pal["dark"], METAL, kids=[]),
            box("PodLights", (-g["shoulderX"], g["shoulderY"] + g["pad"][1] + 0.5 * s, 1.12 * s), (1.8 * s, 0.7 * s, 0.06 * s),
                "#ff5a3c", GLOW),
            box("Bay", (0, g["bpY"], g["bpZ"] - g["backpack"][2] * 0.6), (2.6 * s, 2.4 * s, 1.6 * s), pal["second"]),
            box("BayDoor", (0, g["bpY"], g["bpZ"] - g["backpack"][2] * 0.6 - 0.82 * s), (2.2 * s, 2.0 * s, 0.06 * s),
                pal["glow"], GLOW),
            node("MountOne", (-g["shoulderX"], g["shoulderY"] + g["pad"][1] + 1.2 * s, 0.6 * s)),
            node("MountTwo", (0, -g["waist"] + 1.0, g["bpZ"] - 3.0 * s)),
        ]
    return make


def boss_walker(name, sp, pal, extra_kids, explosion):
    tree, g = biped(name, sp, pal, anchors=False)
    torso = find_path(tree, "shangShen/Torso")
    torso["children"] += extra_kids(sp, g, pal)
    tree["children"].append(explosion_points(explosion(g)))
    # The Engineer's three clips and the Fire walker's stand and walk come from the rig.
    return tree, g


def boss_engineer():
    sp = robot_build(2.1, heavy=1.0, top_mount=False, head_style="low", thigh=1.80, shin=1.75, leg_w=1.1, leg_sep=0.95,
                    chest=(3.6, 2.1, 2.4), pad=(1.5, 1.0, 1.6), foot=(1.4, 0.55, 2.0), backpack=(2.4, 1.8, 1.2),
                    thigh_armor=True)
    sp["extras"] = [ext_boss_engineer()]
    pal = NEUTRAL_HAZARD

    def pts(g):
        w = g["waist"]
        return [(0, w + 3, 1), (-3, w + 4, 0), (3, w + 4, 0), (0, w + 6, -2), (-2, w - 3, 1), (2, w - 3, -1)]
    tree, g = boss_walker("Engineer", sp, pal, lambda a, b, c: [], pts)
    tree["children"].append(node("Center", (0, g["height"] + 4, 0)))
    return prune_clips(tree, ("ZhanLi", "Zou", "SiWang_01"))


def ext_fire():
    def make(sp, g, pal):
        s = sp["s"]
        out = []
        for side, sx in (("L", -1), ("R", 1)):
            x = sx * g["shoulderX"]
            out += [cyl("Tank" + side, (x, g["elbowY"] + 0.9 * s, -0.6 * s), 0.9 * s, 1.6 * s, "#ff6a1a", "z", GLOW),
                    cone("Nozzle" + side, (x, g["elbowY"], g["forearm"][2] + 0.4 * s), 0.7 * s, 0.9 * s, "#2a2622", "-z",
                         METAL)]
        bw, bh, bd = g["backpack"]
        out += [cyl("FurnaceL", (-bw * 0.3, g["bpY"] + bh * 0.7, g["bpZ"]), 0.8 * s, 1.8 * s, pal["dark"], mat=METAL),
                cyl("FurnaceR", (bw * 0.3, g["bpY"] + bh * 0.7, g["bpZ"]), 0.8 * s, 1.8 * s, pal["dark"], mat=METAL),
                box("Grill", (0, g["abdomen"][1] + g["chest"][1] * 0.42, g["chest"][2] * 0.5 + 0.12 * s),
                    (g["chest"][0] * 0.6, g["chest"][1] * 0.35, 0.06 * s), "#ff7a1a", GLOW),
                thruster("fireThruster", (0, g["bpY"] - bh * 0.5 - 0.4 * s, g["bpZ"]), (90, 0, 0), 3.2 * s, 1.6 * s,
                         palette("", "", "", "", "", "#fff0c0", "#ff6a1a")),
                node("MountOne", (g["shoulderX"], g["elbowY"], g["forearm"][2] + 0.9 * s)),
                node("MountTwo", (-g["shoulderX"], g["elbowY"], g["forearm"][2] + 0.9 * s))]
        return out
    return make


def boss_fire():
    pal = palette("#3a3432", "#7e2520", "#1c1a19", "#c2523c", "#ff7a1a", "#fff0c0", "#ff5a1e")
    sp = robot_build(1.9, heavy=0.9, top_mount=False, head_style="mono", thigh=1.90, shin=1.90, leg_w=1.1, leg_sep=1.0,
                    chest=(3.8, 2.3, 2.6), pad=(1.8, 1.0, 1.9), foot=(1.5, 0.55, 2.1), backpack=(2.6, 1.9, 1.3),
                    toe_glow=True, extras=[ext_fire(), ext_horns()])

    def pts(g):
        w = g["waist"]
        return [(0, w + 3, 1), (-3, w + 3, 1), (3, w + 4, -1), (0, w + 5, -2), (-2, w - 2, 0), (2, w - 2, 0)]
    tree, g = boss_walker("Fire", sp, pal, lambda a, b, c: [], pts)
    tree["children"].append(node("Center", (0, g["height"] + 4, 0)))
    return prune_clips(tree, ("ZhanLi", "Zou", "SiWang_01"))


def prune_clips(tree, keep):
    for comp in tree.get("components", []):
        if comp["type"] == "Animation":
            comp["clips"] = [c for c in comp["clips"] if c["name"] in keep]
    return tree


def boss_ship():
    """The gunship: the whole craft turns as its head (shangShen); "Hover" tilts the nacelles and
    spins the rotors."""
    pal = ENEMY_STEEL
    hull = [box("Body", (0, 0, 0), (5.0, 3.0, 13.0), "#5d636d"),
            box("Spine", (0, 1.8, -1.0), (2.4, 1.0, 9.0), pal["second"]),
            cone("Nose", (0, -0.2, 8.0), (4.4, 2.6), 3.2, "#5d636d", "z"),
            box("Bridge", (0, 1.7, 4.4), (2.6, 1.2, 2.4), "#3a3f48"),
            box("BridgeGlass", (0, 1.8, 5.62), (2.2, 0.5, 0.06), "#ff4e3a", GLOW),
            box("Belly", (0, -1.8, 0.5), (3.0, 0.8, 6.0), "#3a3f48", METAL),
            box("BayGlow", (0, -2.22, 0.5), (2.2, 0.06, 4.4), "#ff4e3a", GLOW),
            box("Tail", (0, 2.4, -6.0), (0.4, 3.0, 2.4), "#5d636d", rot=(-20, 0, 0)),
            box("Stab", (0, 0.5, -6.2), (6.0, 0.3, 1.6), "#3a3f48", METAL),
            node("Turret", (0, -1.8, 6.0), kids=[
                ball("Ball", (0, 0, 0), 1.8, "#2b2e34", METAL),
                cyl("LaserBarrel", (0, -0.1, 1.6), 0.5, 2.4, "#2b2e34", "z", METAL),
                ball("LaserLens", (0, -0.1, 2.8), 0.6, "#ff4e3a", GLOW),
                node("MountOne", (0, -0.1, 3.2))]),
            node("MountTwo", (0, -2.4, 0.5)),
            node("CenterPos", (0, 0, 0))]
    spin = []
    for side, x in (("L", -5.6), ("R", 5.6)):
        sx = -1 if x < 0 else 1
        hull += [box("Pylon" + side, (x * 0.7, 0.2, 0.5), (3.0, 0.5, 2.0), "#3a3f48", METAL)]
        hull.append(node("Nacelle" + side, (x, 0.3, 0.5), kids=[
            cyl("Duct", (0, 0, 0), 4.2, 1.3, "#5d636d"),
            box("Vane", (0, -0.7, 0), (0.2, 0.5, 3.6), "#3a3f48"),
            rotor("Rotor", (0, 0.2, 0), 3.8, pal),
            cone("Jet", (0, -1.6, 0), 1.8, 2.2, pal["flame_outer"], "-y", FX_SOLID)]))
        spin.append(curve("shangShen/Hull/Nacelle%s/Rotor" % side, "rotation", [[0, 0, 0, 0], [3, 0, 3600 * sx, 0]]))
        spin.append(curve("shangShen/Hull/Nacelle" + side, "rotation", [[0, 0, 0, 0], [1.5, 8, 0, 0], [3, 0, 0, 0]]))
    hover = clip("Hover", 3.0, "Loop", [
        curve("shangShen/Hull", "position", [[0, 0, 0, 0], [1.5, 0, -0.6, 0], [3, 0, 0, 0]]),
        curve("shangShen/Hull", "rotation", [[0, 0, 0, 0], [0.75, 1.5, 0, 2], [2.25, -1.5, 0, -2], [3, 0, 0, 0]])] + spin)
    head = node("shangShen", kids=[node("Hull", kids=hull), node("Center", (0, 6, 0)), node("DamagePoint", (0, 0.5, 0)),
                                   explosion_points([(0, 1, 5), (-5, 0, 0), (5, 0, 0), (0, 2, -4), (0, -1, 1), (0, 1, 0)])])
    return node("Ship", comps=[animation([hover], "Hover")], kids=[head])


def boss_models():
    tank = scale_model(boss_tank(), 1.35)
    # The rack's recoil writes its local z from 3 to 0 and back: its rest stays at 3.
    find_path(tank, "Hull/Turret/NormalMissileEquipment")["position"][2] = 3
    return [("bosses/Tank", tank, MAX_SHAPES_BOSS),
            ("bosses/Engineer", boss_engineer(), MAX_SHAPES_BOSS),
            ("bosses/Ship", scale_model(boss_ship(), 1.5), MAX_SHAPES_BOSS),
            ("bosses/Fire", boss_fire(), MAX_SHAPES_BOSS)]


EXTRA_BUILDERS.append(boss_models)


def scale_model(tree, k):
    """Scales a model numerically (positions, mesh sizes, position keys), leaving every pivot at
    unit scale so that what hangs under its mounts keeps its own size."""
    def walk(n):
        if "position" in n:
            n["position"] = vec([v * k for v in n["position"]])
        if "scale" in n:
            n["scale"] = vec([v * k for v in n["scale"]])
        for comp in n.get("components", []):
            if comp["type"] == "Animation":
                for c in comp["clips"]:
                    for cv in c["curves"]:
                        target = find_path(n, cv["path"])
                        if cv["property"] == "position" or (cv["property"] == "scale" and target and "scale" in target):
                            cv["keys"] = [[key[0]] + [r(v * k) for v in key[1:]] for key in cv["keys"]]
        for kid in n.get("children", []):
            walk(kid)
    walk(tree)
    return tree


# --------------------------------------------------------------------------
# Boss projectiles (one model per attack kind), mines, fire, the push blast and ground warnings
# --------------------------------------------------------------------------
def rocket(name, length, diam, body, nose, trail_time, trail_w, jet="#ffb347"):
    return node(name, comps=[trail(trail_time, trail_w, "#f0e8e0c0", "#80808000", FX_TRAIL, trail_w * 0.25, 0.6)], kids=[
        cyl("Body", (0, 0, 0), diam, length, body, "z"),
        cone("Nose", (0, 0, length * 0.5 + diam * 0.6), diam, diam * 1.2, nose, "z"),
        box("FinV", (0, 0, -length * 0.4), (0.08, diam * 2.2, length * 0.25), "#3a3f48"),
        box("FinH", (0, 0, -length * 0.4), (diam * 2.2, 0.08, length * 0.25), "#3a3f48"),
        cone("Jet", (0, 0, -length * 0.5 - diam), diam * 0.8, diam * 2.2, jet, "-z", FX_SOLID),
        ball("JetGlow", (0, 0, -length * 0.5 - diam * 0.3), diam * 2.2, "#ff8a2a80", FX_GLOW)])


def boss_projectiles():
    out = []
    out.append(("projectiles/BossNormalMissile", rocket("BossNormalMissile", 3.0, 0.7, "#d8dcd0", "#d0342a", 0.4, 1.6),
                MAX_SHAPES))
    out.append(("projectiles/BossBarrageMissile", rocket("BossBarrageMissile", 2.2, 0.5, "#6f7448", "#ffb347", 0.5, 1.2),
                MAX_SHAPES))
    out.append(("projectiles/BossCarpetMissile", node("BossCarpetMissile", comps=[
        trail(0.5, 1.4, "#ffd08090", "#80706000", FX_TRAIL, 0.3, 0.6)], kids=[
        ball("Shell", (0, 0, 0), (1.1, 1.1, 1.6), "#2c2e33"),
        box("Band", (0, 0, 0), (1.16, 0.3, 1.16), NEUTRAL_HAZARD["main"]),
        ball("Fuse", (0, 0, 0.8), 0.45, "#ffd24a", GLOW)]), MAX_SHAPES))
    # Mine: lobbed, then lies armed with its proximity ring ("RoundLight", shown by code).
    blink = clip("Blink", 0.8, "Loop", [curve("Light", "scale", [[0, 0.35, 0.35, 0.35], [0.1, 0.6, 0.6, 0.6],
                                                                 [0.25, 0.35, 0.35, 0.35], [0.8, 0.35, 0.35, 0.35]])])
    ring_pulse = clip("Pulse", 1.2, "Loop", [curve("Ring", "scale", [[0, 1, 1, 1], [0.6, 1.06, 1, 1.06], [1.2, 1, 1, 1]])])
    out.append(("projectiles/BossMineMissile", node("BossMineMissile", comps=[animation([blink], "Blink")], kids=[
        cyl("Shell", (0, 0, 0), 1.6, 0.6, "#34373d", mat=METAL),
        cyl("Cap", (0, 0.35, 0), 1.0, 0.2, "#5d636d"),
        box("SpikeA", (0, 0, 0), (2.2, 0.18, 0.18), "#5d636d"),
        box("SpikeB", (0, 0, 0), (0.18, 0.18, 2.2), "#5d636d"),
        ball("Light", (0, 0.5, 0), 0.35, "#ff3020", GLOW),
        node("RoundLight", (0, 0.5, 0), comps=[animation([ring_pulse], "Pulse")], active=False, kids=[
            node("Ring", comps=[line(circle(6.0, 32, 0), 0.35, "#ff4030d0", None, FX_BEAM)]),
            cyl("Zone", (0, -0.4, 0), 12.0, 0.02, "#ff302030", mat=FX_ALPHA)])]), MAX_SHAPES))
    # Fire bomb: a glowing canister with its flight flame ("FireBack") and the burning patch
    # ("FirePatch", radius 12), both switched by code.
    out.append(("projectiles/BossFireMissile", node("BossFireMissile", kids=[
        cap("Canister", (0, 0, 0), (0.9, 0.9), 1.8, "#3a3432", "z"),
        box("Band", (0, 0, 0), (1.0, 1.0, 0.3), "#ff7a1a", GLOW),
        node("FireBack", (0, 0, -0.9), (0, 180, 0), active=False, comps=[particles(
            FX_GLOW, duration=1.0, looping=True, playOnAwake=True, startLifetime=0.3, startSpeed=6.0, startSize=1.6,
            startColor="#ffb040", endColor="#c0301000", endSize=0.4, emissionRate=30, maxParticles=12, shape="Cone",
            shapeRadius=0.2, shapeAngle=15.0, simulationSpace="World", randomness=0.4)]),
        node("FirePatch", active=False, kids=[
            cyl("Scorch", (0, 0.05, 0), 22.0, 0.02, "#20100880", mat=FX_ALPHA),
            cyl("Embers", (0, 0.08, 0), 16.0, 0.02, "#ff5a1a50", mat=FX_SOLID),
            node("Flames", rot=(-90, 0, 0), comps=[particles(
                FX_GLOW, duration=1.0, looping=True, playOnAwake=True, startLifetime=0.8, startSpeed=5.0,
                startSize=3.2, startColor="#ffb040e0", endColor="#c0200000", endSize=0.5, emissionRate=24,
                maxParticles=24, shape="Cone", shapeRadius=9.0, shapeAngle=5.0, randomness=0.5)]),
            node("Smoke", (0, 2, 0), (-90, 0, 0), comps=[particles(
                FX_SMOKE, duration=1.0, looping=True, playOnAwake=True, startLifetime=1.4, startSpeed=4.0,
                startSize=4.0, startColor="#30282480", endColor="#20202000", endSize=2.2, emissionRate=5,
                maxParticles=8, shape="Cone", shapeRadius=6.0, shapeAngle=10.0, randomness=0.4)])])]), MAX_SHAPES))
    # Push blast: a wall of air, a ring facing its flight with a swirl.
    swirl = clip("Swirl", 0.5, "Loop", [curve("Ring", "rotation", [[0, 0, 0, 0], [0.5, 0, 0, 360]]),
                                        curve("Ring", "scale", [[0, 1, 1, 1], [0.25, 1.1, 1.1, 1], [0.5, 1, 1, 1]])])
    out.append(("projectiles/BossAirMissile", node("BossAirMissile", comps=[animation([swirl], "Swirl")], kids=[
        node("Ring", kids=[node("Outer", comps=[line(circle(6.0, 28, 0, "xy"), 0.9, "#c8f0ffc0", None, FX_BEAM)]),
                           node("Inner", comps=[line(circle(3.6, 20, 0.6, "xy"), 0.6, "#80d0ff90", None, FX_BEAM)])]),
        ball("Wave", (0, 0, -0.8), (11, 11, 3), "#a0e0ff30", FX_GLOW),
        node("Dust", (0, -5, -1), (0, 180, 0), comps=[particles(
            FX_SMOKE, duration=1.0, looping=True, playOnAwake=True, startLifetime=0.5, startSpeed=8.0, startSize=3.0,
            startColor="#c0b8a080", endColor="#a0988000", endSize=2.0, emissionRate=14, maxParticles=8,
            shape="Cone", shapeRadius=3.0, shapeAngle=30.0, simulationSpace="World", randomness=0.5)])]), MAX_SHAPES))
    # Laser bolt: an elongated energy slug with a bright trail.
    out.append(("projectiles/BossLaserMissile", node("BossLaserMissile", comps=[
        trail(1.0, 1.2, "#ff6050e0", "#ff203000", FX_BEAM, 0.1, 0.5)], kids=[
        cap("Bolt", (0, 0, 0), (0.8, 0.8), 3.0, "#ff5040", "z", FX_SOLID),
        cap("Core", (0, 0, 0.2), (0.35, 0.35), 2.0, "#fff0e0", "z", FX_SOLID),
        ball("Halo", (0, 0, 0), 2.6, "#ff403060", FX_GLOW)]), MAX_SHAPES))
    # Homing missile: a slim red-striped missile with a blinking seeker.
    lock = rocket("BossLockMissile", 2.4, 0.55, "#8a9099", "#ff3020", 0.6, 1.1)
    lock["children"].append(ball("Seeker", (0, 0, 1.9), 0.35, "#ff3020", GLOW))
    out.append(("projectiles/BossLockMissile", lock, MAX_SHAPES))
    # Summon beacon: the point where a called robot drops in (the projectile returns at once).
    out.append(("projectiles/BossCallRobot", node("BossCallRobot", kids=[
        cyl("Pillar", (0, 6, 0), 2.4, 12, "#ffd24a40", mat=FX_SOLID),
        node("Ring", comps=[line(circle(2.5, 20, 0.1), 0.4, "#ffd24ac0", None, FX_BEAM)])]), MAX_SHAPES))
    # Ground warning under a barrage impact point (radius 10), pulsing until it is taken back.
    pulse = clip("Pulse", 0.8, "Loop", [
        curve("Inner", "scale", [[0, 0.2, 1, 0.2], [0.8, 1, 1, 1]]),
        curve("Cross", "rotation", [[0, 0, 0, 0], [0.8, 0, 45, 0]])])
    out.append(("effects/WarningMarker", node("WarningMarker", comps=[animation([pulse], "Pulse")], kids=[
        node("Outer", (0, 0.15, 0), comps=[line(circle(10.0, 32, 0), 0.5, "#ff3a20e0", None, FX_BEAM)]),
        node("Inner", (0, 0.15, 0), comps=[line(circle(10.0, 32, 0), 0.35, "#ffb040b0", None, FX_BEAM)]),
        cyl("Zone", (0, 0.1, 0), 20.0, 0.02, "#ff302038", mat=FX_ALPHA),
        node("Cross", (0, 0.2, 0), kids=[box("BarA", (0, 0, 0), (5.0, 0.04, 0.5), "#ff5030c0", FX_SOLID),
                                          box("BarB", (0, 0, 0), (0.5, 0.04, 5.0), "#ff5030c0", FX_SOLID)])]), MAX_SHAPES))
    return out


EXTRA_BUILDERS.append(boss_projectiles)


# --------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------
def count_renderers(n):
    c = sum(1 for comp in n.get("components", []) if comp["type"] in
            ("MeshRenderer", "LineRenderer", "TrailRenderer", "ParticleSystem"))
    return c + sum(count_renderers(k) for k in n.get("children", []))


def find_path(n, path):
    if path == "":
        return n
    cur = n
    for part in path.split("/"):
        nxt = [k for k in cur.get("children", []) if k["name"] == part]
        if not nxt:
            return None
        cur = nxt[0]
    return cur


def validate(rel, tree, budget):
    problems = []
    n = count_renderers(tree)
    if n > budget:
        problems.append("%s: %d renderers, over the budget of %d" % (rel, n, budget))

    def walk(x, path):
        names = [k["name"] for k in x.get("children", [])]
        for dup in sorted(set(v for v in names if names.count(v) > 1)):
            problems.append("%s: two children named '%s' under '%s'" % (rel, dup, path))
        for comp in x.get("components", []):
            if comp["type"] != "Animation":
                continue
            for c in comp["clips"]:
                for cv in c["curves"]:
                    if find_path(x, cv["path"]) is None:
                        problems.append("%s: clip '%s' of '%s' animates a missing node '%s'" % (rel, c["name"], path, cv["path"]))
        for k in x.get("children", []):
            walk(k, (path + "/" if path else "") + k["name"])
    walk(tree, "")
    return problems


# How far in front of the camera's near plane each effect and projectile starts to fade (the
# renderer's near fade: the share of it drawn falls with the square of its depth, to nothing at the
# near plane), with the nodes that stay whole. About an effect's largest part and at least 6, so
# that nothing close to the eye covers much of the view: an explosion's flash is 13 across, the
# boss's push blast 12, the hits keep their 12, and a tracer streaking past is drawn whole only 10
# away. The player's own guns and missiles start about 10 from the eye. Not here: the laser beam
# (the line builder drops its part nearer than its width) and the markers read on the ground
# (barrage warnings, the summon beacon, the mine's ring, the fire patch), which must show
# wherever the eye stands.
NEAR_FADES = {
    "projectiles/Bullet": (10, ()),
    "projectiles/Shell": (10, ()),
    "projectiles/Missile": (6, ()),
    "effects/MuzzleFlash": (6, ()),
    "effects/LaserMuzzleGlow": (6, ()),
    "effects/ShellCasings": (3, ()),
    "effects/BulletHit": (12, ()),
    "effects/LaserHit": (12, ()),
    "effects/Explosion": (12, ()),
    "effects/BossDeathExplosion": (24, ()),
    "projectiles/BossNormalMissile": (8, ()),
    "projectiles/BossBarrageMissile": (8, ()),
    "projectiles/BossCarpetMissile": (8, ()),
    "projectiles/BossLockMissile": (8, ()),
    "projectiles/BossLaserMissile": (8, ()),
    "projectiles/BossMineMissile": (6, ("RoundLight",)),
    "projectiles/BossFireMissile": (6, ("FirePatch",)),
    "projectiles/BossAirMissile": (12, ()),
}
NOT_NEAR_FADED = ("projectiles/LaserBeam", "effects/WarningMarker", "projectiles/BossCallRobot")


def build_all():
    """Every model: relative file name -> (tree, renderer budget)."""
    models = {}
    for name, sp, pal in PLAYER_ROBOTS:
        models["robots/%s" % name] = (biped(name, sp, pal)[0], MAX_SHAPES)
    for name, sp, pal in AI_ROBOTS:
        models["enemies/%s" % name] = (biped(name, sp, pal)[0], MAX_SHAPES)
    for builder in EXTRA_BUILDERS:
        for rel, tree, budget in builder():
            models[rel] = (tree, budget)
    for rel, (distance, keep) in NEAR_FADES.items():
        near_fading(models[rel][0], distance, keep)
    return models



def render(tree):
    return json.dumps(tree, indent=1) + "\n"


def main(argv):
    check = "--check" in argv
    models = build_all()
    problems = []
    for rel, (tree, budget) in sorted(models.items()):
        problems += validate(rel, tree, budget)
        if rel.split("/")[0] in ("effects", "projectiles") and rel not in NEAR_FADES and rel not in NOT_NEAR_FADED:
            problems.append("%s: an effect or projectile with no near fade (NEAR_FADES) nor a reason to have none "
                            "(NOT_NEAR_FADED)" % rel)
    stale = []
    for rel, (tree, _) in sorted(models.items()):
        path = os.path.join(OUT, rel + ".json")
        text = render(tree)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            stale.append(rel)
            if not check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8", newline="\n") as f:
                    f.write(text)
    known = set(rel + ".json" for rel in models)
    extra = []
    for d, _, files in os.walk(OUT):
        for fn in files:
            if fn.endswith(".json"):
                rel = os.path.relpath(os.path.join(d, fn), OUT).replace(os.sep, "/")
                if rel not in known:
                    extra.append(rel)
    for p in problems:
        print("gen_models: " + p, file=sys.stderr)
    if check:
        for rel in stale:
            print("gen_models: resources/templates/models/%s.json is out of date (run tools/gen_models.py)" % rel,
                  file=sys.stderr)
        for rel in sorted(extra):
            print("gen_models: resources/templates/models/%s is not made by the generator" % rel, file=sys.stderr)
        ok = not problems and not stale and not extra
        print("gen_models: %d models %s" % (len(models), "up to date" if ok else "NOT up to date"))
        return 0 if ok else 1
    for rel in sorted(extra):
        os.remove(os.path.join(OUT, rel))
        print("gen_models: removed stale %s" % rel)
    print("gen_models: %d models, %d written" % (len(models), len(stale)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
