#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs, and nothing when they are all there.
#   tools/install-deps.sh          to build and run the program
#   tools/install-deps.sh --test   also to run the test suite, the benchmarks and the package checks
#   tools/install-deps.sh --web    to build the web page (emscripten, and fonttools for its fonts)
#   tools/install-deps.sh --test --web   both, and Chromium, Firefox ESR, WebKitGTK and Node.js for the page's tests
#   tools/install-deps.sh --windows      to cross-build tarvel.exe and its installer, and run them under Wine
set -euo pipefail

test=no
web=no
windows=no
for option in "$@"; do
    case "$option" in
        --test) test=yes ;;
        --web) web=yes ;;
        --windows) windows=yes ;;
        *) echo "usage: tools/install-deps.sh [--test] [--web] [--windows]" >&2; exit 2 ;;
    esac
done

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev fonts-paratype)
if [[ $test == yes ]]; then
    packages+=(libgtest-dev libbenchmark-dev libxcb1-dev xvfb xdotool imagemagick
               desktop-file-utils appstream dpkg-dev file clang-14 libclang-rt-14-dev clang-tidy clang-format
               lintian man-db groff-base)
fi
if [[ $web == yes ]]; then
    packages+=(emscripten python3-fonttools python3-brotli nodejs)
    [[ $test == yes ]] && packages+=(chromium googletest)
    # The page's tests in the other two engines: WebKitGTK under Xvfb, in locales generated from Debian's
    # sources (tests/web/CMakeLists.txt).
    [[ $test == yes ]] && packages+=(firefox-esr webkit2gtk-driver xvfb locales)
    # Node.js from elsewhere brings its own npm, which Debian's npm package would conflict with.
    command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

if [[ $windows == yes ]]; then
    # GoogleTest's sources for the cross-built suite; locales for Wine's point and comma locales; Xvfb,
    # xdotool and ImageMagick for the window's tests; fonttools for the embedded faces.
    packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 nsis zip unzip googletest locales
               python3-fonttools python3-pefile fonts-paratype xvfb xdotool imagemagick)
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
if ! "${sudo[@]}" apt-get update -q || ! "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    echo "Не удалось установить / could not install: ${missing[*]}. Доступен ли архив Debian? / Is Debian's archive reachable?" >&2
    exit 1
fi
