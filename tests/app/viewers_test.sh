#!/usr/bin/env bash
# A developer viewer on one input: it exits 0, logs no error and writes its pictures as PNG, into
# an output folder it makes; run with HOME and TMPDIR set to empty folders (and no data folder in
# the environment), it leaves both empty: it opens no player's data folder and removes the
# temporary one it ran on.
#   viewers_test.sh arena_view|atlas_sheet|model_viewer EXECUTABLE
set -u
viewer=$1
exe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
mkdir "$work/home" "$work/tmp"
out="$work/out/made"  # missing: the viewer makes it

case $viewer in
  arena_view) args=(--size 320x200 --frames 2 --out "$out" chengShi_JianMie_01)
              pictures=(chengShi_JianMie_01_overview.png chengShi_JianMie_01_start.png) ;;
  atlas_sheet) args=(--out "$out" --only gold); pictures=(page-01.png) ;;
  model_viewer) mkdir -p "$out"; args=("$out/sheet.png" --size 320x200 models/robots/Rook); pictures=(sheet.png) ;;
  *) echo "viewers_test: unknown viewer $viewer"; exit 2 ;;
esac
(cd "$work" && env -u XDG_DATA_HOME -u HALVASTER_DATA_DIR HOME="$work/home" TMPDIR="$work/tmp" \
  "$exe" "${args[@]}") >"$work/log.txt" 2>&1
rc=$?
cat "$work/log.txt"
[ $rc -eq 0 ] || fail "$viewer exited with $rc"
grep -q "\[error\]" "$work/log.txt" && fail "$viewer logged an error"
for p in "${pictures[@]}"; do
  head -c 8 "$out/$p" 2>/dev/null | od -An -c | grep -q "P   N   G" || fail "$viewer wrote no PNG $p"
done
left=$(find "$work/home" "$work/tmp" -mindepth 1)
[ -z "$left" ] || fail "$viewer left files in HOME or TMPDIR: $left"
if [ $failures -eq 0 ]; then echo "$viewer: 1 passed, 0 failed"; exit 0; fi
echo "$viewer: 0 passed, 1 failed"
exit 1
