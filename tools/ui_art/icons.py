"""White symbol icons (drawn on a 64 x 64 box, with a soft drop shadow) and the coloured
pictures of weapons, chips, missions and game modes."""

import math

from draw import (Sprite, hexc, mix, lighter, darker, rotate, move, scale, mirror_x, circle, arc_band,
                  star_pts, gear_pts, chamfer, chamfer_all, seg_quad, hexagon)
from style import *

from draw import HOLE  # noqa: E402  holes in a symbol are cut out

# ----------------------------------------------------------------------------- symbol icons
# Each function draws into s (64 x 64 units) with colour col.


def sym_back(s, col):
    s.poly([(10, 32), (30, 52), (30, 40), (54, 40), (54, 24), (30, 24), (30, 12)], fill=col)


def sym_next(s, col):
    s.poly(mirror_x([(10, 32), (30, 52), (30, 40), (54, 40), (54, 24), (30, 24), (30, 12)], 32), fill=col)


def sym_close(s, col):
    s.poly(seg_quad((16, 16), (48, 48), 9), fill=col)
    s.poly(seg_quad((16, 48), (48, 16), 9), fill=col)


def sym_settings(s, col):
    s.poly(gear_pts(32, 32, 26, 19, 8, 0.5), fill=col)
    s.ell(32, 32, 9, fill=HOLE)


def sym_pause(s, col):
    s.rect(17, 12, 11, 40, fill=col, r=2)
    s.rect(36, 12, 11, 40, fill=col, r=2)


def sym_play(s, col):
    s.poly([(20, 10), (52, 32), (20, 54)], fill=col)


def sym_music(s, col):
    s.poly([(24, 22), (24, 54), (50, 60), (50, 28), (45, 28), (45, 50), (29, 46), (29, 22)], fill=col)
    s.ell(19, 18, 9, 7, fill=col)
    s.ell(41, 24, 9, 7, fill=col)


def sym_sound(s, col):
    s.poly([(8, 24), (20, 24), (34, 12), (34, 52), (20, 40), (8, 40)], fill=col)
    s.poly(arc_band(34, 32, 9, 14, -50, 50, 8), fill=col)
    s.poly(arc_band(34, 32, 18, 23, -50, 50, 10), fill=col)


def sym_lock(s, col):
    s.poly(arc_band(32, 38, 9, 15, 0, 180, 12), fill=col)
    s.rect(17, 38, 6, 4, fill=col)
    s.rect(41, 38, 6, 4, fill=col)
    s.rect(12, 6, 40, 32, fill=col, r=5)
    s.ell(32, 25, 5, fill=HOLE)
    s.poly([(29, 12), (35, 12), (34, 24), (30, 24)], fill=HOLE)


def sym_check(s, col):
    s.line([(12, 33), (26, 18), (53, 47)], 10, col)


def sym_plus(s, col):
    s.rect(27, 10, 10, 44, fill=col, r=2)
    s.rect(10, 27, 44, 10, fill=col, r=2)


def sym_star(s, col):
    s.poly(star_pts(32, 31, 28, 0.45), fill=col)


def sym_fly(s, col):
    # a thruster jump: upward chevrons over a flame
    s.poly([(32, 60), (52, 38), (42, 38), (32, 48), (22, 38), (12, 38)], fill=col)
    s.poly([(32, 44), (52, 22), (42, 22), (32, 32), (22, 22), (12, 22)], fill=col)
    s.poly([(26, 16), (32, 2), (38, 16), (32, 12)], fill=hexc(ORANGE_L, 1))


def sym_dash(s, col):
    for dx in (0, 18):
        s.poly([(8 + dx, 12), (24 + dx, 12), (42 + dx, 32), (24 + dx, 52), (8 + dx, 52), (26 + dx, 32)], fill=col)


def sym_fire(s, col):
    s.ring(32, 32, 22, 5, col)
    for a in (0, 90, 180, 270):
        s.poly(rotate([(29, 48), (35, 48), (35, 62), (29, 62)], a, 32, 32), fill=col)
    s.ell(32, 32, 5, fill=col)


def sym_hangar(s, col):
    s.poly([(6, 34), (32, 56), (58, 34), (58, 8), (6, 8)], fill=col)
    s.rect(16, 8, 32, 24, fill=HOLE)
    for y in (12, 18, 24):
        s.rect(18, y, 28, 3, fill=col)


def sym_replay(s, col):
    s.poly(arc_band(32, 32, 15, 23, 60, 350, 20), fill=col)
    s.poly([(40, 60), (62, 46), (40, 34)], fill=col)


