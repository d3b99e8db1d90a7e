#!/usr/bin/env bash
# tools/install-deps.sh on a machine without dpkg: it says what it would need in Debian's names and where
# other distributions' names are, lets a build go on whose commands are all there, and stops, naming
# them, where some are not. The machine is one whose PATH has no dpkg or apt.
#   tests/tools/install_deps_test.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail
source_dir=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/bin"
# Only what the script itself runs, and stand-ins for the commands it looks for: the same on any machine.
ln -s "$(command -v bash)" "$(command -v dirname)" "$scratch/bin/"
for name in cmake ninja g++ pkg-config Xvfb xdotool; do
    printf '#!/bin/sh\n' >"$scratch/bin/$name"
    chmod +x "$scratch/bin/$name"
done
failures=0
# Runs install-deps.sh with the given PATH and arguments; checks its status and that its words match.
check() {
    local path=$1 status=$2 says=$3 got=0
    shift 3
    PATH=$path "$source_dir/tools/install-deps.sh" "$@" >"$scratch/out" 2>&1 || got=$?
    if [[ $got -ne $status ]] || ! grep -qE "$says" "$scratch/out"; then
        echo "FAIL: install-deps.sh $* (PATH without dpkg): status $got, expected $status and /$says/; it said:"
        sed 's/^/  /' "$scratch/out"
        failures=$((failures + 1))
    fi
}
check "$scratch/bin" 0 "no dpkg here.*In Debian's names this needs: cmake ninja-build g\+\+ .*qt6-base-dev.*Other Linux distributions"
check "$scratch/bin" 0 "needs: xvfb xdotool\." --only xvfb xdotool
check "$scratch/bin" 1 "built on Debian" --build-deps
rm "$scratch/bin/ninja"
check "$scratch/bin" 1 "these commands are not found: ninja$"
check "$scratch/bin" 0 "needs: xvfb\." --only xvfb
[[ $failures -eq 0 ]] && echo "install-deps.sh without dpkg: as expected"
exit "$failures"
