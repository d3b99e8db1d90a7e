#!/usr/bin/env bash
# Builds the Debian packages as Debian would and checks them:
#   1. the source package of a clean clone, built by pbuilder in a clean Debian 12 chroot made with
#      debootstrap (the build dependencies proved complete, the test suite run during the build);
#   2. lintian --pedantic on the .changes: no error, no warning;
#   3. hardening-check on the program: no "no";
#   4. the files, fields and desktop entry of the package;
#   5. the same tarvel .deb built again in the chroot in another folder with nocheck, and the README's
#      tools/make-package.sh on this machine giving the same files;
#   6. the autopkgtest of debian/tests against the built package, in a new Debian 12 root (beside 5).
# Everything lies in build/check-package/; run as root (pbuilder, chroots).
#   tools/check-package.sh
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$source_dir/tools/debian-tree.sh"
[[ $(id -u) -eq 0 ]] || { echo "check-package.sh: runs as root (pbuilder, chroots)" >&2; exit 1; }
"$source_dir/tools/install-deps.sh" --only pbuilder debootstrap lintian devscripts dpkg-dev git

work=$source_dir/build/check-package
# pbuilder mounts file systems in its build place; a crashed run may have left one behind.
if findmnt -rn -o TARGET | grep -q "^$work/"; then
    echo "check-package.sh: something is still mounted under $work; not touching it" >&2
    exit 1
fi
rm -rf "$work/source" "$work/result" "$work/build" "$work/again" "$work/here"
mkdir -p "$work/source" "$work/result" "$work/build" "$work/again" "$work/aptcache"
# Each step is one check; a step fails when fail is called in it.
failed=0
passed_steps=0
failed_steps=0
end_step() {
    [[ -n "${step_name:-}" ]] || return 0
    if [[ $failed -eq 0 ]]; then passed_steps=$((passed_steps + 1)); else failed_steps=$((failed_steps + 1)); fi
    failed=0
}
fail() { echo "FAIL: $*"; failed=1; }
step() { end_step; step_name=$1; echo; echo "== $*"; }

version=$(cd "$source_dir" && dpkg-parsechangelog -S Version)
git clone -q --no-hardlinks "$source_dir" "$work/source/tarvel-$version"
(cd "$work/source" && dpkg-source -b "tarvel-$version" >/dev/null)
dsc=$work/source/tarvel_$version.dsc

step "pbuilder: the source package in a clean Debian 12 chroot"
sources=$(tarvel_debian_sources) || exit 1
main=$(tarvel_debian_main "$sources")
othermirror=$(tail -n +2 <<<"$sources" | paste -sd '|')
pbuilder_options=(--basetgz "$work/base.tgz" --buildplace "$work/build" --aptcache "$work/aptcache")
if [[ ! -s "$work/base.tgz" ]]; then
    if ! pbuilder create "${pbuilder_options[@]}" --distribution bookworm --mirror "$main" \
            --othermirror "$othermirror" >"$work/create.log" 2>&1; then
        tail -20 "$work/create.log"
        rm -f "$work/base.tgz"
        echo "pbuilder could not make its Debian 12 chroot from $main (log: $work/create.log)" >&2
        exit 1
    fi
fi
if ! pbuilder build "${pbuilder_options[@]}" --buildresult "$work/result" "$dsc" >"$work/build.log" 2>&1; then
    tail -40 "$work/build.log"
    echo "pbuilder build failed (log: $work/build.log)" >&2
    exit 1
fi
grep -E "tests passed|tests failed" "$work/build.log" | tail -1
grep -q "tests passed" "$work/build.log" || fail "the test suite did not run during the build"
changes=$work/result/tarvel_${version}_amd64.changes
deb=$work/result/tarvel_${version}_amd64.deb
[[ -s "$deb" && -s "$work/result/tarvel-dbgsym_${version}_amd64.deb" ]] || fail "no tarvel or tarvel-dbgsym package"
ls "$work/result"

step "lintian --pedantic"
if lintian --pedantic --display-info --fail-on error,warning --tag-display-limit 0 "$changes" >"$work/lintian.log" 2>&1; then
    [[ -s "$work/lintian.log" ]] && cat "$work/lintian.log"
    echo "lintian: no error, no warning"
else
    fail "lintian:"$'\n'"$(cat "$work/lintian.log")"
fi

step "hardening-check"
rm -rf "$work/root"
dpkg-deb -x "$deb" "$work/root"
hardening-check "$work/root/usr/bin/tarvel" | tee "$work/hardening.log" || true
! grep -q ": no" "$work/hardening.log" || fail "hardening-check reports a no"

