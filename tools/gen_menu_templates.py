#!/usr/bin/env python3
"""Generates Halvaster's menu screens and the menu scene.

Writes the screen templates of the menus under resources/templates/ui/ (main menu, player header,
level selection with its chapter view and chest dialog, briefing, shop and gold purchase, daily
missions, seven-day bonus, settings, credits, exit, rate and prompt dialogs, the small full-screen
backdrop, the offer and its teaser) and the menu scene resources/scenes/Main.json (interface root,
camera at its menu pose, light, the hangar set, the hangar overlay, the start-up controller); the
hangar's screens come from tools/gen_hangar_templates.py. Layouts
are on the 800 x 480 reference, origin at the screen centre, y up; what belongs at an edge of the
screen carries a UIAnchor (it keeps its distance from that edge on wider or taller screens) and
the full-screen pictures stretch over the screen; sprite names are those of resources/ui/README.md.

    python3 tools/gen_menu_templates.py            # write the files
    python3 tools/gen_menu_templates.py --check    # regenerate in memory and compare

Standard library only, deterministic.
"""

import json
import os
import sys

from template_files import anchor, render, write_or_check  # noqa: F401  (gen_hangar_templates uses them through this module)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
TEMPLATES = os.path.join(ROOT, "resources", "templates")
SCENES = os.path.join(ROOT, "resources", "scenes")
DATA = os.path.join(ROOT, "resources", "GameData")

# Colours of the interface.
WHITE = "#ffffff"
CYAN = "#a6f2ff"
GOLD = "#ffd24a"
GREEN = "#9dff8a"
DIM = "#8fa3b8"
INK = "#0b1622"

# Panel depths: screens, then pop-ups over them, then dialogs over pop-ups.
DEPTH = {
    "UIMain": 10, "UIRobotHouse": 10, "UILevelChapter": 10, "UIChangeLevel": 12, "UIPlayerInfo": 14,
    "UILevelStart": 30, "UIChapterReward": 30, "UIEveryDayTask": 30, "UISevenDayLoad": 30,
    "UISetting": 40, "UICredits": 45, "UIShop": 50, "UISalesPromotion": 52, "UIPurchaseGold": 55,
    "UIPromptInfo": 60, "UIShowFullScreenSmall": 65, "UIExit": 70, "UIRate": 70, "UISalePush": 80,
}

# --------------------------------------------------------------------------
# Design data the screens are laid out for
# --------------------------------------------------------------------------


