#!/usr/bin/env bash
# The tools around the game refuse a bad option with one line on stderr and status 2, before any
# work: nothing on stdout, no level played, nothing installed or built, and nothing left in HOME,
# TMPDIR or the working folder. tools/fuzz runs from a copy of the project's root whose
# install-deps only leaves a mark, so a refusal that came too late shows without a build.
#   tool_options_test.sh ROOT GAME ARENA_VIEW MODEL_VIEWER ATLAS_SHEET
set -u
root=$1
game=$2
arena_view=$3
model_viewer=$4
atlas_sheet=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/tmp" "$work/cwd" "$work/fake/tools" "$work/fake/tests/fuzz" "$work/data20"
cp "$root/tools/fuzz" "$work/fake/tools/"
cp "$root/tests/fuzz/CMakeLists.txt" "$work/fake/tests/fuzz/"
printf '#!/bin/sh\ntouch "%s/installed"\nexit 1\n' "$work" >"$work/fake/tools/install-deps"
chmod +x "$work/fake/tools/install-deps"
# A chapter's copy after level 20, as tools/campaign leaves one.
: >"$work/data20/prefs.sqlite"
echo '{"seed": 1, "level": 20, "battles": 21}' >"$work/data20/campaign.json"

passed=0
failed=0
# refused REGEX COMMAND...: status 2, one stderr line matching REGEX, no stdout.
refused() {
  local re=$1
  shift
  local rc=0
  (cd "$work/cwd" && env -u XDG_DATA_HOME -u HALVASTER_DATA_DIR HOME="$work/home" TMPDIR="$work/tmp" \
    SDL_AUDIODRIVER=dummy timeout 60 "$@") >"$work/out" 2>"$work/err" || rc=$?
  local why=""
  [ $rc -eq 2 ] || why="status $rc"
  [ -s "$work/out" ] && why="$why, stdout: $(head -c 300 "$work/out")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || why="$why, $(wc -l <"$work/err") lines on stderr"
  grep -Eq "$re" "$work/err" || why="$why, the line does not match /$re/"
  if [ -z "$why" ]; then
    passed=$((passed + 1))
    echo "ok   $* -> $(cat "$work/err")"
  else
    failed=$((failed + 1))
    echo "FAIL $*: ${why#, }"
    sed 's/^/     | /' "$work/err" | head -5
  fi
}

soak=("$root/tools/soak" --exe "$game")
refused '^soak: argument --jobs: .0. is not a whole number from 1' "${soak[@]}" --jobs 0
refused '^soak: --gear bogus: expected five row numbers' "${soak[@]}" --gear bogus
refused '^soak: --gear 7,1,1,1,1: there is no robot row 7' "${soak[@]}" --gear 7,1,1,1,1
refused '^soak: --gear 1,1,1,1,1: robot row 1 has no top mount' "${soak[@]}" --gear 1,1,1,1,1
refused '^soak: argument --minutes: ' "${soak[@]}" --minutes 0

campaign=("$root/tools/campaign" --exe "$game")
refused '^campaign: --from .*/missing: no such folder$' "${campaign[@]}" --from "$work/missing" --levels 21-60
refused '^campaign: --tables .*/missing: no such folder$' "${campaign[@]}" --tables "$work/missing"
refused '^campaign: --tables .*/cwd: no finished run in it' "${campaign[@]}" --tables "$work/cwd"
refused '^campaign: --from .* is the campaign after level 20: go on with --levels 21-B$' \
  "${campaign[@]}" --from "$work/data20" --levels 6-60
refused '^campaign: argument --jobs: ' "${campaign[@]}" --jobs 0

fuzz="$work/fake/tools/fuzz"
refused '^tools/fuzz: SECONDS is a whole number from 1' "$fuzz" 0
refused '^tools/fuzz: there is no fuzz target fuzz_nothing \(the targets: fuzz_' "$fuzz" 60 fuzz_nothing
refused '^tools/fuzz: HV_FUZZ_JOBS is a whole number from 1' env HV_FUZZ_JOBS=x "$fuzz" 1
refused '^tools/fuzz: unknown option --bogus' "$fuzz" --bogus

refused '^tools/install-deps: unknown argument --bogus' "$root/tools/install-deps" --bogus

refused '^arena_view: --frames x: not a whole number from 1' "$arena_view" --frames x Main
refused '^arena_view: --frames -5: not a whole number from 1' "$arena_view" --frames -5 Main
refused '^arena_view: --size 100: expected WIDTHxHEIGHT' "$arena_view" --size 100 Main
refused '^model_viewer: --zoom 0: not a number from' "$model_viewer" out.png --zoom 0 models/robots/Rook
refused '^model_viewer: --ground zz0000: expected #rrggbb' "$model_viewer" out.png --ground zz0000 models/robots/Rook
refused '^atlas_sheet: unknown option --bogus' "$atlas_sheet" --bogus

# --help: the usage on stdout, status 0, for each viewer.
for v in "$arena_view" "$model_viewer" "$atlas_sheet"; do
  if out=$("$v" --help 2>&1) && [[ $out == usage:* ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAIL $v --help: $out"
  fi
done

[ -e "$work/installed" ] && { failed=$((failed + 1)); echo "FAIL tools/fuzz ran install-deps before refusing"; }
left=$(find "$work/home" "$work/tmp" "$work/cwd" -mindepth 1)
[ -z "$left" ] || { failed=$((failed + 1)); echo "FAIL left behind: $left"; }
echo "tool options: $passed passed, $failed failed"
[ $failed -eq 0 ]