def sym_shop(s, col):
    s.poly([(4, 54), (14, 54), (20, 44), (58, 44), (50, 20), (20, 20), (12, 48), (4, 48)], fill=col)
    s.ell(24, 11, 6, fill=col)
    s.ell(46, 11, 6, fill=col)


def sym_video(s, col):
    s.rect(6, 14, 38, 36, fill=col, r=6)
    s.poly([(46, 26), (60, 16), (60, 48), (46, 38)], fill=col)
    s.poly([(19, 22), (33, 32), (19, 42)], fill=HOLE)


def sym_missions(s, col):
    s.rect(12, 4, 40, 52, fill=col, r=5)
    s.rect(22, 50, 20, 10, fill=col, r=3)
    for i, y in enumerate((38, 26, 14)):
        s.line([(18, y), (22, y - 4), (28, y + 3)], 3.2, HOLE)
        s.rect(32, y - 2, 14, 4, fill=HOLE, r=1)


def sym_more(s, col):
    for x in (10, 34):
        for y in (10, 34):
            s.rect(x, y, 20, 20, fill=col, r=5)


def sym_gift(s, col):
    s.rect(8, 6, 48, 30, fill=col, r=3)
    s.rect(4, 34, 56, 12, fill=col, r=3)
    s.rect(28, 6, 8, 40, fill=HOLE)
    s.poly([(32, 46), (14, 60), (10, 50)], fill=col)
    s.poly([(32, 46), (50, 60), (54, 50)], fill=col)


def sym_robot(s, col):
    s.rect(18, 42, 28, 16, fill=col, r=4)      # head
    s.rect(22, 48, 20, 5, fill=HOLE, r=2)   # visor
    s.rect(12, 18, 40, 22, fill=col, r=4)      # torso
    s.rect(4, 20, 7, 18, fill=col, r=2)        # arms
    s.rect(53, 20, 7, 18, fill=col, r=2)
    s.rect(16, 2, 12, 15, fill=col, r=2)       # legs
    s.rect(36, 2, 12, 15, fill=col, r=2)
    s.ell(32, 29, 5, fill=HOLE)


def sym_info(s, col):
    s.ell(32, 50, 6, fill=col)
    s.rect(26, 8, 12, 32, fill=col, r=2)
    s.rect(20, 8, 24, 6, fill=col, r=2)


def sym_rate(s, col):
    s.poly(star_pts(32, 33, 29, 0.45), fill=col)
    s.poly(star_pts(32, 33, 14, 0.45), fill=hexc(INK, 0.35))


def sym_warning(s, col):
    s.poly([(32, 60), (60, 8), (4, 8)], fill=col)
    s.poly([(28, 44), (36, 44), (34, 22), (30, 22)], fill=HOLE)
    s.ell(32, 15, 4, fill=HOLE)


def sym_jump(s, col):
    s.poly([(32, 60), (54, 36), (40, 36), (40, 14), (24, 14), (24, 36), (10, 36)], fill=col)
    s.rect(10, 4, 44, 6, fill=col, r=2)


def sym_push(s, col):
    s.poly([(60, 32), (36, 54), (36, 40), (18, 40), (18, 24), (36, 24), (36, 10)], fill=col)
    for i, y in enumerate((44, 32, 20)):
        s.rect(2 + i * 2, y - 2, 12, 4, fill=col, r=2)


def sym_health(s, col):
    s.rect(24, 8, 16, 48, fill=col, r=3)
    s.rect(8, 24, 48, 16, fill=col, r=3)


def sym_shield(s, col):
    s.poly([(32, 60), (56, 50), (54, 26), (32, 4), (10, 26), (8, 50)], fill=col)
    s.poly([(32, 52), (48, 45), (47, 28), (32, 13)], fill=hexc(INK, 0.25))


def sym_regen(s, col):
    sym_shield(s, col)
    s.poly([(32, 44), (42, 32), (36, 32), (36, 20), (28, 20), (28, 32), (22, 32)], fill=HOLE)


def sym_speed(s, col):
    s.poly([(26, 60), (46, 60), (40, 34), (54, 34), (22, 2), (30, 28), (16, 28)], fill=col)


def sym_exp(s, col):
    s.poly([(32, 60), (56, 34), (42, 34), (42, 4), (22, 4), (22, 34), (8, 34)], fill=col)


def sym_clock(s, col):
    s.ring(32, 32, 26, 6, col)
    s.rect(29, 30, 6, 20, fill=col, r=2)
    s.poly(seg_quad((32, 32), (45, 24), 6), fill=col)


