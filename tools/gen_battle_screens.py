#!/usr/bin/env python3
"""Generates Halvaster's battle screens.

Writes, under resources/templates/ui/: the battle display (UIPlay) with its enemy plate and edge
arrow (UIPlayEnemyPlate, UIPlayEdgeArrow), the three mount fire buttons (UIBtnWeaponBullet,
UIBtnWeaponLaser, UIBtnWeaponMissile), the pointing hand (UIHandHint), the hint banner
(UIHintPanel), the loading screen (UILoading) and the pause, victory and defeat panels
(UIPlayPause, UIPlaySuccess, UIPlayFail). Every picture is a sprite of resources/ui/atlas.json
(names in resources/ui/README.md); positions are layout units of the 800 x 480 reference with the
origin at the screen centre, y up. What belongs at an edge of the screen carries a UIAnchor, so that
it keeps its distance from that edge on screens wider or taller than the reference.

    python3 tools/gen_battle_screens.py            # write the files
    python3 tools/gen_battle_screens.py --check    # regenerate in memory and compare

Standard library only, deterministic.
"""

import json
import os
import sys

from template_files import anchor, write_or_check

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "resources", "templates", "ui")
ATLAS = os.path.join(ROOT, "resources", "ui", "atlas.json")

# --------------------------------------------------------------------------
# Building blocks
# --------------------------------------------------------------------------


def r(x):
    v = round(float(x), 3)
    if v == 0:
        return 0
    return int(v) if v == int(v) else v


