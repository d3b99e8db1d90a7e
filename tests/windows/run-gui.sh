#!/usr/bin/env bash
# Runs a Windows program under Wine on an Xvfb display of its own, in the given Wine prefix, and ends that
# prefix's Wine server afterwards: its desktop belongs to this display, which goes with the script.
#   tests/windows/run-gui.sh PREFIX PROGRAM.exe [ARGUMENTS...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/x11-window.sh"
tarvel_start_xvfb || exit 1
prefix=$1
shift
"$here/../../tools/wine-run.sh" "$prefix" "$@"
status=$?
WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null
exit $status
