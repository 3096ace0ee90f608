#!/usr/bin/env python3
"""Generates docs/widget-paths.md: every screen's path and the paths of the widgets on it that take
touches, as a script names them (`tap`, `drag`, `press`, `wait-for`; docs/scripted-play.md).

The paths come from the screens' templates (resources/templates/ui/) and the interface root's
(resources/templates/services/UIRoot.json): a copy of a template keeps the name of its root, and
the panel factory on the interface root hangs every screen straight under it. The few templates the
game hangs elsewhere are named in HOSTED below. Which components take touches is read from the
engine's and the game's headers: a widget (a class derived from UIWidget) whose object carries an
event receiver (a class derived from UIEventReceiver), as the UI camera's hit test has it.

    python3 tools/gen_widget_paths.py            # write the page
    python3 tools/gen_widget_paths.py --check    # regenerate in memory and compare

With --check it also reads the scripts the tests play (tests/app/): a path under the interface root
that one of them names and the page does not list means the page has drifted from the game, as
those scripts pass in real runs.

Standard library only, deterministic.
"""

import glob
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # the checker runs inside the source tree
from template_files import ROOT, write_or_check  # noqa: E402

UI = os.path.join(ROOT, "resources", "templates", "ui")
UI_ROOT = os.path.join(ROOT, "resources", "templates", "services", "UIRoot.json")
PAGE = os.path.join(ROOT, "docs", "widget-paths.md")
SCRIPTS = ["tests/app/**/*.script", "tests/app/scripts/*.txt"]
SOURCES = [os.path.join(ROOT, "engine"), os.path.join(ROOT, "game")]

# What a script does with each kind of component that takes touches; a kind missing here is
# listed as taking touches, with its class named.
USE = {
    "UIButton": "`tap PATH` clicks it once it is on and shown",
    "UIDragScrollView": "`drag PATH DX DY S` scrolls the list it belongs to; `tap PATH` clicks it",
    "UISlider": "`drag PATH DX 0 S` moves the thumb along",
    "UIJoyStick": "`press F PATH`, then `move F DX DY S`, deflects the stick until `release F`",
    "UIEventListener": "`tap PATH` or `drag PATH DX DY S`, as the screen listens",
    "UIScrollView": "`drag PATH DX DY S` scrolls it",
}

# Templates the game hangs somewhere else than straight under the interface root: the screens
# (templates) each copy goes under, or a path below the root. UIPlayerInfo, the gold and diamond
# header, is made under each of these screens (UIPlayerInfo::createUnder); the small full-screen
# card under the main menu and the victory panel (UIMain, UIPlaySuccess); the fire buttons of the
# mounts under the display's weaponButtonParent (UIPlay::initBtnWeapon), one per mount, left,
# right, top.
HOSTED = {
    "UIPlayerInfo": ["UIChangeLevel", "UIRobotHouse", "UIRobotsShow", "UIWeaponsShow", "UISpecialEquipsShow"],
    "UIShowFullScreenSmall": ["UIMain", "UIPlaySuccess"],
    "UIBtnWeaponBullet": ["UIPlay/{mounts}"],
    "UIBtnWeaponLaser": ["UIPlay/{mounts}"],
    "UIBtnWeaponMissile": ["UIPlay/{mounts}"],
}


def fail(message):
    sys.exit("gen_widget_paths: " + message)


# --------------------------------------------------------------------------
# The component classes: which are widgets, which receive touches
# --------------------------------------------------------------------------

_CLASS = re.compile(r"\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:([^{;]*)\{")


def class_bases():
    bases = {}
    for top in SOURCES:
        for path in sorted(glob.glob(os.path.join(top, "**", "*.h"), recursive=True)):
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for name, rest in _CLASS.findall(text):
                names = []
                for base in re.sub(r"<[^<>]*>", "", rest).split(","):
                    words = [w for w in base.split() if w not in ("public", "protected", "private", "virtual")]
                    if words:
                        names.append(words[-1].split("::")[-1])
                bases.setdefault(name, set()).update(names)
    return bases


def derived_from(bases, root):
    """Every class that is root or derives from it, by the headers' declarations."""
    found = {root}
    grew = True
    while grew:
        grew = False
        for name, parents in bases.items():
            if name not in found and parents & found:
                found.add(name)
                grew = True
    return found


# --------------------------------------------------------------------------
# The templates
# --------------------------------------------------------------------------


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def check_name(name, where):
    if not name or "/" in name or '"' in name:
        fail("%s: the object name %r cannot be named in a script's path" % (where, name))


def named_widgets(tree, where, widgets, receivers):
    """The widgets a script names, in the template's order: (path below the template's root,
    receiver kinds, hidden at first) of each that takes touches, and the paths of the labels. A
    later sibling of the same name would be unreachable by path (the first of the name is found)
    and is refused."""
    out, labels = [], []

    def walk(node, path, hidden):
        if "template" in node:
            fail("%s: %s nests the template %s, which this page does not follow" % (where, path or "the root", node["template"]))
        hidden = hidden or node.get("active") is False
        types = [c.get("type", "") for c in node.get("components", [])]
        kinds = [t for t in types if t in receivers]
        if kinds and any(t in widgets for t in types):
            out.append((path, kinds, hidden))
        if "UILabel" in types:
            labels.append(path)
        seen = set()
        for child in node.get("children", []):
            name = child.get("name", "")
            check_name(name, where)
            if name in seen:
                fail("%s: two objects named %s under %s: a path reaches only the first" % (where, name, path or "the root"))
            seen.add(name)
            walk(child, path + "/" + name if path else name, hidden)

    walk(tree, "", False)
    return out, labels


