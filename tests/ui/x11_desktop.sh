#!/usr/bin/env bash
# Runs a command on an Xvfb screen of the given size under mutter, GNOME's window manager, as an X11
# GNOME session has it: windows framed with a title bar, the work area set on the root window.
#   x11_desktop.sh WIDTHxHEIGHT COMMAND [ARGS...]
set -uo pipefail
source "$(dirname "$0")/../../tools/x11-window.sh"
export TARVEL_XVFB_SCREEN="$1x24"
shift
tarvel_start_xvfb || exit 1
tarvel_start_window_manager || exit 1
"$@"
