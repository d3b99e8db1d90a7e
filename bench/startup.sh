#!/usr/bin/env bash
# Start-up of the program against an empty Qt window, on a fresh Xvfb display.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build/release}")
runs=${2:-21}
source "$root/tools/x11-window.sh"
tarvel_start_xvfb
QT_QPA_PLATFORM=xcb "$build/bench/tarvel_measure_startup" "$runs" "$root" \
    "$build/app/tarvel" "$build/bench/tarvel_empty_window"