step "files, fields, desktop entry"
id=org.tarvel.Tarvel
expected=(
    ./usr/bin/tarvel
    ./usr/share/tarvel/txt/plotnost.txt ./usr/share/tarvel/txt/vessah.txt ./usr/share/tarvel/txt/voda.txt
    ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml ./usr/share/pixmaps/$id.png
    ./usr/share/doc/tarvel/copyright ./usr/share/doc/tarvel/changelog.gz
    ./usr/share/man/man1/tarvel.1.gz ./usr/share/man/ru/man1/tarvel.1.gz
    ./usr/share/lintian/overrides/tarvel
)
for size in 16 22 24 32 48 64 96 128 256; do expected+=(./usr/share/icons/hicolor/${size}x${size}/apps/$id.png); done
listed=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[[ "$listed" == "$wanted" ]] || fail "file list differs:"$'\n'"$(diff <(echo "$wanted") <(echo "$listed"))"
depends=$(dpkg-deb -f "$deb" Depends)
for package in fonts-paratype libqt6widgets6 libc6; do
    [[ "$depends" == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
# An ordinary install runs the program natively on Wayland.
[[ "$(dpkg-deb -f "$deb" Recommends)" == *qt6-wayland* ]] || fail "Recommends lacks qt6-wayland"
grep -qx "Path=/usr/share/tarvel" "$work/root/usr/share/applications/$id.desktop" || fail "the desktop entry starts the program elsewhere"
cmp -s "$work/root/usr/share/tarvel/txt/vessah.txt" "$source_dir/txt/vessah.txt" || fail "the packaged tables differ"
[[ $failed -eq 0 ]] && echo "$(basename "$deb"): ${#expected[@]} files, Depends: $depends"

# The autopkgtest runs in a new root of its own beside the build from another folder: most of each is
# apt and dpkg on one core. Its step is reported once both have ended.
# The root is a throw-away copy of a brand-new Debian 12, so the tests run on it as on a test machine.
"$source_dir/tools/fresh-debian.sh" --copy "$work/result" bash -c '
        tools/install-deps.sh --only autopkgtest >/dev/null &&
        autopkgtest --output-dir /root/autopkgtest /root/result/tarvel_*_amd64.changes -- null' \
    >"$work/autopkgtest.log" 2>&1 &
autopkgtest_pid=$!

step "the same package from another folder, with nocheck; the README's make-package.sh"
# Built again in the same chroot, so that only the folder and the profile differ. The README's command
# then builds here, on this machine's own packages, which may be other versions: the same files.
echo "BUILDDIR=/some/other/folder" >"$work/other-folder.pbuilderrc"
if ! DEB_BUILD_OPTIONS=nocheck pbuilder build "${pbuilder_options[@]}" --configfile "$work/other-folder.pbuilderrc" \
        --profiles nocheck --buildresult "$work/again" "$dsc" >"$work/again.log" 2>&1; then
    tail -30 "$work/again.log"
    fail "pbuilder build with nocheck in /some/other/folder (log: $work/again.log)"
fi
! grep -q "tests passed" "$work/again.log" || fail "the nocheck build ran the tests"
second=$work/again/tarvel_${version}_amd64.deb
if [[ -s "$deb" && -s "$second" ]]; then
    if cmp -s "$deb" "$second"; then
        echo "the same $(basename "$deb") ($(stat -c %s "$deb") bytes) from both: $(sha256sum <"$deb" | cut -c1-16)"
    else
        fail "the packages differ:"$'\n'"$(diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$second") | head; cmp -l "$deb" "$second" | head -5)"
    fi
fi
folder=$work/here/tarvel
git clone -q --no-hardlinks "$source_dir" "$folder"
if (cd "$folder" && DEB_BUILD_OPTIONS=nocheck tools/make-package.sh >"$folder.log" 2>&1); then
    here=$folder/build/package/tarvel_${version}_amd64.deb
    files() { dpkg-deb -c "$1" | awk '{print $1, $6}'; }
    [[ "$(files "$here")" == "$(files "$deb")" ]] || fail "make-package.sh built other files:"$'\n'"$(diff <(files "$deb") <(files "$here"))"
    [[ $failed -eq 0 ]] && echo "tools/make-package.sh here: the same files"
else
    tail -30 "$folder.log" || true
    fail "make-package.sh (nocheck) in $folder"
fi

step "autopkgtest in a new Debian 12 root"
if wait "$autopkgtest_pid"; then
    grep -aE '^[a-z-]+ +(PASS|FAIL|SKIP|FLAKY)' "$work/autopkgtest.log"
else
    grep -aE '^[a-z-]+ +(PASS|FAIL|SKIP|FLAKY)' "$work/autopkgtest.log" || tail -40 "$work/autopkgtest.log"
    fail "autopkgtest (log: $work/autopkgtest.log)"
fi

end_step
echo
echo "package checks: $passed_steps passed, $failed_steps failed"
[[ $failed_steps -eq 0 ]]
