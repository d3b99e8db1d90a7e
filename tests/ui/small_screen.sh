#!/usr/bin/env bash
# The program on a screen too small for even the smallest layout of its window (on the X display it is
# given): it says how much room it needs and how much there is, and ends with status 1 once the report
# is answered, without ever showing its window.
#   small_screen.sh PROGRAM
set -uo pipefail
source "$(dirname "$0")/../../tools/x11-window.sh"
program=$1
stderr=$(mktemp)
trap 'rm -f "$stderr"' EXIT
cd "$(dirname "$0")/../.." || exit 1 # the shipped tables in txt/
"$program" 2>"$stderr" &
pid=$!
box=$(tarvel_wait_for_window "$pid")
[[ -n "$box" ]] || { echo "FAIL: no report appeared"; kill "$pid"; exit 1; }
sleep 0.3
name=$(xdotool getwindowname "$box")
size=$(tarvel_window_size "$box")
windows=$(xdotool search --onlyvisible --pid "$pid" | wc -l)
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key --window "$box" Return
if ! tarvel_wait_for_exit "$pid"; then echo "FAIL: the program did not end"; kill "$pid"; exit 1; fi
wait "$pid"
status=$?
failed=0
[[ $status -eq 1 ]] || { echo "FAIL: exit status $status, expected 1"; failed=1; }
# The report carries the window's caption too; the window itself would be 362x422.
[[ "$name" == "ТАРВЕЛЬ_1.2" && "$windows" -eq 1 && "$size" != "362x422" ]] ||
    { echo "FAIL: $windows windows, the first «$name», $size"; failed=1; }
grep -q "нужно не меньше 362 × 422 точек, а на экране свободно 320 × 240" "$stderr" ||
    { echo "FAIL: stderr: $(cat "$stderr")"; failed=1; }
[[ $failed -eq 0 ]] && echo "a screen of 320x240: report shown, status 1"
exit $failed
