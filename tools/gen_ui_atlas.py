#!/usr/bin/env python3
"""Generates the UI atlas recipes (resources/ui/atlas.json) and the sprite inventory
(resources/ui/README.md) from one catalogue, so that every sprite name has a picture and a line
saying what it shows and where the screens use it.

    python3 tools/gen_ui_atlas.py            # write both files
    python3 tools/gen_ui_atlas.py --check    # regenerate in memory and compare with the files

Standard library only, deterministic. The drawing helpers are in tools/ui_art/; the recipe
language is the one described in engine/ui/UIAtlas.h.
"""

import json
import os
import sys

sys.dont_write_bytecode = True  # the checker runs inside the source tree
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "ui_art"))

from draw import Sprite, hexc, mix, lighter, darker, rotate, move, circle, arc_band, star_pts, chamfer, chamfer_all, seg_quad, hexagon  # noqa: E402
from style import *  # noqa: E402,F401
import style as st  # noqa: E402
import icons as ic  # noqa: E402
import pictures as pic  # noqa: E402
import maps  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, ".."))
ATLAS = os.path.join(ROOT, "resources", "ui", "atlas.json")
README = os.path.join(ROOT, "resources", "ui", "README.md")

# Texels per layout unit. The interface is laid out at 800 x 480 and drawn at 1280 x 720 by default
# (1.5 pixels a unit): sprites are stored at that density, so that they are drawn at their own
# scale and need no mipmaps; large pictures and the full-screen backdrops somewhat below it, so
# that the whole atlas with its glyph area fits one 2048 x 2048 texture.
TEXELS = 1.5
LARGE = 1.2
BACKDROP = 0.5

GROUPS = []   # (title, intro)
ENTRIES = []  # (group index, name, recipe, shows, used)


def group(title, intro=""):
    GROUPS.append((title, intro))


def add(name, sprite, shows, used, slice_=None, rs=None):
    if any(e[1] == name for e in ENTRIES):
        raise SystemExit("gen_ui_atlas: sprite '%s' is defined twice" % name)
    if isinstance(sprite, Sprite):
        if rs is None and max(sprite.w, sprite.h) >= 90:
            rs = LARGE
        recipe = sprite.recipe(slice_, rs)
    else:
        recipe = sprite
    ENTRIES.append((len(GROUPS) - 1, name, recipe, shows, used))


def empty(name, shows, used):
    add(name, {"shape": "none", "size": [4, 4]}, shows, used)


# ============================================================================= catalogue


def common():
    group("Shared pieces", "Plain blocks, backdrops, panels and frames. Sliced sprites (marked *s*) keep "
          "their borders when a widget stretches them; set the widget's size freely.")
    s = Sprite(8, 8)
    s.base = {"shape": "rect", "fill": WHITE}
    add("white", s, "a white block, tinted by the widget colour", "plain bars, dividers, tinted fills", 2)
    s = Sprite(8, 8)
    s.base = {"shape": "rect", "fill": hexc(INK, 0.72)}
    add("shade", s, "a dark translucent block", "backdrops behind pop-ups (exit dialog, full-screen view)", 2)
    empty("NULL", "nothing (a deliberately empty picture)", "markers the code clears (stars not earned, cell markers)")
    empty("ANULL", "nothing (a deliberately empty picture)", "the lock ring before the first lock, chip cell markers")

    add("panel", st.panel(96, 96, 14), "the dialog plate: dark steel, cyan corner accents", "every dialog and pop-up", 22)
    p = Sprite(64, 64)
    p.rect(0, 0, 64, 64, grad=[hexc(STEEL_3, 0.9), hexc(STEEL_1, 0.9)], r=8, border=1.5, bc=hexc(EDGE, 0.7))
    p.rect(8, 60, 48, 1.2, fill=hexc(WHITE, 0.15))
    add("panel_light", p, "a lighter inset plate", "boxes inside dialogs (stats, rewards, condition lists)", 12)
    d = st.panel(128, 128, 16)
    d.poly(chamfer(1, 128 - 50, 127, 49, 0, 15), grad=[hexc(STEEL_4, 0.95), hexc(STEEL_2, 0.95)])
    d.rect(16, 128 - 52, 96, 2, fill=CYAN)
    d.rect(16, 128 - 55, 40, 1.5, fill=hexc(ORANGE, 0.9))
    add("dialog", d, "a dialog plate with a 50-unit title band", "pop-ups with a title: briefing, shop, upgrades, settings",
        [24, 24, 24, 60])
    f = Sprite(64, 64)
    f.outline(chamfer(1, 1, 62, 62, 10), 2, CYAN)
    f.poly([(1, 52), (12, 63), (24, 63), (1, 40)], fill=CYAN)
    f.poly([(63, 12), (52, 1), (40, 1), (63, 24)], fill=CYAN)
    add("frame", f, "a cyan outline frame with corner accents", "highlight boxes, the selected row", 16)
    r = Sprite(64, 48)
    r.poly(chamfer(0, 0, 64, 48, 8), grad=[hexc(STEEL_3, 0.92), hexc(STEEL_1, 0.92)], border=1.5, bc=hexc(EDGE, 0.9))
    r.rect(0, 6, 3, 36, fill=ORANGE)
    add("row", r, "a list row with an orange lead edge", "daily missions, condition lines", [12, 12, 12, 12])
    h = Sprite(96, 48)
    h.poly([(0, 0), (96, 0), (96, 48), (14, 48), (0, 34)], grad=[hexc(STEEL_2, 0.96), hexc(STEEL_0, 0.96)])
    h.rect(0, 0, 96, 2, fill=CYAN)
    h.rect(14, 46, 82, 2, fill=hexc(EDGE, 0.9))
    add("header_bar", h, "the screen-top strip", "player header, screen title bars", [20, 8, 20, 16])
    t = Sprite(96, 40)
    t.poly([(10, 0), (86, 0), (96, 20), (86, 40), (10, 40), (0, 20)], grad=[STEEL_4, STEEL_1], border=2, bc=CYAN)
    t.poly([(4, 20), (12, 4), (18, 4), (10, 20), (18, 36), (12, 36)], fill=ORANGE)
    t.poly(move([(-4, 20), (-12, 4), (-18, 4), (-10, 20), (-18, 36), (-12, 36)], 96, 0), fill=ORANGE)
    add("title_plate", t, "a title plate with orange chevron ends", "chapter title, screen titles", [22, 12, 22, 12])
    b = Sprite(128, 96)
    b.poly(chamfer(0, 0, 128, 96, 14), fill=hexc(INK, 0.55))
    b.poly(chamfer(1, 1, 126, 94, 13), grad=[hexc(STEEL_2, 0.94), hexc(INK, 0.94)], border=2, bc=GOLD)
    b.rect(20, 3, 88, 2, fill=hexc(GOLD, 0.8))
    add("hint_banner", b, "the hint banner: dark plate, yellow edge", "hint banner (slides in from the top)", [30, 20, 30, 20])
    a = Sprite(80, 80)
    a.poly(hexagon(40, 40, 38, flat=False), grad=[STEEL_4, STEEL_1], border=2.5, bc=GOLD)
    a.add(ic.icon(ic.sym_robot, CYAN_L, hole=STEEL_1), 12, 12, 56 / 64)
    add("hint_avatar", a, "the operator badge of the hint banner", "hint banner, beside the text")
    tp = Sprite(96, 40)
    tp.poly(chamfer(0, 0, 96, 40, 10), fill=hexc(INK, 0.75), border=1.5, bc=hexc(CYAN, 0.7))
    tp.rect(8, 18, 4, 4, fill=CYAN)
    add("tips_plate", tp, "a translucent tip strip", "loading screen's tip line", [18, 12, 18, 12])
    rb = Sprite(96, 36)
    rb.poly([(0, 0), (96, 0), (86, 18), (96, 36), (0, 36), (10, 18)], grad=[RED_L, RED_D], border=1.5, bc="#5a0810")
    add("ribbon", rb, "a red ribbon with notched ends", "offer discount line, \"NEW\" and \"BEST\" tags", [16, 10, 16, 10])
    dr = Sprite(18, 18)
    dr.ell(9, 9, 8.5, grad=[RED_L, RED_D], border=1.5, bc=WHITE)
    add("dot_red", dr, "a red reminder dot", "more-games reminder, unclaimed daily-mission marker")
    for name, dirn in (("arrow_left", "left"), ("arrow_right", "right"), ("arrow_up", "up"), ("arrow_down", "down")):
        s = Sprite(40, 40)
        base = [(6, 4), (36, 20), (6, 36), (12, 20)]
        ang = {"right": 0, "up": 90, "left": 180, "down": 270}[dirn]
        s.poly(move(rotate(base, ang, 20, 20), 1, -1.5), fill=hexc(INK, 0.5))
        s.poly(rotate(base, ang, 20, 20), grad=[CYAN_L, CYAN_D], border=1.5, bc=INK)
        add(name, s, "a cyan arrow head pointing " + dirn, "scroll and paging hints, small steppers")
    for name, dirn in (("chevron_left", 180), ("chevron_right", 0), ("chevron_up", 90), ("chevron_down", 270)):
        s = Sprite(40, 40)
        s.line(rotate([(12, 6), (28, 20), (12, 34)], dirn, 20, 20), 6, WHITE)
        add(name, s, "a white chevron", "list scroll buttons, dropdown hints")
    s = Sprite(96, 32)
    for k in range(3):
        s.poly([(6 + k * 28, 4), (22 + k * 28, 4), (36 + k * 28, 16), (22 + k * 28, 28), (6 + k * 28, 28), (20 + k * 28, 16)],
               fill=hexc(GREEN, 0.45 + 0.25 * k))
    add("arrow_upgrade", s, "three green chevrons pointing right", "upgrade dialogs, between the present and the next grade")
    pd = Sprite(14, 14)
    pd.ell(7, 7, 6.5, fill=hexc(CYAN, 0.35))
    pd.ell(7, 7, 3.5, fill=CYAN_L)
    add("path_dot", pd, "a glowing dot", "the dotted path between level nodes on the chapter map")
    s = Sprite(300, 300)
    for a in range(0, 360, 20):
        s.poly(rotate([(146, 150), (154, 150), (162, 300), (138, 300)], a, 150, 150), fill=hexc(GOLD_L, 0.18))
    s.glow(150, 150, 130, 130, GOLD, 0.5, 6)
    add("rays", s, "a golden sunburst", "behind the victory title and stars, behind a claimed reward", rs=1)
    s = Sprite(160, 160)
    s.glow(80, 80, 78, 78, CYAN, 0.5, 6)
    s.ring(80, 80, 70, 4, hexc(CYAN_L, 0.9))
    s.ring(80, 80, 60, 2, hexc(CYAN, 0.6))
    add("aperture", s, "a cyan halo ring", "hangar: the \"aperture\" children of the level and robot buttons", rs=LARGE)


