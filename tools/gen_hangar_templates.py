#!/usr/bin/env python3
"""Generates Halvaster's hangar screens and the hangar's 3D overlay.

Writes under resources/templates/: the hangar hub, the robot chooser and robot upgrade dialog,
the weapon chooser and weapon upgrade dialog, the chip chooser and chip upgrade dialog
(ui/*.json), and the overlay services/OnGUICamera.json: an orthographic camera that draws the
layer "GUI" over the interface, the anchors of the hub's mount models and of the upgrade
dialogs' models, one grid of weapon models per weapon kind with one slot per list cell, the two
covers and the weapon arrow. Layouts are on the 800 x 480 reference (origin at the screen
centre, y up) and use the widget helpers of tools/gen_menu_templates.py (edge anchors included);
sprite names are those of resources/ui/README.md.

    python3 tools/gen_hangar_templates.py            # write the files
    python3 tools/gen_hangar_templates.py --check    # regenerate in memory and compare

Standard library only, deterministic.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_menu_templates as ui  # noqa: E402  (the shared widget helpers)

from gen_menu_templates import (  # noqa: E402
    CYAN, DIM, GOLD, GREEN, WHITE, anchor, button, close_button, comp, dialog, label, node, read_table,
    round_button, screen, sprite, sprite_c)

ROOT = ui.ROOT
TEMPLATES = ui.TEMPLATES

ui.DEPTH.update({
    "UIRobotsShow": 10, "UIWeaponsShow": 10, "UISpecialEquipsShow": 10,
    "UIRobotUpgrade": 30, "UIWeaponUpgrade": 30, "UISpecialEquipUpgrade": 30,
})

# --------------------------------------------------------------------------
# Design data the screens show
# --------------------------------------------------------------------------

WEAPONS = read_table("WeaponData")
SAVED_WEAPONS = read_table("PlayerWeaponData")
CHIPS = read_table("SpecialEquipData")


def base_name(name):
    """A table name without its grade letter ("Vulcan D" -> "Vulcan")."""
    parts = name.rsplit(" ", 1)
    return parts[0] if len(parts) == 2 and parts[1] in "DCBAS" else name


def weapon_names():
    names = {}
    for row in WEAPONS:
        if row["gradeID"] == "1":
            names[int(row["groupID"])] = base_name(row["weaponName"])
    return names


def chip_names():
    names = {}
    for row in CHIPS:
        if row["gradeID"] == "1":
            names[int(row["groupID"])] = base_name(row["equipName"])
    return names


def saved_models():
    """Weapon nature -> (kind 1 gun / 2 laser / 3 missile, equipment model number), from the seed save."""
    out = {}
    for row in SAVED_WEAPONS:
        values = list(row.values())
        out[int(values[0])] = (int(values[2]), int(values[3]))
    return out


KIND_TEMPLATE = {1: "weapons/GunEquipment%d", 2: "weapons/LaserEquipment%d", 3: "weapons/MissileEquipment%d"}
NATURES = {1: range(1, 9), 2: range(9, 15), 3: range(15, 21)}
CHIP_ICONS = ["JiShaHuiFu", "ZiDongHuiXue", "ShouHuXueLiang", "DaoDanShangHai", "TiShengJingYan", "jiangLi",
              "JiGuangJianSu", "JiPao2XShangHai"]

# --------------------------------------------------------------------------
# The overlay's geometry
# --------------------------------------------------------------------------

# The overlay camera is orthographic with half height ORTHO: one overlay unit covers 240 / ORTHO
# layout units at every window size (the overlay scales with the interface root).
ORTHO = 5.0
UNIT = 240.0 / ORTHO  # layout units per overlay unit
OVERLAY_POSITION = [0, 400, 0]  # far from the hangar set; the menu camera does not draw "GUI"
FAR = 30.0
DEPTH_BIG_COVER = 1.0
DEPTH_UPGRADE_MODEL = 6.0
DEPTH_SMALL_COVER = 10.0
DEPTH_MODELS = 18.0

MOUNT_SCALE = 0.46   # the hub's mount models
# The mount anchors lean back and turn a little toward the screen's left: guns and lasers show
# their side, and a launcher under its own hanging angle its missiles' noses, both three-quarter on.
MOUNT_TILT = (45, -20, 0)
CELL_SCALE = 0.62    # the weapon list's models
UPGRADE_SCALE = 0.62  # the weapon upgrade dialog's model
ROBOT_SCALE = 0.42   # the robot upgrade dialog's robot

# Along its own z (barrels forward) a model spans about this much (start, end), by kind.
MODEL_SPAN = {1: (-0.8, 4.3), 2: (-0.6, 4.6), 3: (-0.4, 2.6)}
# How the list's models stand in their cells: turned to show their side, missiles their noses.
CELL_ANGLES = {1: (8, -112, 0), 2: (8, -112, 0), 3: (14, -148, 0)}


def layout(v):
    """Layout units to overlay units."""
    return round(v / UNIT, 4)


def cell_offset(kind, size_of_model):
    """Where a model stands in its slot so that it is centred on its cell: the slots of guns and
    lasers stand one unit right of their cells, and a model's origin is at its rear."""
    a, b = MODEL_SPAN[kind]
    yaw = math.radians(CELL_ANGLES[kind][1])
    centre = (a + b) * 0.5 * size_of_model * CELL_SCALE
    x = -math.sin(yaw) * centre  # the barrel points along (sin yaw, 0, cos yaw)
    if kind in (1, 2):
        x -= 1.0
    return [round(x, 3), layout(12), 0]