def node(name, pos=None, comps=None, kids=None, active=True, rot=None, scale=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if pos is not None and any(abs(x) > 1e-9 for x in pos):
        n["position"] = [r(x) for x in (list(pos) + [0])[:3]]
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        n["rotation"] = [r(x) for x in rot]
    if scale is not None:
        n["scale"] = [r(x) for x in scale]
    if comps:
        n["components"] = comps
    if kids:
        n["children"] = kids
    return n


def comp(type_, **fields):
    c = {"type": type_}
    for k, v in fields.items():
        if v is None:
            continue
        c[k] = r(v) if isinstance(v, float) else v
    return c


USED_SPRITES = set()


def sprite_comp(sprite, size, depth, color=None, pivot=None, kind=None, fill=None, fill_dir=None, collider=False):
    USED_SPRITES.add(sprite)
    c = comp("UISprite", sprite=sprite, width=int(size[0]), height=int(size[1]), depth=depth)
    if color:
        c["color"] = color
    if pivot:
        c["pivot"] = pivot
    if kind:
        c["spriteType"] = kind
    if fill_dir:
        c["fillDirection"] = fill_dir
    if fill is not None:
        c["fillAmount"] = r(fill)
    if collider:
        c["collider"] = True
    return c


def sprite(name, sprite_name, size, depth, pos=None, active=True, kids=None, extra=None, **kw):
    comps = [sprite_comp(sprite_name, size, depth, **kw)]
    if extra:
        comps += extra
    return node(name, pos=pos, comps=comps, kids=kids, active=active)


def bar(name, sprite_name, width, height, depth, pos, color=None):
    """A sliced bar growing to the right from pos (pivot Left)."""
    return sprite(name, sprite_name, (width, height), depth, pos=pos, pivot="Left", kind="Sliced", color=color)


def label(name, text, size, depth, pos=None, color="#ffffff", width=300, height=None, align="Center", pivot=None,
          overflow=None, effect="Outline", effect_color="#000000c0", active=True):
    c = comp("UILabel", text=text, fontSize=size, width=int(width), height=int(height or size + 8), depth=depth,
             color=color, alignment=align)
    if pivot:
        c["pivot"] = pivot
    if overflow:
        c["overflow"] = overflow
    if effect:
        c["effect"] = effect
        c["effectColor"] = effect_color
    return node(name, pos=pos, comps=[c], active=active)


def button(name, pos, size, depth, face, icon=None, icon_size=None, caption=None, caption_size=18, extra=None,
           kids=None, active=True, disabled="#8c8c8c80", face_kind=None, caption_below=None, path=None):
    """A button: a bare hit area with the UIButton, its face as the child "Background" (tinted by
    the states; the icon and caption sit under the face, so they dim with it). path is the
    button's path from the template's root (its name when it is a child of the root, "" when it is
    the root)."""
    path = name if path is None else path
    at = (path + "/") if path else ""
    inner = []
    if icon:
        inner.append(sprite("Icon", icon, icon_size or (size[1] * 0.55, size[1] * 0.55), depth + 1,
                            pos=(-(size[0] * 0.5 - size[1] * 0.45), 0) if caption else None))
    if caption:
        inner.append(label("Caption", caption, caption_size, depth + 2, pos=(size[1] * 0.22 if icon else 0, 1),
                           width=size[0] - 12, color="#ffffff"))
    if kids:
        inner += kids
    face_node = sprite("Background", face, size, depth, kids=inner, kind=face_kind)
    children = [face_node]
    if caption_below:
        children.append(label("Label", caption_below, 12, depth + 3, pos=(0, -size[1] * 0.5 - 10), width=120,
                              color="#e8f4ff"))
    comps = [comp("UIWidget", width=int(size[0]), height=int(size[1]), depth=depth),
             comp("UIButton", tweenTarget=at + "Background", disabledColor=disabled, duration=0.1)]
    if extra:
        comps += extra
    return node(name, pos=pos, comps=comps, kids=children, active=active)


# A cover of the whole screen, whatever its shape: the reference layout fits the window, so a
# screen five times as wide as high shows 2400 layout units across, one five times as high 4000 up.
FULL_SCREEN = (4000, 4000)


def top_left(x, y):
    """A point of the mock-ups (800 x 480, top-left origin, y down) in layout units."""
    return (x - 400, 240 - y)


# --------------------------------------------------------------------------
# The battle display
# --------------------------------------------------------------------------

# Exclusion rectangles of the edge arrows, fractions of the reference screen from the bottom-left:
# the flight button, the fire cluster, and last the upper row of mount buttons (narrowed when the
# robot has no top weapon, which leaves only the right mount's part). Each keeps to the edges of
# the controls it covers.
ARROW_EXCLUSIONS = [
    ([0.91, 0.43, 0.09, 0.14], "Right"),
    ([0.70, 0.0, 0.30, 0.29], "BottomRight"),
    ([0.79, 0.29, 0.21, 0.11], "BottomRight"),
]
# Where a drag does not turn the robot: the stick, the fire cluster, the flight button and the
# pause button (lower-left and upper-right corners, fractions of the reference screen).
DRAG_EXCLUSIONS = [
    ((0.0, 0.0), (0.38, 0.54), "BottomLeft"),
    ((0.68, 0.0), (1.0, 0.43), "BottomRight"),
    ((0.89, 0.40), (1.0, 0.60), "Right"),
    ((0.89, 0.84), (1.0, 1.0), "TopRight"),
]


# Depths in the display's panel: the enemy and target plates (5-9) lie under the crosshair and
# rings (11-14), the edge arrows (16), the buttons (20-27) and the player's and the mission's
# plates (41-44), so a plate passing behind the top overlays or a button never covers them.
def status_panel():
    """The player's status plate: level label, shield and health bars (mock: top-left)."""
    return [anchor(n, "TopLeft") for n in [
        sprite("Status", "hud_status", (240, 62), 41, pos=top_left(120, 38), kind="Sliced"),
        sprite("StatusShieldIcon", "icon_stat_shield", (16, 16), 44, pos=top_left(18, 40), color="#8fe8ff"),
        sprite("StatusHealthIcon", "icon_stat_health", (16, 16), 44, pos=top_left(18, 56), color="#ff9a8f"),
        label("LevelInfo", "Lv 1", 15, 44, pos=top_left(28, 21), color="#a6f2ff", width=120, align="Left", pivot="Left"),
        bar("ShieldTrack", "bar_bg", 190, 12, 42, top_left(28, 40)),
        bar("Shield", "bar_shield", 190, 12, 43, top_left(28, 40)),
        bar("BloodTrack", "bar_bg", 190, 12, 42, top_left(28, 56)),
        bar("Blood", "bar_blood", 190, 12, 43, top_left(28, 56)),
    ]]


def mission_progress():
    """The mission progress group (mock: top-centre)."""
    return anchor(node("Progress", pos=top_left(400, 30), kids=[
        sprite("Plate", "overlay_plate", (240, 46), 41, kind="Sliced"),
        sprite("Caption", "icon_mode_wipeout", (34, 34), 43, pos=(-100, 0)),
        bar("Track", "bar_bg", 170, 14, 42, (-76, 0)),
        bar("Bar", "bar_progress", 170, 14, 43, (-76, 0)),
        label("Text", "", 13, 44, pos=(9, -1), width=170, color="#ffffff"),
    ]), "Top")


def defense_overlay():
    """The defended building's bars, under the progress (both full 180 units)."""
    return anchor(node("DefenseInfo", pos=(0, 160), active=False, kids=[
        sprite("Plate", "overlay_plate", (250, 40), 41, kind="Sliced"),
        sprite("Icon", "icon_mode_defense", (30, 30), 43, pos=(-105, 0)),
        node("Blood", pos=(-86, 0), kids=[
            bar("ShieldTrack", "bar_bg", 180, 9, 42, (0, 6)),
            bar("shield", "bar_shield", 180, 9, 43, (0, 6)),
            bar("BloodTrack", "bar_bg", 180, 9, 42, (0, -6)),
            bar("blood", "bar_blood", 180, 9, 43, (0, -6)),
        ]),
    ]), "Top")


def boss_overlay():
    """The boss's bars at the top centre (the progress group is hidden in Boss levels)."""
    return anchor(node("BossInfo", pos=(0, 206), active=False, kids=[
        sprite("Plate", "overlay_plate", (250, 50), 41, kind="Sliced"),
        sprite("Icon", "icon_mode_boss", (36, 36), 43, pos=(-100, 0)),
        label("Name", "BOSS", 12, 44, pos=(6, 16), width=160, color="#ffd7c2"),
        node("Blood", pos=(-71, -4), kids=[
            bar("ShieldTrack", "bar_bg", 142, 9, 42, (0, 5)),
            bar("shield", "bar_shield", 142, 9, 43, (0, 5)),
            bar("BloodTrack", "bar_bg", 142, 9, 42, (0, -6)),
            bar("blood", "bar_blood", 142, 9, 43, (0, -6)),
        ]),
    ]), "Top")


def snipe_overlay():
    """The escaping target's plate; its "Blood" group follows the target (distance label first)."""
    return node("SnipeInfo", active=False, kids=[
        node("Blood", kids=[
            label("distance", "", 13, 9, pos=(0, 40), width=80, color="#ffe2a0"),
            sprite("Plate", "plate_bg", (96, 30), 5, pos=(0, 16), kind="Sliced"),
            sprite("Icon", "icon_mode_snipe", (22, 22), 8, pos=(-38, 16)),
            bar("ShieldTrack", "bar_bg", 60, 6, 6, (-24, 22)),
            bar("shield", "bar_thin_shield", 60, 6, 7, (-24, 22)),
            bar("BloodTrack", "bar_bg", 80, 6, 6, (-24, 11)),
            bar("blood", "bar_thin_blood", 80, 6, 7, (-24, 11)),
        ]),
    ])


def fly_button(name, icon, active=True):
    ring = sprite("Cooldown", "gauge_ring", (60, 60), 23, color="#6fe3ffd0", kind="Filled", fill_dir="Radial360", fill=1.0)
    return anchor(button(name, top_left(770, 240), (60, 60), 21, "btn_hud", icon=icon, icon_size=(34, 34), kids=[ring],
                         extra=[comp("FlyReloadControl", spriteReloadTime=name + "/Background/Cooldown",
                                     thisButton=name)],
                         active=active), "Right")


# The stick, and the walking lesson's arrows round it (230 across), whole inside the screen.
STICK = top_left(118, 360)


def display():
    stick = anchor(sprite("Joystick", "stick_base", (180, 180), 20, pos=STICK,
                          extra=[comp("UIJoyStick", target="Joystick/Knob", ClampRadius=60.0)],
                          kids=[sprite("Knob", "stick_knob", (80, 80), 21)]), "BottomLeft")
    fire = anchor(node("BtFire", pos=top_left(712, 410), comps=[
        comp("UIWidget", width=120, height=120, depth=20),
        comp("UIButton", tweenTarget="BtFire/weapon", disabledColor="#8c8c8c90", duration=0.1),
    ], kids=[sprite("weapon", "AnJian_3DiBan", (120, 120), 20)]), "BottomRight")
    # The mounts' fire buttons, made by the display at their reference places under this corner.
    mounts = anchor(node("Mounts"), "BottomRight")
    pause = anchor(button("BtnPause", top_left(764, 36), (54, 54), 21, "btn_hud", icon="icon_pause",
                          icon_size=(30, 30)), "TopRight")
    # The aim draws above the mode overlays (41 to 44): a bead locked on a hovering boss rises
    # into the boss's bars at the top.
    bead = sprite("SightBead", "sight_bead", (56, 56), 46, pos=top_left(400, 226), active=False, color="#ffffffe0",
                  kids=[sprite("sightBeadSubsidiary", "sight_bead_outer", (120, 40), 45, color="#ffffffc0")])
    # The arrows' origin is the screen's bottom-left corner.
    arrows = anchor(node("Arrows", pos=(-400, -240), kids=[
        sprite("DefenseDirection", "edge_arrow_defense", (48, 32), 16, active=False),
        sprite("SnipeDirection", "edge_arrow_target", (48, 32), 16, active=False),
        sprite("BossDirection", "edge_arrow_boss", (48, 32), 16, active=False),
    ]), "BottomLeft")
    hints = [
        anchor(sprite("HintWalk", "hint_walk", (230, 230), 24, pos=STICK, active=False, color="#ffffffd9"),
               "BottomLeft"),
        sprite("HintRotate", "hint_rotate", (220, 120), 24, pos=top_left(420, 300), active=False),
        # Above the mount buttons (the gun's at (610, 378), the top mount's from x 637), not on them.
        anchor(sprite("HintFire", "hint_fire", (160, 160), 24, pos=top_left(550, 250), active=False), "BottomRight"),
    ]
    kids = status_panel() + [
        mission_progress(), defense_overlay(), boss_overlay(),
        node("Plates"), snipe_overlay(), arrows,
        sprite("RocketLock", "rocket_lock", (200, 200), 47, kind="Sliced", active=False),
        sprite("LockRing", "lock_ring", (200, 200), 48, kind="Sliced", active=False),
        bead,
        anchor(sprite("Warning", "warning", (300, 60), 18, pos=top_left(400, 120), active=False), "Top"),
        stick, fire, mounts, fly_button("BtFly", "icon_fly"), fly_button("BtFastMove", "icon_dash"), pause,
    ] + hints
    play = comp(
        "UIPlay",
        directionJoy="Joystick", gesture="", sightBead="SightBead", lockSprite="LockRing", rocketLockSprite="RocketLock",
        btnPause="BtnPause", btFly="BtFly", btFire="BtFire", btFastMove="BtFastMove",
        sightBeadNromalColor="#ffffffe6", sightBeadHitColor="#ff5a3cff",
        shield="Shield", blood="Blood", levelInfo="LevelInfo", shieldMaxWidth=190.0, bloodMaxWidth=190.0,
        thisAiInfo="ui/UIPlayEnemyPlate", thisaiDirection="ui/UIPlayEdgeArrow",
        aiInfoParent="Plates", aiDirectionParent="Arrows", aiShieldMaxWidth=60.0, aiBloodMaxWidth=60.0,
        defenseInfo="DefenseInfo", defenseBloodParent="DefenseInfo/Blood",
        snipeInfo="SnipeInfo", snipeBloodParent="SnipeInfo/Blood",
        bossInfo="BossInfo", bossBloodParent="BossInfo/Blood",
        defenseDirection="Arrows/DefenseDirection", snipeDirection="Arrows/SnipeDirection",
        bossDirection="Arrows/BossDirection",
        progressParent="Progress", progressInfo="Progress/Caption", progress="Progress/Bar", progressLabel="Progress/Text",
        maxProgressLength=170, rectIgnoreHorizontals=[r for r, _ in ARROW_EXCLUSIONS],
        rectIgnoreAnchors=[a for _, a in ARROW_EXCLUSIONS], weaponButtonParent="Mounts",
        warningSprite="Warning", hintWalk="HintWalk", hintFire="HintFire", hintRotate="HintRotate",
    )
    drag = comp("GestureRecognition", exceptRegionMin=[list(lo) for lo, _, _ in DRAG_EXCLUSIONS],
                exceptRegionMax=[list(hi) for _, hi, _ in DRAG_EXCLUSIONS],
                exceptRegionAnchors=[a for _, _, a in DRAG_EXCLUSIONS])
    return node("UIPlay", comps=[comp("UIPanel", depth=10), play, drag], kids=kids)


def enemy_plate():
    """A plate over an enemy: its "Blood" group sits on the top of the enemy's outline."""
    return node("UIPlayEnemyPlate", kids=[node("Blood", kids=[
        label("distance", "", 13, 9, pos=(0, 36), width=80, color="#ffd0c8"),
        sprite("Plate", "plate_bg", (70, 26), 5, pos=(0, 16), kind="Sliced"),
        bar("ShieldTrack", "bar_thin_bg", 60, 6, 6, (-30, 20)),
        bar("shield", "bar_thin_shield", 60, 6, 7, (-30, 20)),
        bar("BloodTrack", "bar_thin_bg", 60, 6, 6, (-30, 11)),
        bar("blood", "bar_thin_blood", 60, 6, 7, (-30, 11)),
    ])])


def edge_arrow():
    return node("UIPlayEdgeArrow", comps=[sprite_comp("edge_arrow", (48, 32), 16)])


WEAPON_BUTTONS = [
    ("UIBtnWeaponBullet", "WeaponBtnBullet", "weapon_gun", "#27d0ffc8"),
    ("UIBtnWeaponLaser", "WeaponBtnLaser", "weapon_laser", "#b27bffd0"),
    ("UIBtnWeaponMissile", "WeaponBtnMissile", "weapon_missile", "#ffb23ad0"),
]


def weapon_button(name, kind, icon, ring_colour):
    """A mount's fire button: the mount base ("Background", set by the display), the weapon's
    picture and the state ring (LoadTimeSprite)."""
    ring = sprite("Fill", "gauge_ring", (70, 70), 27, color=ring_colour, kind="Filled", fill_dir="Radial360", fill=1.0)
    b = button(name, None, (70, 70), 25, "AnJian_DiBan_03", icon=icon, icon_size=(44, 44), kids=[ring],
               extra=[comp(kind, thisButton="", LoadTimeSprite="Background/Fill")], path="")
    return b


# Where the hand's fingertip stands from the point a screen puts the hand at: up and left, so that
# the screens' offsets (60 to 90 right of a button's centre, 24 to 54 down) rest the tip on the
# button's right end and the hand itself beside its caption.
HAND_TIP = (-20, 28)


def hand_hint():
    """The pointing hand: the hand (finger to the top-left) and the floor mark under its tip. Both
    pulse about the fingertip, which stays where it points."""
    # A gentle pulse (0.8 to 1.2 of its size): at its largest the hand still keeps off the caption.
    return node("UIHandHint", comps=[comp("HandHintConttrol", hand="hand", handFloor="handFloor", maxScaleNum=1.2,
                                          minScaleNum=0.8)],
                kids=[sprite("handFloor", "hand_floor", (40, 16), 40, pos=HAND_TIP),
                      node("hand", pos=HAND_TIP, kids=[sprite("Picture", "hand", (44, 44), 41, pos=(15, -17))])])


# --------------------------------------------------------------------------
# Hint banner and loading screen
# --------------------------------------------------------------------------


# The banner's plate keeps right of the battle display's status plate (its shield and health bars
# end at x = -160) and left of the pause button (from x = 337).
HINT_PLATE = (87, 486)


def hint_panel():
    """The hint banner. Its root slides between the hidden place (0, 120) and the shown places
    (0, 0), (0, 25) or (0, 60) that the code sets; the plate hangs from above the top edge, so its
    lower part shows. The avatar and the attention line hang from the main text, which the code
    sets higher for the menu's weapon hints, and move with it."""
    x, w = HINT_PLATE
    attention = label("hintLaser", "Slide on screen to find the target.", 14, 4, pos=(0, -46), width=400,
                      color="#ff4040", align="Left", pivot="TopLeft", effect="Shadow")
    main = label("hintInfoLabel", "", 17, 4, pos=(-210, 215), width=400, height=44, color="#ffeb04", align="Left",
                 pivot="TopLeft", overflow="ResizeHeight", effect="Shadow")
    main["children"] = [sprite("Avatar", "hint_avatar", (60, 60), 3, pos=(-36, -25)), attention]
    left = x - w * 0.5
    return node("UIHintPanel", pos=(0, 120), comps=[
        comp("UIPanel", depth=60),
        comp("UIHintPanel", hintInfoLabel="Content/hintInfoLabel", hintLaser="Content/hintInfoLabel/hintLaser"),
    ], kids=[
        anchor(sprite("Plate", "hint_banner", (w, 150), 1, pos=(x, 195), kind="Sliced"), "Top"),
        anchor(node("Content", pos=(left + 72 + 210, -12), kids=[main]), "Top"),
    ])


def loading():
    return node("UILoading", comps=[
        comp("UIPanel", depth=80),
        comp("UILoading", labelInfo="TipPlate/Tip", labelProgress="Percent", sprProgress="Bar", maxProgress=568.0),
    ], kids=[
        sprite("Backdrop", "white", FULL_SCREEN, 0, color="#05080c", collider=True),
        anchor(sprite("Art", "loading_bg", (864, 518), 1), "Cover"),
        sprite("Logo", "logo", (420, 96), 3, pos=(0, 140)),
        node("TipPlate", pos=(0, -118), kids=[
            sprite("Plate", "tips_plate", (660, 40), 3, kind="Sliced"),
            label("Tip", "", 17, 5, width=640, color="#e6f6ff"),
        ]),
        label("Loading", "LOADING", 14, 5, pos=(-284, -150), width=200, color="#8fdcff", align="Left", pivot="Left"),
        bar("Track", "bar_bg", 568, 18, 3, (-284, -172)),
        bar("Bar", "bar_loading", 568, 18, 4, (-284, -172)),
        label("Percent", "0%", 16, 5, pos=(284, -150), width=100, color="#ffffff", align="Right", pivot="Right"),
    ])


# --------------------------------------------------------------------------
# Pause, victory and defeat panels
# --------------------------------------------------------------------------


# The result and pause panels stand over the hint banner (depth 60) and the display (10).
PANEL_DEPTH = 65


def backdrop():
    """A dim over the battle that also keeps touches off it."""
    return sprite("Shade", "shade", FULL_SCREEN, 0, collider=True)


def switch_row(name, y, icon, caption):
    b = node(name, pos=(80, y), comps=[
        comp("UIWidget", width=96, height=44, depth=12),
        comp("UIButton", tweenTarget=name + "/state", duration=0.1),
    ], kids=[sprite("state", "Sound_Kai", (96, 44), 12)])
    return [
        sprite(name + "Icon", icon, (34, 34), 12, pos=(-150, y), color="#cfefff"),
        label(name + "Caption", caption, 18, 12, pos=(-124, y), width=180, align="Left", pivot="Left", color="#e8f4ff"),
        b,
    ]


def pause_panel():
    slider = node("Sensitivity", pos=(40, -44), comps=[
        comp("UIWidget", width=260, height=40, depth=12),
        comp("UISlider", foreground="Sensitivity/Fill", background="Sensitivity/Track", thumb="Sensitivity/Thumb", value=0.5),
    ], kids=[
        sprite("Track", "slider_track", (220, 14), 12, kind="Sliced"),
        sprite("Fill", "slider_fill", (220, 14), 13, pos=(-110, 0), pivot="Left", kind="Sliced"),
        sprite("Thumb", "slider_thumb", (36, 36), 14),
    ])
    kids = [
        backdrop(),
        sprite("Panel", "panel", (440, 330), 10, pos=(0, -14), kind="Sliced"),
        sprite("Title", "title_paused", (300, 80), 12, pos=(0, 150)),
        button("BtnExit", (196, 124), (50, 50), 13, "btn_round", icon="icon_close", icon_size=(26, 26)),
    ] + switch_row("BtnMusic", 72, "icon_music", "Music") + switch_row("BtnSound", 22, "icon_sound", "Sound") + [
        sprite("SensitivityIcon", "icon_fire", (34, 34), 12, pos=(-150, -44), color="#cfefff"),
        label("SensitivityCaption", "Aim", 18, 12, pos=(-124, -44), width=80, align="Left", pivot="Left", color="#e8f4ff"),
        slider,
        button("BtnReset", (-140, -124), (124, 50), 12, "button", icon="icon_replay", icon_size=(24, 24),
               caption="RESTART", caption_size=15, face_kind="Sliced"),
        button("BtnContinue", (0, -124), (140, 54), 12, "button_orange", icon="icon_play", icon_size=(26, 26),
               caption="RESUME", caption_size=17, face_kind="Sliced"),
        button("BtnFinish", (140, -124), (124, 50), 12, "button_red", icon="icon_back", icon_size=(24, 24),
               caption="LEVELS", caption_size=15, face_kind="Sliced"),
    ]
    return node("UIPlayPause", comps=[
        comp("UIPanel", depth=PANEL_DEPTH),
        comp("UIPlayPause", btnContinue="BtnContinue", btnFinish="BtnFinish", btnReset="BtnReset", btnExit="BtnExit",
             btnMusic="BtnMusic", btnSound="BtnSound", sliderScreen="Sensitivity"),
    ], kids=kids)


def condition_row(i, y, marker):
    kids = [
        sprite("Row%d" % i, "row", (440, 32), 11, pos=(0, y), kind="Sliced"),
        label("Line%d" % i, "", 15, 13, pos=(-200, y + 1), width=360, align="Left", pivot="Left", color="#ffffff"),
    ]
    if marker:
        kids.append(sprite("Mark%d" % i, marker, (26, 26), 13, pos=(190, y)))
    return kids


def result_button(name, x, y, face, icon, caption):
    """A result panel's button: its icon at the left end and its caption left of the middle, so
    that the tutorial's pointing hand (60 right of the button's centre and 24 down, its fingertip
    up and left of that) rests on the free right end."""
    w, h = 160, 52
    at = name + "/"
    face_node = sprite("Background", face, (w, h), 14, kind="Sliced", kids=[
        sprite("Icon", icon, (30, 30), 15, pos=(-w * 0.5 + 20, 0)),
        label("Caption", caption, 15, 16, pos=(-12, 1), width=76, color="#ffffff"),
    ])
    comps = [comp("UIWidget", width=w, height=h, depth=14),
             comp("UIButton", tweenTarget=at + "Background", disabledColor="#8c8c8c80", duration=0.1)]
    return node(name, pos=(x, y), comps=comps, kids=[face_node])


# The bottom-centre ad banner covers the lowest 50 layout units (up to y = -190): the result
# panels and their buttons end above it.
def victory_panel():
    kids = [
        backdrop(),
        sprite("Rays", "rays", (330, 330), 1, pos=top_left(400, 112), color="#ffffffcc"),
        sprite("Panel", "panel", (560, 310), 10, pos=top_left(400, 250), kind="Sliced"),
        sprite("WinTitle", "title_victory", (380, 100), 12, pos=top_left(400, 70)),
        label("WinTitleLabel", "", 34, 13, pos=top_left(400, 72), width=380, color="#ffe066"),
        sprite("Star0", "Star_Xiao", (60, 60), 13, pos=top_left(330, 142)),
        sprite("Star1", "Star_Xiao", (60, 60), 13, pos=top_left(470, 142)),
        sprite("Star2", "Star_Da", (88, 88), 14, pos=top_left(400, 132)),
    ]
    for i, y in enumerate((198, 232, 266)):
        kids += condition_row(i, 240 - y, "mark_ok")
    kids += [
        sprite("RewardPlate", "panel_light", (300, 40), 11, pos=top_left(400, 310), kind="Sliced"),
        sprite("GoldIcon", "icon_gold", (28, 28), 12, pos=top_left(300, 310)),
        label("Gold", "0", 18, 12, pos=top_left(322, 311), width=100, color="#fff3b0", align="Left", pivot="Left"),
        sprite("ExpIcon", "icon_exp", (26, 26), 12, pos=top_left(430, 310)),
        label("Exp", "0", 18, 12, pos=top_left(450, 311), width=100, color="#c6ffcf", align="Left", pivot="Left"),
        result_button("BtnBack", -172, 240 - 364, "button_orange", "icon_hangar", "HANGAR"),
        result_button("BtnReplay", 0, 240 - 364, "button", "icon_replay", "REPLAY"),
        result_button("BtnNext", 172, 240 - 364, "button", "icon_next", "LEVELS"),
    ]
    return node("UIPlaySuccess", comps=[
        comp("UIPanel", depth=PANEL_DEPTH),
        comp("UIPlaySuccess", btnBackRobots="BtnBack", btnReset="BtnReplay", btnNextLevel="BtnNext",
             starGrade=["Star0", "Star1", "Star2"], labelPlayInfo=["Line0", "Line1", "Line2"],
             evaluateState=["Mark0", "Mark1", "Mark2"], winTitle="WinTitle", winTitleLabel="WinTitleLabel",
             goldLabel="Gold", expLabel="Exp"),
    ], kids=kids)


def defeat_panel():
    kids = [
        backdrop(),
        sprite("Panel", "panel", (520, 300), 10, pos=(0, -20), kind="Sliced"),
        sprite("Title", "title_defeat", (380, 100), 12, pos=(0, 140)),
        label("Caption", "Goals of this level", 15, 12, pos=(0, 76), width=400, color="#9fd8ff"),
    ]
    # The goals not reached in this attempt: their stars stand empty.
    for i, y in enumerate((40, 4, -32)):
        kids += condition_row(i, y, None)
        kids.append(sprite("Star%d" % i, "Star_Xiao_DiaBan", (22, 22), 13, pos=(190, y)))
    kids += [
        result_button("BtnBack", -100, -112, "button", "icon_hangar", "HANGAR"),
        result_button("BtnRetry", 100, -112, "button_orange", "icon_replay", "RETRY"),
    ]
    return node("UIPlayFail", comps=[
        comp("UIPanel", depth=PANEL_DEPTH),
        comp("UIPlayFail", btnBackRobots="BtnBack", btnReset="BtnRetry", evaluateInfo_01="Line0",
             evaluateInfo_02="Line1", evaluateInfo_03="Line2"),
    ], kids=kids)


# --------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------


def templates():
    USED_SPRITES.clear()
    t = {
        "UIPlay": display(),
        "UIPlayEnemyPlate": enemy_plate(),
        "UIPlayEdgeArrow": edge_arrow(),
        "UIHandHint": hand_hint(),
        "UIHintPanel": hint_panel(),
        "UILoading": loading(),
        "UIPlayPause": pause_panel(),
        "UIPlaySuccess": victory_panel(),
        "UIPlayFail": defeat_panel(),
    }
    for name, kind, icon, colour in WEAPON_BUTTONS:
        t[name] = weapon_button(name, kind, icon, colour)
    return t


def missing_sprites():
    with open(ATLAS, encoding="utf-8") as f:
        atlas = json.load(f)
    names = set(atlas.get("sprites", {}).keys())
    return sorted(USED_SPRITES - names)


def main(argv):
    trees = templates()
    missing = missing_sprites()
    if missing:
        print("gen_battle_screens: sprites not in resources/ui/atlas.json: " + ", ".join(missing))
        return 1
    files = {os.path.join(OUT, name + ".json"): tree for name, tree in trees.items()}
    return write_or_check(files, "gen_battle_screens", "--check" in argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