def buttons():
    group("Buttons", "Chamfered faces; all are sliced, so size the widget to the label. Icons are separate "
          "sprites laid on top.")
    specs = [
        ("button", CYAN, ("#4fb8e8", "#105080"), "#8fe8ff", "the standard blue button", "plain buttons of every screen"),
        ("button_orange", ORANGE, ("#ffb040", "#c25400"), "#ffe0a0", "the primary orange button",
         "the one main action of a screen: START, BATTLE, CONTINUE"),
        ("button_green", GREEN, ("#5ee07a", "#127a3a"), "#c6ffcf", "a green button", "claim and confirm buttons"),
        ("button_red", RED, ("#ff6a5a", "#9c1020"), "#ffc0b8", "a red button", "quit, abandon"),
        ("button_gray", SILVER_D, ("#6a7a8c", "#34404e"), "#9aaabb", "a grey button", "a button that is out of use"),
        ("choose", WHITE, ("#ffffff", "#d4dae2"), "#ffffff", "a silver button made to be tinted",
         "choosers' action button \"Background\" (tinted grey, lavender or lime by state)"),
        ("TongYongAnNiu_Lvc", GREEN, ("#66e07e", "#15803e"), "#d0ffd8", "a green button",
         "chip chooser action button: locked or for sale"),
        ("TongYongAnNiu_Lan", CYAN, ("#4fa8ff", "#1640a8"), "#b8dcff", "a blue button", "chip chooser action button: equip"),
        ("TongYongAnNiu_JinSe", GOLD, ("#ffd860", "#c07a00"), "#fff4c0", "a gold button",
         "chip chooser action button: upgrade, highest"),
    ]
    for name, _, grad, edge, shows, used in specs:
        add(name, st.button(64, 48, grad[0], grad[1], edge), shows, used, [16, 14, 16, 14])
    # round bases
    for name, grad, edge, shows, used in (
            ("btn_round", (STEEL_4, STEEL_1), CYAN, "a round steel button base", "icon buttons: back, settings, close, paging"),
            ("btn_round_orange", ("#ffb040", "#b84c00"), ORANGE_L, "a round orange button base", "the victory and defeat panels' icon buttons"),
    ):
        s = Sprite(72, 72)
        s.ell(36, 34.5, 35, fill=hexc(INK, 0.6))
        s.ell(36, 36, 34, grad=list(grad), border=2.5, bc=edge)
        s.ell(36, 48, 24, 14, grad=[hexc(WHITE, 0.3), hexc(WHITE, 0)])
        add(name, s, shows, used)
    s = Sprite(44, 44)
    s.ell(22, 21, 21, fill=hexc(INK, 0.6))
    s.ell(22, 22, 20, grad=["#6ee88a", "#138a3a"], border=2, bc=GREEN_L)
    s.rect(19, 11, 6, 22, fill=WHITE, r=1.5)
    s.rect(11, 19, 22, 6, fill=WHITE, r=1.5)
    add("btn_plus", s, "a small green plus button", "player header: buy gold or diamonds")
    for name, ang, shows in (("btn_page_prev", 180, "previous"), ("btn_page_next", 0, "next")):
        s = Sprite(64, 96)
        body = [(8, 8), (40, 8), (60, 48), (40, 88), (8, 88), (28, 48)]
        body = rotate(body, ang, 32, 48) if ang else body
        s.poly(move(body, 1.5, -2), fill=hexc(INK, 0.55))
        s.poly(body, grad=[CYAN_L, CYAN_D], border=2.5, bc=INK)
        add(name, s, "a big cyan chapter arrow (%s)" % shows, "level selection's chapter paging, choosers' paging")
    # tabs
    for name, sel in (("FengLei_DiBan", False), ("FengLei_DiBan_XuanZhong", True)):
        s = Sprite(64, 48)
        s.poly(chamfer(0, 0, 64, 48, 0, 12), grad=[STEEL_3, STEEL_1] if not sel else ["#2aa8e0", "#0d4a78"],
               border=2, bc=EDGE if not sel else CYAN_L)
        if sel:
            s.rect(10, 0, 44, 3, fill=ORANGE)
            s.rect(12, 40, 40, 1.5, fill=hexc(WHITE, 0.5))
        add(name, s, "a weapon tab, %s" % ("selected (lit cyan)" if sel else "not selected"),
            "weapon chooser's gun, laser and missile tabs (\"Background\")", [16, 12, 16, 16])