def screens():
    """(name, [(place, [(path, kinds, hidden)])]) for every screen and every template with a
    widget that takes touches, by name."""
    root = load(UI_ROOT)["name"]
    bases = class_bases()
    widgets, receivers = derived_from(bases, "UIWidget"), derived_from(bases, "UIEventReceiver") - {"UIEventReceiver"}
    display = load(os.path.join(UI, "UIPlay.json"))
    mounts = [c for c in display.get("components", []) if c.get("type") == "UIPlay"][0]["weaponButtonParent"]
    names = {}
    for path in sorted(glob.glob(os.path.join(UI, "*.json"))):
        tree = load(path)
        name = tree.get("name", "")
        check_name(name, path)
        if name in names:
            fail("%s and %s both make objects named %s" % (names[name][0], os.path.basename(path), name))
        names[name] = (os.path.basename(path), tree)
    out = []
    for name, (file, tree) in sorted(names.items(), key=lambda kv: kv[0].lower()):
        found, labels = named_widgets(tree, file, widgets, receivers)
        is_screen = any(c.get("type") == "UIPanel" for c in tree.get("components", []))
        if not found and not is_screen:
            continue
        hosts = HOSTED.get(name)
        if hosts is None:
            places = [root + "/" + name]
        else:
            places = []
            for host in hosts:
                host = host.format(mounts=mounts)
                if host.split("/")[0] not in names:
                    fail("HOSTED names %s for %s, which no template makes" % (host, name))
                places.append(root + "/" + host + "/" + name)
        below = lambda place, p: place + "/" + p if p else place  # noqa: E731
        rows = [(place, [(below(place, p), k, h) for p, k, h in found], [below(place, p) for p in labels]) for place in places]
        out.append((name, file, hosts is not None, rows))
    for name in HOSTED:
        if name not in names:
            fail("HOSTED names the template %s, which does not exist" % name)
    return root, mounts, out


# --------------------------------------------------------------------------
# The page
# --------------------------------------------------------------------------


def page():
    root, mounts, found = screens()
    kinds = sorted({k for _, _, _, places in found for _, rows, _ in places for _, ks, _ in rows for k in ks})
    lines = [
        "# Widget paths for scripts",
        "",
        "<!-- Generated by tools/gen_widget_paths.py from resources/templates/; do not edit. CTest",
        "     WidgetPathsUpToDate checks that it matches the templates. -->",
        "",
        "The paths a script ([scripted play](scripted-play.md)) names the game's screens and their widgets by,",
        "taken from the screens' templates (`resources/templates/ui/`). A copy of a template keeps the",
        "name of its root, and the game hangs each screen straight under the interface root `%s`," % root,
        "except the few placed below. Write a path in double quotes, since `%s` has a blank:" % root,
        "`tap \"%s/UIMain/Buttons/btnRobotHouse\"`. A screen's own path is what `wait-for` waits for" % root,
        "and what the state dump's `panels` lists while the screen is open.",
        "",
        "Listed under each screen are the widgets that take touches (a widget with one of the",
        "components below), then the labels that `expect-text` reads. A widget *hidden* at first is",
        "inactive in its template and shown by the game when it applies; a `tap` waits for a widget at",
        "most 5 s. Objects the game makes in code are not here: the ads stand-in's cards are",
        "`Ads Overlay/Card` with its `Ads Overlay/Card/Close`.",
        "",
        "| component | what a script does with it |",
        "|---|---|",
    ]
    for k in kinds:
        lines.append("| `%s` | %s |" % (k, USE.get(k, "takes touches (see the class `%s`)" % k)))
    for name, file, hosted, places in found:
        lines += ["", "## %s" % name, ""]
        where = ", ".join("`%s`" % place for place, _, _ in places)
        if hosted and name.startswith("UIBtnWeapon"):
            lines.append("A mount's fire button, made from `%s` under the display's `%s/UIPlay/%s` for each mount" % (file, root, mounts))
            lines.append("that holds this kind of weapon. With two such mounts the path reaches the first made (left,")
            lines.append("then right, then top).")
        elif hosted:
            lines.append("Made from `%s` under each of %d screens: %s." % (file, len(places), where))
        else:
            lines.append("From `%s`, shown at %s." % (file, where))
        rows = [r for _, rs, _ in places for r in rs]
        labels = [l for _, _, ls in places for l in ls]
        lines.append("")
        if rows:
            lines += ["| path | takes touches as | at first |", "|---|---|---|"]
            for path, ks, hidden in rows:
                lines.append("| `%s` | %s | %s |" % (path, ", ".join("`%s`" % k for k in ks), "hidden" if hidden else "shown"))
        else:
            lines.append("No widget on it takes touches.")
        if labels:
            lines += ["", "Labels: " + ", ".join("`%s`" % l for l in labels) + "."]
    return "\n".join(lines) + "\n"


def unlisted_in_scripts(text):
    """The script lines that name a path under the interface root which the page lists nowhere."""
    root = load(UI_ROOT)["name"]
    listed = set(re.findall(r"`([^`]+)`", text))
    command = re.compile(r'^\s*(?:tap|drag|press\s+\d+|wait-for|expect-text)\s+"(%s/[^"]*)"' % re.escape(root))
    out = []
    for pattern in SCRIPTS:
        for path in sorted(glob.glob(os.path.join(ROOT, pattern), recursive=True)):
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    m = command.match(line)
                    if m and m.group(1) not in listed:
                        out.append("%s line %d names %s" % (os.path.relpath(path, ROOT), number, m.group(1)))
    return out


def main(argv):
    text = page()
    status = write_or_check({PAGE: text}, "gen_widget_paths", "--check" in argv)
    if "--check" in argv:
        for line in unlisted_in_scripts(text):
            print("gen_widget_paths: %s, which the page does not list" % line)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