def sym_skull(s, col):
    s.ell(32, 36, 24, 22, fill=col)
    s.rect(18, 6, 28, 18, fill=col, r=4)
    s.ell(23, 36, 7, 8, fill=HOLE)
    s.ell(41, 36, 7, 8, fill=HOLE)
    s.poly([(32, 28), (36, 20), (28, 20)], fill=HOLE)
    for x in (24, 31, 38):
        s.rect(x, 6, 3, 9, fill=HOLE)


def sym_crosshair(s, col):
    s.ring(32, 32, 20, 5, col)
    s.ring(32, 32, 6, 4, col)
    for a in (0, 90, 180, 270):
        s.poly(rotate([(30, 44), (34, 44), (34, 62), (30, 62)], a, 32, 32), fill=col)


ICONS = {
    "icon_back": (sym_back, "arrow pointing left", "back buttons of every screen"),
    "icon_next": (sym_next, "arrow pointing right", "victory panel's next button, forward buttons"),
    "icon_close": (sym_close, "a cross", "close buttons of dialogs"),
    "icon_settings": (sym_settings, "a gear", "settings buttons (menus, hangar, level selection)"),
    "icon_pause": (sym_pause, "two bars", "battle display's pause button"),
    "icon_play": (sym_play, "a play triangle", "pause panel's continue button"),
    "icon_music": (sym_music, "a music note", "music switch faces (settings, pause)"),
    "icon_sound": (sym_sound, "a loudspeaker", "sound switch faces (settings, pause)"),
    "icon_lock": (sym_lock, "a padlock", "locked items and levels"),
    "icon_check": (sym_check, "a tick", "confirm buttons, done marks"),
    "icon_plus": (sym_plus, "a plus", "the header's shop buttons beside gold and diamonds"),
    "icon_star": (sym_star, "a star", "rate dialog, star captions"),
    "icon_fly": (sym_fly, "upward chevrons over a thruster flame", "flight button of jump robots"),
    "icon_dash": (sym_dash, "double chevron", "dash button of the other robots"),
    "icon_fire": (sym_fire, "a crosshair", "main fire control hints"),
    "icon_hangar": (sym_hangar, "a hangar gate", "victory and defeat panels' back-to-hangar button"),
    "icon_replay": (sym_replay, "a circular arrow", "replay and retry buttons"),
    "icon_shop": (sym_shop, "a shopping cart", "prompt's shop button"),
    "icon_video": (sym_video, "a video camera", "reward-video buttons (hangar, prompt)"),
    "icon_missions": (sym_missions, "a clipboard with ticks", "level selection's daily-missions button"),
    "icon_more_games": (sym_more, "four tiles", "main menu's more-games button"),
    "icon_offer": (sym_gift, "a gift box", "main menu's offer button, offer teaser"),
    "icon_robot": (sym_robot, "a robot", "hangar's robot button, robot goods of the offer"),
    "icon_credits": (sym_info, "an info mark", "settings' credits button"),
    "icon_rate": (sym_rate, "a hollow star", "rate dialog's rate button"),
    "icon_warning": (sym_warning, "a warning triangle", "prompt dialog"),
    "icon_jump": (sym_jump, "an arrow up from the ground", "robot chooser: the robot jumps (tinted white or grey)"),
    "icon_push": (sym_push, "a forward thrust arrow", "robot chooser: the robot dashes (tinted white or grey)"),
    "icon_stat_health": (sym_health, "a cross", "robot stat bar: health"),
    "icon_stat_shield": (sym_shield, "a shield", "robot stat bar: shield"),
    "icon_stat_regen": (sym_regen, "a shield with an up arrow", "robot stat bar: shield regeneration"),
    "icon_stat_speed": (sym_speed, "a lightning bolt", "robot stat bar: walking speed"),
    "icon_exp": (sym_exp, "a thick up arrow", "experience rows (victory panel, header)"),
    "icon_clock": (sym_clock, "a clock", "time conditions, countdowns"),
}


def icon(fn, col=WHITE, size=64, shadow=True, hole=None):
    """A symbol with a soft drop shadow. Its holes are cut out, or painted with hole (a colour) when
    the icon is laid on something inside the same picture."""
    s = Sprite(size, size)
    k = size / 64
    if shadow:
        sh = Sprite(64, 64)
        fn(sh, hexc(INK, 0.5))
        sh.layers = [l for l in sh.layers if l.get("mode") != "erase"]
        for l in sh.layers:
            l["soft"] = 1.6
        s.add(sh, 1.0 * k, -1.6 * k, k)
    body = Sprite(64, 64)
    fn(body, col)
    if hole:
        body.fill_holes(hole)
    s.add(body, 0, 0, k)
    return s