def currencies():
    group("Currencies and rewards", "Gold coins and diamonds at every size. `gold1`..`gold6` and "
          "`diamond_01`..`diamond_06` grow from a few to a hoard (shop packs 1-6 in order).")
    add("23", st.coin(48), "a gold coin", "seven-day bonus: day paid in gold (\"gold\" child)")
    add("24", st.gem(48), "a diamond", "seven-day bonus: day paid in diamonds (\"gold\" child)")
    add("gold_Xiao", st.coin(32), "a small gold coin", "prices and balances: action buttons' \"LabelType\", header, rows")
    add("zuanShi_Xiao", st.gem(32), "a small diamond", "diamond prices: action buttons' \"LabelType\", header, missions")
    for n in range(1, 7):
        add("gold%d" % n, pic.gold_pile(n), "a pile of gold coins (size %d of 6)" % n,
            "shop gold pack %d%s" % (n, "; chest dialog and offer gift (\"gold3\")" if n == 3 else ""), rs=LARGE)
    for n in range(1, 7):
        extra = {3: "; chest dialog and offer goods (\"diamond_03\")", 6: "; offer goods and gift (\"diamond_06\")"}.get(n, "")
        add("diamond_%02d" % n, pic.gem_pile(n), "a pile of diamonds (size %d of 6)" % n, "shop diamond pack %d%s" % (n, extra), rs=LARGE)
    add("DD", pic.missile_crate(), "a crate of missiles", "offer: the missile gift of package 2", rs=LARGE)
    for name, icon, sel in (("Gold", "gold", False), ("Gold_XuanZhong", "gold", True), ("ZuanShi", "gem", False),
                            ("ZuanShi_XuanZhong", "gem", True)):
        s = Sprite(170, 60)
        s.poly(chamfer(0, 0, 170, 60, 0, 14), grad=[STEEL_3, STEEL_1] if not sel else ["#2aa8e0", "#0d4a78"],
               border=2, bc=EDGE if not sel else CYAN_L)
        if sel:
            s.rect(14, 0, 142, 3, fill=ORANGE)
        if icon == "gold":
            st.coin(36, 36, 30, s)
        else:
            st.gem(36, 36, 30, s)
        s.text(104, 30, "GOLD" if icon == "gold" else "DIAMOND", 20 if icon == "gold" else 17,
               WHITE if sel else SILVER, bold=True, box_w=120)
        add(name, s, "the shop's %s tab, %s" % ("gold" if icon == "gold" else "diamond", "selected" if sel else "not selected"),
            "shop tab \"Background\" (caption included)")
    s = Sprite(56, 56)
    s.poly(hexagon(28, 27, 27, flat=False), fill=hexc(INK, 0.6))
    s.poly(hexagon(28, 28, 26, flat=False), grad=[STEEL_4, STEEL_1], border=2.5, bc=CYAN)
    s.poly(hexagon(28, 28, 19, flat=False), grad=[hexc(CYAN, 0.25), hexc(CYAN, 0.05)])
    add("badge_level", s, "an empty hexagon badge", "the player's grade (\"Lv\" labels): header, battle display")
    add("icon_gold", st.coin(40), "a gold coin", "header gold counter, reward lines")
    add("icon_diamond", st.gem(40), "a diamond", "header diamond counter, reward lines")
    cp = Sprite(96, 36)
    cp.poly(chamfer(0, 0, 96, 36, 8), fill=hexc(INK, 0.8), border=1.5, bc=hexc(EDGE, 0.9))
    add("counter_plate", cp, "a dark counter plate", "header gold, diamond and experience counters", [14, 10, 14, 10])
    pc = st.panel(96, 120, 12)
    pc.rect(10, 8, 76, 26, fill=hexc(INK, 0.6), r=4)
    add("pack_card", pc, "a shop pack card with a price strip at the bottom", "shop pack buttons", [20, 40, 20, 20])
    for name, opened, glow, shows, used in (
            ("GuanKa_XuanZhong_01", False, True, "a glowing closed chest", "chapter view: a chest that can be claimed"),
            ("JiangLi_YiLinQu", True, False, "an opened, empty chest",
             "chapter view: a claimed chest, or one short of its stars (dimmed by the disabled button)")):
        add(name, pic.chest(opened, glow), shows, used, rs=LARGE)


def grades_and_stars():
    group("Grades and stars", "Grade letters by `WeaponGrade`: 1 D, 2 C, 3 B, 4 A, 5 S; the upgrade dialogs "
          "prefix \"upgrade\".")
    for letter, col in GRADES:
        add(letter, st.grade_badge(letter, col, 40), "grade %s badge" % letter,
            "weapon and chip cells' \"gradePicture\", the hub's mount and chip grades")
    for letter, col in GRADES:
        add("upgrade" + letter, st.grade_badge(letter, col, 72, big=True), "big grade %s badge with a glow" % letter,
            "weapon and chip upgrade dialogs (present and next grade)", rs=LARGE)
    add("Star", st.star(28), "a small gold star", "chapter view: an earned star of a level (\"starOne\"..\"starThree\")")
    add("Star_DiBan", st.star(28, False), "a small empty star slot", "chapter view: a star not yet earned")
    add("Star_Xiao", st.star(56, glow=True), "a gold star", "victory panel: earned stars 1 and 2")
    add("Star_Xiao_DiaBan", st.star(56, False), "an empty star slot", "victory panel: stars 1 and 2 not earned")
    add("Star_Da", st.star(84, glow=True), "a big gold star", "victory panel: earned star 3", rs=LARGE)
    add("Star_Da_DiBan", st.star(84, False), "a big empty star slot", "victory panel: star 3 not earned", rs=LARGE)
    add("icon_star_small", st.star(24), "a tiny gold star", "star counts beside chests and condition lines")
    s = Sprite(36, 36)
    s.ell(18, 17, 17, fill=hexc(INK, 0.5))
    s.ell(18, 18, 16, grad=[GREEN, GREEN_D], border=2, bc=GREEN_L)
    s.line([(10, 18), (16, 12), (27, 24)], 4.5, WHITE)
    add("mark_ok", s, "a green tick disc", "victory panel: a condition that counts (\"evaluateState\")")
    s = Sprite(36, 36)
    s.ell(18, 17, 17, fill=hexc(INK, 0.5))
    s.ell(18, 18, 16, grad=[RED_L, RED_D], border=2, bc="#ffd0c8")
    s.poly(seg_quad((11, 11), (25, 25), 4.5), fill=WHITE)
    s.poly(seg_quad((11, 25), (25, 11), 4.5), fill=WHITE)
    add("mark_fail", s, "a red cross disc", "defeat panel: condition lines")


