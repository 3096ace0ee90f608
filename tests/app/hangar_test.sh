#!/usr/bin/env bash
# The hangar end to end: scripts play the executable headless and the state dumps show what was
# paid and saved. A laser bought and fitted on the left mount is still there after a restart and
# fires in `--level 2 --pilot bot`; with too little gold nothing changes and the prompt says why;
# the menu tutorial on a fresh data folder leads from the main menu through level 1 (won by the bot
# pilot, its rate dialog closed) and the laser it asks for, bought and fitted, to the loading of
# level 2.
set -u
exe=$1
scripts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
export SDL_AUDIODRIVER=dummy

. "$(dirname "$0")/scripted_play.sh"

past="ISOVERNEWPLAYERLEADENTERGAME=1 ISOVERNEWPLAYERLEADENTERLEVELTWO=1 ISOVERNEWPLAYERLEADWEAPONBUY=1 ISOVERNEWPLAYERLEADROBOTBUY=1"

# Buy and equip: 5000 gold at the start, the first laser (weapon 9) costs 2500.
seed buy $past
play buy buy
check "$work/buy-hub.json" 'p.get("GOLDNUM", 5000) == 5000 and not bought(9)' "buy: the hub did not start with 5000 gold and no laser"
check "$work/buy-chosen.json" 'p.get("GOLDNUM", 5000) == 5000 and not bought(9)' "buy: choosing the laser changed something"
check "$work/buy-bought.json" 'p["GOLDNUM"] == 2500 and bought(9) and p.get("LEFTWEAPONNATUREID", 1) != 9' \
  "buy: the laser was not bought for its 2500 gold, or was fitted before equip"
check "$work/buy-equipped.json" 'p["GOLDNUM"] == 2500 and bought(9) and p["LEFTWEAPONNATUREID"] == 9' \
  "buy: equip did not fit the laser on the left mount"
play restart buy
check "$work/restart-menu.json" 'p["GOLDNUM"] == 2500 and bought(9) and p["LEFTWEAPONNATUREID"] == 9' \
  "restart: the laser or the gold were not kept"
"$exe" --headless --seed 1 --fixed-dt 0.02 --frames 40000 --data-dir "$work/data-buy" --level 2 --pilot bot >"$work/level2.log" 2>&1
result=$(grep "battle result:" "$work/level2.log")
laser=$(echo "$result" | sed -n 's/.*laser:\([0-9]*\).*/\1/p')
[ "${laser:-0}" -gt 0 ] || fail "level 2: the bought laser did not hit anything: $result"
grep -q "\[error\]" "$work/level2.log" && fail "level 2: an error line: $(grep '\[error\]' "$work/level2.log" | head -2)"

# Too little gold.
seed short $past GOLDNUM=1000
play short short
python3 - "$work/short-before.json" "$work/short-after.json" <<'PY' || fail "short: with 1000 gold something changed, or no prompt"
import json, sys
a, b = (json.load(open(f)) for f in sys.argv[1:])
sys.exit(0 if a["preferences"] == b["preferences"] and a["saves"] == b["saves"] and b["preferences"]["GOLDNUM"] == 1000
         and "UI Root/UIPromptInfo" in b["panels"] else 1)
PY

# The menu tutorial on a fresh data folder, from the main menu through level 1 (the bot plays it)
# and the hub's laser step to the loading of level 2.
# Leaving the victory draws its interstitial at random: the run takes a seed that draws it.
PLAY_SEED=3 play tutorial tutorial --pilot bot
check "$work/tutorial-menu.json" 'd["panels"] == ["UI Root/UIMain"]' "tutorial: the main menu opened something else as well"
# (The script waited for the loading screen; the main menu has gone.)
check "$work/tutorial-loading.json" '"UI Root/UIMain" not in d["panels"]' "tutorial: the main menu stayed over the loading screen"
check "$work/tutorial-level.json" 'd["scene"] == "chengShi_JianMie_01"' "tutorial: level 1's arena did not load"
grep -q "battle result: level=1 .*outcome=victory" "$work/tutorial.log" || fail "tutorial: the bot did not win level 1"
# The victory pays 900 gold on the 5000 a new player has, records the win and opens level 2; the
# rate dialog stands over it, its shown-once flag stored (and not before: the menu had none).
check "$work/tutorial-menu.json" '"ISOVERSHOWRATE" not in p' "tutorial: the rate flag was stored before any dialog"
check "$work/tutorial-won.json" 'p["GOLDNUM"] == 5900 and p["ISOVERNEWPLAYERLEADENTERGAME"] == 1 and lv[2]["isUnlock"] == 1
  and "ISOVERNEWPLAYERLEADWEAPONBUY" not in p' "tutorial: the victory did not pay, record the win or open level 2"
check "$work/tutorial-won.json" '"UI Root/UIRate" in d["panels"] and p["ISOVERSHOWRATE"] == 1' \
  "tutorial: the first win did not open the rate dialog and store its flag"
check "$work/tutorial-hub.json" 'd["scene"] == "Main" and "UI Root/UIRobotHouse" in d["panels"] and p["GOLDNUM"] == 5900
  and not bought(9)' "tutorial: the victory's HANGAR did not open the hub with the gold and no laser"
check "$work/tutorial-chosen.json" 'p["GOLDNUM"] == 5900 and not bought(9)' "tutorial: choosing the laser changed something"
# The first laser (weapon 9) costs 2500.
check "$work/tutorial-bought.json" 'p["GOLDNUM"] == 3400 and bought(9) and p["ISOVERNEWPLAYERLEADWEAPONBUY"] == 1
  and p.get("LEFTWEAPONNATUREID", 1) != 9' "tutorial: the laser was not bought for its 2500 gold, or fitted before equip"
check "$work/tutorial-equipped.json" 'p["GOLDNUM"] == 3400 and p["LEFTWEAPONNATUREID"] == 9' \
  "tutorial: equip did not fit the laser on the left mount for free"
check "$work/tutorial-level2.json" 'd["scene"] == "chengShi_JianMie_02" and p["GOLDNUM"] == 3400 and bought(9)
  and p["LEFTWEAPONNATUREID"] == 9' "tutorial: level 2 did not load with the laser fitted and the gold kept"
# The menu steps' hints in order, after level 1's (a hint shown again at once counts once).
hints=$(sed -n '/battle result: level=1/,/battle result/s/.*hint banner: \(.*\)/\1/p' "$work/tutorial.log" | uniq | tr '\n' '|')
want="Let's try a new type of weapon|Choose the laser weapon |Choose the standard laser|\
Equip your new weapon on your robot.|OK,let's try your new weapon now.|"
case "$hints" in "$want"*) ;; *) fail "tutorial: the hub's hints out of order: $hints" ;; esac

# Offscreen pictures (kept in $HANGAR_SHOTS when it names a folder): each one written.
seed shots $past
sed "s|DUMP|$work/shots|g" "$scripts/shots.script" >"$work/shots.script"
"$exe" --offscreen --window 1280x720 --seed 1 --data-dir "$work/data-shots" --script "$work/shots.script" >"$work/shots.log" 2>&1 ||
  fail "shots: the offscreen run failed: $(grep -E '\[error\]' "$work/shots.log" | head -3)"
for shot in hub armory dragged settled lasers; do
  [ -s "$work/shots-$shot.png" ] || fail "shots: no picture of the $shot"
done
[ -n "${HANGAR_SHOTS:-}" ] && mkdir -p "$HANGAR_SHOTS" && cp "$work"/shots-*.png "$HANGAR_SHOTS"/

[ $failures -eq 0 ] && echo "hangar end-to-end: all passed"
[ $failures -eq 0 ]
