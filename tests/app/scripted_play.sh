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

# play NAME [DATA]: runs scripts/NAME.script headless on the data folder of DATA (default NAME),
# its dumps named $work/NAME-*.json; a failed run or an error line fails the test.
play() {
  local data=${2:-$1}
  sed "s|DUMP|$work/$1|g" "$scripts/$1.script" >"$work/$1.script"
  "$exe" --headless --seed 1 --data-dir "$work/data-$data" --script "$work/$1.script" >"$work/$1.log" 2>&1
  local rc=$?
  [ $rc -eq 0 ] || fail "$1: the script exited with $rc: $(grep -E '\[error\]' "$work/$1.log" | head -3)"
  grep -q "\[error\]" "$work/$1.log" && fail "$1: an error was logged: $(grep '\[error\]' "$work/$1.log" | head -3)"
}

# check FILE EXPRESSION MESSAGE: the Python expression holds for the dump d (p: its preferences;
# w: the saved weapon rows by weapon number; bought(n): weapon n is bought).
check() {
  python3 - "$1" "$2" <<'PY' || fail "$3"
import json, sys
d = json.load(open(sys.argv[1]))
p = d["preferences"]
w = {r["weaponNatureID"]: r for r in d.get("saves", {}).get("PlayerWeaponData", {}).get("rows", [])}
bought = lambda n: w[n]["weaponBuyState"] != 0
sys.exit(0 if eval(sys.argv[2]) else 1)
PY
}