def bars():
    group("Bars", "Every bar is sliced: the code sets a bar's width and its ends stay round. `_thin` bars "
          "are for the enemy plates.")
    add("bar_bg", st.bar_track(40, 16), "a dark bar track", "behind every bar", [8, 7, 8, 7])
    add("bar_fill", st.bar(40, 16, "#ffffff", "#b8c4d0", 0.45), "a white bar, tinted by the widget colour",
        "any bar that takes its colour from the template", [8, 7, 8, 7])
    for name, top, bot, shows, used in (
            ("bar_blood", "#ff7a4a", "#c0102a", "a red health bar", "player, building and boss health"),
            ("bar_shield", "#8ff0ff", "#1a7ad0", "a cyan shield bar", "player, building and boss shield"),
            ("bar_energy", "#e0b0ff", "#7a2ad0", "a violet energy bar", "laser energy, flight cooldown rows"),
            ("bar_exp", "#e4ff7a", "#4aa81a", "a lime experience bar", "player header's experience (\"experienceSprite\")"),
            ("bar_progress", "#ffc060", "#d05a00", "an orange mission bar", "battle display's mission progress"),
            ("bar_star", "#fff0a0", "#d08a00", "a gold star bar", "chapter view's star bar (\"starProcess\")"),
            ("bar_stat", "#9af0ff", "#1a86c8", "a cyan stat bar", "robot, weapon and upgrade stat bars"),
            ("bar_stat_up", "#c8ffb0", "#2aa84a", "a green gain bar", "the next-grade bars of the upgrade displays"),
            ("bar_loading", "#a6f2ff", "#1a8ad8", "a bright loading bar", "loading screen's bar (\"sprProgress\")")):
        add(name, st.bar(40, 16, top, bot), shows, used, [8, 7, 8, 7])
    add("bar_thin_bg", st.bar_track(24, 8), "a thin bar track", "enemy plates", [4, 3, 4, 3])
    add("bar_thin_blood", st.bar(24, 8, "#ff7a4a", "#c0102a", 0.3), "a thin red health bar", "enemy plates (\"blood\")", [4, 3, 4, 3])
    add("bar_thin_shield", st.bar(24, 8, "#8ff0ff", "#1a7ad0", 0.3), "a thin cyan shield bar", "enemy plates (\"shield\")",
        [4, 3, 4, 3])
    s = Sprite(40, 40)
    s.ell(20, 19, 18, fill=hexc(INK, 0.5))
    s.ell(20, 20, 17, grad=[SILVER_L, SILVER_D], border=2, bc=CYAN)
    s.ell(20, 20, 6, fill=CYAN)
    add("slider_thumb", s, "a slider knob", "pause panel's sensitivity slider")
    add("slider_track", st.bar_track(40, 14), "a slider track", "pause panel's sensitivity slider", [8, 6, 8, 6])
    add("slider_fill", st.bar(40, 14, CYAN_L, CYAN_D), "a slider fill", "pause panel's sensitivity slider", [8, 6, 8, 6])


def icons():
    group("Symbol icons", "White symbols with a soft shadow, 64 x 64, to lay on a button base; the widget "
          "colour tints them.")
    for name, (fn, shows, used) in ic.ICONS.items():
        add(name, ic.icon(fn), shows, used)
    # legacy names kept for the engine's own tests and benchmarks
    s = Sprite(64, 64)
    s.ring(32, 32, 30, 5, WHITE)
    add("ring", s, "a white ring", "generic ring (tintable)")
    s = Sprite(64, 64)
    s.ell(32, 32, 31, fill=WHITE)
    add("circle", s, "a white disc", "generic disc (tintable)")


def weapons_and_chips():
    group("Weapons and chips", "Weapon kinds (`WeaponEmitterType` 1 gun, 2 laser, 3 missile) and the chip "
          "icons. The hub names chip icons by group (`chipSpriteNames`: group 8 is `JiPao2XShangHai`); the chip "
          "upgrade dialog uses `specialEquipmentNames` (entry 8 is `YanChangShiJian`, entry 9 `JiPao2XShangHai`).")
    for name, fn, shows, used in (
            ("weapon_gun", pic.weapon_gun, "a gatling gun", "gun fire buttons, gun tab, gun rows"),
            ("weapon_laser", pic.weapon_laser, "a laser emitter", "laser fire buttons, laser tab"),
            ("weapon_missile", pic.weapon_missile, "a missile pod launching", "missile fire buttons, missile tab")):
        add(name, fn(), shows, used, rs=2)
    for name, col, sym, shows in pic.CHIPS:
        used = "hub chip button (\"chip\"), chip cells, chip upgrade dialog"
        if name == "YanChangShiJian":
            used = "chip upgrade dialog, entry 8 (`specialEquipmentNames`)"
        add(name, pic.chip(col, sym), shows, used)


