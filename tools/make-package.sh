#!/usr/bin/env bash
# Builds the Debian packages from the tree as it is (edits included), with dpkg-buildpackage, after
# installing the build dependencies that dpkg-checkbuilddeps finds missing:
#   build/package/tarvel_1.2.0_amd64.deb, its tarvel-dbgsym, .buildinfo and .changes.
# The build runs the test suite unless DEB_BUILD_OPTIONS holds nocheck; one commit gives the same
# packages wherever the tree lies (the time of every file comes from debian/changelog).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/package-epoch.sh

sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
if ! command -v dpkg-checkbuilddeps >/dev/null || ! command -v apt-get >/dev/null; then
    command -v apt-get >/dev/null || { echo "make-package.sh: needs Debian's apt-get" >&2; exit 1; }
    "${sudo[@]}" apt-get install -y -q --no-install-recommends dpkg-dev
fi
check=()
build=()
if [[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]]; then
    check=(-P nocheck)
    build=(--build-profiles=nocheck)
fi
if ! report=$(dpkg-checkbuilddeps "${check[@]}" 2>&1); then
    [[ "$report" == *"Unmet build dependencies: "* ]] || { echo "$report" >&2; exit 1; }
    echo "Устанавливаю зависимости сборки / installing build dependencies: ${report#*Unmet build dependencies: }"
    export DEBIAN_FRONTEND=noninteractive
    if ! "${sudo[@]}" apt-get update -q || ! "${sudo[@]}" apt-get build-dep -y -q --no-install-recommends "${check[@]}" ./; then
        echo "make-package.sh: could not install the build dependencies (${report#*Unmet build dependencies: });" \
             "is Debian's archive reachable? No package was built." >&2
        exit 1
    fi
    dpkg-checkbuilddeps "${check[@]}"
fi

# The build happens in a copy, so the tree keeps no build products and the results land in one folder.
out=build/package
rm -rf "$out"
mkdir -p "$out"
tarvel_copy_tree "$PWD" "$out/tarvel-$(dpkg-parsechangelog -S Version)"
(cd "$out/tarvel-"* && dpkg-buildpackage -us -uc -b "${build[@]}")
rm -rf "$out/tarvel-"*/
ls "$out"
