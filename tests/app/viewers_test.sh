#!/usr/bin/env bash
# A developer viewer on one input: it exits 0, logs no error and writes its pictures as PNG.
#   viewers_test.sh arena_view|atlas_sheet|model_viewer EXECUTABLE
set -u
viewer=$1
exe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

case $viewer in
  arena_view) args=(--size 320x200 --frames 2 --out "$work" chengShi_JianMie_01)
              pictures=(chengShi_JianMie_01_overview.png chengShi_JianMie_01_start.png) ;;
  atlas_sheet) args=(--out "$work" --only gold); pictures=(page-01.png) ;;
  model_viewer) args=("$work/sheet.png" --size 320x200 models/robots/Rook); pictures=(sheet.png) ;;
  *) echo "viewers_test: unknown viewer $viewer"; exit 2 ;;
esac
"$exe" "${args[@]}" >"$work/log.txt" 2>&1
rc=$?
cat "$work/log.txt"
[ $rc -eq 0 ] || fail "$viewer exited with $rc"
grep -q "\[error\]" "$work/log.txt" && fail "$viewer logged an error"
for p in "${pictures[@]}"; do
  head -c 8 "$work/$p" 2>/dev/null | od -An -c | grep -q "P   N   G" || fail "$viewer wrote no PNG $p"
done
if [ $failures -eq 0 ]; then echo "$viewer: 1 passed, 0 failed"; exit 0; fi
echo "$viewer: 0 passed, 1 failed"
exit 1