def overlay():
    models = saved_models()
    kids = [node("GUICamera", comps=[comp("Camera", orthographic=True, orthographicSize=ORTHO, nearClipPlane=0.1,
                                          farClipPlane=FAR, depth=5, cullingMask=1 << 19, clearFlags="Depth",
                                          drawAfterOverlay=True)])]
    for name in ("leftPosition", "rightPosition", "topPosition"):
        kids.append(node(name, (0, 0, DEPTH_MODELS), scale=[MOUNT_SCALE] * 3, rot=MOUNT_TILT))
    grids = []
    for kind, grid_name in ((1, "gridGunPosition"), (2, "gridLaserPositon"), (3, "gridMissilePosition")):
        slots = []
        for i, nature in enumerate(NATURES[kind]):
            k, model = models[nature]
            size = [1.0, 1.1, 1.2, 1.3, 1.45, 1.6][model - 1] if k == 2 else (
                [1.0, 1.1, 1.2, 1.3, 1.4, 1.5][model - 1] if k == 3 else 1.0)
            inner = {"template": KIND_TEMPLATE[k] % model, "name": "Model", "position": cell_offset(k, size),
                     "rotation": list(CELL_ANGLES[k]), "scale": [CELL_SCALE] * 3}
            slots.append(node("Slot%d" % (i + 1), (layout(250 * i), 0, 0), kids=[inner]))
        grids.append(node(grid_name, (0, 0, DEPTH_MODELS), kids=slots, active=False))
    kids.append(node("Grids", kids=grids))
    kids.append(node("weaponEquipmentPosition", (0, 0, DEPTH_UPGRADE_MODEL), scale=[UPGRADE_SCALE] * 3))
    kids.append(node("currentRobotPostion", (0, 0, DEPTH_MODELS), scale=[ROBOT_SCALE] * 3))
    kids.append(node("hideUpbox_01", (0, 0, DEPTH_SMALL_COVER), active=False))
    kids.append(node("hideUpboxBig", (0, 0, DEPTH_BIG_COVER), active=False))
    kids.append(weapon_arrow())
    control = comp(
        "OnGUICameraControl", sizeProportion=240.0, thisCamera="GUICamera",
        leftPosition="leftPosition", rightPosition="rightPosition", topPosition="topPosition",
        gridGunPosition="Grids/gridGunPosition", gridLaserPositon="Grids/gridLaserPositon",
        gridMissilePosition="Grids/gridMissilePosition", weaponEquipmentPosition="weaponEquipmentPosition",
        currentRobotPostion="currentRobotPostion", hideUpbox_01="hideUpbox_01", hideUpboxBig="hideUpboxBig",
        weaponArrow="weaponArrow",
        girdGunChilds=["Grids/gridGunPosition/Slot%d" % (i + 1) for i in range(8)],
        girdLaserChilds=["Grids/gridLaserPositon/Slot%d" % (i + 1) for i in range(6)],
        girdMissileChilds=["Grids/gridMissilePosition/Slot%d" % (i + 1) for i in range(6)])
    return node("OnGUICamera", OVERLAY_POSITION, [control], kids)


def shape(name, kind, pos, scale, color, rot=None, material="Hangar/Glow"):
    return node(name, pos, [comp("MeshRenderer", shape=kind, material=material, color=color)], scale=scale, rot=rot,
                layer="GUI")


