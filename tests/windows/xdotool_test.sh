#!/usr/bin/env bash
# tarvel.exe under Wine on an Xvfb display, driven from outside by xdotool as X keys in the keyboard layout
# TARVEL_XKB_LAYOUT (or the server's): the README's 100 litres and the reading 080, a screenshot
# (docs/windows.png is one), its colours, a required content typed with a point, every box as the rules
# make them of the same keys (read by tarvel_window_tests), and Alt+F4 ending the program with status 0.
#   tests/windows/xdotool_test.sh SOURCE_DIR TARVEL.EXE TARVEL_WINDOW_TESTS.exe PREFIX SCREENSHOT.png
set -uo pipefail
source_dir=$1 exe=$2 tests=$3 prefix=$4 shot=$5
source "$source_dir/tools/x11-window.sh"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
tarvel_start_xvfb || exit 1
[[ -z "${TARVEL_XKB_LAYOUT:-}" ]] || setxkbmap "$TARVEL_XKB_LAYOUT" || exit 1
cd "$source_dir" # where txt/ is
"$source_dir/tools/wine-run.sh" "$prefix" "$exe" &
pid=$!
window=$(tarvel_wait_for_window_where --name 'ТАРВЕЛЬ_1.2')
if [[ -z "$window" ]]; then
    kill "$pid" 2>/dev/null
    echo "FAIL: the window did not appear" >&2
    exit 1
fi
size=$(tarvel_window_size "$window")
[[ "$size" == 482x563 ]] || fail "window of $size, not 482x563"
# Without a window manager, Wine's X keys go to the window under the pointer.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 240)) $((Y + 540))
sleep 0.5
xdotool type --delay 60 100
xdotool key Return
xdotool type --delay 60 080
sleep 1
import -window "$window" "$shot" || fail "no screenshot"
count() { convert "$shot" -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:int(mean*w*h+0.5)]' info:; }
(($(count 'rgb(255,0,0)') > 200)) || fail "no red captions and warning in the screenshot"
(($(count 'rgb(0,0,255)') > 200)) || fail "no blue description in the screenshot"
xdotool key Return
xdotool type --delay 60 7.
TARVEL_TYPED='100|080|7.' "$source_dir/tools/wine-run.sh" "$prefix" "$tests" "$exe" "$source_dir/txt" \
    --gtest_filter=WindowTest.TypedFromOutsideAsTheRules --gtest_brief=1 || fail "the window is not as the rules say"
xdotool key alt+F4
status=0
if ! tarvel_wait_for_exit "$pid"; then
    fail "Alt+F4 did not end the program"
    kill "$pid" 2>/dev/null
else
    wait "$pid"
    status=$?
    [[ $status -eq 0 ]] || fail "exit status $status after Alt+F4"
fi
WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null
[[ $failed -eq 0 ]] && echo "xdotool: window $size, keys, screenshot $shot with red and blue, every box as the rules, Alt+F4 with status 0"
exit $failed
