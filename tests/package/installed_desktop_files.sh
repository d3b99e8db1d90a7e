#!/usr/bin/env bash
# What a desktop reads of the installed program: the desktop entry and metainfo valid as installed, the
# icon in the hicolor theme at every size a desktop asks for up to 256 pixels, and one name for all of
# them, the desktop entry's, which the program also gives a Wayland compositor as its app id.
#   installed_desktop_files.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
id=org.tarvel.Tarvel
share=$prefix/share
failed=0
fail() { echo "FAIL: $*"; failed=1; }
desktop-file-validate "$share/applications/$id.desktop" || fail "the desktop entry"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null || fail "the metainfo"
grep -qx "Icon=$id" "$share/applications/$id.desktop" || fail "the desktop entry names another icon"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/metainfo/$id.metainfo.xml" ||
    fail "the metainfo launches another desktop entry"
# A PNG's width, height, bit depth and colour type, from its header (colour type 6: RGB with alpha).
png_header() { od -An -tu1 -j16 -N10 "$1" 2>/dev/null | awk '{print $3 * 256 + $4, $7 * 256 + $8, $9, $10}'; }
for size in 16 22 24 32 48 64 96 128 256; do
    icon=$share/icons/hicolor/${size}x${size}/apps/$id.png
    [[ "$(head -c 8 "$icon" 2>/dev/null | od -An -tx1 | tr -d ' ')" == 89504e470d0a1a0a &&
       "$(png_header "$icon")" == "$size $size 8 6" ]] || fail "$icon: $(png_header "$icon")"
done
[[ $failed -eq 0 ]] && echo "desktop entry, metainfo and icons 16 to 256 px, all named $id"
exit $failed