def weapon_arrow():
    """Two glowing arrow heads at the ends of the weapon list's track: the list scrolls sideways."""
    y = layout(WEAPON_LIST_Y - 96)
    x = layout(150)
    s = layout(14)
    kids = [
        shape("Track", "Cube", (0, y, 0), [round(2 * x - 2 * s, 3), layout(3), 0.05], "#35d6ff80", material="Hangar/Glow"),
        shape("Left", "Cone", (-x, y, 0), [s, s * 1.6, s], "#35d6ff", rot=(0, 0, 90)),
        shape("Right", "Cone", (x, y, 0), [s, s * 1.6, s], "#35d6ff", rot=(0, 0, -90)),
    ]
    return node("weaponArrow", (0, 0, DEPTH_MODELS), kids=kids, active=False, layer="GUI")

# --------------------------------------------------------------------------
# Shared pieces of the hangar screens
# --------------------------------------------------------------------------


def backdrop():
    """The dim full-screen picture behind a chooser that hides the hangar set."""
    return anchor(sprite("Backdrop", "loading_bg", (0, 0), (880, 528), 0, color="#7d8da0"), "Cover")


def action_button(name, pos, depth, face="choose", size=(200, 62), icon_shown=False):
    """A chooser's or upgrade dialog's action button: its face "Background", the money icon
    "LabelType" (shown from the start on the upgrade dialogs, whose price always has it), a caption."""
    w, h = size
    kids = [
        sprite("Background", face, (0, 0), size, depth),
        sprite("LabelType", "gold_Xiao", (-w * 0.5 + 30, 0), (30, 30), depth + 1, active=icon_shown),
        label("Label", "", (8, 0), 24, w - 20, 34, depth + 2, "#10202c", shadow=False),
    ]
    return node(name, pos, [comp("UIWidget", width=w, height=h, depth=depth), comp("UIButton")], kids)


def page_buttons(y, depth, front="btnFront", nxt="btnNext", x=386):
    return [
        anchor(button(front, (-x, y), (44, 92), depth, "btn_page_prev", (40, 84)), "Left"),
        anchor(button(nxt, (x, y), (44, 92), depth, "btn_page_next", (40, 84)), "Right"),
    ]


def bottom_buttons(depth):
    return [
        anchor(round_button("btnBack", (-362, -196), "icon_back", depth, size=56), "BottomLeft"),
        # Clear of the hand that the tutorial puts 60 right of the back button.
        anchor(round_button("btnSetting", (-262, -196), "icon_settings", depth, size=56), "BottomLeft"),
    ]


def title(text, pos, width=240):
    return node("TitleBar", pos, kids=[
        sprite("Plate", "title_plate", (0, 0), (width, 42), 2),
        label("Title", text, (0, 0), 22, width - 40, 30, 3, CYAN),
    ])


def stat_row(name, icon, caption, y, x0, full, depth, bar="bar_stat", base=0, track=True, gain=None):
    """One stat row: an icon, a caption, the track and the bar (pivot at its left end)."""
    kids = []
    if icon:
        kids.append(sprite(name + "Icon", icon, (x0 - 92, y), (26, 26), depth))
    kids.append(label(name + "Caption", caption, (x0 - 74, y), 14, 72, 20, depth, CYAN, align="Left", pivot="Left"))
    if track:
        kids.append(sprite(name + "Track", "bar_bg", (x0, y), (full, 14), depth, pivot="Left"))
    if gain:
        kids.append(sprite(gain, "bar_stat_up", (x0, y), (base, 14), depth + 1, pivot="Left"))
    kids.append(sprite(name, bar, (x0, y), (base, 14), depth + 2, pivot="Left"))
    return kids

# --------------------------------------------------------------------------
# The hub
# --------------------------------------------------------------------------

MOUNT_FRAME = (150, 96)
MOUNT_ROWS = (104, 0, -104)


def mount_button(name, caption, pos, depth):
    w, h = MOUNT_FRAME
    kids = [
        sprite("Background", "slot_frame", (0, 0), MOUNT_FRAME, depth),
        sprite(name.replace("btnWeapon", "").lower() + "GradePicture", "D", (w * 0.5 - 22, h * 0.5 - 20), (30, 30),
               depth + 2),
        # Bottom left: the tutorial's hand rests on the bottom-right corner.
        label("Caption", caption, (-w * 0.5 + 26, -h * 0.5 + 14), 12, 60, 16, depth + 2, CYAN),
    ]
    return node(name, pos, [comp("UIWidget", width=w, height=h, depth=depth), comp("UIButton")], kids)


