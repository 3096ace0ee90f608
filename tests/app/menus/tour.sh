#!/usr/bin/env bash
# The menu tour: plays the three tour scripts with the bot pilot in an offscreen window and writes a
# screenshot of each screen into OUT (default ./menu-tour). Part 1 starts from a fresh data folder;
# parts 2 and 3 share a data folder in which the first battle's lessons and the menu tutorial are done.
# Usage: tests/app/menus/tour.sh [EXECUTABLE] [OUT]
set -u
here=$(cd "$(dirname "$0")" && pwd)
exe=${1:-$here/../../../build/release/app/halvaster}
out=${2:-menu-tour}
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
status=0

# part NAME DATA: plays tour-NAME.script on the data folder DATA.
part() {
  sed "s|SHOT|$out/tour|g" "$here/tour-$1.script" >"$work/$1.script"
  "$exe" --offscreen --window 1280x720 --seed 1 --pilot bot --data-dir "$2" --script "$work/$1.script" >"$out/$1.log" 2>&1
  local rc=$?
  if [ $rc -ne 0 ] || grep -q "\[error\]" "$out/$1.log"; then
    echo "FAIL: tour part $1 (status $rc): $(grep '\[error\]' "$out/$1.log" | head -3)"
    status=1
  fi
}

part 1-first-play "$work/fresh"
mkdir -p "$work/won"
python3 - "$work/won/prefs.sqlite" <<'PY'
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)")
c.executemany("INSERT OR REPLACE INTO prefs VALUES(?, 'int', 1)",
              [("ISOVERNEWPLAYERLEAD" + k,) for k in ("ENTERGAME", "WALK", "FIRE", "ROTATE", "GUN", "LASER", "MISSILE",
                                                        # the menu tutorial's later steps too, so that
                                                        # the tour roams the screens freely
                                                        "ENTERLEVELTWO", "WEAPONBUY", "ROBOTBUY")])
c.commit()
PY
part 2-level-one "$work/won"
part 3-back "$work/won"
ls "$out"/*.png
[ $status -eq 0 ] && echo "menu tour: all parts played; screenshots in $out"
exit $status