def read_table(name):
    with open(os.path.join(DATA, name + ".txt"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    head = lines[0].split(",")
    return [dict(zip(head, line.split(","))) for line in lines[1:] if line]


GOLD_PACKS = len(read_table("PriceGoldData"))
DIAMOND_PACKS = len(read_table("PriceDiamondData"))

# --------------------------------------------------------------------------
# Node and widget helpers
# --------------------------------------------------------------------------


def node(name, pos=None, comps=None, kids=None, active=True, scale=None, rot=None, layer=None):
    n = {"name": name}
    if layer:
        n["layer"] = layer
    if not active:
        n["active"] = False
    if pos is not None:
        p = list(pos) + [0] * (3 - len(pos))
        n["position"] = [round(v, 3) for v in p]
    if rot is not None:
        n["rotation"] = list(rot)
    if scale is not None:
        n["scale"] = list(scale)
    if comps:
        n["components"] = comps
    if kids:
        n["children"] = kids
    return n


def comp(kind, **fields):
    c = {"type": kind}
    c.update(fields)
    return c


def sprite_c(name, w, h, depth, color=None, pivot=None, collider=False):
    c = comp("UISprite", sprite=name, width=int(w), height=int(h), depth=depth)
    if color:
        c["color"] = color
    if pivot:
        c["pivot"] = pivot
    if collider:
        c["collider"] = True
    return c


def sprite(name, pic, pos, size, depth, color=None, pivot=None, active=True, collider=False):
    return node(name, pos, [sprite_c(pic, size[0], size[1], depth, color, pivot, collider)], active=active)


def label_c(text, size, w, h, depth, color=WHITE, align="Center", shadow=True, pivot=None, overflow=None):
    c = comp("UILabel", text=text, fontSize=size, width=int(w), height=int(h), depth=depth, color=color,
             alignment=align)
    if shadow:
        c["effect"] = "Shadow"
        c["effectColor"] = "#000000b0"
        c["effectDistance"] = [1, 1]
    if pivot:
        c["pivot"] = pivot
    if overflow:
        c["overflow"] = overflow
    return c


def label(name, text, pos, size, w, h, depth, color=WHITE, align="Center", shadow=True, pivot=None, active=True,
          overflow=None):
    return node(name, pos, [label_c(text, size, w, h, depth, color, align, shadow, pivot, overflow)], active=active)


def button(name, pos, size, depth, face=None, face_size=None, text=None, text_size=22, text_color=WHITE, icon=None,
           icon_size=(44, 44), icon_pos=(0, 0), text_pos=(0, 0), kids=None, active=True, face_color=None):
    """A button: a bare widget for the hit area, its picture as the child "Background" (the part
    that the button tints), then an icon and a caption over it."""
    w, h = size
    children = []
    if face:
        fw, fh = face_size or size
        children.append(sprite("Background", face, (0, 0), (fw, fh), depth, face_color))
    if icon:
        children.append(sprite("Icon", icon, icon_pos, icon_size, depth + 1))
    if text is not None:
        children.append(label("Label", text, text_pos, text_size, w - 8, min(h, text_size + 14), depth + 2,
                              text_color))
    children += kids or []
    return node(name, pos, [comp("UIWidget", width=int(w), height=int(h), depth=depth), comp("UIButton")],
                children, active=active)


def right_anchored(b):
    """The button with its origin at its right end: a pointing hand put at the button's place
    (no offset) then rests on that end, beside the caption."""
    widget = b["components"][0]
    half = widget["width"] * 0.5
    widget["pivot"] = "Right"
    b["position"][0] = round(b["position"][0] + half, 3)
    for k in b.get("children", []):
        p = k.setdefault("position", [0, 0, 0])
        p[0] = round(p[0] - half, 3)
    return b


def round_button(name, pos, icon, depth, caption=None, kids=None, size=64, base="btn_round"):
    extra = list(kids or [])
    if caption:
        extra.append(label("Caption", caption, (0, -size * 0.5 - 11), 13, 110, 20, depth + 3, CYAN))
    return button(name, pos, (size, size), depth, base, icon=icon, icon_size=(size * 0.6, size * 0.6), kids=extra)


def close_button(name, pos, depth):
    return round_button(name, pos, "icon_close", depth, size=56)


# A cover of the whole screen, whatever its shape (the reference layout fits the window).
FULL_SCREEN = (4000, 4000)


def shade(depth):
    """The dim full-screen cover behind a pop-up; it also takes the touches meant for what lies below."""
    return sprite("Shade", "shade", (0, 0), FULL_SCREEN, depth, collider=True)


def dialog(name, size, title, depth, kids, comps, pos=(0, 0), plate="dialog"):
    """A pop-up: its panel, the shade, the plate with a title in its band, then its own parts."""
    w, h = size
    parts = [shade(0), sprite("Plate", plate, pos, size, 1)]
    if title:
        parts.append(label("Title", title, (pos[0], pos[1] + h * 0.5 - 27), 26, w - 140, 40, 3, CYAN))
    return node(name, comps=[comp("UIPanel", depth=DEPTH[name])] + comps, kids=parts + kids)


def screen(name, comps, kids):
    return node(name, comps=[comp("UIPanel", depth=DEPTH[name])] + comps, kids=kids)


def paths(prefix, names):
    return [prefix + n for n in names]

# --------------------------------------------------------------------------
# Main menu and player header
# --------------------------------------------------------------------------


def ui_main():
    kids = [
        anchor(sprite("Logo", "logo", (-190, 178), (360, 82), 2), "TopLeft"),
        anchor(label("Tagline", "ROBOT COMBAT", (-190, 128), 16, 300, 22, 2, CYAN), "TopLeft"),
        node("Buttons", kids=[
            anchor(right_anchored(button("btnRobotHouse", (262, -178), (236, 76), 4, "button_orange", text="PLAY",
                                         text_size=32)), "BottomRight"),
            anchor(round_button("btnSet", (-352, -180), "icon_settings", 4, "SETTINGS"), "BottomLeft"),
            anchor(round_button("btnStartGame", (-262, -180), "icon_more_games", 4, "MORE GAMES",
                                kids=[sprite("remind", "dot_red", (22, 22), (18, 18), 9)]), "BottomLeft"),
            anchor(button("btnLoadSevenDay", (327, 90), (110, 110), 4, "daily701", (110, 110),
                          kids=[label("Caption", "7-DAY BONUS", (0, -66), 14, 130, 20, 7, GOLD)]), "TopRight"),
            anchor(button("btnTaskDay", (327, 180), (96, 96), 4, "offer_gift", (96, 96), active=False,
                          kids=[label("timeShow", "", (0, -58), 14, 120, 20, 7, GOLD)]), "TopRight"),
        ]),
    ]
    main = comp("UIMain", btnRobotHouse="Buttons/btnRobotHouse", btnSet="Buttons/btnSet",
                btnStartGame="Buttons/btnStartGame", btnLoadSevenDay="Buttons/btnLoadSevenDay",
                btnTaskDay="Buttons/btnTaskDay", timeShow="Buttons/btnTaskDay/timeShow",
                btnSetting=None, btnBack=None, orginPosSeven=[327, 90, 0], handHintEulerAngles=[0, 0, 0])
    return screen("UIMain", [main], kids)


def ui_player_info():
    d = 2
    # The bar spans the screen's top edge; the level and experience keep to its left end, the
    # purses to its right end.
    left = [
        node("Grade", (-366, 212), kids=[
            sprite("Badge", "badge_level", (0, 0), (54, 54), d + 1),
            label("labelGrade", "Lv1", (0, 0), 17, 60, 24, d + 2, WHITE),
        ]),
        sprite("ExperienceTrack", "bar_bg", (-328, 222), (200, 14), d + 1, pivot="Left"),
        sprite("experienceSprite", "bar_exp", (-328, 222), (30, 14), d + 2, pivot="Left"),
        label("labelExperience", "0/0", (-228, 203), 14, 200, 18, d + 2, CYAN),
    ]
    right = [
        sprite("GoldPlate", "counter_plate", (96, 212), (176, 38), d + 1),
        sprite("GoldIcon", "icon_gold", (24, 212), (36, 36), d + 2),
        label("labelGold", "0", (104, 212), 20, 120, 28, d + 3, GOLD),
        button("btnShopGold", (188, 212), (42, 42), d + 2, "btn_plus"),
        sprite("DiamondPlate", "counter_plate", (306, 212), (176, 38), d + 1),
        sprite("DiamondIcon", "icon_diamond", (234, 212), (36, 36), d + 2),
        label("labelDiamond", "0", (316, 212), 20, 120, 28, d + 3, CYAN),
    ]
    kids = ([anchor(sprite("Bar", "header_bar", (0, 212), (804, 58), d), "TopBand")]
            + [anchor(n, "TopLeft") for n in left] + [anchor(n, "TopRight") for n in right])
    info = comp("UIPlayerInfo", labelGrade="Grade/labelGrade", labelExperience="labelExperience",
                labelGold="labelGold", labelDiamond="labelDiamond", btnShop=None, btnShopGold="btnShopGold",
                experienceSprite="experienceSprite", baseExperienceWidth=30, maxExperienceWidth=170)
    return screen("UIPlayerInfo", [info], kids)


# --------------------------------------------------------------------------
# Level selection
# --------------------------------------------------------------------------

# Where the five level nodes stand on the chapter map, and the path between them.
LEVEL_NODES = [(-255, -26), (-140, 72), (0, -40), (140, 72), (255, -26)]
STAR_BAR = (-320, -140)  # left end of the star bar; full width 600 (40 per star)


def level_button(i, pos):
    """A level node: its map picture in a bezel, its number, three stars (looked up by name right
    below the button), a lock badge and the current-level marker."""
    d = 3
    kids = [
        sprite("Background", "ChengShi_BaiTian", (0, 4), (136, 80), d),
        sprite("Frame", "level_node", (0, 2), (152, 96), d + 1),
        label("Number", str(i), (-60, 34), 18, 30, 24, d + 3, GOLD),
    ]
    kids += [sprite(n, "Star_DiBan", (x, -56), (28, 28), d + 3)
             for n, x in (("starOne", -30), ("starTwo", 0), ("starThree", 30))]
    kids += [
        sprite("lock", "level_locked", (0, 4), (52, 52), d + 4, active=False),
        sprite("current", "level_current", (0, 66), (40, 46), d + 5, active=False),
    ]
    return node("btnLevel%d" % i, pos, [comp("UIWidget", width=152, height=100, depth=d), comp("UIButton")], kids)


def chest_button(k):
    x = STAR_BAR[0] + 600 * (5 * k) / 15
    d = 5
    kids = [
        sprite("Background", "JiangLi_YiLinQu", (0, 10), (80, 72), d),
        node("Need", (0, -30), kids=[
            sprite("Star", "icon_star_small", (-12, 0), (18, 18), d + 1),
            label("Count", str(5 * k), (8, 0), 14, 30, 18, d + 1, GOLD),
        ]),
    ]
    return node("btnStarReward_%02d" % k, (x, STAR_BAR[1]),
                [comp("UIWidget", width=84, height=80, depth=d), comp("UIButton")], kids)


def path_dots():
    dots = []
    for a, b in zip(LEVEL_NODES, LEVEL_NODES[1:]):
        for t in (0.3, 0.5, 0.7):
            x = a[0] + (b[0] - a[0]) * t
            y = a[1] + (b[1] - a[1]) * t
            dots.append(sprite("Dot%d" % len(dots), "path_dot", (x, y), (12, 12), 2))
    return dots


def ui_level_chapter():
    kids = [
        anchor(sprite("Map", "map_city", (0, 0), (804, 484), 0), "Cover"),
        node("Path", kids=path_dots()),
        anchor(node("TitleBar", (0, 150), kids=[
            sprite("Plate", "title_plate", (0, 0), (240, 50), 2),
            label("titleLabel", "Chapter 1", (0, 0), 26, 200, 34, 3, WHITE),
        ]), "Top"),
        node("Levels", kids=[level_button(i + 1, p) for i, p in enumerate(LEVEL_NODES)]),
        node("Stars", kids=[
            sprite("Plate", "panel", (-20, STAR_BAR[1]), (690, 44), 1),
            sprite("StarIcon", "icon_star", (STAR_BAR[0] - 24, STAR_BAR[1]), (34, 34), 4),
            sprite("Track", "bar_bg", STAR_BAR, (600, 18), 2, pivot="Left"),
            sprite("starProcess", "bar_star", STAR_BAR, (0, 18), 3, pivot="Left"),
        ] + [chest_button(k) for k in (1, 2, 3)]),
    ]
    view = comp("UILevelChapter", btnLevels=["Levels/btnLevel%d" % i for i in range(1, 6)],
                btnStarReward_01="Stars/btnStarReward_01", btnStarReward_02="Stars/btnStarReward_02",
                btnStarReward_03="Stars/btnStarReward_03", starProcess="Stars/starProcess",
                titleLabel="TitleBar/titleLabel", chapterMap="Map", maxStarProcessLength=600.0)
    return screen("UILevelChapter", [view], kids)


def ui_change_level():
    kids = [
        anchor(button("btnFront", (-364, -30), (64, 96), 4, "btn_page_prev"), "Left"),
        anchor(button("btnNext", (364, -30), (64, 96), 4, "btn_page_next"), "Right"),
        anchor(round_button("btnBackMenu", (-362, 146), "icon_back", 4, size=56), "TopLeft"),
        anchor(round_button("btnSetting", (362, 146), "icon_settings", 4, size=56), "TopRight"),
        anchor(round_button("btnTask", (362, 62), "icon_missions", 4, "MISSIONS", size=56,
                            kids=[sprite("taskOverHint", "dot_red", (22, 22), (18, 18), 9, active=False)]), "TopRight"),
    ]
    frame = comp("UIChangeLevel", btnSetting="btnSetting", btnBackMenu="btnBackMenu", btnNext="btnNext",
                 btnFront="btnFront", btnTask="btnTask", taskOverHint="btnTask/taskOverHint",
                 handHintEulerAngles=[0, 0, 0])
    return screen("UIChangeLevel", [frame], kids)


def ui_chapter_reward():
    kids = [
        sprite("Rays", "rays", (0, 20), (240, 240), 2, color="#ffffffa0"),
        sprite("moneyType", "gold3", (0, 24), (96, 96), 4),
        label("moneyNum", "0", (0, -42), 30, 200, 40, 5, GOLD),
        button("btnObtain", (0, -104), (200, 56), 6, "button_green", text="OBTAIN", text_size=24),
        close_button("btnExit", (198, 118), 6),
    ]
    reward = comp("UIChapterReward", btnExit="btnExit", btnObtain="btnObtain", moneyType="moneyType",
                  moneyNum="moneyNum")
    return dialog("UIChapterReward", (440, 300), "CHAPTER REWARD", 1, kids, [reward])


def ui_level_start():
    kids = [
        label("levelIntr", "", (0, 88), 18, 480, 26, 4, WHITE),
        sprite("Box", "panel_light", (0, -4), (470, 132), 2),
        label("Goals", "STAR GOALS", (0, 44), 15, 200, 20, 4, DIM, shadow=False),
    ]
    for i, y in enumerate((16, -14, -44)):
        kids.append(sprite("Star%d" % (i + 1), "icon_star_small", (-205, y), (20, 20), 4))
        kids.append(label("evaluate%d" % (i + 1), "", (-188, y), 17, 400, 24, 4, WHITE, align="Left", pivot="Left"))
    kids += [
        button("btnStart", (0, -124), (220, 62), 6, "button_orange", text="START", text_size=28),
        close_button("btnExit", (250, 154), 6),
    ]
    brief = comp("UILevelStart", btnStart="btnStart", btnExit="btnExit", levelIntr="levelIntr",
                 levelTitle="Title", evaluateLabels=["evaluate1", "evaluate2", "evaluate3"])
    d = dialog("UILevelStart", (540, 350), "", 1, kids, [brief])
    d["children"].insert(2, label("Title", "", (0, 148), 30, 400, 40, 3, GOLD))
    return d

# --------------------------------------------------------------------------
# Shop and gold purchase
# --------------------------------------------------------------------------

PACK_GRID = [(-206, 46), (0, 46), (206, 46), (-206, -112), (0, -112), (206, -112)]


def pack(name, pos, picture, price_icon):
    d = 4
    kids = [
        sprite("Background", "pack_card", (0, 0), (188, 142), d),
        sprite("Picture", picture, (0, 22), (84, 84), d + 1),
        label("obtainNum", "0", (0, -30), 22, 160, 28, d + 2, WHITE),
    ]
    if price_icon:
        kids.append(sprite("PriceIcon", price_icon, (-36, -56), (22, 22), d + 2))
        kids.append(label("priceNum", "0", (8, -56), 18, 100, 24, d + 2, CYAN))
    else:
        kids.append(label("priceNum", "$ 0", (0, -56), 18, 140, 24, d + 2, GOLD))
    return node(name, pos, [comp("UIWidget", width=188, height=142, depth=d), comp("UIButton")], kids)


def shop_tab(b):
    """A tab is switched off while it is the one selected: it keeps its colours (its picture
    shows it selected) instead of the disabled grey."""
    b["components"][1]["disabledColor"] = WHITE
    return b


def ui_shop():
    golds = [pack("btnGold%d" % (i + 1), PACK_GRID[i], "gold%d" % (i + 1), "zuanShi_Xiao") for i in range(GOLD_PACKS)]
    diamonds = [pack("btnDiamond%d" % (i + 1), PACK_GRID[i], "diamond_%02d" % (i + 1), None)
                for i in range(DIAMOND_PACKS)]
    kids = [
        shop_tab(button("btnGold", (-96, 146), (170, 60), 4, "Gold", (170, 60))),
        shop_tab(button("btnDiamond", (96, 146), (170, 60), 4, "ZuanShi", (170, 60))),
        round_button("btnAdvertisement", (290, 146), "icon_video", 4, size=52),
        node("btnGoldControl", kids=golds),
        node("btnDiamondControl", kids=diamonds, active=False),
        close_button("btnExit", (338, 196), 6),
    ]
    shop = comp("UIShop", btnExit="btnExit", btnDiamond="btnDiamond", btnGold="btnGold",
                btnAdvertisement="btnAdvertisement",
                btnShopGolds=["btnGoldControl/btnGold%d" % (i + 1) for i in range(GOLD_PACKS)],
                btnShopDiamonds=["btnDiamondControl/btnDiamond%d" % (i + 1) for i in range(DIAMOND_PACKS)],
                btnGoldControl="btnGoldControl", btnDiamondControl="btnDiamondControl")
    return dialog("UIShop", (712, 440), "SHOP", 1, kids, [shop])


def ui_purchase_gold():
    kids = [
        label("Question", "Buy this gold pack for", (0, 44), 20, 360, 28, 4, WHITE),
        sprite("Diamond", "icon_diamond", (-34, 0), (40, 40), 4),
        label("diamondNumInfo", "0", (22, 0), 30, 120, 40, 4, CYAN, align="Left", pivot="Left"),
        button("btnExit", (-92, -76), (156, 56), 6, "button", text="CANCEL", text_size=22),
        button("btnSure", (92, -76), (156, 56), 6, "button_green", text="BUY", text_size=24),
    ]
    buy = comp("UIPurchaseGold", btnExit="btnExit", btnSure="btnSure", diamondNumInfo="diamondNumInfo")
    return dialog("UIPurchaseGold", (420, 260), "BUY GOLD", 1, kids, [buy])

# --------------------------------------------------------------------------
# Daily missions and seven-day bonus
# --------------------------------------------------------------------------


def ui_every_day_task():
    kids = []
    for i, y in enumerate((62, -18, -98)):
        row = "Row%d" % (i + 1)
        kids.append(node(row, (0, y), kids=[
            sprite("Plate", "row", (0, 0), (560, 70), 2),
            sprite("Icon", "mission_1", (-238, 0), (52, 52), 3),
            label("Info", "", (-202, 0), 17, 290, 56, 4, WHITE, align="Left", pivot="Left", overflow="ShrinkContent"),
            label("Record", "", (122, 0), 18, 90, 26, 4, CYAN),
            button("Claim", (214, 0), (120, 50), 5, "button_green", text="", text_size=20, text_pos=(10, 0),
                   kids=[sprite("moneyType", "zuanShi_Xiao", (-32, 0), (26, 26), 7)]),
        ]))
    kids.append(close_button("btnExit", (298, 156), 6))
    rows = ["Row%d/" % (i + 1) for i in range(3)]
    task = comp("UIEveryDayTask", btnExit="btnExit", btnTaskReward=[r + "Claim" for r in rows],
                taskInfo=[r + "Info" for r in rows], taskRecords=[r + "Record" for r in rows],
                taskIcons=[r + "Icon" for r in rows], length=3)
    return dialog("UIEveryDayTask", (620, 360), "DAILY MISSIONS", 1, kids, [task])


def day_card(i, row):
    d = 3
    coin = "23" if row["rewardType"] == "1" else "24"
    kids = [
        sprite("Background", "day_card", (0, 0), (92, 150), d - 1),
        label("Day", "DAY %d" % (i + 1), (0, 54), 15, 84, 20, d + 2, GOLD),
        sprite("gold", coin, (0, 10), (52, 52), d + 2),
        label("Label", row["rewardNum"], (0, -30), 20, 84, 26, d + 3, WHITE),
        label("stateLabel", "CLAIM", (0, -56), 15, 84, 20, d + 3, GREEN),
        sprite("state", "day_claimed", (0, 10), (60, 60), d + 4, active=False),
        sprite("shade", "day_shade", (0, 0), (92, 150), d + 6, active=False),
    ]
    return node("Day%d" % (i + 1), (-303 + 101 * i, -28),
                [comp("UIWidget", width=92, height=150, depth=d), comp("UIButton")], kids)


def ui_seven_day_load():
    days = read_table("SevenDayData")
    kids = [label("Hint", "Come back every day: each day pays more.", (0, 84), 16, 600, 22, 4, DIM)]
    kids += [day_card(i, days[i]) for i in range(7)]
    kids.append(close_button("btnExit", (356, 124), 8))
    seven = comp("UISevenDayLoad", btnExit="btnExit", btnSevenLoad=["Day%d" % (i + 1) for i in range(7)])
    return dialog("UISevenDayLoad", (740, 304), "SEVEN-DAY BONUS", 1, kids, [seven])

# --------------------------------------------------------------------------
# Dialogs
# --------------------------------------------------------------------------


def ui_setting():
    rows = [("MUSIC", "icon_music", 66), ("SOUND", "icon_sound", 10), ("NOTIFICATIONS", None, -46)]
    kids = []
    for text, icon, y in rows:
        if icon:
            kids.append(sprite(text.title() + "Icon", icon, (-160, y), (34, 34), 4))
        kids.append(label(text.title() + "Label", text, (-136, y), 20, 200, 28, 4, WHITE, align="Left", pivot="Left"))
    kids += [
        button("btnMusic", (118, 66), (100, 46), 5, kids=[sprite("music", "Sound_Kai", (0, 0), (96, 44), 5)]),
        button("btnSound", (118, 10), (100, 46), 5, kids=[sprite("sound", "Sound_Kai", (0, 0), (96, 44), 5)]),
        button("btnNotification", (118, -46), (100, 46), 5, "on", (100, 44)),
        button("btnCredits", (0, -116), (200, 54), 5, "button", text="CREDITS", text_size=22, text_pos=(14, 0),
               icon="icon_credits", icon_size=(30, 30), icon_pos=(-62, 0)),
        close_button("btnExit", (210, 140), 7),
    ]
    setting = comp("UISetting", btnExit="btnExit", btnMusic="btnMusic", btnSound="btnSound",
                   btnCredits="btnCredits", btnNotification="btnNotification")
    return dialog("UISetting", (460, 330), "SETTINGS", 1, kids, [setting])


CREDITS = [
    ("Robot combat in sixty levels", 17, GOLD),
    ("Design, code, art and sound: the Halvaster team", 15, WHITE),
    ("Built with SDL2, OpenGL, Bullet, Recast/Detour,", 14, CYAN),
    ("SQLite, nlohmann-json, stb and the DejaVu fonts", 14, CYAN),
    ("Thank you for playing!", 16, WHITE),
]


def ui_credits():
    kids = [sprite("Logo", "logo", (0, 62), (300, 68), 3)]
    for i, (text, size, color) in enumerate(CREDITS):
        kids.append(label("Line%d" % (i + 1), text, (0, 12 - 28 * i), size, 460, 24, 4, color))
    kids.append(close_button("btnExit", (232, 132), 6))
    return dialog("UICredits", (500, 304), "CREDITS", 1, kids, [comp("UICredits", btnExit="btnExit")])


def ui_exit():
    kids = [
        node("titlePosition", (0, 62), kids=[
            sprite("Icon", "icon_warning", (0, 0), (48, 48), 4),
        ]),
        label("Question", "Quit the game?", (0, 14), 26, 360, 34, 4, WHITE),
        label("Note", "Your progress is saved.", (0, -18), 16, 360, 22, 4, DIM),
        node("buttonPosioton", (0, -76), kids=[
            button("btnExit", (-136, 0), (124, 54), 6, "button_red", text="QUIT", text_size=22),
            button("btnMoreGames", (0, 0), (124, 54), 6, "button", text="MORE GAMES", text_size=15),
            button("btnBack", (136, 0), (124, 54), 6, "button_green", text="BACK", text_size=22),
        ]),
    ]
    ex = comp("UIExit", btnExit="buttonPosioton/btnExit", btnBack="buttonPosioton/btnBack",
              btnMoreGames="buttonPosioton/btnMoreGames", titlePosition="titlePosition",
              buttonPosioton="buttonPosioton", spriteBack="Shade")
    return dialog("UIExit", (440, 250), "", 1, kids, [ex], plate="panel")


def ui_rate():
    stars = [sprite("Star%d" % i, "icon_star", (-88 + 44 * i, 30), (40, 40), 4) for i in range(5)]
    kids = stars + [
        label("Text", "Enjoying the battles? Rate Halvaster!", (0, -16), 18, 380, 24, 4, WHITE),
        button("btnExit", (-84, -80), (148, 54), 6, "button", text="LATER", text_size=22),
        button("btnRate", (84, -80), (148, 54), 6, "button_orange", text="RATE", text_size=24),
    ]
    rate = comp("UIRate", btnRate="btnRate", btnExit="btnExit")
    return dialog("UIRate", (420, 260), "RATE US", 1, kids, [rate])


def ui_prompt_info():
    kids = [
        sprite("Icon", "icon_warning", (0, 52), (52, 52), 4),
        label("promptInfo", "", (0, 2), 24, 380, 34, 4, WHITE),
        button("btnExit", (-84, -64), (148, 54), 6, "button", text="OK", text_size=24),
        button("btnShop", (84, -64), (148, 54), 6, "button_orange", text="SHOP", text_size=22, text_pos=(16, 0),
               icon="icon_shop", icon_size=(30, 30), icon_pos=(-40, 0)),
    ]
    prompt = comp("UIPromptInfo", btWatchAd=None, btnExit="btnExit", btnShop="btnShop", promptInfo="promptInfo")
    return dialog("UIPromptInfo", (420, 220), "", 1, kids, [prompt], plate="panel")


def ui_show_full_screen_small():
    kids = [sprite("spriteBack", "shade", (0, 0), FULL_SCREEN, 0, collider=True)]
    back = comp("UIShowFullScreenSmall", isShowFullScreenSmalling=True, spriteBack="spriteBack")
    return screen("UIShowFullScreenSmall", [back], kids)

# --------------------------------------------------------------------------
# The offer (switched off: the panel never opens, the teaser closes itself)
# --------------------------------------------------------------------------


def ui_sales_promotion():
    kids = [
        sprite("Ribbon", "ribbon", (0, 112), (360, 40), 3),
        label("nowPrice", "", (0, 112), 20, 340, 28, 4, WHITE),
        sprite("ADFree", "badge_adfree", (-216, 112), (70, 70), 4),
        node("saleParent", (-110, 10), kids=[
            sprite("salePicture", "diamond_03", (0, 10), (96, 96), 4),
            label("saleGoodsNum", "", (0, -50), 22, 140, 28, 5, CYAN),
            sprite("saleGoodsType", "weapon_missile", (40, 40), (32, 32), 5, active=False),
        ]),
        node("saleRobotParent", (-110, 10), active=False, kids=[
            sprite("Robot", "icon_robot", (0, 10), (84, 84), 4),
            label("saleRobotGoodsNum", "", (0, -50), 22, 140, 28, 5, CYAN),
            sprite("saleRobotGoodsType", "icon_robot", (40, 40), (32, 32), 5),
        ]),
        label("Plus", "+", (0, 20), 36, 40, 44, 4, GOLD),
        node("Gift", (110, 10), kids=[
            sprite("giftPicture", "gold3", (0, 10), (96, 96), 4),
            label("giftGoodsNum", "", (0, -50), 22, 140, 28, 5, GOLD),
            sprite("giftGoodsType", "weapon_missile", (40, 40), (32, 32), 5, active=False),
        ]),
        sprite("Clock", "icon_clock", (-70, -88), (26, 26), 4),
        label("timeShow", "", (10, -88), 20, 140, 26, 4, GOLD),
        button("btnPurchase", (0, -136), (200, 54), 6, "button_orange", text="BUY", text_size=24),
        close_button("btnExit", (262, 150), 6),
    ]
    offer = comp("UISalesPromotion", btnPurchase="btnPurchase", btnExit="btnExit", nowPrice="nowPrice",
                 ADFree="ADFree", saleParent="saleParent", salePicture="saleParent/salePicture",
                 saleGoodsNum="saleParent/saleGoodsNum", saleGoodsType="saleParent/saleGoodsType",
                 giftPicture="Gift/giftPicture", giftGoodsNum="Gift/giftGoodsNum",
                 giftGoodsType="Gift/giftGoodsType", saleRobotParent="saleRobotParent",
                 saleRobotGoodsNum="saleRobotParent/saleRobotGoodsNum",
                 saleRobotGoodsType="saleRobotParent/saleRobotGoodsType", timeShow="timeShow")
    return dialog("UISalesPromotion", (560, 360), "LIMITED OFFER", 1, kids, [offer])


def ui_sale_push():
    kids = [
        sprite("Plate", "panel", (290, 40), (200, 200), 1),
        sprite("Gift", "offer_gift", (290, 74), (90, 90), 2),
        label("Text", "SPECIAL OFFER", (290, 8), 18, 180, 24, 3, GOLD),
        button("btnSale", (290, -40), (150, 50), 4, "button_orange", text="VIEW", text_size=22),
        close_button("btnExit", (372, 124), 4),
    ]
    push = comp("UISalePush", btnExit="btnExit", btnSale="btnSale")
    return screen("UISalePush", [push], kids)

# --------------------------------------------------------------------------
# The menu scene
# --------------------------------------------------------------------------

# The display robot stands at (0, 0.8, 2) facing +z; the menu camera looks at it from the front.
# The robot chooser's robot stands at (3, 0.8, 7): the set moves there with it.
ROBOTS_SHOW_OFFSET = [3, 0, 5]
ROBOT_Z = 2
# The kept camera's rest pose in this scene, repeated in its template (gen_battle_templates.py),
# which also keeps the layer "GUI" (resources/project.json) to the hangar overlay's camera.
CAMERA_POSITION = [0, 6.6, 19.5]
CAMERA_ANGLES = [7, 180, 0]


def box(name, pos, scale, material, color, rot=None):
    return node(name, pos, [comp("MeshRenderer", shape="Cube", material=material, color=color)], scale=scale, rot=rot)


def cylinder(name, pos, scale, material, color):
    return node(name, pos, [comp("MeshRenderer", shape="Cylinder", material=material, color=color)], scale=scale)


def behind(depth):
    """The z of a point depth units behind the robot, as the camera sees it."""
    return ROBOT_Z - depth


def hangar_set():
    """The hangar around the display robot: a metal floor, a back wall of panels with light strips,
    pillars with warning stripes, ceiling beams, crates, and a turntable with a glowing rim."""
    kids = [
        box("Floor", (0, -0.25, behind(6)), (70, 0.5, 50), "Hangar/Floor", "#3a4656"),
        box("BackWall", (0, 12, behind(22)), (70, 26, 1), "Hangar/Panel", "#2b3848"),
        box("Ceiling", (0, 22, behind(6)), (70, 1, 50), "Hangar/Panel", "#1d2632"),
        cylinder("Turntable", (0, 0.39, ROBOT_Z), (10.6, 0.39, 10.6), "Hangar/Metal", "#3c4a5a"),
        cylinder("TurntableRim", (0, 0.79, ROBOT_Z), (11.2, 0.02, 11.2), "Hangar/Glow", "#35d6ff"),
        cylinder("TurntableTop", (0, 0.81, ROBOT_Z), (9.8, 0.02, 9.8), "Hangar/Metal", "#6b7f96"),
    ]
    for i, x in enumerate((-21, -7, 7, 21)):
        kids.append(box("WallStrip%d" % (i + 1), (x, 9, behind(21.4)), (0.5, 15, 0.2), "Hangar/Glow", "#35d6ff"))
    for i, x in enumerate((-14, 0, 14)):
        kids.append(box("WallPanel%d" % (i + 1), (x, 9, behind(21.3)), (10, 12, 0.3), "Hangar/Panel", "#364658"))
        kids.append(box("WallLamp%d" % (i + 1), (x, 16.2, behind(21.1)), (6, 0.5, 0.2), "Hangar/Glow", "#ffb347"))
    for side, x in (("Left", -17), ("Right", 17)):
        kids.append(box("Pillar" + side, (x, 10, behind(6)), (2.4, 20, 2.4), "Hangar/Metal", "#4a5a6c"))
        kids.append(box("Stripe" + side, (x, 1.5, behind(6)), (2.5, 3, 2.5), "Hangar/Hazard", "#ffffff"))
        kids.append(box("PillarLight" + side, (x + (1.25 if x < 0 else -1.25), 12, behind(6)), (0.1, 12, 0.6),
                        "Hangar/Glow", "#35d6ff"))
    for i, depth in enumerate((-6, 6, 18)):
        kids.append(box("Beam%d" % (i + 1), (0, 21, behind(depth)), (70, 1.2, 1.2), "Hangar/Metal", "#3a4858"))
    for i, x in enumerate((-26, 26)):
        kids.append(box("Crate%d" % (i + 1), (x, 1.5, behind(12)), (4, 3, 4), "Hangar/Crate", "#6b5a3a",
                        rot=(0, 15 * (1 - i * 2), 0)))
    return node("HouseSence", kids=kids, comps=[comp("HouseSenceControl", mainPosition=[0, 0, 0],
                                                     robotsShowPosition=ROBOTS_SHOW_OFFSET)])


def main_scene():
    return {
        "name": "Main",
        "settings": {
            "lighting": {
                "ambient": [0.42, 0.47, 0.56],
                "skyColor": [0.05, 0.08, 0.12],
                "fogColor": [0.07, 0.1, 0.15],
                "fogStart": 40,
                "fogEnd": 120,
            },
            "materials": {
                "Hangar/Floor": {"shader": "Mobile/Diffuse", "color": "#ffffff", "texture": "Grid",
                                 "textureScale": [18, 12]},
                "Hangar/Panel": {"shader": "Mobile/Diffuse", "color": "#ffffff", "texture": "Noise"},
                "Hangar/Metal": {"shader": "Mobile/Diffuse", "color": "#ffffff", "texture": "Noise",
                                 "textureScale": [2, 2]},
                "Hangar/Hazard": {"shader": "Mobile/Diffuse", "color": "#ffffff", "texture": "Hazard"},
                "Hangar/Crate": {"shader": "Mobile/Diffuse", "color": "#ffffff", "texture": "Planks"},
                "Hangar/Glow": {"shader": "Unlit/Color", "color": "#ffffff"},
            },
        },
        "objects": [
            {"template": "services/UIRoot", "overrides": {"": {"UIControlLevel": {"houseSence": "HouseSence"}}}},
            # The kept camera's template carries this rest pose and leaves the GUI layer out, as
            # a battle started from the command line makes the camera before this scene loads.
            {"template": "services/BattleCamera", "position": CAMERA_POSITION, "rotation": CAMERA_ANGLES},
            # The hangar's 3D overlay (tools/gen_hangar_templates.py): models over the widgets.
            {"template": "services/OnGUICamera", "overrides": {"": {"OnGUICameraControl": {"uiRoot": "UI Root"}}}},
            node("Directional Light", rot=(40, -30, 0),
                 comps=[comp("Light", lightType="Directional", color="#e6f0ff", intensity=1.0)]),
            hangar_set(),
            node("UIMainControl", comps=[comp("UIMainControl", houseSence="HouseSence")]),
        ],
    }

# --------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------


def outputs():
    screens = [ui_main(), ui_player_info(), ui_level_chapter(), ui_change_level(),
               ui_chapter_reward(), ui_level_start(), ui_shop(), ui_purchase_gold(), ui_every_day_task(),
               ui_seven_day_load(), ui_setting(), ui_credits(), ui_exit(), ui_rate(), ui_prompt_info(),
               ui_show_full_screen_small(), ui_sales_promotion(), ui_sale_push()]
    files = {os.path.join(TEMPLATES, "ui", s["name"] + ".json"): s for s in screens}
    files[os.path.join(SCENES, "Main.json")] = main_scene()
    return files


def main(argv):
    return write_or_check(outputs(), "gen_menu_templates", "--check" in argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
