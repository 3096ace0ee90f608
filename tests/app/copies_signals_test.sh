#!/usr/bin/env bash
# Two copies of the game on one data folder: the second is refused (status 7, one line naming the
# folder and the running copy, nothing in the folder touched) and the first's victory is stored,
# also when the lock file was removed, renamed or replaced while the first runs; a killed copy
# never blocks the next start. SIGINT, SIGTERM and SIGHUP end headless and offscreen runs as
# closing the window does: status 0, the state dump of the run's end, the closing line; with a
# change that could not be stored, status 8 and the line saying so. A signal at once after the
# start still ends the run; a run started with SIGHUP ignored (nohup) keeps going. A run without
# --frames, --script or --level says at its start that only a stop ends it.
set -u
exe=$1
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# start NAME FLAG...: starts a copy in the background, its log in $work/NAME.log, its pid in $pid.
start() {
  local name=$1
  shift
  SDL_AUDIODRIVER=dummy "$exe" --seed 1 "$@" >"$work/$name.log" 2>&1 &
  pid=$!
  pids+=("$pid")
}
# until_logged NAME TEXT: waits (at most 60 s) for TEXT in the log of NAME.
until_logged() {
  for _ in $(seq 600); do
    grep -qF -- "$2" "$work/$1.log" && return 0
    sleep 0.1
  done
  fail "$1: never logged '$2': $(tail -3 "$work/$1.log")"
  return 1
}
# finish PID: waits (at most 60 s) for the copy to end; its status in $rc (124 when it did not).
finish() {
  rc=124
  for _ in $(seq 600); do
    kill -0 "$1" 2>/dev/null || { { wait "$1"; } 2>/dev/null; rc=$?; return; }
    sleep 0.1
  done
  kill -9 "$1" 2>/dev/null
}
snapshot() { (cd "$1" && find . -printf '%p %s %T@\n' | sort && cat ./* 2>/dev/null | md5sum); }

# A battle runs on the folder, held still (SIGSTOP) while a hangar run and a battle run try it.
data="$work/data"
start first --headless --data-dir "$data" --fixed-dt 0.02 --level 2 --pilot bot
first=$pid
until_logged first "battle run: level 2" && kill -STOP "$first"
before=$(snapshot "$data")
for args in "--level 3 --pilot bot" "--frames 100"; do
  "$exe" --headless --data-dir "$data" $args >"$work/second.log" 2>&1
  rc=$?
  [ $rc -eq 7 ] || fail "a second copy ($args) exited with $rc, not 7"
  [ "$(wc -l <"$work/second.log")" -eq 1 ] || fail "the refusal is not one line: $(head -3 "$work/second.log")"
  grep -qF "halvaster: the data folder $data is in use by another copy of the game (process $first)" \
    "$work/second.log" || fail "the refusal does not name the folder and the running copy: $(cat "$work/second.log")"
  [ "$(snapshot "$data")" = "$before" ] || fail "the refused copy ($args) touched the data folder"
done
kill -CONT "$first"
finish "$first"
[ $rc -eq 0 ] || fail "the first copy exited with $rc"
grep -q "battle result: level=2 .*outcome=victory" "$work/first.log" || fail "the first copy did not win level 2"
# Once it has ended the folder is free, and its victory is there.
"$exe" --headless --data-dir "$data" --frames 5 --dump-state "$work/after.json" >"$work/after.log" 2>&1 \
  || fail "a start after the first copy ended was refused: $(tail -2 "$work/after.log")"
python3 - "$work/after.json" <<'PY' || fail "the first copy's victory is not stored"
import json, sys
rows = {r["levelID"]: r for r in json.load(open(sys.argv[1]))["saves"]["PlayerLevelData"]["rows"]}
sys.exit(0 if rows[2]["grade"] > 0 and rows[3]["isUnlock"] == 1 else 1)
PY

# A copy killed in the middle of its battle leaves no lock behind.
start killed --headless --data-dir "$data" --fixed-dt 0.02 --level 4 --pilot bot
until_logged killed "battle run: level 4"
{ kill -9 "$pid" && wait "$pid"; } 2>/dev/null
"$exe" --headless --data-dir "$data" --frames 5 >"$work/restart.log" 2>&1 \
  || fail "a start after a killed copy was refused: $(tail -2 "$work/restart.log")"

# The lock file removed, renamed or replaced while a copy runs: a second copy is still refused.
while IFS='|' read -r name change; do
  data="$work/data-$name"
  start "$name" --headless --data-dir "$data" --fixed-dt 0.02 --level 1 --pilot bot
  first=$pid
  until_logged "$name" "battle run: level 1" || continue
  kill -STOP "$first"
  (cd "$data" && eval "$change")
  before=$(snapshot "$data")
  "$exe" --headless --data-dir "$data" --level 2 --pilot bot >"$work/second.log" 2>&1
  rc=$?
  [ $rc -eq 7 ] || fail "$name lock file: a second copy exited with $rc, not 7: $(tail -2 "$work/second.log")"
  [ "$(wc -l <"$work/second.log")" -eq 1 ] || fail "$name lock file: the refusal is not one line"
  grep -qF "halvaster: the data folder $data is in use by another copy of the game" "$work/second.log" \
    || fail "$name lock file: the refusal does not name the folder: $(cat "$work/second.log")"
  [ "$(snapshot "$data")" = "$before" ] || fail "$name lock file: the refused copy touched the data folder"
  kill -CONT "$first"
  finish "$first"
  [ $rc -eq 0 ] || fail "$name lock file: the first copy exited with $rc"
  "$exe" --headless --data-dir "$data" --frames 5 --dump-state "$work/$name.json" >"$work/$name-after.log" 2>&1 \
    || fail "$name lock file: a start after the first copy ended was refused: $(tail -2 "$work/$name-after.log")"
  python3 - "$work/$name.json" <<'PY' || fail "$name lock file: the first copy's victory is not stored"
import json, sys
rows = {r["levelID"]: r for r in json.load(open(sys.argv[1]))["saves"]["PlayerLevelData"]["rows"]}
sys.exit(0 if rows[1]["grade"] > 0 and rows[2]["isUnlock"] == 1 else 1)
PY
done <<'CASES'
removed|rm halvaster.lock
renamed|mv halvaster.lock halvaster.lock.old
replaced|: >halvaster.lock.new && mv halvaster.lock.new halvaster.lock
CASES

# A signal in the menus and in a battle left running at a small frame time.
while IFS='|' read -r name sig when flags; do
  start "$name" --data-dir "$work/data-$name" --dump-state "$work/$name.json" $flags
  until_logged "$name" "$when" || continue
  kill -"$sig" "$pid"
  finish "$pid"
  [ $rc -eq 0 ] || fail "$name: SIG$sig ended the run with $rc, not 0"
  grep -q "stopped by SIG$sig: the run ends after this frame" "$work/$name.log" || fail "$name: the signal is not logged"
  grep -qx "\[info\] Process Close" "$work/$name.log" || fail "$name: no closing line: $(tail -2 "$work/$name.log")"
  grep -q '"PlayerLevelData"' "$work/$name.json" 2>/dev/null || fail "$name: the end of the run wrote no state dump"
  # Nothing but a signal ends a run without --frames, --script or --level: its start says so.
  case $flags in
    *--level*) grep -q "runs until stopped" "$work/$name.log" && fail "$name: a level run said it runs until stopped" ;;
    *) grep -q "run without --frames, --script or --level: it runs until stopped" "$work/$name.log" \
         || fail "$name: the start did not say the run goes on until stopped" ;;
  esac
done <<'CASES'
headless-int|INT|scene Main: first frame done|--headless
headless-term|TERM|scene Main: first frame done|--headless
offscreen-int|INT|scene Main: first frame done|--offscreen --window 320x200
offscreen-term|TERM|scene Main: first frame done|--offscreen --window 320x200
offscreen-hup|HUP|scene Main: first frame done|--offscreen --window 320x200
battle-int|INT|battle run: level 2|--headless --level 2 --pilot idle --fixed-dt 0.0005
battle-hup|HUP|battle run: level 2|--headless --level 2 --pilot idle --fixed-dt 0.0005
CASES

# A signal while changes wait unstored (the preferences are a FIFO): they are named, status 8.
for sig in TERM HUP; do
  data="$work/data-unstored-$sig"
  mkdir -p "$data" && mkfifo "$data/prefs.sqlite"
  start "unstored-$sig" --headless --data-dir "$data"
  until_logged "unstored-$sig" "scene Main: first frame done" || continue
  kill -"$sig" "$pid"
  finish "$pid"
  log="$work/unstored-$sig.log"
  [ $rc -eq 8 ] || fail "unstored, SIG$sig: status $rc, not 8"
  [ "$(grep -c "progress not stored" "$log")" -eq 1 ] || fail "unstored, SIG$sig: not one 'progress not stored' line"
  grep -qx "\[info\] Process Close" "$log" || fail "unstored, SIG$sig: no closing line: $(tail -2 "$log")"
done

# A signal at once after the start ends the run: by the default action before the handlers are
# installed (128 + the signal), after that as any stop (0 and the closing line). Not SIGINT: the
# shell starts a background job with it ignored, so one that comes before the handler is gone.
game=$(readlink -f "$exe")
while IFS='|' read -r sig code; do
  start "early-$sig" --headless --data-dir "$work/data-early"
  for _ in $(seq 10000); do [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$game" ] && break; done
  kill -"$sig" "$pid"
  finish "$pid"
  if [ $rc -eq 0 ]; then
    grep -qx "\[info\] Process Close" "$work/early-$sig.log" || fail "early SIG$sig: status 0 without the closing line"
  elif [ $rc -ne "$code" ]; then
    fail "early SIG$sig: status $rc (124: it went on)"
  fi
done <<'CASES'
TERM|143
HUP|129
CASES

# Started with SIGHUP ignored, as nohup starts it: the hang-up leaves it running.
SDL_AUDIODRIVER=dummy nohup "$exe" --headless --data-dir "$work/data-nohup" >"$work/nohup.log" 2>&1 &
pid=$!
pids+=("$pid")
if until_logged nohup "scene Main: first frame done"; then
  kill -HUP "$pid"
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "nohup: SIGHUP ended a run started with it ignored"
  kill -TERM "$pid"
  finish "$pid"
  [ $rc -eq 0 ] || fail "nohup: SIGTERM then ended it with $rc"
fi

# The log piped into grep -m1, which stops reading at the battle's first line: every later line
# goes to a closed pipe.
data="$work/data-pipe"
SDL_AUDIODRIVER=dummy "$exe" --seed 1 --headless --data-dir "$data" --level 1 --pilot bot 2>&1 \
  | grep -m1 -q "battle run: level 1"
statuses=("${PIPESTATUS[@]}")
[ "${statuses[0]}" -eq 0 ] || fail "a closed log pipe ended the battle with status ${statuses[0]}"
[ "${statuses[1]}" -eq 0 ] || fail "the piped log never named the battle"
"$exe" --headless --data-dir "$data" --frames 1 --dump-state "$work/pipe.json" >"$work/pipe-after.log" 2>&1
python3 - "$work/pipe.json" <<'PY' || fail "the battle's victory with a closed log pipe is not stored"
import json, sys
rows = {r["levelID"]: r for r in json.load(open(sys.argv[1]))["saves"]["PlayerLevelData"]["rows"]}
sys.exit(0 if rows[1]["grade"] > 0 and rows[2]["isUnlock"] == 1 else 1)
PY

if [ $failures -eq 0 ]; then echo "copies and signals: all checks passed"; exit 0; fi
exit 1
