#!/usr/bin/env bash
# Starts the program from a folder without txt/ on the X display it is given, answers the error
# report, and checks the message (with the command that starts an installed copy where its tables
# lie, when one is given), the exit status and that the main window never appeared.
set -uo pipefail
source "$(dirname "$0")/../../tools/x11-window.sh"
program=$1
expected_hint=${2:-} # the command the message must give, for an installed program
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
"$program" 2>"$folder/stderr" &
pid=$!
box=$(tarvel_wait_for_window "$pid")
[[ -n "$box" ]] || { echo "FAIL: no error report appeared"; kill "$pid"; exit 1; }
sleep 0.3
size=$(tarvel_window_size "$box")
windows=$(xdotool search --onlyvisible --pid "$pid" | wc -l)
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key --window "$box" Return
if ! tarvel_wait_for_exit "$pid"; then echo "FAIL: the program did not end"; kill "$pid"; exit 1; fi
wait "$pid"
status=$?
message=$(cat "$folder/stderr")
failed=0
[[ $status -eq 1 ]] || { echo "FAIL: exit status $status, expected 1"; failed=1; }
[[ "$message" == *"В папке «$(pwd -P)», из которой запущена программа, нет папки txt"* ]] || { echo "FAIL: stderr: $message"; failed=1; }
if [[ -n "$expected_hint" ]]; then
    [[ "$message" == *"$expected_hint"* ]] || { echo "FAIL: no «$expected_hint» in: $message"; failed=1; }
else
    [[ "$message" != *"cd "* ]] || { echo "FAIL: a command to start it, with no installed tables: $message"; failed=1; }
fi
[[ "$windows" -eq 1 && "$size" != "482x563" ]] || { echo "FAIL: a window of $size appeared ($windows)"; failed=1; }
[[ $failed -eq 0 ]] && echo "load failure: report shown, status 1, no window"
exit $failed
