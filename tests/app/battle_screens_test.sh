#!/usr/bin/env bash
# End-to-end checks of the battle screens under scripted play: the first battle's tutorial under
# the bot (lessons in order, the victory panel, the state with level 1's stars, level 2 unlocked
# and the rewards paid), a battle paused with the pause button (the play time leaves the pause
# out) and the result panels' way back to the menus. Scripts in tests/app/scripts/.
set -u
exe=$(realpath "$1")
scripts=$(cd "$(dirname "$0")/scripts" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_AUDIODRIVER=dummy

# The tutorial from a fresh data folder.
(cd "$work" && "$exe" --headless --data-dir "$work/data-tutorial" --seed 1 --fixed-dt 0.02 --frames 100000 \
  --level 1 --pilot bot --script "$scripts/tutorial.txt" --dump-state "$work/tutorial.json" >"$work/tutorial.txt" 2>&1)
rc=$?
[ $rc -eq 0 ] || fail "tutorial: exit status $rc: $(grep '\[error\]' "$work/tutorial.txt" | head -2)"
grep -q "\[error\]" "$work/tutorial.txt" && fail "tutorial: an error line: $(grep '\[error\]' "$work/tutorial.txt" | head -2)"
lessons=$(grep -o "tutorial: [a-z ]*lesson\( done\)\?" "$work/tutorial.txt" | tr '\n' ',')
want="tutorial: walking lesson,tutorial: walking lesson done,tutorial: turning lesson,tutorial: turning lesson done,\
tutorial: gun lesson,tutorial: gun lesson done,tutorial: missile lesson,tutorial: missile lesson done,\
tutorial: fire control lesson,tutorial: fire control lesson done,"
[ "$lessons" = "$want" ] || fail "tutorial: lessons out of order: $lessons"
grep -q "battle result: level=1 mode=wipeout outcome=victory" "$work/tutorial.txt" || fail "tutorial: no victory"
python3 - "$work/tutorial.json" <<'PY' || fail "tutorial: the state dump"
import json, sys
d = json.load(open(sys.argv[1]))
assert "UI Root/UIPlaySuccess" in d["panels"], d["panels"]
rows = {r["levelID"]: r for r in d["saves"]["PlayerLevelData"]["rows"]}
assert rows[1]["grade"] == 3 and rows[1]["isGetStarSecond"] == 1 and rows[1]["isGetStarThird"] == 1, rows[1]
assert rows[2]["isUnlock"] == 1, rows[2]
p = d["preferences"]
assert p["EXPERIENCENUM"] == 50, p["EXPERIENCENUM"]
assert p["GOLDNUM"] == 5000 + 900, p["GOLDNUM"]
PY

# The pause: 10 s paused with the pause panel up, then on to a victory.
(cd "$work" && "$exe" --headless --data-dir "$work/data-pause" --seed 1 --fixed-dt 0.02 --frames 100000 \
  --level 2 --pilot bot --script "$scripts/pause.txt" >"$work/pause.txt" 2>&1)
rc=$?
[ $rc -eq 0 ] || fail "pause: exit status $rc: $(grep '\[error\]' "$work/pause.txt" | head -2)"
grep -q "\[error\]" "$work/pause.txt" && fail "pause: an error line: $(grep '\[error\]' "$work/pause.txt" | head -2)"
grep -q "pause panel: open" "$work/pause.txt" || fail "pause: the panel did not open"
paused=$(sed -n 's/.*pause panel: resumed after \([0-9.]*\) s.*/\1/p' "$work/pause.txt")
play=$(sed -n 's/.*battle result: .*outcome=victory .*time=\([0-9.]*\) .*/\1/p' "$work/pause.txt")
[ -n "$paused" ] && [ -n "$play" ] || fail "pause: no resume or no victory line"
# From the dump before the pause to the one a second after the victory the clock ran on through
# the pause; the battle had run 8 s at the first dump (the script waits for the display to show,
# so from the loading screen's end, give or take a frame). Counted, the pause would put the play
# time above (span - 1); left out, it is at most (span - 1 + 8.5 - paused).
python3 - "$work/before-pause.json" "$work/after-victory.json" "${paused:-0}" "${play:-0}" <<'PY' || fail "pause: the play time counts the pause"
import json, sys
a, b = (json.load(open(f))["time"] for f in sys.argv[1:3])
paused, play = float(sys.argv[3]), float(sys.argv[4])
span = b - a - 1.0
assert paused >= 10.0, paused
assert span - paused - 0.5 <= play <= span + 8.5 - paused, (span, paused, play)
print(f"pause: {paused:.2f} s paused, play time {play:.2f} s of {span:.2f} s from the first dump")
PY

# The result panels lead back to the menus: the victory's HANGAR (the robot-buying lesson leaves
# only it on after level 2) and the hangar's BATTLE; the defeat's HANGAR. The victory comes with a
# strong gun, well inside the minute of battle after which the victory panel shows its own advert
# in place of the interstitial on leaving. The interstitial is drawn three times in four: the seed
# is one whose draw shows it.
for r in results-to-menus:bot defeat-to-menus:idle; do
  name=${r%:*}
  gear=()
  [ "$name" = results-to-menus ] && gear=(--gear 1,2:5,15,0,1)
  (cd "$work" && "$exe" --headless --data-dir "$work/data-$name" --seed 2 --fixed-dt 0.02 --frames 100000 \
    --level 2 --pilot "${r#*:}" "${gear[@]}" --script "$scripts/$name.txt" >"$work/$name.txt" 2>&1)
  rc=$?
  [ $rc -eq 0 ] || fail "$name: exit status $rc: $(grep '\[error\]' "$work/$name.txt" | head -2)"
  grep -q "\[error\]" "$work/$name.txt" && fail "$name: an error line: $(grep '\[error\]' "$work/$name.txt" | head -2)"
done

if [ $failures -eq 0 ]; then echo "battle screens end-to-end: passed"; exit 0; fi
echo "battle screens end-to-end: $failures failed"
exit 1
