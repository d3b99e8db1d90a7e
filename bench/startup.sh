#!/usr/bin/env bash
# Start-up of the program against an empty Qt window, on a fresh Xvfb display.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/release}")
runs=${2:-21}
display=":$((500 + RANDOM % 400))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/bench/tarvel_measure_startup" "$runs" "$root" \
    "$build/app/tarvel" "$build/bench/tarvel_empty_window"
