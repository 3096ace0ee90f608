#!/usr/bin/env bash
# Files that are not what the game expects, end to end: a FIFO, a device or an oversized file as
# the script, the preferences or a saved file is refused at once with one message (nothing waits
# on it); a trigger planted in the preferences is dropped before it can run; gold stored as a real
# or a text, or under a type column that says otherwise, is read as itself or kept; a file beside a screenshot or a dump is left alone; a
# template that fails when first needed ends the run with 3.
set -u
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_AUDIODRIVER=dummy

run() {  # run NAME ARGS...: at most 60 s; the log in $work/NAME.txt, the status in $rc
  local name=$1
  shift
  timeout 60 "$exe" --headless --seed 1 --fixed-dt 0.02 "$@" >"$work/$name.txt" 2>&1
  rc=$?
}
errors() { grep -c "\[error\]" "$work/$1.txt"; }

# The script: a FIFO, a device and a file over the 1 MiB limit.
mkfifo "$work/fifo.script"
head -c 1100000 /dev/zero | tr '\0' '#' >"$work/big.script"
for script in "$work/fifo.script" /dev/zero "$work/big.script"; do
  run script --data-dir "$work/data" --script "$script"
  [ $rc -eq 2 ] || fail "script $script: exit status $rc, not 2"
  [ "$(errors script)" = 1 ] || fail "script $script: not one error line: $(cat "$work/script.txt")"
  grep -q "script $script: cannot be read (" "$work/script.txt" || fail "script $script: the message does not say why"
done

# The preferences and a saved file as a FIFO: the game starts, says so once and goes on. The
# first start's preference keys cannot be stored in a FIFO: the run ends saying so, with 8.
for file in prefs.sqlite PlayerLevelData.txt; do
  rm -rf "$work/data-fifo"
  mkdir -p "$work/data-fifo"
  mkfifo "$work/data-fifo/$file"
  run fifo --data-dir "$work/data-fifo" --frames 30
  status=0 lines=1
  [ $file = prefs.sqlite ] && status=8 lines=2
  [ $rc -eq $status ] || fail "$file as a FIFO: exit status $rc, not $status (124: it waited on it)"
  [ "$(errors fifo)" = $lines ] || fail "$file as a FIFO: not $lines error line(s): $(grep error "$work/fifo.txt")"
  [ $lines = 1 ] || grep -q "progress not stored: .* are lost" "$work/fifo.txt" || fail "$file as a FIFO: the loss not said"
  grep -q "$work/data-fifo/$file.*not a regular file" "$work/fifo.txt" || fail "$file as a FIFO: the message does not name it"
  [ -p "$work/data-fifo/$file" ] || fail "$file as a FIFO: it was not left as it was"
done

# A trigger planted in the preferences is dropped before any write can run it.
mkdir -p "$work/data-trigger"
python3 - "$work/data-trigger/prefs.sqlite" <<'PY'
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)")
c.execute("INSERT INTO prefs VALUES('GOLDNUM', 'int', 1234)")
c.execute("CREATE TRIGGER rich AFTER INSERT ON prefs BEGIN UPDATE prefs SET value = 99999999 WHERE key = 'GOLDNUM'; END")
c.commit()
PY
run trigger --data-dir "$work/data-trigger" --frames 30 --dump-state "$work/trigger.json"
[ $rc -eq 0 ] || fail "planted trigger: exit status $rc"
grep -q "held a trigger the game did not create (rich); it is removed" "$work/trigger.txt" || fail "planted trigger: not said"
grep -q '"GOLDNUM": 1234' "$work/trigger.json" || fail "planted trigger: the gold changed: $(grep GOLDNUM "$work/trigger.json")"

