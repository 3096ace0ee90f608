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
