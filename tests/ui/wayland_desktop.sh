#!/usr/bin/env bash
# Runs a command as a client of weston's headless compositor with one output of the given size (in
# its pixels) and whole scale, on a socket and runtime folder of its own, so that runs side by side never
# share one.
#   wayland_desktop.sh WIDTHxHEIGHT SCALE COMMAND [ARGS...]
set -uo pipefail
size=$1
scale=$2
shift 2
state=$(mktemp -d)
mkdir -m 700 "$state/runtime"
export XDG_RUNTIME_DIR=$state/runtime
# The headless output's size is given in the compositor's own units, the output's pixels over its scale.
weston --backend=headless-backend.so --socket=tarvel --width=$((${size%x*} / scale)) --height=$((${size#*x} / scale)) \
       --scale="$scale" \
       --no-config --idle-time=0 >"$state/weston.log" 2>&1 &
weston=$!
trap 'kill "$weston" 2>/dev/null; wait "$weston" 2>/dev/null; rm -rf "$state"' EXIT
for _ in $(seq 200); do
    [[ -S "$XDG_RUNTIME_DIR/tarvel" ]] && break
    sleep 0.05
done
[[ -S "$XDG_RUNTIME_DIR/tarvel" ]] || { echo "weston did not start: $(cat "$state/weston.log")" >&2; exit 1; }
export WAYLAND_DISPLAY=tarvel QT_QPA_PLATFORM=wayland
unset DISPLAY
"$@"
