#!/usr/bin/env bash
# The Windows downloads: the zip's files; the installer run silently under Wine (files, Start-menu
# shortcut, installed-programs entry), the program started through its shortcut in the folder holding
# txt\, then uninstalled without a trace; and the exe, zip and installer built again from a copy of the
# tree in another folder, compared byte for byte.
#   tests/windows/package_test.sh SOURCE_DIR BUILD_DIR PREFIX VERSION
set -uo pipefail
source_dir=$1 build=$2 prefix=$3 version=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$source_dir/tools/x11-window.sh"
source "$source_dir/tools/package-epoch.sh"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
zip_file=$build/tarvel-$version-windows.zip
setup=$build/tarvel-$version-setup.exe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The zip: one folder, the program with its tables and licences.
expected="tarvel-$version/FONTS-LICENSE.txt tarvel-$version/LICENSE.txt tarvel-$version/README.txt tarvel-$version/tarvel.exe tarvel-$version/txt/plotnost.txt tarvel-$version/txt/vessah.txt tarvel-$version/txt/voda.txt"
listed=$(unzip -Z1 "$zip_file" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
[[ "$listed" == "$expected" ]] || fail "zip holds: $listed"
size=$(stat -c %s "$build/tarvel.exe")
((size <= 1048576)) || fail "tarvel.exe is $size bytes, more than 1 MB"
imports=$(x86_64-w64-mingw32-objdump -p "$build/tarvel.exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ')
for dll in $imports; do
    case "$dll" in
        kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | msvcrt.dll | advapi32.dll | shell32.dll) ;;
        *) fail "tarvel.exe imports $dll, which not every Windows has" ;;
    esac
done

# Installed for the user, under Wine.
tarvel_start_xvfb || exit 1
export WINEPREFIX=$prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
wine() { "$source_dir/tools/wine-run.sh" "$prefix" "$@"; }
wine "$setup" /S || fail "the installer failed"
user_dir=$(ls -d "$prefix"/drive_c/users/*/AppData 2>/dev/null | grep -v /Public/ | head -1)
installed=$user_dir/Local/Programs/Tarvel
shortcut="$user_dir/Roaming/Microsoft/Windows/Start Menu/Programs/ТАРВЕЛЬ_1.2.lnk"
for file in tarvel.exe txt/plotnost.txt txt/vessah.txt txt/voda.txt LICENSE.txt FONTS-LICENSE.txt README.txt uninstall.exe; do
    [[ -f "$installed/$file" ]] || fail "not installed: $file"
done
cmp -s "$installed/tarvel.exe" "$build/tarvel.exe" || fail "the installed tarvel.exe differs"
[[ -f "$shortcut" ]] || fail "no Start-menu shortcut"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvel'
# Exported to a file, which is UTF-16 whatever the console's code page.
wine reg export "$key" 'C:\entry.reg' /y >/dev/null 2>&1
entry=$(iconv -f UTF-16 -t UTF-8 "$prefix/drive_c/entry.reg" 2>/dev/null | tr -d '\r')
grep -q "\"DisplayName\"=\"ТАРВЕЛЬ $version\"" <<<"$entry" || fail "no installed-programs entry: $entry"
grep -q 'UninstallString.*uninstall.exe' <<<"$entry" || fail "no uninstaller in the entry: $entry"

# Started by its shortcut, it finds its tables: the window opens (a missing txt\ would end it).
wine start /unix "$shortcut"
window=$(tarvel_wait_for_window_where --name 'ТАРВЕЛЬ_1.2')
if [[ -z "$window" ]]; then
    fail "the shortcut did not open the window"
else
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + 240)) $((Y + 540)) key alt+F4 # keys go to the window under the pointer
fi
/usr/lib/wine/wineserver -w

# The uninstaller runs from a copy of itself in the temporary folder, so that it can delete itself.
wine "$installed/uninstall.exe" /S || fail "the uninstaller failed"
/usr/lib/wine/wineserver -w
[[ ! -e "$installed" ]] || fail "left after uninstalling: $(find "$installed" | head -5)"
[[ ! -e "$shortcut" ]] || fail "the shortcut is left after uninstalling"
wine reg query "$key" >/dev/null 2>&1 && fail "the installed-programs entry is left"
/usr/lib/wine/wineserver -k 2>/dev/null

# The same three files from a copy of the tree in another folder.
copy="$work/another/folder/tarvel"
mkdir -p "$copy"
tarvel_copy_tree "$source_dir" "$copy"
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(tarvel_package_epoch "$source_dir")}
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
settings=()
for name in CMAKE_BUILD_TYPE CMAKE_CXX_FLAGS CMAKE_CXX_FLAGS_RELEASE CMAKE_EXE_LINKER_FLAGS TARVEL_WERROR; do
    settings+=("-D$name=$(cache "$name")")
done
if cmake -S "$copy" -B "$copy/build/windows" -G "$(cache CMAKE_GENERATOR)" \
        --toolchain "$copy/cmake/mingw-w64-x86_64.cmake" "${settings[@]}" \
        -DTARVEL_BUILD_UI=OFF -DTARVEL_BUILD_WIN=ON -DTARVEL_BUILD_TESTS=OFF -DTARVEL_BUILD_BENCH=OFF >"$work/copy.log" 2>&1 &&
    cmake --build "$copy/build/windows" --target package >>"$work/copy.log" 2>&1; then
    for file in tarvel.exe "tarvel-$version-windows.zip" "tarvel-$version-setup.exe"; do
        cmp -s "$build/$file" "$copy/build/windows/$file" ||
            fail "$file built in $copy differs: $(cmp -l "$build/$file" "$copy/build/windows/$file" | head -3 | tr '\n' ' ')"
    done
else
    tail -30 "$work/copy.log"
    fail "the copy of the tree does not build"
fi

[[ $failed -eq 0 ]] && echo "windows downloads: the zip's files, imports, size ($size bytes), install, shortcut, entry, uninstall, and the same bytes from another folder"
exit $failed