def hud():
    group("Battle display", "The heads-up display of a battle. Colours of the sight bead come from the "
          "template (normal and hit colour), so the bead sprites are white.")
    s = Sprite(200, 200)
    s.ell(100, 100, 98, fill=hexc(INK, 0.35))
    s.ring(100, 100, 98, 3, hexc(CYAN, 0.85))
    s.ring(100, 100, 88, 1.5, hexc(CYAN, 0.35))
    s.ring(100, 100, 40, 1.5, hexc(CYAN, 0.3))
    for a in (0, 90, 180, 270):
        s.poly(rotate([(100, 190), (110, 178), (90, 178)], a, 100, 100), fill=hexc(CYAN_L, 0.9))
    for a in range(0, 360, 15):
        if a % 90:
            s.poly(rotate(seg_quad((100, 184), (100, 192), 1.6), a, 100, 100), fill=hexc(CYAN, 0.5))
    add("stick_base", s, "the stick's ring with direction marks", "battle display: virtual stick base", rs=LARGE)
    s = Sprite(90, 90)
    s.ell(45, 43, 43, fill=hexc(INK, 0.5))
    s.ell(45, 45, 42, grad=["#5a7fa8", "#16263e"], border=3, bc=CYAN)
    s.ell(45, 45, 26, grad=[STEEL_1, STEEL_4], border=2, bc=hexc(CYAN, 0.6))
    s.ell(42, 58, 20, 10, grad=[hexc(WHITE, 0.4), hexc(WHITE, 0)])
    s.ell(45, 45, 6, fill=CYAN_L)
    add("stick_knob", s, "the stick's knob", "battle display: virtual stick knob (\"target\")")
    s = Sprite(96, 96)
    s.ell(48, 46.5, 47, fill=hexc(INK, 0.45))
    s.ell(48, 48, 46, grad=[hexc(STEEL_3, 0.88), hexc(STEEL_0, 0.88)], border=3, bc=hexc(EDGE, 0.95))
    s.ring(48, 48, 38, 1.5, hexc(CYAN, 0.45))
    s.ell(48, 64, 30, 16, grad=[hexc(WHITE, 0.16), hexc(WHITE, 0)])
    add("AnJian_DiBan_03", s, "a mount button base: dark steel disc", "battle display: every mount fire button's \"Background\"")
    for name, pips in (("AnJian_2DiBan", 2), ("AnJian_3DiBan", 3)):
        s = Sprite(130, 130)
        s.glow(65, 65, 64, 64, ORANGE, 0.45, 4)
        s.ell(65, 63, 56, fill=hexc(INK, 0.6))
        s.ell(65, 65, 55, grad=["#ff8a4a", "#a01808"], border=4, bc="#ffd0b0")
        s.ell(65, 86, 38, 20, grad=[hexc(WHITE, 0.35), hexc(WHITE, 0)])
        s.ring(65, 67, 26, 4, WHITE)
        for a in (0, 90, 180, 270):
            s.poly(rotate(seg_quad((65, 67 + 18), (65, 67 + 36), 4), a, 65, 67), fill=WHITE)
        s.ell(65, 67, 4, fill=WHITE)
        for i in range(pips):
            x = 65 + (i - (pips - 1) / 2) * 14
            s.ell(x, 26, 5, fill=GOLD_L, border=1.5, bc="#7a2a00")
        add(name, s, "the main fire button with %d mount pips" % pips,
            "battle display: the fire button's \"weapon\" child (%s top mount)" % ("no" if pips == 2 else "with a"), rs=LARGE)
    s = Sprite(80, 80)
    s.ell(40, 38.5, 39, fill=hexc(INK, 0.45))
    s.ell(40, 40, 38, grad=[hexc(STEEL_3, 0.85), hexc(STEEL_0, 0.85)], border=2.5, bc=hexc(CYAN, 0.8))
    s.ell(40, 54, 26, 12, grad=[hexc(WHITE, 0.18), hexc(WHITE, 0)])
    add("btn_hud", s, "a round translucent HUD button", "battle display: flight, dash and pause buttons")
    s = Sprite(96, 96)
    s.ring(48, 48, 46, 6, WHITE)
    add("gauge_ring", s, "a white ring made to be filled radially", "mount buttons' and flight button's fill (\"LoadTimeSprite\", Radial360)")
    s = Sprite(96, 96)
    s.ell(48, 48, 46, fill=hexc(WHITE, 0.9))
    add("gauge_disc", s, "a white disc made to be filled radially", "cooldown shade over a button (Radial360, tinted dark)")
    add("fill_circle", s, "a white disc (alias of gauge_disc)", "older stand-in screens")
    s = Sprite(56, 56)
    for a in (0, 90, 180, 270):
        s.poly(rotate([(25.5, 36), (30.5, 36), (30.5, 54), (25.5, 54)], a, 28, 28), fill=hexc(INK, 0.55), soft=1.2)
        s.poly(rotate([(26, 37), (30, 37), (30, 53), (26, 53)], a, 28, 28), fill=WHITE)
    s.ring(28, 28, 13, 3, WHITE)
    s.ell(28, 28, 2.6, fill=WHITE)
    add("sight_bead", s, "the crosshair", "battle display: sight bead (tinted by normal and hit colours)")
    s = Sprite(120, 40)
    for side in (1, -1):
        pts = [(60 + side * 30, 6), (60 + side * 40, 6), (60 + side * 48, 20), (60 + side * 40, 34), (60 + side * 30, 34),
               (60 + side * 38, 20)]
        s.poly(pts if side > 0 else list(reversed(pts)), fill=WHITE)
    add("sight_bead_outer", s, "two brackets beside the crosshair", "battle display: the bead's \"sightBeadSubsidiary\"")
    s = Sprite(12, 12)
    s.ell(6, 6, 5, fill=WHITE)
    add("sight_dot", s, "a white dot", "crosshair centre, aim ray end")
    s = Sprite(64, 64)
    for a in (0, 90, 180, 270):
        pts = rotate([(2, 2), (22, 2), (22, 8), (8, 8), (8, 22), (2, 22)], a, 32, 32)
        s.poly(move(pts, 0.8, -0.8), fill=hexc(INK, 0.6))
        s.poly(pts, fill="#ff5a3a")
    add("lock_ring", s, "four red corner brackets", "battle display: lock ring (\"lockSprite\"; the code sets its size)", 24)
    s = Sprite(64, 64)
    for a in (0, 90, 180, 270):
        s.poly(rotate([(2, 2), (18, 2), (2, 18)], a, 32, 32), fill=hexc(GOLD, 0.95))
        s.poly(rotate([(29, 1), (35, 1), (35, 8), (29, 8)], a, 32, 32), fill=hexc(GOLD, 0.9))
    add("rocket_lock", s, "a yellow missile-lock frame", "battle display: missile-lock ring (\"rocketLockSprite\")", 24)
    s = Sprite(40, 40)
    for a in (45, 135, 225, 315):
        s.poly(rotate([(18.5, 26), (21.5, 26), (21.5, 38), (18.5, 38)], a, 20, 20), fill=WHITE)
    add("hit_marker", s, "four diagonal ticks", "battle display: a hit on an enemy (optional, beside the bead)")
    for name, col, shows in (("edge_arrow", "#ff4a3a", "an enemy off screen"),
                             ("edge_arrow_defense", "#3fd8ff", "the defended building off screen"),
                             ("edge_arrow_target", "#ffd23a", "the escaping target off screen"),
                             ("edge_arrow_boss", "#c86aff", "the boss off screen")):
        s = Sprite(48, 32)
        s.glow(24, 16, 24, 14, col, 0.5, 4)
        s.poly([(4, 16), (24, 30), (44, 16), (24, 2)], grad=[lighter(col, 0.4), darker(col, 0.3)], border=1.5, bc=WHITE)
        s.rect(14, 15, 20, 2, fill=hexc(WHITE, 0.9))
        add(name, s, "a glowing lozenge marking " + shows,
            "battle display: edge arrows (symmetric: the code turns it along the edge, 0 or 90 or 45 degrees)")
    pl = Sprite(48, 24)
    pl.poly(chamfer(0, 0, 48, 24, 6), fill=hexc(INK, 0.6), border=1, bc=hexc("#ff5a3a", 0.7))
    add("plate_bg", pl, "a small dark plate", "enemy plates: behind the bars and the distance", [8, 6, 8, 6])
    ov = Sprite(96, 48)
    ov.poly(chamfer(0, 0, 96, 48, 10), fill=hexc(INK, 0.6), border=1.5, bc=hexc(EDGE, 0.9))
    ov.rect(10, 45, 40, 2, fill=ORANGE)
    add("overlay_plate", ov, "a translucent mission plate", "mission overlays: building, target and boss bars, progress",
        [16, 12, 16, 12])
    hs = Sprite(96, 56)
    hs.poly([(0, 0), (84, 0), (96, 12), (96, 56), (0, 56)], fill=hexc(INK, 0.55))
    hs.rect(0, 0, 3, 56, fill=CYAN)
    hs.rect(3, 54, 60, 2, fill=hexc(CYAN, 0.7))
    add("hud_status", hs, "the player status plate", "battle display: behind the level label and the player's bars",
        [12, 12, 16, 12])
    s = Sprite(360, 72)
    s.poly(chamfer(0, 0, 360, 72, 14), fill=hexc("#1a0204", 0.82), border=3, bc=RED)
    for k in range(12):
        x = 4 + k * 30
        s.poly([(x, 6), (x + 12, 6), (x + 24, 18), (x + 12, 18)], fill=hexc(GOLD, 0.85))
        s.poly([(x, 54), (x + 12, 54), (x + 24, 66), (x + 12, 66)], fill=hexc(GOLD, 0.85))
    s.text(180, 36, "WARNING", 34, "#ff5a4a", bold=True, outline="#3a0004", ow=2)
    s.poly([(20, 24), (40, 48), (60, 24)], fill=GOLD)
    s.poly(move([(20, 24), (40, 48), (60, 24)], 280, 0), fill=GOLD)
    s.text(40, 32, "!", 18, INK, bold=True, box_w=40)
    s.text(320, 32, "!", 18, INK, bold=True, box_w=40)
    add("warning", s, "the wave warning banner", "battle display: \"warningSprite\" (blinks when a new wave comes)", rs=LARGE)
    # tutorial pictures
    s = Sprite(160, 160)
    s.ring(80, 80, 44, 4, hexc(CYAN, 0.9))
    s.ell(80, 80, 22, grad=["#5a7fa8", "#16263e"], border=2.5, bc=CYAN)
    for a in (0, 90, 180, 270):
        s.poly(rotate([(80, 156), (98, 132), (88, 132), (88, 126), (72, 126), (72, 132), (62, 132)], a, 80, 80),
               fill=GOLD, border=1.5, bc=INK)
    add("hint_walk", s, "the stick with four arrows", "first battle: walking lesson picture (\"hintWalk\")", rs=LARGE)
    s = Sprite(220, 120)
    for side in (1, -1):
        pts = [(110 + side * 100, 70), (110 + side * 70, 100), (110 + side * 70, 82), (110 + side * 20, 82),
               (110 + side * 20, 58), (110 + side * 70, 58), (110 + side * 70, 40)]
        s.poly(pts if side > 0 else list(reversed(pts)), fill=GOLD, border=1.5, bc=INK)
    s.add(pic.hand(), 82, 0, 0.8)
    add("hint_rotate", s, "a swipe left and right", "first battle: turning lesson picture (\"hintRotate\")", rs=LARGE)
    s = Sprite(160, 160)
    s.ell(80, 80, 40, grad=["#ff8a4a", "#a01808"], border=3, bc="#ffd0b0")
    s.ring(80, 80, 18, 3, WHITE)
    for a in (45, 135, 225, 315):
        s.poly(rotate([(80, 152), (94, 132), (86, 132), (86, 126), (74, 126), (74, 132), (66, 132)], a, 80, 80),
               fill=GOLD, border=1.5, bc=INK)
    add("hint_fire", s, "the fire button with aiming arrows", "first battle: fire control lesson picture (\"hintFire\")", rs=LARGE)
    add("hand", pic.hand(), "a pointing hand, finger to the top-left", "the pointing hand of both tutorials (\"hand\")")
    add("hand_floor", pic.hand_floor(), "a pulsing floor ring", "the pointing hand's floor mark (\"handFloor\")")
    for name, fn, col, shows, used in pic.MODES:
        add(name, pic.badge_icon(fn, col), shows, used)