def ui_robot_house():
    d = 4
    # The mounts' column keeps to the left edge, the chip, robots and video column to the right.
    kids = [
        anchor(mount_button("btnWeaponLeft", "LEFT", (-318, MOUNT_ROWS[0]), d), "Left"),
        anchor(mount_button("btnWeaponRight", "RIGHT", (-318, MOUNT_ROWS[1]), d), "Left"),
        anchor(mount_button("btnWeaponTop", "TOP", (-318, MOUNT_ROWS[2]), d), "Left"),
        anchor(node("btnSpecialEquip", (318, MOUNT_ROWS[0]), [comp("UIWidget", width=150, height=96, depth=d),
                                                       comp("UIButton")], [
            sprite("Background", "slot_frame", (0, 0), MOUNT_FRAME, d),
            sprite("chip", "JiShaHuiFu", (-8, 4), (64, 64), d + 1),
            sprite("gradePicture", "D", (53, 28), (30, 30), d + 2),
            label("Caption", "CHIP", (49, -34), 12, 60, 16, d + 2, CYAN),
        ]), "Right"),
        anchor(node("btnChange", (318, MOUNT_ROWS[1]), [comp("UIWidget", width=150, height=96, depth=d),
                                                        comp("UIButton")], [
            sprite("aperture", "aperture", (0, 0), (210, 150), d - 1),
            sprite("Background", "slot_frame", (0, 0), MOUNT_FRAME, d),
            sprite("Icon", "icon_robot", (0, 8), (52, 52), d + 1),
            label("Caption", "ROBOTS", (0, -30), 14, 120, 20, d + 2, CYAN),
        ]), "Right"),
        anchor(node("ZqAd", (318, -96), [comp("UIWidget", width=150, height=56, depth=d), comp("UIButton")], [
            sprite("Background", "button_green", (0, 0), (150, 56), d),
            sprite("Icon", "icon_video", (-46, 0), (34, 34), d + 1),
            sprite("Diamond", "zuanShi_Xiao", (2, 9), (20, 20), d + 1),
            label("Diamonds", "+50", (32, 9), 15, 50, 20, d + 2, WHITE),
            sprite("Gold", "gold_Xiao", (2, -11), (20, 20), d + 1),
            label("Golds", "+1000", (36, -11), 14, 60, 20, d + 2, GOLD),
        ]), "Right"),
        # The caption left of the middle and the level step's hand turned to rest on the right end.
        anchor(button("btnChangeLevel", (282, -190), (230, 66), d, "button_orange", text="BATTLE", text_size=30,
                      text_pos=(-40, 0), kids=[sprite("aperture", "aperture", (0, 0), (300, 140), d - 1)]),
               "BottomRight"),
    ] + bottom_buttons(d)
    hub = comp("UIRobotHouse", ZqAd="ZqAd", btnBack="btnBack", btnSetting="btnSetting",
               btnChangeLevel="btnChangeLevel", btnSpecialEquip="btnSpecialEquip", btnWeaponLeft="btnWeaponLeft",
               btnWeaponRight="btnWeaponRight", btnWeaponTop="btnWeaponTop", btnChange="btnChange",
               leftGradePicture="btnWeaponLeft/leftGradePicture", rightGradePicture="btnWeaponRight/rightGradePicture",
               topGradePicture="btnWeaponTop/topGradePicture", handHintEulerAngles=[0, 0, -60])
    return screen("UIRobotHouse", [hub], kids)

# --------------------------------------------------------------------------
# Robot chooser and robot upgrade
# --------------------------------------------------------------------------

ROBOT_STATS = [("robotBlood", "icon_stat_health", "HEALTH"), ("robotShield", "icon_stat_shield", "SHIELD"),
               ("robotShieldBackSpeed", "icon_stat_regen", "REGEN"), ("robotWalkSpeed", "icon_stat_speed", "SPEED")]
ROBOT_CENTRE = (-186, -96)  # where the upgrade dialog's robot stands (its feet)


