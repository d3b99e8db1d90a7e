#!/usr/bin/env bash
# Builds the Debian package, checks its fields and file list, runs lintian on it, renders its manual
# pages, validates its desktop entry and metainfo, starts the unpacked program from its unpacked data
# folder on the X display it is given and closes its window as a desktop would; then builds the package
# again from a copy of the tree in another folder and compares the two byte for byte.
#   package_test.sh BUILD_DIR CLOSE_WINDOW_TOOL
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$source_dir/tools/x11-window.sh"
source "$source_dir/tools/package-epoch.sh"
build=$(cd "$1" && pwd)
close_window=$2
work=$(mktemp -d)
trap '[[ -n "${TARVEL_KEEP_WORK:-}" ]] || rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(tarvel_package_epoch "$source_dir")

# make_package BUILD_DIR OUT_DIR: the package of a build folder, its path on stdout.
make_package() {
    (cd "$1" && cpack -G DEB -B "$2" >"$2.log" 2>&1) || { cat "$2.log" >&2; return 1; }
    ls "$2"/tarvel_1.2.*_*.deb 2>/dev/null | head -1
}

deb=$(make_package "$build" "$work/out")
[[ -n "$deb" ]] || { echo "FAIL: no package"; exit 1; }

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
    ./usr/share/doc/tarvel/copyright ./usr/share/doc/tarvel/changelog.gz
    ./usr/share/man/man1/tarvel.1.gz ./usr/share/man/ru/man1/tarvel.1.gz
)
for size in 16 22 24 32 48 64 128; do expected+=(./usr/share/icons/hicolor/${size}x${size}/apps/$id.png); done
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ "$listed" == "$wanted" ]] || fail "file list differs:"$'\n'"$(diff <(echo "$wanted") <(echo "$listed"))"

lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
    fail "lintian:"$'\n'"$(cat "$work/lintian.log")"

dpkg-deb -x "$deb" "$work/root"
# The manual pages as man finds them by name in the unpacked tree (a Russian locale looks in man/ru first),
# without a warning from groff; each says where the package keeps its tables.
for language in en ru; do
    mandir="$work/root/usr/share/man"
    [[ $language == en ]] || mandir+="/$language"
    MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -M "$mandir" tarvel >"$work/man.$language" 2>"$work/man.$language.err"
    [[ $? -eq 0 && ! -s "$work/man.$language.err" ]] ||
        fail "manual page ($language): $(cat "$work/man.$language.err")"
    grep -q "/usr/share/tarvel/txt" "$work/man.$language" || fail "manual page ($language) names no table folder"
done
grep -q "ОПИСАНИЕ" "$work/man.ru" || fail "the Russian manual page is not in Russian"
grep -q "DESCRIPTION" "$work/man.en" || fail "the English manual page is not in English"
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

# The same package from a copy of the tree elsewhere, built as this one was: its files as git has them
# (the edited and the new ones included), their times those of the copy.
copy="$work/another/folder/tarvel"
mkdir -p "$copy"
if [[ "$(sed -n 's/^TARVEL_SANITIZE:[A-Z]*=//p' "$build/CMakeCache.txt")" == ON ]]; then
    # AddressSanitizer names each source by its full path in the program, whatever the prefix maps say;
    # no such build is ever shipped, and the other builds compare their packages.
    echo "note: a sanitizer build is not compared with a copy built elsewhere"
    [[ $failed -eq 0 ]] && echo "package $(basename "$deb"): fields, files, lintian, manual pages, desktop entry, metainfo, a clean start and close"
    exit $failed
fi
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xmf - -C "$copy"
else
    (cd "$source_dir" && tar --exclude=./build -cf - .) | tar -xmf - -C "$copy"
fi
relative=$(realpath --relative-to="$source_dir" "$build")
[[ "$relative" == ..* ]] && relative=build
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
settings=()
for name in CMAKE_BUILD_TYPE CMAKE_CXX_COMPILER CMAKE_CXX_FLAGS TARVEL_WERROR TARVEL_SANITIZE; do
    settings+=("-D$name=$(cache "$name")")
done
if cmake -S "$copy" -B "$copy/$relative" -G "$(cache CMAKE_GENERATOR)" "${settings[@]}" \
        -DTARVEL_BUILD_TESTS=OFF -DTARVEL_BUILD_BENCH=OFF >"$work/copy.log" 2>&1 &&
    cmake --build "$copy/$relative" >>"$work/copy.log" 2>&1; then
    again=$(make_package "$copy/$relative" "$work/again")
    if [[ -z "$again" ]]; then
        fail "no package from the copy"
    elif ! cmp -s "$deb" "$again"; then
        fail "the package built in $copy differs:"$'\n'"$(diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$again"); cmp -l "$deb" "$again" | head -5)"
    fi
else
    tail -30 "$work/copy.log"
    fail "the copy of the tree does not build"
fi

[[ $failed -eq 0 ]] && echo "package $(basename "$deb"): fields, files, lintian, manual pages, desktop entry, metainfo, a clean start and close, and the same bytes from another folder"
exit $failed