def title(text, w, h, face, edge, glow):
    s = Sprite(w, h)
    band = [hexc(INK, 0), hexc(INK, 0.75), hexc(INK, 0.75), hexc(INK, 0)]
    s.rect(0, h * 0.2, w, h * 0.6, grad=band, gdir="horizontal")
    s.rect(0, h * 0.2, w, 2, grad=[hexc(glow, 0), glow, glow, hexc(glow, 0)], gdir="horizontal")
    s.rect(0, h * 0.8 - 2, w, 2, grad=[hexc(glow, 0), glow, glow, hexc(glow, 0)], gdir="horizontal")
    s.glow(w / 2, h / 2, w * 0.45, h * 0.5, glow, 0.5)
    for side in (1, -1):
        for k in range(3):
            x0 = w / 2 + side * (w * 0.36 + k * 12)
            pts = [(x0, h / 2 + 16 - k * 3), (x0 + side * 14, h / 2), (x0, h / 2 - 16 + k * 3), (x0 + side * 5, h / 2)]
            s.poly(pts if side > 0 else list(reversed(pts)), fill=hexc(face, 0.9 - k * 0.25))
    s.text(w / 2, h / 2 - 2, text, h * 0.5, face, bold=True, outline=edge, ow=h * 0.04, shadow=hexc(INK, 0.6))
    return s


def screens():
    group("Battle panels", "Loading screen, victory, defeat and pause panels.")
    add("title_victory", title("VICTORY", 360, 96, GOLD_L, "#7a4400", GOLD), "the victory title", "victory panel (\"winTitle\")", rs=LARGE)
    add("title_defeat", title("DEFEAT", 360, 96, "#ff9a8a", "#4a0008", RED), "the defeat title", "defeat panel's title", rs=LARGE)
    add("title_paused", title("PAUSED", 300, 80, CYAN_L, "#0a2a4a", CYAN), "the pause title", "pause panel's title", rs=LARGE)
    s = Sprite(800, 480)
    s.rect(0, 0, 800, 480, grad=["#14243c", "#070d18", "#020408"])
    for x in range(0, 801, 40):
        s.rect(x - 0.5, 0, 1, 480, fill=hexc(CYAN, 0.05))
    for y in range(0, 481, 40):
        s.rect(0, y - 0.5, 800, 1, fill=hexc(CYAN, 0.05))
    s.glow(400, 260, 330, 220, CYAN_D, 0.55)
    # hangar pillars with warning lights
    for x in (60, 700):
        s.rect(x, 0, 40, 480, grad=["#0e1828", "#070c16"], gdir="horizontal")
        s.rect(x + 18, 0, 4, 480, fill=hexc(EDGE, 0.35))
        for y in (120, 260, 400):
            s.glow(x + 20, y, 24, 24, ORANGE, 0.6)
            s.ell(x + 20, y, 4, fill=ORANGE_L)
    rim, armour, armour_d = hexc(CYAN_L, 0.55), "#16243a", "#0b1424"
    # shoulders and arms
    for side in (1, -1):
        def m(pts):
            pts = [(400 + side * (x - 400), y) for x, y in pts]
            return pts if side > 0 else list(reversed(pts))
        s.poly(m([(470, 0), (480, 150), (520, 200), (600, 206), (650, 170), (660, 0)]), grad=[armour, armour_d], border=2.5, bc=rim)
        s.poly(m([(500, 200), (520, 262), (600, 282), (668, 250), (676, 200), (640, 176), (560, 170)]), grad=["#22364f", armour],
               border=2.5, bc=rim)
        s.poly(m([(560, 236), (640, 246), (650, 232), (566, 222)]), fill=hexc(ORANGE, 0.85))
    # torso
    s.poly([(330, 0), (320, 150), (350, 206), (450, 206), (480, 150), (470, 0)], grad=["#1a2b44", armour_d], border=2.5, bc=rim)
    s.poly([(372, 120), (428, 120), (440, 150), (400, 176), (360, 150)], grad=["#2a4262", "#16243a"], border=2, bc=rim)
    s.glow(400, 148, 36, 28, CYAN, 0.8)
    s.ell(400, 148, 8, fill=CYAN_L)
    # head
    s.poly([(366, 206), (360, 260), (372, 300), (400, 312), (428, 300), (440, 260), (434, 206)], grad=["#24395a", armour],
           border=2.5, bc=rim)
    s.poly([(370, 258), (430, 258), (424, 276), (376, 276)], fill=ORANGE)
    s.glow(400, 267, 70, 22, ORANGE, 0.7)
    s.poly([(396, 312), (404, 312), (408, 350), (400, 356), (392, 350)], fill="#24395a", border=1.5, bc=rim)
    s.rect(0, 0, 800, 110, grad=[hexc(INK, 0), hexc(INK, 0.92)])
    add("loading_bg", s, "a mech looming in the dark with a lit visor", "loading screen's backdrop", rs=BACKDROP)
    add("logo", title("HALVASTER", 420, 96, CYAN_L, "#06203a", CYAN), "the game's name", "main menu, loading screen, credits", rs=LARGE)