def ui_robots_show():
    d = 4
    panel_x = 236
    bars_x = panel_x - 64
    kids = [
        title("ROBOTS", (-262, 160), 220),  # left of the robot's head
        sprite("InfoPlate", "panel", (panel_x, 16), (312, 300), 1),
        # Descriptions are left-aligned and clamped (here and in the armory and the chips): the
        # padding blanks in the description texts then neither shift the text nor shrink it.
        label("robotInfo", "", (panel_x, 126), 15, 280, 56, d, WHITE, align="Left", overflow="ClampContent"),
        sprite("Divider", "white", (panel_x, 92), (270, 2), d, color="#35d6ff60"),
    ]
    for i, (name, icon, caption) in enumerate(ROBOT_STATS):
        kids += stat_row(name, icon, caption, 64 - 34 * i, bars_x, 210, d, base=80)
    kids += [
        node("Moves", (panel_x, -84), kids=[
            sprite("robotJump", "icon_jump", (-70, 0), (40, 40), d),
            label("JumpCaption", "JUMP", (-28, 0), 15, 60, 20, d, WHITE, align="Left", pivot="Left"),
            sprite("robotPush", "icon_push", (40, 0), (40, 40), d),
            label("PushCaption", "DASH", (82, 0), 15, 60, 20, d, WHITE, align="Left", pivot="Left"),
        ]),
        action_button("btnRobotState", (panel_x, -176), d + 2),
        anchor(button("btnFront", (-370, 10), (44, 92), d, "btn_page_prev", (40, 84)), "Left"),
        button("btnNext", (22, 10), (44, 92), d, "btn_page_next", (40, 84)),
        node("robotCenter", ROBOT_CENTRE),
    ] + bottom_buttons(d)
    chooser = comp("UIRobotsShow", btnNext="btnNext", btnFront="btnFront", btnSetting="btnSetting", btnBack="btnBack",
                   btnRobotState="btnRobotState", robotBlood="robotBlood", robotShield="robotShield",
                   robotShieldBackSpeed="robotShieldBackSpeed", robotWalkSpeed="robotWalkSpeed",
                   robotJump="Moves/robotJump", robotPush="Moves/robotPush", robotInfo="robotInfo",
                   robotCenter="robotCenter", maxRobotSpriteLength=130.0, baseRobotSpriteLength=80.0,
                   indicatorOn=WHITE, indicatorOff="#4a5666")
    return screen("UIRobotsShow", [chooser], kids)


def ui_robot_upgrade():
    d = 4
    col_now, col_next = -28, 142
    kids = [
        sprite("RobotFrame", "panel_light", (ROBOT_CENTRE[0], 12), (200, 260), 2),
        sprite("Stand", "robot_stand", (ROBOT_CENTRE[0], ROBOT_CENTRE[1] - 6), (190, 50), 3),
        label("currentRobotGrade", "Grade  1", (col_now + 42, 104), 18, 120, 26, d, WHITE),
        sprite("Arrow", "arrow_upgrade", (col_next - 26, 104), (54, 20), d),
        label("upgradeRobotGrade", "Grade  2", (col_next + 42, 104), 18, 120, 26, d, GREEN),
    ]
    for i, (name, icon, caption) in enumerate(ROBOT_STATS):
        y = 62 - 36 * i
        suffix = name[len("robot"):]
        kids.append(sprite(suffix + "Icon", icon, (col_now - 24, y), (24, 24), d))
        kids.append(sprite(suffix + "TrackNow", "bar_bg", (col_now, y), (98, 14), d, pivot="Left"))
        kids.append(sprite("currentRobot" + suffix, "bar_stat", (col_now, y), (14, 14), d + 1, pivot="Left"))
        kids.append(sprite(suffix + "TrackNext", "bar_bg", (col_next, y), (102, 14), d, pivot="Left"))
        kids.append(sprite("upgradeRobot" + suffix + "_01", "bar_stat_up", (col_next, y), (18, 14), d + 1, pivot="Left"))
        kids.append(sprite("upgradeRobot" + suffix, "bar_stat", (col_next, y), (14, 14), d + 2, pivot="Left"))
        kids.append(label(suffix + "Caption", caption, (col_now - 40, y - 15), 10, 80, 12, d, DIM, align="Left",
                          pivot="Left", shadow=False))
    kids += [
        action_button("btnUpgrade", (96, -112), d + 2, face="button_green", size=(220, 62), icon_shown=True),
        close_button("btnExit", (278, 160), d + 4),
    ]
    fields = {"btnExit": "btnExit", "btnUpgrade": "btnUpgrade", "maxRobotDataSpriteLength": 84.0,
              "currentRobotGrade": "currentRobotGrade", "upgradeRobotGrade": "upgradeRobotGrade"}
    for name, _, _ in ROBOT_STATS:
        suffix = name[len("robot"):]
        fields["currentRobot" + suffix] = "currentRobot" + suffix
        fields["upgradeRobot" + suffix] = "upgradeRobot" + suffix
        fields["upgradeRobot" + suffix + "_01"] = "upgradeRobot" + suffix + "_01"
    up = comp("UIRobotUpgrade", **fields)
    return dialog("UIRobotUpgrade", (600, 370), "UPGRADE ROBOT", 1, kids, [up])

