#!/usr/bin/env bash
# Builds the Debian package, checks its fields and file list, validates its desktop entry and metainfo,
# then starts the unpacked program from its unpacked data folder on the X display it is given and
# closes its window as a desktop would.
#   package_test.sh BUILD_DIR CLOSE_WINDOW_TOOL
set -uo pipefail
source "$(dirname "$0")/../../tools/x11-window.sh"
build=$1
close_window=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/tarvel_1.2.*_*.deb 2>/dev/null | head -1)
[[ -n "$deb" ]] || { echo "FAIL: no package"; cat "$work/cpack.log"; exit 1; }

version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
[[ "$version" == 1.2.* ]] || fail "version $version"
for needed in fonts-paratype libqt6widgets6 libqt6gui6 libc6; do
    [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

id=org.tarvel.Tarvel
expected=(
    ./usr/bin/tarvel
    ./usr/share/tarvel/txt/plotnost.txt ./usr/share/tarvel/txt/vessah.txt ./usr/share/tarvel/txt/voda.txt
    ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml ./usr/share/pixmaps/$id.png
)
for size in 16 22 24 32 48 64 128; do expected+=(./usr/share/icons/hicolor/${size}x${size}/apps/$id.png); done
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ "$listed" == "$wanted" ]] || fail "file list differs:"$'\n'"$(diff <(echo "$wanted") <(echo "$listed"))"

dpkg-deb -x "$deb" "$work/root"
desktop="$work/root/usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop entry"
grep -qx "Path=/usr/share/tarvel" "$desktop" || fail "desktop entry starts elsewhere: $(grep ^Path "$desktop")"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log"; fail "metainfo"; }
cmp -s "$work/root/usr/share/tarvel/txt/vessah.txt" "$(dirname "$0")/../../txt/vessah.txt" || fail "tables differ"

# The unpacked program, started in its data folder as the desktop entry starts it.
cd "$work/root/usr/share/tarvel"
"$work/root/usr/bin/tarvel" 2>"$work/stderr" &
pid=$!
window=$(tarvel_wait_for_window "$pid")
if [[ -z "$window" ]]; then
    fail "no window appeared: $(cat "$work/stderr")"
    kill "$pid" 2>/dev/null
else
    size=$(tarvel_window_size "$window")
    [[ "$size" == "482x563" ]] || fail "window of $size (an error report?): $(cat "$work/stderr")"
    sleep 0.5 # let it finish its first paint
    "$close_window" "$window"
    tarvel_wait_for_exit "$pid" || { fail "the window did not close"; kill "$pid"; }
    wait "$pid"
    status=$?
    [[ $status -eq 0 ]] || fail "exit status $status after closing"
fi
[[ $failed -eq 0 ]] && echo "package $(basename "$deb"): fields, files, desktop entry, metainfo and a clean start and close"
exit $failed
