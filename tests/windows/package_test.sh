#!/usr/bin/env bash
# The Windows downloads: the zips' files; the installer run silently under Wine (files, Start-menu
# shortcut, installed-programs entry): refused on Windows Vista, installed on Windows 7 SP1 with the program
# for the prefix's Windows, installed again over the other program (one program, one shortcut, one entry),
# the program started through its shortcut in the folder holding txt\ and closed by a third installation
# over it, an uninstallation refused while the program is held, leaving everything with its entry, then
# one that closes the running program and leaves no trace; and both exes, the zips and the installer
# built again from a copy of the tree in another folder, compared byte for byte.
#   [WINEARCH=win32] tests/windows/package_test.sh SOURCE_DIR BUILD_DIR PREFIX VERSION
# In a 32-bit prefix (WINEARCH=win32) only the installer's part: the downloads are the same files.
set -uo pipefail
source_dir=$1 build=$2 prefix=$3 version=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$source_dir/tools/x11-window.sh"
source "$source_dir/tools/package-epoch.sh"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
setup=$build/tarvel-$version-setup.exe
declare -A exes=([x64]=$build/tarvel.exe [x86]=$build/x86/tarvel.exe)
arch=x64 other=x86 sizes=""
[[ "${WINEARCH:-win64}" == win32 ]] && arch=x86 other=x64
# Without the downloads every wait below would run to its end: the test fails at once instead.
for download in "$setup" "${exes[@]}"; do
    [[ -s "$download" ]] || { echo "FAIL: no $download (cmake --build --preset windows --target package)" >&2; exit 1; }
done
work=$(mktemp -d)

