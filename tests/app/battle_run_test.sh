#!/usr/bin/env bash
# End-to-end checks of a battle run without the menus: --level, --pilot, --gear, --quality and the
# battle result line, on the game's own arenas.
#
#   battle_run_test.sh EXECUTABLE [PART...]   # the named parts only (CTest runs one a test):
#   bot bot-worst gear gear-worst command-line boss-idle boss-win soak1 soak3 ... soak60
set -u
exe=$1
shift
parts=" $* "
ran=0
want() {  # want PART: true when PART is to run (every part when none is named)
  [ "$parts" = "  " ] || [[ "$parts" == *" $1 "* ]] || return 1
  ran=$((ran + 1))
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_AUDIODRIVER=dummy

run() {  # run NAME ARGS...: the log in $work/NAME.txt, the status in $rc
  local name=$1
  shift
  "$exe" --headless --data-dir "$work/data-$name" --seed 1 --fixed-dt 0.02 "$@" >"$work/$name.txt" 2>&1
  rc=$?
}

for quality in "" worst; do
  name=bot${quality:+-$quality}
  want "$name" || continue
  run "$name" --level 2 --pilot bot --frames 30000 ${quality:+--quality $quality}
  [ $rc -eq 0 ] || fail "$name: exit status $rc"
  line=$(grep "battle result:" "$work/$name.txt")
  echo "$line" | grep -q "outcome=victory reason=all-destroyed" || fail "$name: no victory line: $line"
  kills=$(echo "$line" | sed -n 's/.*kills=\([0-9]*\)\/\([0-9]*\).*/\1 \2/p')
  set -- $kills
  [ "${1:-x}" = "${2:-y}" ] || fail "$name: kills $kills"
  grep -q "\[error\]" "$work/$name.txt" && fail "$name: an error line: $(grep '\[error\]' "$work/$name.txt" | head -2)"
done

# A robot with a gun, a laser and a launcher: every kind of weapon strikes.
for quality in "" worst; do
  name=gear${quality:+-$quality}
  want "$name" || continue
  run "$name" --level 2 --pilot bot --gear 2,9,1,15,0 --frames 30000 ${quality:+--quality $quality}
  [ $rc -eq 0 ] || fail "$name: exit status $rc"
  line=$(grep "battle result:" "$work/$name.txt")
  echo "$line" | grep -q "outcome=victory" || fail "$name: no victory line: $line"
  echo "$line" | grep -Eq "hits=gun:[1-9][0-9]*,laser:[1-9][0-9]*,missile:[1-9][0-9]*" || fail "$name: a weapon struck nothing: $line"
  grep -q "\[error\]" "$work/$name.txt" && fail "$name: an error line: $(grep '\[error\]' "$work/$name.txt" | head -2)"
done
# Without a gun (the laser and a launcher, as after the first purchases) the launcher fires too.
if want gear; then
  run nogun --level 2 --pilot bot --gear 2,9,15,0,0 --frames 30000
  line=$(grep "battle result:" "$work/nogun.txt")
  echo "$line" | grep -Eq "outcome=victory .*hits=gun:0,laser:[1-9][0-9]*,missile:[1-9][0-9]*" ||
    fail "no gun: the laser or the launcher struck nothing: $line"
fi

if want command-line; then
run idle --level 2 --pilot idle --frames 600
[ $rc -eq 6 ] || fail "idle run ended by --frames: exit status $rc, not 6"
grep -q "ended the run before the battle result" "$work/idle.txt" || fail "idle run: the log does not say why"

run badlevel --level 61
[ $rc -eq 2 ] || fail "--level 61: exit status $rc"
grep -q "from 1 to 60" "$work/badlevel.txt" || fail "--level 61: no message"
run badgear --level 2 --gear 1,1,15,9,0 --frames 200
[ $rc -eq 2 ] || fail "a weapon on a missing top mount: exit status $rc"
grep -q "no top mount" "$work/badgear.txt" || fail "bad gear: no message"
run norow --level 2 --gear 7,1,15,0,0
[ $rc -eq 2 ] || fail "robot row 7: exit status $rc"
for gear in 1:11,1,15,0,0 1,1:6,15,0,0 1,0:3,15,0,0 1,1,15,0,1:x; do
  run badgrade --level 2 --gear $gear --frames 10
  [ $rc -eq 2 ] || fail "--gear $gear: exit status $rc"
done

fi

# An idle pilot on a boss level is destroyed by the boss; the bot with the strongest gear (graded
# --gear) destroys it.
if want boss-idle; then
run bossidle --level 5 --pilot idle --frames 30000
[ $rc -eq 0 ] || fail "boss level, idle: exit status $rc"
grep -q "battle result: level=5 mode=boss outcome=defeat reason=robot-destroyed" "$work/bossidle.txt" ||
  fail "boss level, idle: $(grep 'battle result' "$work/bossidle.txt")"
fi
if want boss-win; then
run bosswin --level 10 --pilot bot --gear 6:10,8:5,14:5,20:5,2:5 --frames 30000
[ $rc -eq 0 ] || fail "boss level, bot: exit status $rc"
grep -q "battle result: level=10 mode=boss outcome=victory reason=boss-destroyed" "$work/bosswin.txt" ||
  fail "boss level, bot: $(grep 'battle result' "$work/bosswin.txt")"
grep -q "\[error\]" "$work/bosswin.txt" && fail "boss level, bot: an error line: $(grep '\[error\]' "$work/bosswin.txt" | head -2)"
fi

# A level of every mode and setting wires and runs 30 s of battle under the bot: --frames ends it
# (status 6), or the battle ends first with its result line (the enemies fight back), with no
# error line. (All 60 levels played out: tools/soak.)
for level in 1 3 5 8 17 31 46 60; do
  want soak$level || continue
  run soak$level --level $level --pilot bot --frames 1800
  if [ $rc -eq 0 ]; then
    grep -q "battle result:" "$work/soak$level.txt" || fail "level $level: status 0 without a result line"
  else
    [ $rc -eq 6 ] || fail "level $level: exit status $rc after 30 s of battle"
  fi
  grep -q "\[error\]" "$work/soak$level.txt" && fail "level $level: an error line: $(grep '\[error\]' "$work/soak$level.txt" | head -2)"
done

[ $ran -gt 0 ] || fail "no part is named${parts}"
if [ $failures -eq 0 ]; then echo "battle run end-to-end: $ran passed"; exit 0; fi
echo "battle run end-to-end: $failures failed"
exit 1
