#!/usr/bin/env bash
# Checks the README's ./run as a new user types it: on an Xvfb display of its own, ./run installs what
# it needs, builds the program and starts it, and the program's window must appear; it is then closed.
# Xvfb and xdotool, which only this check needs, are installed first when missing.
#   tools/check-run.sh
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --only xvfb xdotool
source tools/x11-window.sh
tarvel_start_xvfb
mkdir -p build
log=build/check-run.log
# ./run builds in a folder of its own and leaves every other preset's build as it was.
others() { ls build | grep -vx -e program -e "$(basename "$log")" || true; }
others_before=$(others)
./run >"$log" 2>&1 &
pid=$!
# ./run ends in exec, so the program keeps its process; the set-up and the build come first.
window=""
for _ in $(seq 1200); do
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -1 || true)
    [[ -n "$window" ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
if [[ -z "$window" ]]; then
    tail -30 "$log"
    kill "$pid" 2>/dev/null || true
    echo "./run: no window appeared"
    exit 1
fi
name=$(xdotool getwindowname "$window")
size=$(tarvel_window_size "$window")
kill "$pid"
wait "$pid" 2>/dev/null || true
if [[ "$name" != "ТАРВЕЛЬ_1.2" || "$size" != "482x563" ]]; then
    echo "./run: a window «$name» of $size, not the program's"
    exit 1
fi
changed=$(find build -mindepth 1 -maxdepth 1 -newer "$log" -not -name program -not -name "$(basename "$log")")
if [[ ! -x build/program/app/tarvel || "$(others)" != "$others_before" || -n "$changed" ]]; then
    echo "./run: built outside build/program: before, build/ held: ${others_before:-nothing else};" \
         "now: $(others | tr '\n' ' '); changed:" ${changed:-nothing}
    exit 1
fi
echo "./run: installed, built and showed «$name» ($size)"
