#!/usr/bin/env bash
# Configures and builds the outer project around the calculator, runs its program, and with
# --project-flags turns the calculator's -Werror and sanitizers on and checks that the outer sources
# are compiled without them.
#   build_outer.sh SOURCE_DIR BUILD_DIR ui=ON|OFF [--project-flags]
set -euo pipefail
source_dir=$1
build=$2
ui=${3#ui=}
options=()
[[ "${4:-}" == --project-flags ]] && options=(-DTARVEL_WERROR=ON -DTARVEL_SANITIZE=ON)
unset CMAKE_BUILD_TYPE
cmake -S "$source_dir/tests/subproject" -B "$build" -G Ninja -DTARVEL_SOURCE_DIR="$source_dir" \
    -DTARVEL_BUILD_UI="$ui" "${options[@]}" >/dev/null
cmake --build "$build"
"$build/outer"
if [[ "${4:-}" == --project-flags ]]; then
    cmake -DCOMMANDS="$build/compile_commands.json" -P "$source_dir/tests/subproject/check_flags.cmake"
fi