def menus():
    group("Menus", "Main menu, level selection, hangar, shop, missions, seven-day bonus and dialogs.")
    s = Sprite(110, 110)
    s.poly(chamfer(4, 4, 102, 98, 12), fill=hexc(INK, 0.6))
    s.poly(chamfer(4, 8, 102, 98, 12), grad=["#ffb040", "#c25400"], border=3, bc="#ffe0a0")
    s.rect(14, 20, 82, 62, fill=WHITE, r=6)
    s.rect(14, 66, 82, 16, fill=RED, r=6)
    s.rect(14, 66, 82, 8, fill=RED)
    for x in (32, 78):
        s.rect(x - 3, 76, 6, 14, fill=SILVER_D, r=2)
    s.text(55, 42, "7", 40, INK, bold=True)
    s.text(55, 14, "DAYS", 13, WHITE, bold=True)
    add("daily701", s, "a seven-day calendar", "main menu: seven-day bonus button's \"Background\"", rs=LARGE)
    # level selection
    f = Sprite(96, 72)
    f.outline(chamfer(2, 2, 92, 68, 9), 5, hexc(INK, 0.7))
    f.outline(chamfer(1.5, 1.5, 93, 69, 9.5), 3, CYAN)
    f.poly([(1, 52), (20, 71), (34, 71), (1, 38)], fill=CYAN)
    f.rect(24, 0, 48, 4, fill=ORANGE)
    add("level_node", f, "a level node bezel (hollow: lay it over the map picture)", "chapter view: each level button's frame", [22, 16, 22, 22])
    s = Sprite(48, 56)
    s.glow(24, 30, 24, 24, GOLD, 0.6, 4)
    s.poly([(8, 40), (40, 40), (24, 12)], grad=[GOLD_L, ORANGE], border=2, bc="#6a3000")
    s.rect(16, 40, 16, 12, grad=[GOLD_L, GOLD_D], r=2, border=2, bc="#6a3000")
    add("level_current", s, "a glowing marker arrow", "chapter view: the level to play next (\"current\")")
    s = Sprite(56, 56)
    s.poly(hexagon(28, 28, 26, flat=False), grad=[STEEL_4, STEEL_1], border=2, bc=hexc(EDGE, 0.9))
    s.add(ic.icon(ic.sym_lock, SILVER, 64, hole=STEEL_2), 12, 11, 32 / 64)
    add("level_locked", s, "a lock badge", "chapter view: over a locked level (optional)")
    for name, fn, shows in maps.THUMBS:
        add(name, fn(), "level picture: " + shows, "chapter view: level buttons' \"Background\" (by the level's map)", rs=1.25)
    for name, fn, shows in maps.CHAPTER_MAPS:
        add(name, fn(), shows, "level selection: backdrop of the chapter view (chapter c uses setting (c - 1) / 3)", rs=BACKDROP)
    # hangar
    sl = Sprite(96, 96)
    sl.poly(chamfer_all(0, 0, 96, 96, 14), fill=hexc(INK, 0.7))
    sl.poly(chamfer_all(1, 1, 94, 94, 13), grad=[hexc(STEEL_3, 0.9), hexc(STEEL_0, 0.9)], border=2, bc=EDGE)
    for a in (0, 90, 180, 270):
        sl.poly(rotate([(1, 16), (16, 1), (30, 1), (1, 30)], a, 48, 48), fill=CYAN)
    add("slot_frame", sl, "a hangar slot frame", "hangar: mount buttons, chip button, robot button", [26, 26, 26, 26])
    s = Sprite(300, 80)
    s.glow(150, 40, 150, 40, CYAN, 0.4, 5)
    s.ell(150, 40, 130, 28, grad=[STEEL_4, STEEL_0], border=3, bc=CYAN)
    s.ring(150, 40, 100, 2, hexc(CYAN_L, 0.6), ry=20)
    add("robot_stand", s, "a lit turntable", "hangar and choosers: under the display robot", rs=1.25)
    cw = Sprite(96, 96)
    cw.poly(chamfer(0, 0, 96, 96, 12), fill=hexc(INK, 0.7))
    cw.poly(chamfer(1, 1, 94, 94, 11), grad=[STEEL_3, STEEL_0], border=2, bc=EDGE)
    cw.rect(8, 8, 80, 20, fill=hexc(INK, 0.5), r=4)
    add("cell_weapon", cw, "a chooser cell card", "weapon and chip choosers' cells", [20, 30, 20, 20])
    for name, col, shows, used in (
            ("45", WHITE, "a bright selection frame (white, tinted yellow by the code)", "weapon cells' \"lockPicture\": the marked cell"),
            ("suoDingHolder", CYAN, "a cyan selection frame", "chip cells' \"lockPicture\": the chip selected when the screen opened"),
            ("ZhuangBeiCao_WQ_XuanZhong", ORANGE, "an orange selection frame", "chip cells' \"lockPicture\": the tapped chip")):
        s = Sprite(96, 96)
        s.outline(chamfer(3, 3, 90, 90, 12), 4, col)
        s.outline(chamfer(8, 8, 80, 80, 8), 1.5, hexc(col, 0.5))
        for a in (0, 90, 180, 270):
            s.poly(rotate([(1, 17), (17, 1), (27, 1), (1, 27)], a, 48, 48), fill=col)
        add(name, s, shows, used, [30, 30, 30, 30])
    for name, kind, shows, used in (
            ("wuQiCao_ZhuangTai_01", "equipped", "a green tick badge", "weapon and chip cells' \"assemblePicture\": in use"),
            ("wuQiCao_ZhuangTai_02", "owned", "a blue crate badge", "cells' \"assemblePicture\": bought, not in use"),
            ("wuQiCao_ZhuangTai_03", "locked", "a grey lock badge", "cells' \"assemblePicture\": not bought")):
        s = Sprite(40, 40)
        col = {"equipped": GREEN, "owned": "#3f95ff", "locked": SILVER_D}[kind]
        s.ell(20, 19, 19, fill=hexc(INK, 0.55))
        s.ell(20, 20, 18, grad=[lighter(col, 0.25), darker(col, 0.45)], border=2, bc=lighter(col, 0.6))
        if kind == "equipped":
            s.line([(11, 20), (17, 13), (29, 26)], 4.5, WHITE)
        elif kind == "owned":
            s.rect(10, 10, 20, 14, fill=WHITE, r=2)                  # a stored crate: body, lid, handle
            s.rect(9, 24, 22, 6, fill=WHITE, r=1.5)
            s.rect(16, 17, 8, 3, fill=darker(col, 0.2), r=1)
        else:
            s.add(ic.icon(ic.sym_lock, WHITE, 64, hole=darker(col, 0.2)), 9, 9, 22 / 64)
        add(name, s, shows, used)
    # settings switches
    for name, on in (("Sound_Kai", True), ("Sound_Guan", False)):
        s = Sprite(96, 44)
        s.rect(0, 0, 96, 44, fill=hexc(INK, 0.6), r=22)
        s.rect(2, 3, 92, 39, grad=["#5ee07a", "#127a3a"] if on else [STEEL_3, STEEL_1], r=19.5, border=2,
               bc=GREEN_L if on else EDGE)
        s.text(48, 22.5, "ON" if on else "OFF", 20, WHITE if on else SILVER_D, bold=True)
        add(name, s, "a %s switch" % ("lit ON" if on else "dark OFF"), "pause panel and settings: music and sound switches' state child")
    for name, on in (("on", True), ("off", False)):
        s = Sprite(100, 44)
        s.rect(2, 4, 96, 36, grad=[GREEN_D, "#0a4a22"] if on else [STEEL_1, STEEL_3], r=18, border=2,
               bc=GREEN if on else EDGE)
        kx = 76 if on else 24
        s.ell(kx, 21, 19, fill=hexc(INK, 0.5))
        s.ell(kx, 22, 18, grad=[SILVER_L, SILVER_D], border=2, bc=WHITE if on else SILVER_D)
        s.text(36 if on else 64, 22, "ON" if on else "OFF", 16, GREEN_L if on else SILVER_D, bold=True, box_w=50)
        add(name, s, "a slide switch, %s" % ("on" if on else "off"), "settings: notification switch's \"Background\"")
    # seven-day bonus
    dc = st.panel(96, 120, 12)
    add("day_card", dc, "a day card", "seven-day bonus: day buttons' \"Background\"", [20, 20, 20, 30])
    s = Sprite(64, 64)
    s.ring(32, 32, 28, 5, hexc(GREEN, 0.95))
    s.ell(32, 32, 22, fill=hexc(GREEN_D, 0.6))
    s.line([(20, 32), (29, 23), (46, 42)], 7, WHITE)
    add("day_claimed", s, "a green claimed stamp", "seven-day bonus: a claimed day (\"state\")")
    s = Sprite(16, 16)
    s.base = {"shape": "roundrect", "radius": 4, "fill": hexc(INK, 0.6)}
    add("day_shade", s, "a dark translucent cover", "seven-day bonus: days to come (\"shade\")", 6)
    # offer
    s = Sprite(80, 80)
    s.poly(star_pts(40, 40, 38, 0.8, 12, 0), grad=[RED_L, RED_D], border=2, bc=WHITE)
    s.text(40, 46, "NO", 16, WHITE, bold=True)
    s.text(40, 30, "ADS", 16, WHITE, bold=True)
    add("badge_adfree", s, "a NO ADS seal", "offer panel (\"ADFree\")")
    s = Sprite(96, 96)
    s.glow(48, 48, 46, 46, GOLD, 0.5, 5)
    s.add(ic.icon(ic.sym_gift, GOLD_L, hole=GOLD_D), 8, 8, 80 / 64)
    add("offer_gift", s, "a glowing gift", "offer teaser, main menu's offer button")


