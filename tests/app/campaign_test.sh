#!/usr/bin/env bash
# The campaign's first chapter from a fresh data folder, and the first level of the next: battles
# through the real game and the hangar between them through the menus. Every line has the campaign's format; the first
# victory pays the level's gold (a fresh folder's 5000 plus level 1's reward in the level table,
# with the chip the campaign starts with, which adds no gold); the menu
# lessons' purchases show in the gear (the first laser on the left mount from level 2, the second
# robot from level 3), the chapter is won, and its first chest and the first days' bonus were
# claimed through the menus; --tables prints the run's tables with the chapter line's figures; and
# going on from the chapter's copy (--from) plays level 6 as the full run did, with its battle numbers.
set -u
exe=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

python3 "$root/tools/campaign" --exe "$exe" --seed 1 --levels 1-6 --out "$work" >"$work/out.txt" 2>&1
rc=$?
cat "$work/out.txt"
[ $rc -eq 0 ] || fail "the campaign exited with $rc"
python3 - "$work/out.txt" "$work/seed-1/campaign.csv" "$work/seed-1/runs" "$root/resources/GameData/LevelData.txt" <<'PY' || fail "the campaign's lines"
import csv, glob, json, re, sys
lines = open(sys.argv[1]).read().splitlines()
battle = re.compile(r"campaign: battle=\d+ level=\d+ try=\d+ outcome=(victory|defeat) time=\d+\.\d health=\d+/\d+ "
                    r"gold=\d+ robot=\d:\d+ left=\d+:\d right=\d+:\d top=\d+:\d chip=\d:\d "
                    r"damage=(none|[a-z-]+:\d\.\d\d(,[a-z-]+:\d\.\d\d)*)")
rows = [l for l in lines if l.startswith("campaign: battle=")]
bad = [l for l in rows if not battle.fullmatch(l)]
ok = True
def check(cond, msg):
    global ok
    if not cond:
        print(msg); ok = False
check(not bad, "lines out of format: %s" % bad[:2])
check(len(rows) >= 6, "fewer than six battles: %d" % len(rows))
check(lines and re.fullmatch(r"campaign: won 6 of 6 levels in %d battles \(\d+ replays for gold\)" % len(rows),
                             next((l for l in lines if l.startswith("campaign: won")), "")), "the final line")
check(not any("hangar fault" in l for l in lines), "a hangar step failed")
table = list(csv.DictReader(open(sys.argv[2])))
check(len(table) == len(rows), "the CSV has %d rows for %d lines" % (len(table), len(rows)))
won = {}
for r in table:
    if r["outcome"] == "victory":
        won.setdefault(int(r["level"]), r)
check(sorted(won) == [1, 2, 3, 4, 5, 6], "levels won: %s" % sorted(won))
reward = {int(r["id"]): int(r["rewardGoldNum"]) for r in csv.DictReader(open(sys.argv[4]))}
if table:
    first = table[0]
    check(first["level"] == "1" and first["outcome"] == "victory", "battle 1 was not a victory of level 1: %s" % first)
    check(int(first["gold"]) == 5000 + reward[1],
          "gold after battle 1: %s, not 5000 + level 1's reward %d" % (first["gold"], reward[1]))
if 2 in won and 3 in won:
    check(won[2]["left"].startswith("9:"), "level 2 was not played with the first laser on the left mount")
    check(won[3]["robot"].split(":")[0] != "1" and won[3]["top"] != "0:0",
          "level 3 was not played with a robot of three mounts")
last = json.load(open(sorted(glob.glob(sys.argv[3] + "/*.json"))[-1]))["preferences"]
check(last.get("CHAPTERREWARDOBTAINSTATE1") == 1, "the chest of 5 stars of chapter 1 was not claimed")
check(last.get("BonusCount", -1) >= 1, "the seven-day bonus was not taken on two days")
sys.exit(0 if ok else 1)
PY
# The page's tables come from the finished run: its chapter row shows the chapter line's spread.
python3 "$root/tools/campaign" --tables "$work" >"$work/tables.txt" 2>&1 || fail "--tables exited with $?"
spread=$(sed -n 's/^campaign: chapter 1: .* health left \([0-9-]*%\),.*/\1/p' "$work/out.txt")
grep -q "^| 1 | 1-5 | $spread | " "$work/tables.txt" || fail "the chapter table does not show the chapter line's $spread"
grep -q "^| 1 | 6 of 6 | " "$work/tables.txt" || fail "the seeds table does not show six levels won"
# Going on from the chapter's copy: level 6's battles are the full run's, line for line.
python3 "$root/tools/campaign" --exe "$exe" --seed 1 --levels 6-6 --from "$work/seed-1/after-level-5" \
  --out "$work/on" >"$work/on.txt" 2>&1 || fail "the campaign from after-level-5 exited with $?"
grep "^campaign: battle=.* level=6 " "$work/out.txt" >"$work/full6.txt"
grep "^campaign: battle=" "$work/on.txt" >"$work/on6.txt"
if [ ! -s "$work/on6.txt" ] || ! cmp -s "$work/full6.txt" "$work/on6.txt"; then
  fail "level 6 from the chapter's copy is not the full run's:"; cat "$work/full6.txt" "$work/on6.txt"
fi
[ $failures -eq 0 ] && echo "campaign: all checks passed"
exit $((failures > 0))