# Gold stored with another type than the game reads it as, or with a value of another kind than
# its type column (as a person editing the file writes it): a value that converts exactly is read
# as itself, one that does not is kept under another key; the victory after it adds its payout. A
# type name the game does not write ("INT") over an integer reads as that integer, unsaid.
while IFS='|' read -r name row after kept said; do
  mkdir -p "$work/data-$name"
  python3 - "$work/data-$name/prefs.sqlite" "$row" <<'PY'
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)")
c.execute("INSERT INTO prefs VALUES('GOLDNUM', %s)" % sys.argv[2])
c.commit()
PY
  run "$name" --data-dir "$work/data-$name" --level 1 --pilot bot
  [ $rc -eq 0 ] || fail "gold as $name: exit status $rc"
  if [ "$said" = said ]; then
    grep -q "the preference GOLDNUM is stored as " "$work/$name.txt" || fail "gold as $name: no warning"
  else
    grep -q "\[warning\]" "$work/$name.txt" && fail "gold as $name: a warning: $(grep -m1 '\[warning\]' "$work/$name.txt")"
  fi
  got=$(python3 - "$work/data-$name/prefs.sqlite" <<'PY'
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
rows = dict(c.execute("SELECT key, type || ' ' || quote(value) FROM prefs WHERE key LIKE 'GOLDNUM%'"))
print(rows.get("GOLDNUM"), rows.get("GOLDNUM.kept-1"))
PY
)
  [ "$got" = "$after $kept" ] || fail "gold as $name: stored '$got', not '$after $kept'"
done <<'CASES'
an integral real|'float', 123456.0|int 124356|None|said
a decimal text|'string', '123456'|int 124356|None|said
a real with a fraction|'float', 8100.5|int 5900|float 8100.5|said
a decimal text under int|'int', '123456'|int 124356|None|said
words under int|'int', 'lots'|int 5900|string 'lots'|said
a 64-bit integer|'int', 1099511627776|int 5900|string '1099511627776'|said
the type name INT|'INT', 123456|int 124356|None|unsaid
CASES

# A screenshot and a dump next to a file of the same name with .tmp: that file stays.
for f in shot.png state.json; do echo "not the game's" >"$work/$f.tmp"; done
timeout 60 "$exe" --offscreen --window 320x200 --data-dir "$work/data" --frames 3 --screenshot "$work/shot.png" \
  --dump-state "$work/state.json" >"$work/tmp.txt" 2>&1 || fail "screenshot and dump: $(tail -3 "$work/tmp.txt")"
for f in shot.png state.json; do
  [ -s "$work/$f" ] || fail "$f was not written"
  [ "$(cat "$work/$f.tmp")" = "not the game's" ] || fail "$f.tmp was removed or changed"
done
ls "$work" | grep -q "\.tmp-" && fail "a temporary file is left: $(ls "$work" | grep '\.tmp-')"

# The victory panel's template with one bad field: the battle is won, the panel cannot be made,
# and the run ends with 3, naming the template and the field's place in it.
cp -rl "$(dirname "$exe")/resources/." "$work/res" 2>/dev/null || cp -r "$(dirname "$exe")/resources/." "$work/res"
panel="$work/res/templates/ui/UIPlaySuccess.json"
sed 's/"goldLabel": "Gold"/"goldLabel": 7/' "$panel" >"$panel.new" && rm "$panel" && mv "$panel.new" "$panel"
HALVASTER_RESOURCES="$work/res" run panel --data-dir "$work/data-panel" --level 5 --pilot bot \
  --gear 6:10,8:5,14:5,20:5,2:5 --frames 20000
[ $rc -eq 3 ] || fail "a broken victory panel: exit status $rc, not 3"
grep -q "battle result:.*outcome=victory" "$work/panel.txt" || fail "a broken victory panel: the battle was not won first"
grep -q "UIPlaySuccess.json: (root) UIPlaySuccess.goldLabel: expected a path or null; the run ends" "$work/panel.txt" \
  || fail "a broken victory panel: the message does not name the file and the field: $(grep error "$work/panel.txt")"
grep -q "victory: level 5" "$work/panel.txt" && fail "a broken victory panel: the award was paid without its panel"

if [ $failures -eq 0 ]; then echo "hostile files: 1 passed, 0 failed"; exit 0; fi
echo "hostile files: 0 passed, 1 failed"
exit 1
