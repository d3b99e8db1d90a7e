#!/usr/bin/env bash
# The window at 96, 120, 144 and 192 dots per inch on a small laptop's screen and a common one, in one Wine
# prefix whose resolution is changed between runs (and set back to 96 at the end): the window inside the
# work area, scaled down where it must be, every control inside it. The README's examples once where
# the window is scaled.
#   tests/windows/fit_test.sh PREFIX TARVEL_WINDOW_TESTS.exe TARVEL.EXE TXT_FOLDER
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1 tests=$2 exe=$3 txt=$4
failed=0
restore() {
    TARVEL_DPI=96 "$here/run-gui.sh" "$prefix" reg query 'HKCU\Control Panel\Desktop' /v LogPixels >/dev/null
}
trap restore EXIT
for screen in 1366x768 1920x1080; do
    for dpi in 96 120 144 192; do
        filter=WindowTest.OpensAsTheTableSays:WindowTest.TheSystemResolutionStandsInForThePerMonitorCalls
        [[ $screen == 1366x768 && $dpi == 144 ]] && filter+=:WindowTest.ReadmeExamples
        echo "== $screen at $dpi dpi"
        TARVEL_DPI=$dpi TARVEL_XVFB_SCREEN=${screen}x24 "$here/run-gui.sh" "$prefix" "$tests" "$exe" "$txt" \
            --gtest_filter="$filter" --gtest_brief=1 || { echo "FAIL: $screen at $dpi dpi" >&2; failed=1; }
    done
done
[[ $failed -eq 0 ]] && echo "the window fits 1366x768 and 1920x1080 at 96, 120, 144 and 192 dpi"
exit $failed
