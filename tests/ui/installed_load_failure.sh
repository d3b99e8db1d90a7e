#!/usr/bin/env bash
# Installs the program into a throw-away prefix, as the package lays it out, and starts the installed
# copy from a folder without txt/: the report must say where the installed tables are and how to
# start the program there.
#   installed_load_failure.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
exec "$(dirname "$0")/load_failure.sh" "$prefix/bin/tarvel" "cd $prefix/share/tarvel && $prefix/bin/tarvel"
