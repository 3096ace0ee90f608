"""Writing the files a generator makes, or checking them against the files on disk.

The template, scene and design-data generators share this: `write_or_check` writes every file,
or with `--check` lists the files whose text differs and returns 1.
"""

import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def render(tree):
    return json.dumps(tree, indent=1) + "\n"


def write_or_check(files, tool, check, wrote=None):
    """files maps a path to its JSON tree or its text. Returns the exit status; `wrote` is said
    after writing."""
    stale = []
    for path, tree in sorted(files.items()):
        text = tree if isinstance(tree, str) else render(tree)
        rel = os.path.relpath(path, ROOT)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(rel)
            except OSError:
                stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    if check:
        if stale:
            print("%s: out of date (run tools/%s.py): %s" % (tool, tool, ", ".join(stale)))
            return 1
        print("%s: %d files up to date" % (tool, len(files)))
        return 0
    print("%s: wrote %d files%s" % (tool, len(files), (" (" + wrote + ")") if wrote else ""))
    return 0


# The corner and side names of the UIAnchor component's two axes.
_ANCHOR_AXES = {
    "Left": ("Left", None), "Right": ("Right", None), "Top": (None, "Top"), "Bottom": (None, "Bottom"),
    "TopLeft": ("Left", "Top"), "TopRight": ("Right", "Top"), "BottomLeft": ("Left", "Bottom"),
    "BottomRight": ("Right", "Bottom"), "Cover": ("Stretch", "Stretch"), "TopBand": ("Stretch", "Top"),
    "Band": ("Stretch", None),
}


def anchor(node, edges):
    """Keeps a screen node at its reference distance from the named screen edges ("TopLeft",
    "Right", ...), or stretches its widget over the screen ("Cover" both ways, "Band" across,
    "TopBand" across and kept to the top). Returns the node."""
    x, y = _ANCHOR_AXES[edges]
    c = {"type": "UIAnchor"}
    if x:
        c["horizontal"] = x
    if y:
        c["vertical"] = y
    node.setdefault("components", []).append(c)
    return node
