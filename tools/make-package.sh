#!/usr/bin/env bash
# Builds the release program and its Debian package: build/release/tarvel_1.2.0_amd64.deb.
# The package is the same bit for bit for one commit, whoever builds it and wherever the tree lies.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/package-epoch.sh
SOURCE_DATE_EPOCH=$(tarvel_package_epoch "$PWD")
export SOURCE_DATE_EPOCH
tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
(cd build/release && cpack -G DEB)
