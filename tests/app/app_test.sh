#!/usr/bin/env bash
# End-to-end checks of the halvaster executable.
set -u
exe=$1
builddir=${2:-}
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

# Bad command lines are refused with exit status 2 and one line that names the option and points
# to --help, before the data folder is created.
while IFS='|' read -r args what; do
  eval "\"\$exe\" --headless --data-dir \"\$work/refused\" $args" >"$work/bad.txt" 2>&1
  rc=$?
  [ $rc -eq 2 ] || fail "$what: exit status $rc, not 2"
  [ "$(wc -l <"$work/bad.txt")" -eq 1 ] || fail "$what: $(wc -l <"$work/bad.txt") lines, not one: $(head -3 "$work/bad.txt")"
  grep -q -- "^halvaster: .*${args%% *}.*--help" "$work/bad.txt" || fail "$what: the message does not name ${args%% *} and --help"
  [ -e "$work/refused" ] && fail "$what: the data folder was created" && rm -rf "$work/refused"
done <<'CASES'
--frames|--frames without a value
--bogus|an unknown option
--window 10x|a bad window size
--window 1280x720junk|trailing junk after a window size
--frames -5|negative frames
--frames 5x|trailing junk after frames
--seed -1|a negative seed
--seed 1e3|a seed in exponent form
--fixed-dt 0|a zero frame time
--fixed-dt 0.02s|trailing junk after a frame time
--fixed-dt 1e-2|a frame time in exponent form
--gear 7,1,15,0,0 --frames 2|a robot row that does not exist, without --level
--gear 7,1,15,0,0 --level 2|a robot row that does not exist, with --level
--gear 1,21,15,0,0|a weapon row that does not exist
--gear 1,1,15,0,9|a chip row that does not exist
--gear 1,1,15,9,0|a top weapon on a robot without a top mount
--gear 2,1,15,9,0,|a sixth row
--offscreen|--headless with --offscreen
CASES

# An unusable data folder (a file in its place, or a file where a parent folder should be):
# one message naming the folder and the reason, exit status 7, nothing loaded.
touch "$work/afile"
for dir in "$work/afile" "$work/afile/below"; do
  "$exe" --headless --data-dir "$dir" --frames 5 >"$work/dd.txt" 2>&1
  rc=$?
  [ $rc -eq 7 ] || fail "data folder $dir: exit status $rc, not 7"
  [ "$(wc -l <"$work/dd.txt")" -eq 1 ] || fail "data folder $dir: $(wc -l <"$work/dd.txt") lines, not one"
  grep -q "the data folder $dir cannot be used: .*is a file, not a folder" "$work/dd.txt" \
    || fail "data folder $dir: the message does not say why: $(cat "$work/dd.txt")"
done

# Scripted play: the script's end ends the run (0); --dump-state writes the state as JSON; a
# wait that runs out ends it with 6, a malformed or missing script with 2, naming the line.
printf '# reach the menu\nwait-for \"UI Root/UIMain\" 5\ndump %s\nwait 0.5\n' "$work/mid.json" >"$work/ok.script"
"$exe" --headless --data-dir "$work/data" --script "$work/ok.script" --dump-state "$work/end.json" \
  >"$work/script.txt" 2>&1
