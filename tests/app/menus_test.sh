#!/usr/bin/env bash
# The menus end to end: scripts play the executable headless from a fresh data folder and the
# state dumps show what the screens paid and opened.
set -u
exe=$1
scripts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

. "$(dirname "$0")/scripted_play.sh"

# A player past the first battles (a new player's menu offers only the hangar button).
seed sevenday ISOVERNEWPLAYERLEADENTERGAME=1 ISOVERNEWPLAYERLEADENTERLEVELTWO=1
play sevenday
check "$work/sevenday-claimed.json" 'p["GOLDNUM"] == 6000 and p["BonusCount"] == 0' "seven-day: day 1 did not pay 1000 gold once"
check "$work/sevenday-again.json" 'p["GOLDNUM"] == 6000 and p["BonusCount"] == 0' "seven-day: a second tap paid again"
check "$work/sevenday-next.json" 'p["GOLDNUM"] == 8000 and p["BonusCount"] == 1' "seven-day: the next day did not pay day 2"

seed escape ISOVERNEWPLAYERLEADENTERGAME=1 ISOVERNEWPLAYERLEADENTERLEVELTWO=1
play escape
check "$work/escape-open.json" '"UI Root/UIExit" in d["panels"]' "escape: the quit dialog did not open"
check "$work/escape-closed.json" '"UI Root/UIExit" not in d["panels"] and "UI Root/UIMain" in d["panels"]' \
  "escape: the next Escape did not close the quit dialog"

# The first battle won, 30 diamonds and 5000 gold: the first pack (20 diamonds, 5000 gold) sells
# once; with 10 diamonds left it sells nothing and the shop says so (the script checks the text).
seed shop ISOVERNEWPLAYERLEADENTERGAME=1 DIAMONDNUM=30 GOLDNUM=5000
play shop
check "$work/shop-bought.json" 'p["DIAMONDNUM"] == 10 and p["GOLDNUM"] == 10000' "shop: the first gold pack did not cost 20 diamonds for 5000 gold"
check "$work/shop-short.json" 'p["DIAMONDNUM"] == 10 and p["GOLDNUM"] == 10000 and "UI Root/UIPromptInfo" in d["panels"]' \
  "shop: with too few diamonds something changed, or the shop did not say why"

[ $failures -eq 0 ] && echo "menus end-to-end: all passed"
[ $failures -eq 0 ]
