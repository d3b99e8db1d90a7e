#!/usr/bin/env bash
# Starts the program on a fresh Xvfb display and saves a screenshot of its window.
#   tools/screenshot.sh PROGRAM OUT.png [KEYS...]
# KEYS are typed with xdotool before the shot (for example: Tab "type 068").
set -euo pipefail
program=$(realpath "$1")
out=$(realpath -m "$2")
shift 2
cd "$(dirname "$0")/.."
source tools/x11-window.sh

tarvel_start_xvfb
export QT_QPA_PLATFORM=xcb LC_ALL="${LC_ALL:-C.UTF-8}"

"$program" &
program_pid=$!
trap 'kill "$program_pid" "$TARVEL_XVFB_PID" 2>/dev/null || true; rm -rf "$TARVEL_XVFB_STATE"' EXIT
window=$(tarvel_wait_for_window "$program_pid")
[[ -n "$window" ]] || { echo "the window did not appear" >&2; exit 1; }
sleep 0.5
for key in "$@"; do
    case "$key" in
        type\ *) xdotool type --delay 50 "${key#type }" ;;
        *) xdotool key "$key" ;;
    esac
    sleep 0.2
done
sleep 0.3
import -window "$window" "$out"
