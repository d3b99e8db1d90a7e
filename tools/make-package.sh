#!/usr/bin/env bash
# Builds the Debian packages from the tree as it is (edits included), with dpkg-buildpackage, after
# installing the build dependencies that dpkg-checkbuilddeps finds missing:
#   build/package/tarvel_1.2.0_amd64.deb, its tarvel-dbgsym, .buildinfo and .changes.
# The build runs the test suite unless DEB_BUILD_OPTIONS holds nocheck; one commit gives the same
# packages wherever the tree lies (the time of every file comes from debian/changelog).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/package-epoch.sh

nocheck=()
build=()
if [[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]]; then
    nocheck=(--nocheck)
    build=(--build-profiles=nocheck)
fi
tools/install-deps.sh --build-deps "${nocheck[@]}"

# The build happens in a copy, so the tree keeps no build products and the results land in one folder.
out=build/package
rm -rf "$out"
mkdir -p "$out"
tarvel_copy_tree "$PWD" "$out/tarvel-$(dpkg-parsechangelog -S Version)"
(cd "$out/tarvel-"* && dpkg-buildpackage -us -uc -b "${build[@]}")
rm -rf "$out/tarvel-"*/
ls "$out"