# --------------------------------------------------------------------------
# Weapon chooser and weapon upgrade
# --------------------------------------------------------------------------

CELL = 250          # the list's cell width (the paging step)
CELL_SIZE = (230, 150)
WEAPON_LIST_Y = 40
WEAPON_CENTRE = (-176, 48)  # where the upgrade dialog's weapon stands


def list_cell(name, caption, depth, kids_extra=None, dim=False):
    w, h = CELL_SIZE
    kids = [
        sprite("Background", "cell_weapon", (0, 0), CELL_SIZE, depth),
        sprite("NamePlate", "white", (0, -h * 0.5 + 17), (w - 16, 26), depth + 1, color="#0b162290"),
        label("Name", caption, (0, -h * 0.5 + 17), 16, w - 30, 22, depth + 2, WHITE),
        sprite("gradePicture", "D", (-w * 0.5 + 24, h * 0.5 - 22), (32, 32), depth + 3),
        sprite("assemblePicture", "wuQiCao_ZhuangTai_03", (w * 0.5 - 24, h * 0.5 - 22), (30, 30), depth + 3),
        sprite("lockPicture", "NULL", (0, 0), (w + 8, h + 8), depth + 4),
    ] + (kids_extra or [])
    return node(name, comps=[comp("UIWidget", width=w, height=h, depth=depth), comp("UIButton"),
                             comp("UIDragScrollView")], kids=kids)


def list_grid(name, cells, active):
    for i, c in enumerate(cells):
        c["position"] = [CELL * i, 0, 0]
    return node(name, comps=[comp("UIGrid", arrangement="Horizontal", cellWidth=float(CELL),
                                  cellHeight=float(CELL_SIZE[1]), maxPerLine=0, hideInactive=False)],
                kids=cells, active=active)


def scroll_list(grids, y):
    """The scroll view at rest at x = -250, clipping three cells of 250 across."""
    return node("scrollView", (-CELL, y), [
        comp("UIPanel", depth=12, clipping="Clip", clipRegion=[CELL, 0, 3 * CELL, CELL_SIZE[1] + 20]),
        comp("UIScrollView", movement="Horizontal", dragEffect="MomentumAndSpring", restrictWithinPanel=True),
    ], grids)


def tab(name, icon, caption, x, depth):
    kids = [
        sprite("Background", "FengLei_DiBan", (0, 0), (138, 48), depth),
        # Icon and caption keep to the left: the laser step's hand rests on the tab's right end.
        sprite("Icon", icon, (-46, 1), (36, 36), depth + 1),
        label("Caption", caption, (-4, 0), 14, 84, 22, depth + 2, WHITE),
    ]
    return node(name, (x, 148), [comp("UIWidget", width=138, height=48, depth=depth),
                                 comp("UIButton", disabledColor=WHITE)], kids)


def weapon_data_show(name, pos, depth, upgrade, titles=("Power", "ColdDown", "Magazine"), full=130, base=86,
                     range_label=True, rows=(0, -28, -56)):
    kids = []
    for i, (t, y) in enumerate(zip(titles, rows)):
        kids.append(label("weaponDataInfo_0%d" % (i + 1), t, (-96, y), 14, 90, 20, depth, CYAN, align="Left",
                          pivot="Left"))
        kids.append(sprite("Track%d" % (i + 1), "bar_bg", (0, y), (base + full, 14), depth, pivot="Left"))
        if upgrade:
            kids.append(sprite("weaponData_up_0%d" % (i + 1), "bar_stat_up", (0, y), (base, 14), depth + 1,
                               pivot="Left"))
        kids.append(sprite("weaponData_0%d" % (i + 1), "bar_stat", (0, y), (base, 14), depth + 2, pivot="Left"))
    at = name + "/"  # paths are taken from the template's root
    fields = {"weaponData_0%d" % i: at + "weaponData_0%d" % i for i in (1, 2, 3)}
    fields.update({"weaponDataInfo_0%d" % i: at + "weaponDataInfo_0%d" % i for i in (1, 2, 3)})
    if upgrade:
        fields.update({"weaponData_up_0%d" % i: at + "weaponData_up_0%d" % i for i in (1, 2, 3)})
    if range_label:
        kids.append(label("RangeCaption", "RANGE", (base + full + 44, rows[0]), 13, 70, 18, depth, DIM))
        kids.append(label("distance", "", (base + full + 44, rows[1] + 4), 18, 80, 24, depth, WHITE))
        fields["distance"] = at + "distance"
    return node(name, pos, [comp("WeaponDataShow", baseWeaponSpriteLength=float(base),
                                 maxWeaponSpriteLength=float(full), isUpgradeInfo=upgrade, **fields)], kids)


