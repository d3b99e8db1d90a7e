#!/usr/bin/env bash
# Runs a command on an Xvfb display of two monitors side by side, as RandR describes them, under mutter:
# a 1920x1080 one on the left, which takes the server's output and so replaces the monitor made for it,
# and a 1366x768 one on the right.
#   two_screens.sh COMMAND [ARGS...]
set -uo pipefail
source "$(dirname "$0")/../../tools/x11-window.sh"
export TARVEL_XVFB_SCREEN=3286x1080x24
tarvel_start_xvfb || exit 1
xrandr --setmonitor left 1920/508x1080/286+0+0 screen >/dev/null &&
    xrandr --setmonitor right 1366/361x768/203+1920+0 none >/dev/null || exit 1
tarvel_start_window_manager || exit 1
"$@"
