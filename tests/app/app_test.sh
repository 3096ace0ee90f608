#!/usr/bin/env bash
# End-to-end checks of the halvaster executable.
set -u
exe=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A first headless start from an empty data folder: reaches the menu scene, writes the four saved
# files and the preference store, and logs no error.
SDL_AUDIODRIVER=dummy "$exe" --headless --data-dir "$work/data" --frames 30 --seed 3 >"$work/out.txt" 2>&1
rc=$?
[ $rc -eq 0 ] || fail "headless start exited with $rc"
grep -q "\[error\]" "$work/out.txt" && fail "headless start logged an error: $(grep '\[error\]' "$work/out.txt" | head -3)"
grep -q "$work/data" "$work/out.txt" || fail "the persistent-data path is not logged"
for f in PlayerLevelData PlayerRobotData PlayerWeaponData PlayerSpecialEquipData; do
  [ -s "$work/data/$f.txt" ] || fail "missing saved file $f.txt"
done
[ -s "$work/data/prefs.sqlite" ] || fail "missing preference store"

# A second start reads what the first one wrote and still logs no error.
"$exe" --headless --data-dir "$work/data" --frames 10 >"$work/out2.txt" 2>&1 || fail "second start failed"
grep -q "\[error\]" "$work/out2.txt" && fail "second start logged an error"

# Bad command lines are refused with a usage message.
"$exe" --frames >/dev/null 2>&1 && fail "--frames without a value was accepted"
"$exe" --bogus >/dev/null 2>&1 && fail "an unknown option was accepted"
"$exe" --headless --window 10x >/dev/null 2>&1 && fail "a bad window size was accepted"

# Without a display, the window mode says so and exits non-zero.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$exe" --data-dir "$work/data" --frames 2 >"$work/nodisplay.txt" 2>&1 \
  && fail "window mode without a display exited 0"
grep -qi "no display" "$work/nodisplay.txt" || fail "window mode without a display did not say why"

# Offscreen: a screenshot of the last frame is written as PNG.
"$exe" --offscreen --window 640x360 --data-dir "$work/data" --frames 5 --screenshot "$work/shot.png" \
  >"$work/off.txt" 2>&1 || fail "offscreen run failed: $(tail -3 "$work/off.txt")"
head -c 8 "$work/shot.png" 2>/dev/null | od -An -c | grep -q "P   N   G" || fail "no PNG screenshot written"

# In a window (when a display is available): the game runs its frames and exits cleanly.
if [ -n "${DISPLAY:-}" ]; then
  SDL_AUDIODRIVER=dummy "$exe" --window 640x360 --data-dir "$work/data" --frames 20 >"$work/win.txt" 2>&1 \
    || fail "window run failed: $(tail -3 "$work/win.txt")"
  grep -q "\[error\]" "$work/win.txt" && fail "window run logged an error"
fi

if [ $failures -eq 0 ]; then echo "app end-to-end: 1 passed, 0 failed"; exit 0; fi
echo "app end-to-end: 0 passed, 1 failed"
exit 1
