#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, and nothing when they are all there.
#   tools/install-deps.sh          to build and run the program
#   tools/install-deps.sh --test   also to run the test suite, the benchmarks and the package checks
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev fonts-paratype)
if [[ "${1:-}" == "--test" ]]; then
    packages+=(libgtest-dev libbenchmark-dev libxcb1-dev xvfb xdotool imagemagick
               desktop-file-utils appstream dpkg-dev file clang-14 libclang-rt-14-dev clang-tidy clang-format)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Устанавливаю пакеты / installing packages: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