def ui_weapons_show():
    d = 4
    names = weapon_names()
    grids = []
    for kind, grid_name in ((1, "gridGun"), (2, "gridLaser"), (3, "gridMissile")):
        cells = [list_cell("btnWeapon_0%d" % (i + 1), names[n], 2) for i, n in enumerate(NATURES[kind])]
        grids.append(list_grid(grid_name, cells, kind == 1))
    kids = [
        backdrop(),
        anchor(tab("btnGun", "weapon_gun", "GUNS", -306, d), "TopLeft"),
        anchor(tab("btnLaser", "weapon_laser", "LASERS", -160, d), "TopLeft"),
        anchor(tab("btnMissle", "weapon_missile", "MISSILES", -14, d), "TopLeft"),
        anchor(round_button("btnSetting", (362, 148), "icon_settings", d, size=52), "TopRight"),
        anchor(label("Title", "ARMORY", (250, 148), 22, 160, 30, d, CYAN), "TopRight"),
        anchor(sprite("ListPlate", "panel", (0, WEAPON_LIST_Y), (800, CELL_SIZE[1] + 34), 1, color="#ffffffc0"),
               "Band"),
        scroll_list(grids, WEAPON_LIST_Y),
    ] + page_buttons(WEAPON_LIST_Y, d) + [
        sprite("StatPlate", "panel", (-52, -124), (480, 134), 1),
        weapon_data_show("weaponDataShow", (-184, -80), d, False),
        label("lableWeaponInfo", "", (-52, -170), 14, 440, 22, d, WHITE, align="Left", overflow="ClampContent"),
        anchor(action_button("btnWeaponState", (298, -124), d + 2), "Right"),
        node("weaponCenter", WEAPON_CENTRE),
        anchor(round_button("btnBack", (-362, -196), "icon_back", d, size=56), "BottomLeft"),
        # The tutorial's hand hangs here: its panel lies above the list's (12).
        node("plane", comps=[comp("UIPanel", depth=13)]),
    ]
    chooser = comp("UIWeaponsShow", btnGun="btnGun", btnLaser="btnLaser", btnMissle="btnMissle", btnFront="btnFront",
                   btnNext="btnNext", btnBack="btnBack", btnSetting="btnSetting", btnWeaponState="btnWeaponState",
                   gridGun="scrollView/gridGun", gridLaser="scrollView/gridLaser",
                   gridMissile="scrollView/gridMissile",
                   btnGunWeapons=["scrollView/gridGun/btnWeapon_0%d" % (i + 1) for i in range(8)],
                   btnLaserWeapons=["scrollView/gridLaser/btnWeapon_0%d" % (i + 1) for i in range(6)],
                   btnMissileWeapons=["scrollView/gridMissile/btnWeapon_0%d" % (i + 1) for i in range(6)],
                   lableWeaponInfo="lableWeaponInfo", plane="plane", weaponDataShow="weaponDataShow",
                   scrollView="scrollView", weaponCenter="weaponCenter", intervalTime=0.2)
    return screen("UIWeaponsShow", [chooser], kids)


def ui_weapon_upgrade():
    d = 4
    kids = [
        sprite("ModelFrame", "panel_light", (WEAPON_CENTRE[0], WEAPON_CENTRE[1]), (220, 150), 2),
        sprite("currentGrade", "upgradeD", (WEAPON_CENTRE[0] - 66, -72), (72, 72), d),
        sprite("Arrow", "arrow_upgrade", (WEAPON_CENTRE[0], -72), (54, 20), d),
        sprite("upgradeGrade", "upgradeC", (WEAPON_CENTRE[0] + 66, -72), (72, 72), d),
        label("NowCaption", "NOW", (46, 104), 14, 80, 20, d, DIM, align="Left", pivot="Left"),
        weapon_data_show("currentWeaponDataShow", (106, 80), d, False, full=100, base=66, range_label=False,
                         rows=(0, -22, -44)),
        label("NextCaption", "NEXT GRADE", (46, -4), 14, 120, 20, d, GREEN, align="Left", pivot="Left"),
        weapon_data_show("upgradeWeaponDataShow", (106, -28), d, True, full=100, base=66, range_label=False,
                         rows=(0, -22, -44)),
        action_button("btnUpgrade", (120, -124), d + 2, face="button_green", size=(220, 60), icon_shown=True),
        close_button("btnExit", (286, 164), d + 4),
    ]
    up = comp("UIWeaponUpgrade", btnExit="btnExit", btnUpgrade="btnUpgrade", currentGrade="currentGrade",
              upgradeGrade="upgradeGrade", currentWeaponDataShow="currentWeaponDataShow",
              upgradeWeaponDataShow="upgradeWeaponDataShow")
    return dialog("UIWeaponUpgrade", (620, 380), "UPGRADE WEAPON", 1, kids, [up])

