# Shared by the scripted end-to-end tests (source it after setting exe, scripts, work and fail):
# seed a data folder's preferences, play a script on a data folder, check a state dump.

# seed NAME KEY=VALUE...: the data folder of NAME starts with these whole-number preferences.
seed() {
  local name=$1
  shift
  mkdir -p "$work/data-$name"
  python3 - "$work/data-$name/prefs.sqlite" "$@" <<'PY'
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)")
c.executemany("INSERT OR REPLACE INTO prefs VALUES(?, 'int', ?)", [(k, int(v)) for k, v in (a.split("=") for a in sys.argv[2:])])
c.commit()
PY
}

# play NAME [DATA [FLAG...]]: runs scripts/NAME.script headless on the data folder of DATA (default
# NAME) with the extra command-line flags and the seed $PLAY_SEED (default 1), its dumps named
# $work/NAME-*.json; a failed run or an error line fails the test. A script line
# `expect-hint TEXT` checks the hint banner's text as the banner pads it (TEXT in double quotes
# when it ends in a blank).
play() {
  local name=$1 data=${2:-$1}
  shift $(($# < 2 ? $# : 2))
  python3 - "$scripts/$name.script" "$work/$name" >"$work/$name.script" <<'PY'
import sys
for line in open(sys.argv[1]).read().replace("DUMP", sys.argv[2]).splitlines():
    if line.startswith("expect-hint "):
        text = line[len("expect-hint "):]
        if text.startswith('"') and text.endswith('"'):
            text = text[1:-1]
        line = 'expect-text "UI Root/UIHintPanel/Content/hintInfoLabel" ' + text + "  " * max(0, 61 - len(text))
    print(line)
PY
  "$exe" --headless --seed "${PLAY_SEED:-1}" --data-dir "$work/data-$data" "$@" --script "$work/$name.script" >"$work/$name.log" 2>&1
  local rc=$?
  [ $rc -eq 0 ] || fail "$name: the script exited with $rc: $(grep -E '\[error\]' "$work/$name.log" | head -3)"
  grep -q "\[error\]" "$work/$name.log" && fail "$name: an error was logged: $(grep '\[error\]' "$work/$name.log" | head -3)"
}

# check FILE EXPRESSION MESSAGE: the Python expression holds for the dump d (p: its preferences;
# w: the saved weapon rows by weapon number; bought(n): weapon n is bought; lv: the saved level
# rows by level number).
check() {
  python3 - "$1" "$2" <<'PY' || fail "$3"
import json, sys
d = json.load(open(sys.argv[1]))
p = d["preferences"]
w = {r["weaponNatureID"]: r for r in d.get("saves", {}).get("PlayerWeaponData", {}).get("rows", [])}
bought = lambda n: w[n]["weaponBuyState"] != 0
lv = {r["levelID"]: r for r in d.get("saves", {}).get("PlayerLevelData", {}).get("rows", [])}
sys.exit(0 if eval("(" + sys.argv[2] + ")") else 1)
PY
}