rc=$?
[ $rc -eq 0 ] || fail "a good script exited with $rc: $(tail -3 "$work/script.txt")"
grep -q '"scene": "Main"' "$work/mid.json" 2>/dev/null || fail "the script's dump does not show the menu scene"
grep -q '"PlayerLevelData"' "$work/end.json" 2>/dev/null || fail "--dump-state did not write the saved files"
printf 'wait 0.1\nwait-for Nowhere 0.5\nwait 100\n' >"$work/bad.script"
"$exe" --headless --data-dir "$work/data" --script "$work/bad.script" >"$work/script.txt" 2>&1
rc=$?
[ $rc -eq 6 ] || fail "a wait-for that ran out exited with $rc, not 6"
grep -q "bad.script line 2 (wait-for): never appeared: Nowhere" "$work/script.txt" || fail "the failed line is not named"
printf 'wait 1\nfly 3\n' >"$work/bad.script"
"$exe" --headless --data-dir "$work/data" --script "$work/bad.script" >"$work/script.txt" 2>&1
rc=$?
[ $rc -eq 2 ] || fail "a malformed script exited with $rc, not 2"
grep -q "bad.script line 2: unknown command 'fly'" "$work/script.txt" || fail "the malformed line is not named"
"$exe" --headless --data-dir "$work/data" --script "$work/none.script" >/dev/null 2>&1
[ $? -eq 2 ] || fail "a missing script was not refused with 2"
# A state dump that cannot be written: status 5 and one error line naming the file.
"$exe" --headless --data-dir "$work/data" --frames 2 --dump-state "$work/nowhere/x.json" >"$work/dump.txt" 2>&1
rc=$?
[ $rc -eq 5 ] || fail "an unwritable --dump-state exited with $rc, not 5"
[ "$(grep -c '\[error\]' "$work/dump.txt")" -eq 1 ] || fail "an unwritable --dump-state: not one error line: $(grep '\[error\]' "$work/dump.txt")"
grep -q "\[error\] --dump-state: .*$work/nowhere/x.json" "$work/dump.txt" || fail "an unwritable --dump-state: the file is not named"
# The usage text: every line within 100 columns, every help text starting in one column (a name
# too long for it puts its text on the next line).
"$exe" --help >"$work/help.txt" 2>&1 || fail "--help exited with $?"
python3 - "$work/help.txt" <<'PY' || fail "--help is out of line: $(cat "$work/help.txt")"
import re, sys
lines = open(sys.argv[1]).read().splitlines()
rows = [l for l in lines if l.startswith("  --")]
bad = [l for l in lines if len(l) > 100]
# A row holds the option alone, or its text from column 26; a continuation starts there too.
bad += [l for l in rows if len(l.split()) > 2 and not (len(l) > 25 and l[24] == " " and l[25] != " ")]
bad += [l for l in lines[1:] if l.startswith("   ") and not l.startswith("                 [") and not re.match(r" {25}\S", l)]
sys.exit(1 if bad or len(rows) < 10 else 0)
PY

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

# Installed with cmake --install into a fresh prefix, the game runs from there on its own
# resources (nothing of the build tree or the environment points it anywhere).
if [ -n "$builddir" ]; then
  if cmake --install "$builddir" --prefix "$work/prefix" >"$work/install.txt" 2>&1; then
    (cd / && env -u HALVASTER_RESOURCES -u LD_LIBRARY_PATH "$work/prefix/bin/halvaster" --headless \
      --data-dir "$work/idata" --frames 6 >"$work/installed.txt" 2>&1) || fail "the installed game failed: $(tail -3 "$work/installed.txt")"
    grep -q "scene Main: first frame" "$work/installed.txt" || fail "the installed game did not reach the menu"
    grep -q "\[error\]" "$work/installed.txt" && fail "the installed game logged an error"
    ldd "$work/prefix/bin/halvaster" | grep "libhv_" | grep -qv "$work/prefix" && fail "the installed game loads libraries from the build"
    # Without its resources beside it, it says where it looked.
    mv "$work/prefix/share/halvaster/resources" "$work/prefix/share/halvaster/gone"
    (cd / && env -u HALVASTER_RESOURCES "$work/prefix/bin/halvaster" --headless --data-dir "$work/idata" --frames 2 \
      >"$work/nores.txt" 2>&1)
    rc=$?
    [ $rc -eq 3 ] || fail "missing resources: exit status $rc, not 3"
    grep -q "cannot find the game's resources" "$work/nores.txt" || fail "missing resources: no clear message"
    HALVASTER_RESOURCES="$work/prefix/share/halvaster/gone" "$work/prefix/bin/halvaster" --headless \
      --data-dir "$work/idata" --frames 6 >/dev/null 2>&1 || fail "HALVASTER_RESOURCES was not used"
  else
    # CMake wraps its messages: the reason is on the error's lines, joined here into one.
    why=$(grep -A3 -m1 "Error" "$work/install.txt" | tr -s ' \n' ' ')
    fail "cmake --install failed: ${why:-$(tail -3 "$work/install.txt")}"
  fi
fi

if [ $failures -eq 0 ]; then echo "app end-to-end: 1 passed, 0 failed"; exit 0; fi
echo "app end-to-end: 0 passed, 1 failed"
exit 1
