#!/usr/bin/env bash
# tools/run-tests' test step on three tiny CTest trees, without a build: a tree whose tests pass
# returns 0 quietly; one with failed tests ends with status 1 and one line naming the tree and
# them (not CTest's own status, which would read as the game's); one whose test file CTest cannot
# read ends with status 1 and the line that no test was named.
#   run_tests_test.sh ROOT
set -u
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/pass" "$work/fail" "$work/damaged" "$work/root/tools"
# A copy in a root of its own: were it to go on past its functions when sourced, it would build
# nothing of the project's.
cp "$root/tools/run-tests" "$work/root/tools/"
printf 'add_test(ok "true")\n' >"$work/pass/CTestTestfile.cmake"
printf 'add_test(ok "true")\nadd_test(broken "false")\nadd_test(crashed "sh" "-c" "kill -SEGV $$")\n' \
  >"$work/fail/CTestTestfile.cmake"
printf 'message(FATAL_ERROR "a damaged test file")\n' >"$work/damaged/CTestTestfile.cmake"

passed=0
failed=0
# case TREE STATUS REGEX: run_tests on the tree ends with STATUS and its last stderr line matches
# REGEX (empty: no stderr line of its own).
case_() {
  local tree=$work/$1 want=$2 re=$3 rc=0
  # A display set keeps the virtual X server out of it.
  (DISPLAY=none; source "$work/root/tools/run-tests"; run_tests "$tree") >"$work/out" 2>"$work/err" || rc=$?
  local line
  line=$(grep '^run-tests: ' "$work/err" | tail -1)
  if [ $rc -eq "$want" ] && { [ -z "$re" ] && [ -z "$line" ] || [ -n "$re" ] && [[ $line =~ $re ]]; }; then
    passed=$((passed + 1))
    echo "ok   $1: status $rc ${line:+-> $line}"
  else
    failed=$((failed + 1))
    echo "FAIL $1: status $rc (want $want), line '$line' (want /$re/)"
    cat "$work/out" "$work/err" | tail -20
  fi
}
case_ pass 0 ''
case_ fail 1 "^run-tests: 2 test\(s\) failed in $work/fail: broken crashed$"
case_ damaged 1 "^run-tests: ctest in $work/damaged ended with status [0-9]+ before it named a failed test$"
echo "run-tests: $passed passed, $failed failed"
[ $failed -eq 0 ]
