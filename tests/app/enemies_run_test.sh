#!/usr/bin/env bash
# End-to-end checks that the enemies fight and each mode ends both ways: under the bot a WipeOut
# level is won with the robot's health below full, a Defense and a Snipe level are won; left idle,
# the robot loses each of them for its mode's reason (and the result line and the state dump say
# what took its health). No run logs an error line. (Runs past the
# first level play with its lessons done, as a player who got there has.)
#
#   enemies_run_test.sh EXECUTABLE [CASE...]   # the named battles only (CTest runs one a test)
set -u
exe=$1
shift
cases=" $* "
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
ran=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_AUDIODRIVER=dummy

# expect NAME "OUTCOME REASON" [--seed N] ARGS...: runs the battle (seed 1 unless given) and
# checks its result line.
expect() {
  local name=$1 want=$2 seed=1
  shift 2
  if [ "${1:-}" = "--seed" ]; then
    seed=$2
    shift 2
  fi
  result=
  [ "$cases" = "  " ] || [[ "$cases" == *" $name "* ]] || return 0
  ran=$((ran + 1))
  "$exe" --headless --data-dir "$work/data-$name" --seed "$seed" --fixed-dt 0.02 --frames 40000 "$@" >"$work/$name.txt" 2>&1
  local rc=$?
  local line
  line=$(grep "battle result:" "$work/$name.txt")
  [ $rc -eq 0 ] || fail "$name: exit status $rc ($line)"
  set -- $want
  echo "$line" | grep -q "outcome=$1 reason=$2 " || fail "$name: wanted $want: $line"
  grep -q "\[error\]" "$work/$name.txt" && fail "$name: an error line: $(grep '\[error\]' "$work/$name.txt" | head -2)"
  result=$line
}

# Level 11 is the third chapter's, played with the kit a player holds there (the second robot and
# its laser and guns, upgraded; the robot two grades up, since at grade 6 it ends within a few
# percent of its health either way, where float-level drift in the robots' contacts decides): the
# enemies hurt it, it wins. (On seed 1 the bot's battle in the 16:9 headless window, its lock ring
# over the enemy it aims at, now keeps every hit on the shield: seeds 2 to 5 end between 3754 and
# 5965 of 7970.)
expect wipeout-bot "victory all-destroyed" --seed 2 --level 11 --pilot bot --gear 2:8,9:3,2:3,1:3,0
if [ -n "$result" ]; then
  health=$(echo "$result" | sed -n 's/.*health=\([0-9]*\)\/\([0-9]*\).*/\1 \2/p')
  set -- $health
  [ "${1:-0}" -lt "${2:-0}" ] || fail "wipeout-bot: the enemies did not hit back (health $health)"
fi
# Level 3 with the kit the menu lessons buy before it: robot 2, the laser, the launcher, the gun.
expect defense-bot "victory all-destroyed" --level 3 --pilot bot --gear 2,9,15,1,0
# Level 8 is the second chapter's, with the kit a player holds there.
expect snipe-bot "victory target-destroyed" --level 8 --pilot bot --gear 2:3,9:2,2:1,1:3,0

# The rookies' guns are all that take the idle robot's health: the result line and the state dump
# say so.
expect wipeout-idle "defeat robot-destroyed" --level 2 --pilot idle --dump-state "$work/wipeout-idle.json"
if [ -n "$result" ]; then
  echo "$result" | grep -q " damage=gun:1.00$" || fail "wipeout-idle: the damage shares: $result"
  python3 - "$work/wipeout-idle.json" <<'PY' || fail "wipeout-idle: the state dump's battle"
import json, sys
b = json.load(open(sys.argv[1])).get("battle", {})
sys.exit(0 if b.get("outcome") == "defeat" and b.get("reason") == "robot-destroyed" and b.get("health") == 0
         and b.get("damage") == {"gun": 1.0} else print(b) or 1)
PY
fi
# Left idle in the strongest robot, which outlasts the hunters, the player sees the building fall.
expect defense-idle "defeat building-destroyed" --level 3 --pilot idle --gear 6:10,1,9,15,0
# Left idle in the strongest robot, which the chapter's enemies cannot destroy in time, the target
# escapes.
expect snipe-idle "defeat target-escaped" --level 8 --pilot idle --gear 6:10,2,1,9,0

[ $ran -gt 0 ] || fail "no battle is named${cases}"
if [ $failures -eq 0 ]; then echo "enemies end-to-end: $ran passed"; exit 0; fi
echo "enemies end-to-end: $failures failed"
exit 1
