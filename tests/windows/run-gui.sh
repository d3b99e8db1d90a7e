#!/usr/bin/env bash
# Runs a Windows program under Wine on an Xvfb display of its own, in the given Wine prefix, and ends that
# prefix's Wine server afterwards: its desktop belongs to this display, which goes with the script.
#   tests/windows/run-gui.sh PREFIX PROGRAM.exe [ARGUMENTS...]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/x11-window.sh"
tarvel_start_xvfb || exit 1
# The keyboard layout of the X server, which Wine takes as the user's (ru: the number pad's decimal key
# gives a comma).
[[ -z "${TARVEL_XKB_LAYOUT:-}" ]] || setxkbmap "$TARVEL_XKB_LAYOUT" || exit 1
prefix=$1
shift
if [[ -n "${TARVEL_DPI:-}" ]]; then
    # The resolution Wine reports to the program, as Windows' display scaling would (144: 150 %).
    for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
        "$here/../../tools/wine-run.sh" "$prefix" reg add "$key" /v LogPixels /t REG_DWORD /d "$TARVEL_DPI" /f >/dev/null
    done
    WINEPREFIX=$prefix /usr/lib/wine/wineserver -w # read at the next start
fi
"$here/../../tools/wine-run.sh" "$prefix" "$@"
status=$?
WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null
# -k only asks: the next run's registry writes must not reach a server that is still ending (and saving).
WINEPREFIX=$prefix /usr/lib/wine/wineserver -w
exit $status