if [[ $arch == x64 ]]; then
    # Each zip: one folder, its program with the tables and licences.
    for zip_arch in x64 x86; do
        folder=tarvel-$version-$zip_arch
        expected="$folder/FONTS-LICENSE.txt $folder/LICENSE.txt $folder/README.txt $folder/tarvel.exe $folder/txt/plotnost.txt $folder/txt/vessah.txt $folder/txt/voda.txt"
        zip_file=$build/tarvel-$version-windows-$zip_arch.zip
        listed=$(unzip -Z1 "$zip_file" | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
        [[ "$listed" == "$expected" ]] || fail "$zip_arch zip holds: $listed"
        unzip -p "$zip_file" "$folder/tarvel.exe" | cmp -s - "${exes[$zip_arch]}" || fail "the $zip_arch zip holds another tarvel.exe"
        exe=${exes[$zip_arch]}
        size=$(stat -c %s "$exe")
        ((size <= 1048576)) || fail "the $zip_arch tarvel.exe is $size bytes, more than 1 MB"
        imports=$(/usr/bin/python3 -c 'import pefile, sys
pe = pefile.PE(sys.argv[1])
print(" ".join(sorted(entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT)))' "$exe")
        for dll in $imports; do
            case "$dll" in
                kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | msvcrt.dll | advapi32.dll | shell32.dll) ;;
                *) fail "the $zip_arch tarvel.exe imports $dll, which not every Windows has" ;;
            esac
        done
        sizes+="$zip_arch $size bytes, "
    done

    (cd "$build" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the downloads"
    [[ $(awk '{print $2}' "$build/SHA256SUMS" | tr '\n' ' ') == "tarvel-$version-setup.exe tarvel-$version-windows-x64.zip tarvel-$version-windows-x86.zip " ]] ||
        fail "SHA256SUMS lists: $(cat "$build/SHA256SUMS")"
    /usr/bin/python3 "$here/exe_check.py" icons "$setup" 16 20 24 32 40 48 64 256 >/dev/null ||
        fail "the installer lacks an icon size: $(/usr/bin/python3 "$here/exe_check.py" icons "$setup" 16 20 24 32 40 48 64 256)"
fi
# The installer is a 32-bit program, so that 32-bit Windows starts it.
[[ $(/usr/bin/python3 -c 'import pefile, sys; print(hex(pefile.PE(sys.argv[1], fast_load=True).FILE_HEADER.Machine))' "$setup") == 0x14c ]] ||
    fail "the installer is not a 32-bit program"

# Installed for the user, under Wine, which the test sets to the oldest Windows the program is for.
tarvel_start_xvfb || exit 1
export WINEPREFIX=$prefix WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
wine() { "$source_dir/tools/wine-run.sh" "$prefix" "$@"; }
trap '/usr/lib/wine/wineserver -k 2>/dev/null; wine winecfg /v win10; /usr/lib/wine/wineserver -w; kill "$TARVEL_XVFB_PID" 2>/dev/null; rm -rf "$work" "$TARVEL_XVFB_STATE"' EXIT
wine winecfg /v vista
wine "$setup" /S
status=$?
[[ $status -eq 2 ]] || fail "the installer ran on Windows Vista (status $status)"
user_dir=$(ls -d "$prefix"/drive_c/users/*/AppData 2>/dev/null | grep -v /Public/ | head -1)
installed=$user_dir/Local/Programs/Tarvel
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvel'
[[ ! -e "$installed" ]] || fail "the installer refused Windows Vista but left $installed"
wine reg query "$key" >/dev/null 2>&1 && fail "the installer refused Windows Vista but wrote its entry"
wine winecfg /v win7
menu="$user_dir/Roaming/Microsoft/Windows/Start Menu/Programs"
mkdir -p "$menu" && : >"$menu/ТАРВЕЛЬ.lnk" # where the version before put its shortcut
wine "$setup" /S || fail "the installer failed on Windows 7"
shortcut="$menu/ТАРВЕЛЬ_1.2.lnk"
expect_installed() {
    for file in tarvel.exe txt/plotnost.txt txt/vessah.txt txt/voda.txt LICENSE.txt FONTS-LICENSE.txt README.txt uninstall.exe; do
        [[ -f "$installed/$file" ]] || fail "$1: not installed: $file"
    done
    cmp -s "$installed/tarvel.exe" "${exes[$arch]}" || fail "$1: not the $arch tarvel.exe installed"
    local programs
    programs=$(cd "$installed" && find . -iname '*.exe' | LC_ALL=C sort | tr '\n' ' ')
    [[ "$programs" == "./tarvel.exe ./uninstall.exe " ]] || fail "$1: the programs installed are $programs"
    local shortcuts
    shortcuts=$(ls "$menu" | grep -c 'ТАРВЕЛЬ')
    [[ -f "$shortcut" && $shortcuts -eq 1 ]] || fail "$1: not one Start-menu shortcut: $(ls "$menu" | tr '\n' ' ')"
    # Exported to a file, which is UTF-16 whatever the console's code page.
    wine reg export 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' 'C:\entry.reg' /y >/dev/null 2>&1
    entry=$(iconv -f UTF-16 -t UTF-8 "$prefix/drive_c/entry.reg" 2>/dev/null | tr -d '\r')
    [[ $(grep -c '"DisplayName"="ТАРВЕЛЬ' <<<"$entry") -eq 1 ]] || fail "$1: not one installed-programs entry: $entry"
    grep -q "\"DisplayName\"=\"ТАРВЕЛЬ $version\"" <<<"$entry" || fail "$1: no installed-programs entry: $entry"
    grep -q 'UninstallString.*uninstall.exe' <<<"$entry" || fail "$1: no uninstaller in the entry: $entry"
}
expect_installed "on Windows 7"

# Over the other program, as after a move to 64-bit Windows (or from Windows 10 to 11 on ARM): replaced.
cp "${exes[$other]}" "$installed/tarvel.exe"
wine "$setup" /S || fail "the installer failed over the $other program"
expect_installed "over the $other program"

# Started by its shortcut, it finds its tables: the window opens (a missing txt\ would end it).
start_by_shortcut() {
    wine start /unix "$shortcut"
    window=$(tarvel_wait_for_window_where --name 'ТАРВЕЛЬ_1.2')
    [[ -n "$window" ]] || fail "$1: the shortcut did not open the window"
}
closed() { [[ -z "$(xdotool search --onlyvisible --name 'ТАРВЕЛЬ_1.2' 2>/dev/null)" ]]; }
start_by_shortcut "on Windows 7"

# Installed again over the running program, which the silent installer closes.
wine "$setup" /S || fail "the installer failed over the running program"
closed || fail "the installer left the program running"
expect_installed "installed again"

# Held by a program that is not its window (here itself, reporting that txt\ is missing): the
# uninstaller removes nothing, and says so by its status.
(cd "$work" && exec "$source_dir/tools/wine-run.sh" "$prefix" "$installed/tarvel.exe") &
held=$!
[[ -n "$(tarvel_wait_for_window_where --pid "$held")" ]] || fail "no report from the program without txt\\"
wine "$installed/uninstall.exe" /S "_?=$(wine winepath -w "$installed" 2>/dev/null | tr -d '\r')"
status=$?
[[ $status -ne 0 ]] || fail "the uninstaller said it succeeded while tarvel.exe was held"
expect_installed "after a refused uninstallation"
kill "$held" 2>/dev/null
wait "$held" 2>/dev/null

# Uninstalled with the program running. The uninstaller runs from a copy of itself in the temporary
# folder, so that it can delete itself.
start_by_shortcut "before uninstalling"
wine "$installed/uninstall.exe" /S || fail "the uninstaller failed"
/usr/lib/wine/wineserver -w
[[ ! -e "$installed" ]] || fail "left after uninstalling: $(find "$installed" | head -5)"
[[ ! -e "$shortcut" ]] || fail "the shortcut is left after uninstalling"
wine reg query "$key" >/dev/null 2>&1 && fail "the installed-programs entry is left"
/usr/lib/wine/wineserver -k 2>/dev/null

if [[ $arch == x86 ]]; then
    [[ $failed -eq 0 ]] && echo "the installer in a 32-bit prefix: refused on Vista, the x86 program installed on 7, over the x64 one, shortcut, entry, over the running program, a held uninstall, uninstall"
    exit $failed
fi

# The same files from a copy of the tree in another folder.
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
    for file in tarvel.exe x86/tarvel.exe "tarvel-$version-windows-x64.zip" "tarvel-$version-windows-x86.zip" \
        "tarvel-$version-setup.exe" SHA256SUMS; do
        cmp -s "$build/$file" "$copy/build/windows/$file" ||
            fail "$file built in $copy differs: $(cmp -l "$build/$file" "$copy/build/windows/$file" | head -3 | tr '\n' ' ')"
    done
else
    tail -30 "$work/copy.log"
    fail "the copy of the tree does not build"
fi

[[ $failed -eq 0 ]] && echo "windows downloads: the zips' files, imports, sizes (${sizes%, }), refused on Vista, the x64 program installed on 7, over the x86 one, shortcut, entry, over the running program, a held uninstall, uninstall, and the same bytes from another folder"
exit $failed