# --------------------------------------------------------------------------
# Chip chooser and chip upgrade
# --------------------------------------------------------------------------


def ui_special_equips_show():
    d = 4
    names = chip_names()
    cells = []
    for g in range(1, 9):
        icon = sprite("Icon", CHIP_ICONS[g - 1], (0, 12), (80, 80), 3)
        cells.append(list_cell("btnDefense_0%d" % g, names[g], 2, [icon]))
    kids = [
        backdrop(),
        title("CHIPS", (-180, 150), 200),
        anchor(round_button("btnSetting", (362, 148), "icon_settings", d, size=52), "TopRight"),
        anchor(sprite("ListPlate", "panel", (0, WEAPON_LIST_Y), (800, CELL_SIZE[1] + 34), 1, color="#ffffffc0"),
               "Band"),
        scroll_list([list_grid("grid", cells, True)], WEAPON_LIST_Y),
    ] + page_buttons(WEAPON_LIST_Y, d) + [
        sprite("InfoPlate", "panel", (-52, -124), (480, 134), 1),
        label("labelSpecialEquipIntr", "", (-52, -124), 16, 440, 96, d, WHITE, align="Left", overflow="ClampContent"),
        anchor(action_button("btnDefenseState", (298, -124), d + 2, face="TongYongAnNiu_Lvc"), "Right"),
        anchor(round_button("btnBack", (-362, -196), "icon_back", d, size=56), "BottomLeft"),
    ]
    chooser = comp("UISpecialEquipsShow", btnDefenses=["scrollView/grid/btnDefense_0%d" % g for g in range(1, 9)],
                   btnDefenseState="btnDefenseState", btnSetting="btnSetting", btnBack="btnBack", btnNext="btnNext",
                   btnFront="btnFront", scrollView="scrollView", labelSpecialEquipIntr="labelSpecialEquipIntr",
                   intervalTime=0.2)
    return screen("UISpecialEquipsShow", [chooser], kids)


def ui_special_equip_upgrade():
    d = 4
    kids = [
        sprite("IconFrame", "panel_light", (0, 70), (120, 110), 2),
        sprite("currentSpecialEquipment", "JiShaHuiFu", (0, 70), (88, 88), d),
        sprite("spriteOldgrade", "upgradeD", (-120, -16), (72, 72), d),
        sprite("Arrow", "arrow_upgrade", (0, -16), (60, 22), d),
        sprite("spriteUpgrade", "upgradeC", (120, -16), (72, 72), d),
        label("EffectCaption", "EFFECT", (0, -62), 13, 120, 18, d, DIM),
        label("currentPercentage", "", (-120, -62), 20, 110, 26, d, WHITE),
        label("upgradePercentage", "", (120, -62), 20, 110, 26, d, GREEN),
        action_button("btnUpgrade", (0, -118), d + 2, face="button_green", size=(220, 60), icon_shown=True),
        close_button("btnExit", (226, 140), d + 4),
    ]
    up = comp("UISpecialEquipUpgrade", btnUpgrade="btnUpgrade", btnExit="btnExit",
              currentSpecialEquipment="currentSpecialEquipment", spriteOldgrade="spriteOldgrade",
              spriteUpgrade="spriteUpgrade", currentPercentage="currentPercentage",
              upgradePercentage="upgradePercentage")
    return dialog("UISpecialEquipUpgrade", (500, 330), "UPGRADE CHIP", 1, kids, [up])

# --------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------


def outputs():
    screens = [ui_robot_house(), ui_robots_show(), ui_robot_upgrade(), ui_weapons_show(), ui_weapon_upgrade(),
               ui_special_equips_show(), ui_special_equip_upgrade()]
    files = {os.path.join(TEMPLATES, "ui", s["name"] + ".json"): s for s in screens}
    files[os.path.join(TEMPLATES, "services", "OnGUICamera.json")] = overlay()
    return files


def main(argv):
    return ui.write_or_check(outputs(), "gen_hangar_templates", "--check" in argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