def ads():
    group("Ads stand-in", "The local ads stand-in's own cards (engine/ads): an advert look of their own, "
          "apart from the game's.")
    add("ads_banner", {"shape": "roundrect", "size": [320, 50], "gradient": ["#7a3ab8", "#3a1a6b"], "radius": 10,
                       "border": 2, "borderColor": "#ffd65a", "slice": 12}, "the banner advert strip", "ads stand-in banner")
    add("ads_card", {"shape": "roundrect", "size": [560, 320], "gradient": ["#3a2a6b", "#120d24"], "radius": 24,
                     "border": 4, "borderColor": "#ffd65a", "slice": 30}, "the full-screen advert card",
        "ads stand-in interstitial and rewarded video")
    add("ads_close", {"shape": "ellipse", "size": [48, 48], "fill": "#000000c0", "border": 3, "borderColor": "#ffffff",
                      "layers": [{"shape": "cross", "box": [0.3, 0.3, 0.4, 0.4], "fill": "#ffffff", "thickness": 5}]},
        "the advert's close button", "ads stand-in")
    add("ads_shade", {"shape": "rect", "size": [8, 8], "fill": "#000000b8", "slice": 2}, "the dim behind an advert",
        "ads stand-in")


def build():
    common()
    buttons()
    currencies()
    grades_and_stars()
    bars()
    icons()
    weapons_and_chips()
    hud()
    screens()
    menus()
    ads()
    group("Daily missions", "One icon per mission kind (`taskType` 1-8 of the daily-mission table): "
          "`\"mission_\" + taskType`.")
    for name, fn, col, shows in pic.MISSIONS:
        fn = pic.MISSION_SYMS.get(name, fn)
        add(name, pic.badge_icon(fn, col), "mission kind: " + shows, "daily missions: the row's icon")


# ============================================================================= output


def atlas_text():
    lines = ['{',
             ' "//": "Generated by tools/gen_ui_atlas.py; do not edit. Recipe fields: engine/ui/UIAtlas.h. Names: README.md.",',
             ' "rasterScale": %s,' % TEXELS,
             ' "sprites": {']
    items = []
    for _, name, recipe, _, _ in ENTRIES:
        r = dict(recipe)
        layers = r.pop("layers", None)
        head = json.dumps(r, separators=(", ", ": "))
        if layers:
            body = head[:-1] + ', "layers": [\n' + ",\n".join("    " + json.dumps(l, separators=(",", ":")) for l in layers) + "]}"
        else:
            body = head
        items.append("  %s: %s" % (json.dumps(name), body))
    lines.append(",\n".join(items))
    lines.append(" }")
    lines.append("}")
    return "\n".join(lines) + "\n"


def readme_text():
    out = ["# UI atlas: sprite names",
           "",
           "Every sprite name that the game's code sets or that a screen template uses, with what it shows",
           "and where it is used. `resources/ui/atlas.json` holds the drawing recipe of each; both files are",
           "written by `tools/gen_ui_atlas.py` (run it after changing the catalogue; `--check` compares).",
           "Names in the code's own tables (grades, stars, chips, map pictures, chests, currencies, switches)",
           "are used exactly as the code spells them. Sizes are layout units of the 800 x 480 reference;",
           "*s* marks a sliced sprite (its borders keep their size when the widget is stretched).",
           "",
           "To look at them: `build/release/tools/atlas_sheet/atlas_sheet --out DIR` draws every sprite with its",
           "name on contact-sheet pages (`--only PREFIX` for some), and `--mocks tools/ui_art/mocks.json` draws",
           "mocked-up screens (HUD, first lesson, hangar, level selection, victory, chooser, shop, seven-day",
           "bonus) at 1280 x 768. `tools/run-game` does not build it: `cmake --build build/release --target",
           "atlas_sheet` does.",
           "",
           "Names built from data:",
           "- grade g (1-5) -> `D`, `C`, `B`, `A`, `S`; in the upgrade dialogs `\"upgrade\" + letter`.",
           "- chip group 1-8 in the hub -> `JiShaHuiFu`, `ZiDongHuiXue`, `ShouHuXueLiang`, `DaoDanShangHai`,",
           "  `TiShengJingYan`, `jiangLi`, `JiGuangJianSu`, `JiPao2XShangHai`; the chip upgrade dialog's",
           "  entry 8 is `YanChangShiJian` (entry 9, `JiPao2XShangHai`, has no group in the chip file).",
           "- level map name -> `ChengShi_*`, `GongChang_*`, `ShaMo_*`, `HuoShan_*` (`BaiTian` day, `YeWan` or",
           "  `WanShang` night); every map name of the level table resolves.",
           "- seven-day reward type 1 -> `23` (gold), else `24` (diamonds); chest money type 1 -> `gold3`,",
           "  else `diamond_03`; money type of a price 1 -> `gold_Xiao`, else `zuanShi_Xiao`.",
           "- daily mission `taskType` 1-8 -> `\"mission_\" + taskType`; chapter c (1-12) -> `map_city`,",
           "  `map_factory`, `map_desert`, `map_volcano` for (c - 1) / 3 = 0..3.",
           ""]
    for gi, (title, intro) in enumerate(GROUPS):
        out.append("## " + title)
        out.append("")
        if intro:
            out.append(intro)
            out.append("")
        out.append("| name | size | shows | used by |")
        out.append("|---|---|---|---|")
        for g, name, recipe, shows, used in ENTRIES:
            if g != gi:
                continue
            w, h = recipe["size"]
            size = "%g x %g%s" % (w, h, " *s*" if "slice" in recipe else "")
            out.append("| `%s` | %s | %s | %s |" % (name, size, shows, used))
        out.append("")
    return "\n".join(out)


def main(argv):
    build()
    texts = {ATLAS: atlas_text(), README: readme_text()}
    if "--check" in argv:
        bad = [p for p, t in texts.items() if not os.path.exists(p) or open(p, encoding="utf-8").read() != t]
        for p in bad:
            print("gen_ui_atlas: %s is not what the catalogue gives; run tools/gen_ui_atlas.py" % os.path.relpath(p, ROOT))
        return 1 if bad else 0
    for p, t in texts.items():
        with open(p, "w", encoding="utf-8") as f:
            f.write(t)
    print("gen_ui_atlas: %d sprites in %d groups" % (len(ENTRIES), len(GROUPS)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
